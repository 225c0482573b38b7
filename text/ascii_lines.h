#pragma once
// Copying plain ASCII with its line breaks put in line form, the part both
// conversions share: within ASCII, loading and saving treat the bytes alike.

#include <cstddef>

// How far a copy reached in its input and its output.
struct AsciiLinesCopied {
  std::size_t read;
  std::size_t written;
};

// Copies the ASCII at the start of `in` to `out` until a byte of 0x80 or
// above, a NUL, or the end of the `size` bytes of input; a CR LF pair stays,
// a CR or an LF by itself becomes CR LF. It stops once `limit` bytes have
// been read, or up to 32 bytes later, and writes at most two bytes for each
// byte read, and up to 66 bytes of scratch past them: `out` needs room for
// 2 * (limit + 32) + 66 bytes.
AsciiLinesCopied CopyAsciiLines(const unsigned char* in, std::size_t limit, std::size_t size,
                                char* out);
