#include "platform/core/recovery/interrupted_save_copy.h"

InterruptedSaveCopy::InterruptedSaveCopy(std::string recoveryFolder)
    : slot_(std::move(recoveryFolder)) {}

bool InterruptedSaveCopy::Keep(const std::string& systemPath, std::string_view oldBytes,
                               const FileIdentity& before) {
  RecoveryCopy copy;
  copy.kind = RecoveryCopy::Kind::InterruptedSave;
  copy.writtenAt = RecoveryCopyTimeNow();
  copy.fileName = systemPath;
  copy.text = oldBytes;
  copy.identity = before;
  if (slot_.Write(copy)) return true;
  slot_.Remove();  // the slot's empty copy and lock: the save goes no further
  return false;
}

void InterruptedSaveCopy::Remove() {
  slot_.Remove();
}
