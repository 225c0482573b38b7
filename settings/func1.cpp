/*
 * Moves window placements and fonts between settings-file sections and the objects, and converts
 * integers, Yes/No, window states, colors and separated fields to and from local text. Loads read
 * each key with a default and hand it straight to the object. Saves gather a section's keys into
 * one list written by a single WriteStrings. Strict integers raise AppError.
 */
#include "settings/func1.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/app_error.h"
#include "platform/core/codepage/code_page.h"
#include "platform/core/ini/ini_file.h"
#include "platform/core/ini/ini_integer.h"

namespace {

// "ＭＳ 明朝" in code page 932.
constexpr std::string_view kDefaultFontName = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";

// Paired by index with kStyleKeys: the style at i is read and written under the key at i, in this
// order.
constexpr TFontStyle kStyleMembers[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
constexpr std::string_view kStyleKeys[] = {"Bold", "Italic", "Underline", "StrikeOut"};

// The offset of the first match of the separator in the text, never on the
// second byte of a double-byte character.
std::size_t FindSeparator(std::string_view text, std::string_view separator) {
  if (separator.empty()) return std::string_view::npos;
  const CodePage& page = LocalCodePage();
  // Steps a whole character at a time, so a match is tested only where a character starts, never
  // at a second byte.
  for (std::size_t i = 0; i < text.size(); i += page.CharacterLength(text, i)) {
    if (text.substr(i).starts_with(separator)) return i;
  }
  return std::string_view::npos;
}

std::string ColorToText(TColor color) {
  char text[10];
  // Ten bytes hold "$", eight digits and the terminating zero; the cast to unsigned prints a value
  // with the top bit set as eight hex digits, the form of the Color default.
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
  return text;
}

}  // namespace

void LoadFormPlacement(const TIniFile& ini, std::string_view section, TWindowPlacement& window) {
  window.SetTop(ini.ReadInteger(section, "Top", 1));
  window.SetLeft(ini.ReadInteger(section, "Left", 1));
  window.SetHeight(ini.ReadInteger(section, "Height", 240));
  window.SetWidth(ini.ReadInteger(section, "Width", 320));
  window.SetWindowState(StrToWindowState(ini.ReadString(section, "State", "Normal")));
}

void SaveFormPlacement(TIniFile& ini, std::string_view section, const TWindowPlacement& window) {
  std::vector<IniKeyValue> values{{"State", WindowStateToStr(window.WindowState())}};
  if (window.WindowState() != wsMaximized) {
    values.push_back({"Top", std::to_string(window.Top())});
    values.push_back({"Left", std::to_string(window.Left())});
    values.push_back({"Height", std::to_string(window.Height())});
    values.push_back({"Width", std::to_string(window.Width())});
  }
  ini.WriteStrings(section, values);
}

void LoadFontSettings(const TIniFile& ini, std::string_view section, TFont& font) {
  // The loop below only sets style bits, so without this reset a style the font had before would
  // survive a key saying No.
  font.Style.reset();
  font.SetName(ini.ReadString(section, "Name", kDefaultFontName));
  font.Size = ReadStrictInteger(ini, section, "Size", "11");
  font.Color = static_cast<TColor>(ReadStrictInteger(ini, section, "Color", "$80000008"));
  for (std::size_t i = 0; i < std::size(kStyleMembers); ++i) {
    if (YesNoToBool(ini.ReadString(section, kStyleKeys[i], "No"))) font.Style.set(kStyleMembers[i]);
  }
}

void SaveFontSettings(TIniFile& ini, std::string_view section, const TFont& font) {
  std::vector<IniKeyValue> values{
      {"Name", font.Name()},
      {"Size", std::to_string(font.Size)},
      {"Color", ColorToText(font.Color)},
  };
  for (std::size_t i = 0; i < std::size(kStyleMembers); ++i) {
    values.push_back({std::string(kStyleKeys[i]), FontStyleToYesNo(font.Style, kStyleMembers[i])});
  }
  ini.WriteStrings(section, values);
}

std::int32_t ReadStrictInteger(const TIniFile& ini, std::string_view section, std::string_view key,
                               std::string_view defaultText) {
  const std::string text = ini.ReadString(section, key, defaultText);
  // On failure the message quotes the text as read, which is the default text when the key is
  // missing.
  if (const auto value = ParseIniInteger(text)) return *value;
  throw AppError(FormatMessageWithLocal("'%s' は整数ではありません", text));
}

std::string GetToken(std::string_view text, std::string_view separator, std::int32_t field) {
  std::string_view rest = text;
  // With "a,b,c" and ",": field 2 skips "a," and returns "b"; field 3 finds no separator in "c"
  // and returns it; field 4 runs out a field early and returns empty; field 0 never enters the
  // loop.
  for (std::int32_t taken = 1; taken <= field; ++taken) {
    const std::size_t match = FindSeparator(rest, separator);
    if (match == std::string_view::npos) return taken == field ? std::string(rest) : std::string();
    if (taken == field) return std::string(rest.substr(0, match));
    rest.remove_prefix(match + separator.size());
  }
  return std::string();
}

std::string ZeroPad(std::int32_t value, std::int32_t width) {
  // The magnitude goes through long long so the lowest int32 value still has one: ZeroPad(-42, 5)
  // gives "-00042", ZeroPad(12345, 3) gives "345", and a width of 0 or less leaves only the sign.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  std::string padded;
  if (width > 0) {
    const std::size_t size = static_cast<std::size_t>(width);
    padded = digits.size() >= size ? digits.substr(digits.size() - size)
                                   : std::string(size - digits.size(), '0') + digits;
  }
  return value < 0 ? "-" + padded : padded;
}

std::string BoolToYesNo(bool flag) {
  return flag ? "Yes" : "No";
}

bool YesNoToBool(std::string_view text) {
  // Folding through the code page accepts "yes" or "yEs"; anything else, empty text too, is false.
  return LocalCodePage().UpperCase(text) == "YES";
}

TWindowState StrToWindowState(std::string_view text) {
  const std::string upper = LocalCodePage().UpperCase(text);
  if (upper == "MAXIMIZED") return wsMaximized;
  if (upper == "MINIMIZED") return wsMinimized;
  return wsNormal;
}

std::string WindowStateToStr(TWindowState state) {
  switch (state) {
    case wsMinimized:
      return "Minimized";
    case wsMaximized:
      return "Maximized";
    case wsNormal:
      break;
  }
  return "Normal";
}

bool FontStyleHas(const TFontStyles& styles, TFontStyle member) {
  return styles.test(member);
}

std::string FontStyleToYesNo(const TFontStyles& styles, TFontStyle member) {
  return BoolToYesNo(FontStyleHas(styles, member));
}
