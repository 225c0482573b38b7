#pragma once
// Func1: the routines that move a window placement or a font between the
// settings file and the objects, and turn values into text and back. The
// file routines take the settings file and a section name, so any window or
// font can be kept under any section; their writes reach the file at its
// UpdateFile. All texts are local text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/window/font.h"
#include "platform/core/window/window_placement.h"

class TIniFile;

// Top, Left, Height, Width (lenient integers, defaults 1, 1, 240, 320) and
// State, each given to the window right after its read. The bounds are
// applied whatever the state: a maximized window gets them as its normal
// bounds.
void LoadFormPlacement(const TIniFile& ini, std::string_view section, TWindowPlacement& window);
// State, then the four bounds only when the window is not maximized, so a
// window closed maximized keeps the bounds of an earlier save.
void SaveFormPlacement(TIniFile& ini, std::string_view section, const TWindowPlacement& window);

// Clears the style, then reads Name (default "ＭＳ 明朝"), Size (strict,
// default "11"), Color (strict, default "$80000008") and the four Yes/No
// styles. A Size or Color that is not an integer raises AppError
// "'<value>' は整数ではありません"; what was read before it stays in the font.
void LoadFontSettings(const TIniFile& ini, std::string_view section, TFont& font);
// Name, Size, Color ("$" and 8 upper-case hexadecimal digits), Bold, Italic,
// Underline, StrikeOut.
void SaveFontSettings(TIniFile& ini, std::string_view section, const TFont& font);

// The key's text converted as an integer; a missing key converts the
// default text. A text that is not an integer raises AppError
// "'<text>' は整数ではありません".
std::int32_t ReadStrictInteger(const TIniFile& ini, std::string_view section, std::string_view key,
                               std::string_view defaultText);

// Field `field` (from 1) of the text split at the separator; the empty text
// for a field of 0 or less or past the last one. A match never begins on the
// second byte of a double-byte character; an empty separator never matches.
std::string GetToken(std::string_view text, std::string_view separator, std::int32_t field);

// The magnitude's decimal digits padded with zeros and cut to their last
// `width` characters, after "-" for a negative value.
std::string ZeroPad(std::int32_t value, std::int32_t width);

std::string BoolToYesNo(bool flag);
// True exactly when the text upper-cased is "YES".
bool YesNoToBool(std::string_view text);

// "MAXIMIZED" and "MINIMIZED" in any letter case; anything else is normal.
TWindowState StrToWindowState(std::string_view text);
std::string WindowStateToStr(TWindowState state);

bool FontStyleHas(const TFontStyles& styles, TFontStyle member);
std::string FontStyleToYesNo(const TFontStyles& styles, TFontStyle member);
