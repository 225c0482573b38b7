#pragma once
// The folder of recovery copies, opened once and then reached only through
// its descriptor. Only a folder of the user's own is used: a real folder
// (not a link) owned by the user and open to no one else (0700; one of the
// user's with wider rights is narrowed). Every file in it is opened relative
// to the descriptor without following a link, and a file found there is
// trusted only when it is a regular file of the user's, open to no one else,
// with one link: another user who could put a file or a link there would
// otherwise have the program read it as a copy or write through it.

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files/file_descriptor.h"
#include "platform/core/recovery/recovery_trouble.h"

// The recovery folder for the settings file at `settingsSystemPath`: beside
// it, named after it ("quillmere.INI" gives "quillmere.recovery").
std::string RecoveryFolderFor(const std::string& settingsSystemPath);

class RecoveryFolder;
using SharedRecoveryFolder = std::shared_ptr<const RecoveryFolder>;

// A folder, or why the folder at `path` cannot be used.
struct RecoveryFolderOpening {
  SharedRecoveryFolder folder;  // null on trouble
  RecoveryTrouble trouble = RecoveryTrouble::kNone;
  std::string path;
};

class RecoveryFolder {
 public:
  // How Open treats a folder that is not there.
  enum class IfMissing { kMake, kLeave };

  // Opens the folder at `path`, an absolute path. With kMake a missing
  // folder is made, with the missing folders above it, for the user alone;
  // with kLeave it is kCannotWrite.
  static RecoveryFolderOpening Open(const std::string& path, IfMissing ifMissing);

  const std::string& Path() const { return path_; }
  int Descriptor() const { return fd_.get(); }

  // Opens the file `name` in the folder with `flags` (O_NOFOLLOW and
  // O_CLOEXEC added; 0600 for a new one). An existing file is given only
  // when it is one the program may trust (TrustedFile); otherwise the
  // descriptor is invalid and errno EPERM. A link is never followed (ELOOP).
  FileDescriptor OpenFile(const std::string& name, int flags) const;
  // The status of the file `name` without following a link; nothing when
  // there is none.
  std::optional<struct stat> StatusOf(const std::string& name) const;
  // Whether `name` still names the file open as `fd`: a lock taken on a
  // file that another process removed meanwhile guards nothing.
  bool StillNames(const std::string& name, int fd) const;
  // Removes the file `name`; a missing one is no error.
  void Remove(const std::string& name) const;
  // Gives `from` the name `to` in one step, replacing any file of that name.
  // Returns 0 or the error number.
  int Rename(const std::string& from, const std::string& to) const;
  // Flushes the folder's own entries (new names) to disk; 0 or the error number.
  int Flush() const;
  // The names the folder holds, without "." and "..".
  std::vector<std::string> Names() const;

  RecoveryFolder(std::string path, FileDescriptor fd);

 private:
  std::string path_;
  FileDescriptor fd_;
};

// A file the program may trust in the recovery folder: a regular file owned
// by the user, readable and writable by no one else, with one link.
bool TrustedFile(const struct stat& status);
