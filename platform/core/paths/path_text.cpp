/*
 * Moves paths between the file system's bytes and text: PathForDisplay escapes what is not
 * well-formed printable UTF-8, SystemPathToLocal converts through UTF-16 with the local code page
 * and refuses an inexact result, and EscapedLocalPath with PathFromEscapedLocal make a local-text
 * form that gives the bytes back exactly. StrictUtf8CharacterAt is the decoder that display, local
 * conversion and escaping share.
 */
#include "platform/core/paths/path_text.h"

#include "platform/core/codepage/code_page.h"
#include "platform/core/codepage/utf8_codec.h"

namespace {

// The well-formed UTF-8 character at `i`: shortest form, no encoded
// surrogate, nothing beyond U+10FFFF.
struct Utf8Character {
  std::size_t length = 0;  // 0 when the bytes at `i` are not one
  char32_t code = 0;
};

Utf8Character StrictUtf8CharacterAt(std::string_view bytes, std::size_t i) {
  const unsigned lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length;
  char32_t code;
  char32_t smallest;
  if (lead < 0x80) {
    return {1, lead};
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  // A character cut off by the end of the bytes is not one.
  if (bytes.size() - i < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  // The smallest check refuses the overlong forms the lead ranges let through: E0 80 80 decodes to
  // 0, below 0x800.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {length, code};
}

// Strict UTF-8 to UTF-16 (a character beyond U+FFFF becomes a surrogate pair).
std::optional<std::u16string> DecodeStrictUtf8(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Character c = StrictUtf8CharacterAt(bytes, i);
    if (c.length == 0) return std::nullopt;
    if (c.code >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction; its top ten bits 0x3D give D83D and its low
      // ten bits 0x200 give DE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((c.code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c.code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c.code));
    }
    i += c.length;
  }
  return units;
}

bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// Each byte as `mark` and two upper-case hexadecimal digits.
void AppendEscapedBytes(std::string& out, std::string_view bytes, std::string_view mark) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    out += mark;
    out += kDigits[value >> 4];
    out += kDigits[value & 0x0F];
  }
}

// The local text of a character the page holds exactly, or nothing.
std::optional<std::string> ExactLocalCharacter(char32_t code, const CodePage& page) {
  // A character past U+FFFF needs two UTF-16 units and is escaped instead; the round trip refuses
  // a best-fit substitute.
  if (code >= 0x10000) return std::nullopt;
  const std::u16string unit(1, static_cast<char16_t>(code));
  std::string local = page.FromUtf16(unit);
  if (page.ToUtf16(local) != unit) return std::nullopt;
  return local;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string PathForDisplay(std::string_view path) {
  std::string shown;
  shown.reserve(path.size());
  for (std::size_t i = 0; i < path.size();) {
    const Utf8Character c = StrictUtf8CharacterAt(path, i);
    // A byte that starts no character is escaped alone and the scan moves on by one, so every byte
    // is shown.
    const std::size_t length = c.length == 0 ? 1 : c.length;
    if (c.length == 0 || IsControl(c.code)) {
      AppendEscapedBytes(shown, path.substr(i, length), "\\x");
    } else {
      shown.append(path.substr(i, length));
    }
    i += length;
  }
  return shown;
}

std::string LocalPathToSystem(std::string_view localPath) {
  return EncodeUtf8Text(LocalCodePage().ToUtf16(localPath));
}

std::optional<std::string> SystemPathToLocal(std::string_view systemPath) {
  const std::optional<std::u16string> units = DecodeStrictUtf8(systemPath);
  if (!units) return std::nullopt;
  const CodePage& page = LocalCodePage();
  std::string local = page.FromUtf16(*units);
  // A best-fit or default replacement would name another file.
  if (page.ToUtf16(local) != *units) return std::nullopt;
  return local;
}

std::string EscapedLocalPath(std::string_view path) {
  const CodePage& page = LocalCodePage();
  std::string escaped;
  escaped.reserve(path.size());
  for (std::size_t i = 0; i < path.size();) {
    const Utf8Character c = StrictUtf8CharacterAt(path, i);
    const std::size_t length = c.length == 0 ? 1 : c.length;
    std::optional<std::string> local;
    // Blanks and below, "%" and ":" always take the escaped form: "a%b" becomes "a%25b", which
    // PathFromEscapedLocal reads back as "a%b".
    if (c.length != 0 && c.code > 0x20 && !IsControl(c.code) && c.code != '%' && c.code != ':') {
      local = ExactLocalCharacter(c.code, page);
    }
    if (local) {
      escaped += *local;
    } else {
      AppendEscapedBytes(escaped, path.substr(i, length), "%");
    }
    i += length;
  }
  return escaped;
}

std::optional<std::string> PathFromEscapedLocal(std::string_view escaped) {
  const CodePage& page = LocalCodePage();
  std::string path;
  std::size_t runStart = 0;  // the local text not yet converted
  const auto endRun = [&](std::size_t at) {
    // Local text between escapes is converted a run at a time, while escaped bytes are appended as
    // they are.
    path += LocalPathToSystem(escaped.substr(runStart, at - runStart));
  };
  for (std::size_t i = 0; i < escaped.size();) {
    if (escaped[i] == '%' && escaped.size() - i >= 3 && HexDigitValue(escaped[i + 1]) >= 0 &&
        HexDigitValue(escaped[i + 2]) >= 0) {
      endRun(i);
      const int byte = HexDigitValue(escaped[i + 1]) * 16 + HexDigitValue(escaped[i + 2]);
      // "%00" would put a NUL in the path, which no file name may hold.
      if (byte == 0) return std::nullopt;
      path += static_cast<char>(byte);
      i += 3;
      runStart = i;
    } else {
      // Stepping by character keeps a byte inside a double-byte character from being read as "%".
      i += page.CharacterLength(escaped, i);
    }
  }
  endRun(escaped.size());
  return path;
}
