/*
 * Writes recovery copies of the document on a worker thread, debounced by a single-shot timer.
 * Changed starts the timer, HandOver takes a snapshot and leaves it as the one waiting item, and
 * Work writes it. taken_ numbers each snapshot, immediate write and removal, and settled_ holds
 * the newest one applied. A late background write therefore never overwrites a copy from WriteNow
 * or revives one removed by Discard. Results come back through queued calls to Written.
 */
#include "platform/ui/recovery/recovery_keeper.h"

#include <QCoreApplication>

#include "platform/ui/editor/rich_edit.h"

namespace {

RecoveryCopy CopyOf(const DocumentSnapshot& snapshot) {
  RecoveryCopy copy;
  copy.kind = RecoveryCopy::Kind::Unsaved;
  copy.writtenAt = RecoveryCopyTimeNow();
  copy.fileName = snapshot.fileName;
  copy.text = LinesTextOfDocument(snapshot.text);
  copy.caret = snapshot.caret;
  copy.topLine = snapshot.topLine;
  copy.identity = snapshot.identity;
  return copy;
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(std::vector<std::string> folderPaths, SnapshotSource snapshot,
                               QObject* parent, std::chrono::milliseconds delay)
    : QObject(parent),
      snapshot_(std::move(snapshot)),
      folderPath_(folderPaths.empty() ? std::string() : folderPaths.front()),
      store_(std::move(folderPaths)),
      worker_([this](std::stop_token stop) { Work(stop); }) {
  timer_.setSingleShot(true);
  timer_.setInterval(delay);
  connect(&timer_, &QTimer::timeout, this, [this] { HandOver(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  worker_.request_stop();
  worker_.join();
}

void RecoveryKeeper::Changed() {
  // Only an idle timer is started, so steady typing gives one snapshot per delay, counted from the
  // first change rather than postponed by each later one.
  if (!timer_.isActive()) timer_.start();
}

void RecoveryKeeper::HandOver() {
  std::optional<DocumentSnapshot> snapshot = snapshot_();
  if (!snapshot) return;
  {
    const std::lock_guard lock(waitingMutex_);
    // A newer snapshot replaces one not yet picked up, so only the latest is written.
    waiting_ = Waiting{std::move(*snapshot), ++taken_};
  }
  waitingReady_.notify_one();
}

void RecoveryKeeper::Work(std::stop_token stop) {
  for (;;) {
    std::optional<Waiting> next;
    {
      std::unique_lock lock(waitingMutex_);
      // Asked to stop, the worker still writes a snapshot already waiting.
      if (!waitingReady_.wait(lock, stop, [this] { return waiting_.has_value(); })) return;
      // Swapping leaves waiting_ empty for the next snapshot.
      next.swap(waiting_);
    }
    const RecoveryCopy copy = CopyOf(next->snapshot);
    const std::lock_guard store(storeMutex_);
    // A copy written at once or a removal since the snapshot was taken is
    // newer than it.
    if (next->taken <= settled_) continue;
    settled_ = next->taken;
    Report(store_.Write(copy));
  }
}

void RecoveryKeeper::Settle(std::uint64_t taken) {
  const std::lock_guard lock(waitingMutex_);
  waiting_.reset();
  settled_ = taken;
}

void RecoveryKeeper::WriteNow() {
  timer_.stop();
  const std::optional<DocumentSnapshot> snapshot = snapshot_();
  // The number is taken before storeMutex_. A worker write already holding the lock finishes
  // first, and this write then replaces it; Settle drops any snapshot still waiting.
  const std::uint64_t taken = ++taken_;
  const std::lock_guard store(storeMutex_);
  Settle(taken);
  if (!snapshot) return;
  Report(store_.Write(CopyOf(*snapshot)));
  // Told now: the event loop may not run again.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RecoveryKeeper::Discard() {
  timer_.stop();
  // Numbered like a write, so a snapshot taken before the removal cannot write the copy back.
  const std::uint64_t taken = ++taken_;
  const std::lock_guard store(storeMutex_);
  Settle(taken);
  store_.Remove();
}

void RecoveryKeeper::Report(RecoveryTrouble trouble) {
  // A copy that cannot be written leaves the previous one and the editing
  // as they were; the next change tries again.
  QMetaObject::invokeMethod(
      this, [this, trouble, folder = store_.FolderPath()] { Written(trouble, folder); },
      Qt::QueuedConnection);
}

void RecoveryKeeper::Written(RecoveryTrouble trouble, const std::string& folderPath) {
  // Signals only when protection switches between working and failing, not after every write.
  const bool changed = (trouble == RecoveryTrouble::kNone) != (trouble_ == RecoveryTrouble::kNone);
  trouble_ = trouble;
  folderPath_ = folderPath;
  if (changed) emit ProtectionChanged();
}

std::optional<OrphanedCopies> RecoveryKeeper::Orphans() const {
  RecoveryFolderOpening opening = store_.ExistingFolder();
  if (!opening.folder) return std::nullopt;
  return OrphanedCopies(std::move(opening.folder));
}

std::optional<ClaimedCopy> RecoveryKeeper::ClaimHandedOver(CopyHandover handover) const {
  RecoveryFolderOpening opening = store_.ExistingFolder();
  if (!opening.folder) return std::nullopt;
  return ClaimHandedOverCopy(std::move(opening.folder), handover.slot, std::move(handover.lock));
}

void RecoveryKeeper::Adopt(ClaimedCopy&& claimed) {
  const std::lock_guard store(storeMutex_);
  store_.Adopt(std::move(claimed));
}

RecoveryFolderOpening RecoveryKeeper::FolderForSave() const {
  return store_.FolderForSave();
}
