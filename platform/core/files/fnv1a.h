#pragma once
// The 64-bit FNV-1a hash of a run of bytes, written as 16 lower-case hex
// digits: the check sum of a recovery copy, and the short stand-in for the
// cut part of a long file name.

#include <string>
#include <string_view>

std::string Fnv1aHex(std::string_view bytes);
