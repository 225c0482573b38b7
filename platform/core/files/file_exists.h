#pragma once

#include <string_view>

// True when the path (file system bytes) names something that exists: a
// file, or a folder, FIFO or device, which the read then refuses. An empty
// path and a path that matches nothing are not files.
bool FileExists(std::string_view path);
