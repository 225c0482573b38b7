#pragma once
// Paths crossing from the desktop (dialogs, command line, drops) into the
// program, which works with local-text paths.

#include <QString>
#include <string>
#include <string_view>

// The local-text form of a path the desktop gave. A path the local code page
// cannot represent raises the error `utf8Template` (its "%s" replaced by the
// path), so it never fails silently.
std::string LocalPathFromDesktop(const QString& path, std::string_view utf8Template);
