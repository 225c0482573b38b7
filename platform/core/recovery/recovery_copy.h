#pragma once
// The recovery copy of a document: what a window keeps on disk while its
// text is unsaved, so the next start can give it back after the program
// ended without its own close. The bytes are a small header of decimal
// fields, the file name and the text each as a counted run of bytes, and a
// check sum over all before it: a copy cut short or altered reads as nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files/file_identity.h"

struct RecoveryCopy {
  enum class Kind {
    Unsaved,          // a window's unsaved text, as the editor held it
    InterruptedSave,  // a file's bytes from before a save in place began
  };
  Kind kind = Kind::Unsaved;
  std::int64_t writtenAt = 0;  // seconds since the epoch
  std::string fileName;        // the document's path; empty when untitled
  std::string text;            // Unsaved: the editor's text; InterruptedSave: the file's bytes
  int caret = 0;               // byte offset of the caret in the text
  int topLine = 0;             // the first visible line
  // The file as the document last loaded or saved it; nothing when it has
  // not been (untitled).
  std::optional<FileIdentity> identity;

  friend bool operator==(const RecoveryCopy&, const RecoveryCopy&) = default;
};

// The present time as writtenAt holds it.
std::int64_t RecoveryCopyTimeNow();

std::string EncodeRecoveryCopy(const RecoveryCopy& copy);

// Nothing when the bytes are not a whole, unaltered copy.
std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes);
