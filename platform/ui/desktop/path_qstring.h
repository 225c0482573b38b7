#pragma once
// Paths crossing between the desktop (dialogs, drops) and the program, which
// keeps every path as the file system's bytes, and paths shown in widgets.

#include <QString>
#include <QUrl>
#include <string>
#include <string_view>

// The text a widget shows for a path (PathForDisplay).
QString FromPath(std::string_view path);

// The path as a file dialog takes it (its folder or file name).
QString ToDialogPath(std::string_view path);

// The path a file dialog chose. Qt names files by their characters, so a
// name whose bytes are not UTF-8 comes back with U+FFFD in their place: such
// a choice names the one file of its folder that Qt shows by that name.
std::string PathFromDialog(const QString& chosen);

// The path of a dropped file's URL, byte for byte as the URL encodes it; empty
// when the URL names no file. A file URL naming another computer's file
// (a host other than none, "localhost" or this computer's name) raises
// AppError: the path there is not the path here.
std::string PathFromUrl(const QUrl& url);
