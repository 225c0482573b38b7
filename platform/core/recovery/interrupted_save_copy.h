#pragma once
// The recovery copy a save in place keeps of the file's old bytes. It is
// written, complete and flushed, into the recovery folder before the save
// touches the file, in a slot of its own locked by this process, and removed
// once the file is whole again. A process killed in between leaves it, and
// the next start offers it as an interrupted save (RecoveryCopy::Kind).

#include <string>
#include <string_view>

#include "platform/core/files/file_access.h"
#include "platform/core/recovery/recovery_folder.h"

class InterruptedSaveCopy : public InPlaceBackup {
 public:
  explicit InterruptedSaveCopy(std::string recoveryFolder);

  bool Keep(const std::string& systemPath, std::string_view oldBytes,
            const FileIdentity& before) override;
  void Remove() override;

 private:
  RecoverySlot slot_;
};
