#pragma once
// Making the folders that hold the user's own files (the settings file, the
// recovery copies).

#include <string_view>

// Makes the folder at the absolute path `folder`, and each missing folder
// above it, readable by the user alone (0700); folders that are already
// there stay as they are. Returns 0 when the folder is there afterwards,
// otherwise the error number of the first folder that could not be made.
int MakePrivateFolders(std::string_view folder);
