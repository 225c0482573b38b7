#pragma once
// A document's folder and name as Qt's file dialog takes them, and the path
// it gives back as the file system's bytes. Qt names files by their
// characters, so a byte that is not UTF-8 shows as U+FFFD and does not come
// back; a folder whose name holds one Qt cannot show at all (its dialog
// falls back to the folder above). Such a folder is shown through
// /proc/self/fd/N, a name Qt can take for the folder, held open while the
// dialog runs; the document's own name comes back as its bytes for as long
// as it stands in the dialog unchanged. Names that are not UTF-8 are still
// not listed: the dialog's list is Qt's, whose reading of a folder leaves
// them out.

#include <QString>
#include <string>

#include "platform/core/files/file_descriptor.h"

class DialogPaths {
 public:
  // `folder` and `name` are file system bytes; either may be empty.
  DialogPaths(std::string folder, std::string name);

  // The folder and the name to give the dialog.
  const QString& Folder() const { return shownFolder_; }
  const QString& Name() const { return shownName_; }

  // The path the dialog's choice `chosen` names: within the folder given,
  // that folder's bytes; the name given, that name's bytes; the rest as Qt
  // would name it.
  std::string PathOf(const QString& chosen) const;

  // The folder Qt may remember for the dialog's folder `shown` once the
  // dialog is gone: the name of the folder held open goes with it, so a
  // folder shown through that name is remembered as the nearest folder
  // above it that Qt can name.
  QString FolderToRemember(const QString& shown) const;
  // Whether the folder is shown through /proc/self/fd/N.
  bool HoldsFolderOpen() const { return openFolder_.valid(); }

 private:
  std::string folder_;  // with "/" at its end, or empty
  std::string name_;
  FileDescriptor openFolder_;  // for a folder shown as /proc/self/fd/N
  QString shownFolder_;
  QString shownName_;
};
