// The compiled tables of code page 932 against the system's iconv CP932
// converter, the source the generated mapping was made from: every code and
// every UTF-16 unit, both ways.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/codepage/code_page.h"

namespace {

constexpr char16_t kDefaultUnicode = u'\u30FB';

class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Opened()) iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool Opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes, or nothing when iconv refuses or leaves input over.
  std::optional<std::string> Convert(std::string input) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char output[16];
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output;
    std::size_t outLeft = sizeof output;
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
      return std::nullopt;
    }
    return std::string(output, sizeof output - outLeft);
  }

 private:
  iconv_t handle_;
};

std::string Bytes(unsigned code) {
  if (code < 0x100) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string Utf16Le(unsigned unit) {
  return {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
}

bool IsLead(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrail(unsigned byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

TEST(Cp932Tables, DecodeEveryCodeAsIconvDoes) {
  Iconv decoder("UTF-16LE", "CP932");
  ASSERT_TRUE(decoder.Opened());
  const CodePageTables& tables = LocalCodePage().Tables();
  for (unsigned code = 0; code < 0x10000; ++code) {
    const unsigned lead = code >> 8;
    if (code < 0x100 ? IsLead(code) : !IsLead(lead) || !IsTrail(code & 0xFF)) continue;
    const std::optional<std::string> units = decoder.Convert(Bytes(code));
    const char16_t expected =
        units && units->size() == 2
            ? static_cast<char16_t>(static_cast<unsigned char>((*units)[0]) |
                                    static_cast<unsigned char>((*units)[1]) << 8)
            : kDefaultUnicode;
    ASSERT_EQ(tables.toUnicode[code], expected) << std::hex << code;
  }
}

// A unit iconv encodes gets iconv's code (for duplicates, the one iconv
// prefers); any other unit gets a code whose character is not that unit.
TEST(Cp932Tables, EncodeEveryUnitAsIconvDoes) {
  Iconv encoder("CP932", "UTF-16LE");
  ASSERT_TRUE(encoder.Opened());
  const CodePageTables& tables = LocalCodePage().Tables();
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    const std::uint16_t code = tables.fromUnicode[unit];
    const std::optional<std::string> bytes =
        unit >= 0xD800 && unit <= 0xDFFF ? std::nullopt : encoder.Convert(Utf16Le(unit));
    if (bytes) {
      ASSERT_EQ(Bytes(code), *bytes) << std::hex << unit;
    } else {
      ASSERT_NE(tables.toUnicode[code], unit) << std::hex << unit;
    }
    // The same code as the bytes are written, for the two-byte stores.
    const std::string written = Bytes(code);
    const std::uint16_t expected =
        static_cast<unsigned char>(written[0]) |
        (written.size() == 2 ? static_cast<unsigned char>(written[1]) << 8 : 0);
    ASSERT_EQ(tables.localBytes[unit], expected) << std::hex << unit;
  }
}

}  // namespace
