#pragma once
// Paths crossing between the desktop (drops) and the program, which keeps
// every path as the file system's bytes, and paths shown in widgets. The
// file dialogs' paths are DialogPaths'.

#include <QString>
#include <QUrl>
#include <string>
#include <string_view>

// The text a widget shows for a path (PathForDisplay).
QString FromPath(std::string_view path);

// The path of a dropped file's URL, byte for byte as the URL encodes it; empty
// when the URL names no file. A file URL naming another computer's file
// (a host other than none, "localhost" or this computer's name) raises
// AppError: the path there is not the path here.
std::string PathFromUrl(const QUrl& url);
