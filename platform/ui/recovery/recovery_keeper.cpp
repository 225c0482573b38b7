#include "platform/ui/recovery/recovery_keeper.h"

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
                               QObject* parent)
    : QObject(parent), snapshot_(std::move(snapshot)), store_(std::move(folderPaths)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelay);
  connect(&timer_, &QTimer::timeout, this, [this] { Write(); });
}

void RecoveryKeeper::Changed() {
  if (!timer_.isActive()) timer_.start();
}

void RecoveryKeeper::WriteNow() {
  Write();
}

void RecoveryKeeper::Write() {
  timer_.stop();
  const std::optional<DocumentSnapshot> snapshot = snapshot_();
  if (!snapshot) return;
  // A copy that cannot be written leaves the previous one and the editing
  // as they were; the next change tries again.
  const RecoveryTrouble trouble = store_.Write(CopyOf(*snapshot));
  const bool changed = (trouble == RecoveryTrouble::kNone) != (trouble_ == RecoveryTrouble::kNone);
  trouble_ = trouble;
  if (changed) emit ProtectionChanged();
}

void RecoveryKeeper::Discard() {
  timer_.stop();
  store_.Remove();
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
  store_.Adopt(std::move(claimed));
}

RecoveryFolderOpening RecoveryKeeper::FolderForSave() const {
  return store_.FolderForSave();
}
