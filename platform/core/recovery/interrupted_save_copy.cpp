/*
 * Keeps a file's old bytes and identity in a recovery slot before a save, so an interrupted save
 * can be recovered; with no slot Keep gives false, and trouble_ records each write's outcome.
 */
#include "platform/core/recovery/interrupted_save_copy.h"

InterruptedSaveCopy::InterruptedSaveCopy(RecoveryFolderOpening place)
    : trouble_(place.trouble), folderPath_(std::move(place.path)) {
  if (place.folder) slot_.emplace(std::move(place.folder));
}

bool InterruptedSaveCopy::Keep(const std::string& systemPath, std::string_view oldBytes,
                               const FileIdentity& before) {
  if (!slot_) return false;
  RecoveryCopy copy;
  copy.kind = RecoveryCopy::Kind::InterruptedSave;
  copy.writtenAt = RecoveryCopyTimeNow();
  copy.fileName = systemPath;
  copy.text = oldBytes;
  copy.identity = before;
  const int error = slot_->Write(copy);
  trouble_ = TroubleOfError(error);
  if (error == 0) return true;
  slot_->Remove();  // the slot's lock: the save goes no further
  return false;
}

void InterruptedSaveCopy::Remove() {
  if (slot_) slot_->Remove();
}
