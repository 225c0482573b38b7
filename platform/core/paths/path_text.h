#pragma once
// Paths are the file system's bytes everywhere in the program: opened, saved,
// compared and kept as Linux gives them. They become text only to be shown,
// and local text (the code page) only where the settings file can hold them
// exactly.

#include <optional>
#include <string>
#include <string_view>

// The text shown for a path (caption, path panel, menus, boxes), in UTF-8:
// the path itself where it is well-formed UTF-8; each byte that is not part
// of a well-formed character, and each control character's bytes, shown as
// "\xHH" (two upper-case hexadecimal digits).
std::string PathForDisplay(std::string_view path);

// The file system's name (UTF-8) for a local-text path.
std::string LocalPathToSystem(std::string_view localPath);

// The local-text path for a file system name, or nothing when the name holds
// a character the local code page cannot represent exactly (or is not UTF-8).
std::optional<std::string> SystemPathToLocal(std::string_view systemPath);

// Any path as local text that gives it back byte for byte: each character
// the local code page holds exactly stays as its local text; "%", ":", blanks
// and control characters, the characters the page lacks and the bytes that
// are not UTF-8 become "%" and two upper-case hexadecimal digits per byte
// ("/home/u/%E3%80%9C.txt" for "/home/u/〜.txt"). The result holds no byte
// of code 0 to 32, no ":" and no line break.
std::string EscapedLocalPath(std::string_view path);

// The path an escaped local text stands for, or nothing when it would hold a
// NUL byte. A "%" not followed by two hexadecimal digits stands for itself.
std::optional<std::string> PathFromEscapedLocal(std::string_view escaped);
