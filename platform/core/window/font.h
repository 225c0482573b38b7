#pragma once
// The font description the editor and the settings file share.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

enum TFontStyle { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };
using TFontStyles = std::bitset<4>;

// A 32-bit colour: with the top bit clear a direct colour $00BBGGRR; with it
// set, a system colour named by the lowest byte ($80000008 is the window text).
using TColor = std::uint32_t;
inline constexpr TColor clWindowText = 0x80000008u;

inline constexpr int SHIFTJIS_CHARSET = 128;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont {
 public:
  static constexpr std::size_t kMaxNameBytes = 31;

  const std::string& Name() const { return name_; }
  // Local text; the empty text leaves the name unchanged, a longer name is
  // cut to 31 bytes (never inside a double-byte character).
  void SetName(std::string_view localName);

  int Size = 11;  // points
  TColor Color = clWindowText;
  TFontStyles Style;
  int Charset = SHIFTJIS_CHARSET;
  TFontPitch Pitch = fpDefault;

  bool operator==(const TFont&) const = default;

 private:
  std::string name_;
};
