#pragma once
// The recovery copy a save in place keeps of the file's old bytes. It is
// written, complete and flushed, into the recovery folder before the save
// touches the file, in a slot of its own locked by this process, and removed
// once the file is whole again. A process killed in between leaves it, and
// the next start offers it as an interrupted save (RecoveryCopy::Kind).

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files/file_access.h"
#include "platform/core/recovery/recovery_folder.h"
#include "platform/core/recovery/recovery_slot.h"

class InterruptedSaveCopy : public InPlaceBackup {
 public:
  // Keeps the old bytes in the folder `place` opened; where it gave no
  // folder, Keep fails with the folder's trouble.
  explicit InterruptedSaveCopy(RecoveryFolderOpening place);

  bool Keep(const std::string& systemPath, std::string_view oldBytes,
            const FileIdentity& before) override;
  void Remove() override;

  // Why the last Keep failed, and the folder it was to write in.
  RecoveryTrouble Trouble() const { return trouble_; }
  const std::string& FolderPath() const { return folderPath_; }

 private:
  std::optional<RecoverySlot> slot_;
  RecoveryTrouble trouble_;
  std::string folderPath_;
};
