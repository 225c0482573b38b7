#pragma once
// Symbolic links another user put in the way of a write.

#include <string>

// Whether reaching the file at `systemPath` follows a symbolic link (the
// path itself, or a link it leads to) that another user owns. Such a link,
// in a folder that user may write, could aim a write of the program at any
// file of this user's.
bool ReachedThroughAnotherUsersLink(const std::string& systemPath);
