#pragma once
// The pieces of a path (file system bytes) that the window shows and the
// dialogs start in. Only "/" separates folders: a ":" or "\" is part of a
// name.

#include <string>
#include <string_view>

// The file-name part: the bytes after the last "/", or the whole path.
std::string ExtractFileName(std::string_view path);

// The folder part: the bytes up to and including the last "/", or empty.
std::string ExtractFilePath(std::string_view path);

// The path taken against the current folder when it is relative; an absolute
// or empty path as it is.
std::string AbsolutePath(std::string_view path);

// The running program's own file, as the file system names it.
std::string ExecutablePath();
