#pragma once
// When and how a window's recovery copy is written: at most 2 seconds after
// a change (the wait starts at the first change after a write and is not
// started again by the next ones, so a long run of typing is still written
// every 2 seconds), at once when asked (the program is told to end), and
// removed when the changes are saved or discarded. It also says when copies
// stop being written, and when they are written again.

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files/file_identity.h"
#include "platform/core/recovery/orphaned_copies.h"
#include "platform/core/recovery/recovery_store.h"
#include "platform/ui/recovery/copy_handover.h"

// What a copy is made of, taken on the window's thread.
struct DocumentSnapshot {
  QString text;  // the editor document's raw text (QTextDocument::toRawText)
  int caret = 0;
  int topLine = 0;
  std::string fileName;
  std::optional<FileIdentity> identity;
};

class RecoveryKeeper : public QObject {
  Q_OBJECT

 public:
  // The longest a change waits before the copy holds it.
  static constexpr std::chrono::milliseconds kDelay{2000};

  // The document as it stands while it has unsaved changes; nothing when it
  // has none.
  using SnapshotSource = std::function<std::optional<DocumentSnapshot>()>;

  // Copies go into the first of `folderPaths` that can be used
  // (RecoveryStore).
  RecoveryKeeper(std::vector<std::string> folderPaths, SnapshotSource snapshot,
                 QObject* parent = nullptr);

  // The document changed: the copy is written within kDelay.
  void Changed();
  // The copy is written before this returns, for a program about to end.
  void WriteNow();
  // The changes were saved or discarded: the copy is removed.
  void Discard();

  // The copies of ended windows in the folder, claimed one at a time;
  // nothing when there is no folder to look in.
  std::optional<OrphanedCopies> Orphans() const;
  // The copy another process of the program handed to this one
  // (CopyHandover), claimed; nothing when it is not there to claim.
  std::optional<ClaimedCopy> ClaimHandedOver(CopyHandover handover) const;
  // Takes over a claimed copy as the window's own.
  void Adopt(ClaimedCopy&& claimed);
  // The folder a save in place keeps the file's old bytes in.
  RecoveryFolderOpening FolderForSave() const;

  // Why the last copy could not be written (kNone when it was), and the
  // folder it was to be written in.
  RecoveryTrouble Trouble() const { return trouble_; }
  const std::string& FolderPath() const { return store_.FolderPath(); }

 signals:
  // Copies stopped being written, or are written again (Trouble()).
  void ProtectionChanged();

 private:
  void Write();

  SnapshotSource snapshot_;
  QTimer timer_;
  RecoveryStore store_;
  RecoveryTrouble trouble_ = RecoveryTrouble::kNone;
};
