#pragma once
// Paths as local text: the pieces the window shows and the dialogs start in.
// A path separates its parts at "\", "/" or ":", never at a byte that is the
// second half of a double-byte character.

#include <string>
#include <string_view>

// The file-name part: the text after the last separator, or the whole path.
std::string ExtractFileName(std::string_view path);

// The folder part: the text up to and including the last separator, or empty.
std::string ExtractFilePath(std::string_view path);

// The settings file of an executable: its extension (from the last "." of the
// file name on) replaced by ".INI", or ".INI" appended when it has none.
std::string SettingsPathFor(std::string_view executablePath);
