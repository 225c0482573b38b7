#pragma once

#include <string_view>

// True when the local-text path names an existing file; a folder, an empty
// path and a path that matches nothing are not files.
bool FileExists(std::string_view localPath);
