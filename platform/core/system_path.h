#pragma once
// Paths are local text inside the program; the file system names files in
// UTF-8. These convert at that boundary.

#include <optional>
#include <string>
#include <string_view>

// The file system's name (UTF-8) for a local-text path.
std::string LocalPathToSystem(std::string_view localPath);

// The local-text path for a file system name, or nothing when the name holds
// a character the local code page cannot represent (or is not UTF-8).
std::optional<std::string> SystemPathToLocal(std::string_view systemPath);
