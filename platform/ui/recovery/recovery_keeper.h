#pragma once
// When and how a window's recovery copy is written: at most 2 seconds after
// a change (the wait starts at the first change after a write and is not
// started again by the next ones, so a long run of typing is still written
// every 2 seconds), at once when asked (the program is told to end), and
// removed when the changes are saved or discarded. It also says when copies
// stop being written, and when they are written again.
//
// The window's thread only takes a snapshot of the document: Qt's string of
// the text, shared rather than copied, with the caret and the name. A
// worker thread of the keeper's own makes the copy of it (the code page,
// the copy's form) and writes and flushes it, one copy at a time, the
// newest snapshot taking the place of one still waiting: typing never waits
// for a disk. A write asked for at once, and a removal, wait for the write
// in progress and are done before they return; no snapshot taken before
// them is written after them.

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
  // has none. Called on the window's thread only.
  using SnapshotSource = std::function<std::optional<DocumentSnapshot>()>;

  // Copies go into the first of `folderPaths` that can be used
  // (RecoveryStore), `delay` after a change.
  RecoveryKeeper(std::vector<std::string> folderPaths, SnapshotSource snapshot,
                 QObject* parent = nullptr, std::chrono::milliseconds delay = kDelay);
  // A copy waiting or being written is written first.
  ~RecoveryKeeper() override;

  // The document changed: the copy is written within the delay.
  void Changed();
  // The copy is written, complete and flushed, before this returns, for a
  // program about to end.
  void WriteNow();
  // The changes were saved or discarded: the copy is removed, and no copy
  // of them still waiting or being written comes back.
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
  // folder it was to be written in, as the window's thread last heard.
  RecoveryTrouble Trouble() const { return trouble_; }
  const std::string& FolderPath() const { return folderPath_; }

 signals:
  // Copies stopped being written, or are written again (Trouble()).
  void ProtectionChanged();

 private:
  // A snapshot handed to the worker, numbered in the order the window's
  // thread took it.
  struct Waiting {
    DocumentSnapshot snapshot;
    std::uint64_t taken = 0;
  };

  // The document's snapshot handed to the worker, in place of one waiting.
  void HandOver();
  void Work(std::stop_token stop);
  // Nothing taken before `taken` is written any more; storeMutex_ held.
  void Settle(std::uint64_t taken);
  // Tells the window's thread how a write went; storeMutex_ held.
  void Report(RecoveryTrouble trouble);
  // The outcome of a write, on the window's thread.
  void Written(RecoveryTrouble trouble, const std::string& folderPath);

  // The window's thread's own.
  SnapshotSource snapshot_;
  QTimer timer_;
  RecoveryTrouble trouble_ = RecoveryTrouble::kNone;
  std::string folderPath_;
  std::uint64_t taken_ = 0;  // snapshots and removals so far

  // The store, written by the worker and by the window's thread (WriteNow,
  // Discard, Adopt), held for a whole write; with it, the number of the
  // newest snapshot or removal the store has had.
  std::mutex storeMutex_;
  RecoveryStore store_;
  std::uint64_t settled_ = 0;
  // The newest snapshot not yet written.
  std::mutex waitingMutex_;
  std::condition_variable_any waitingReady_;
  std::optional<Waiting> waiting_;
  // Last: started once the rest is there, stopped and joined first.
  std::jthread worker_;
};
