// The recovery copy of the unsaved document: kept while it is modified,
// removed once it is saved or discarded, offered back at the next start, and
// written at once when the program is told to end.
#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <chrono>

#include "app/unit_main.h"
#include "platform/core/recovery/recovery_folder.h"
#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/editor/rich_edit.h"
#include "text/recovery_question.h"
#include "text/utf8_file.h"

namespace {

// The longest a change waits before the copy holds it.
constexpr std::chrono::milliseconds kRecoveryDelay(2000);

}  // namespace

void TForm_Main::SetUpRecovery() {
  Recovery_ = std::make_unique<RecoverySlot>(RecoveryFolder());
  RecoveryTimer_ = new QTimer(this);
  RecoveryTimer_->setSingleShot(true);
  RecoveryTimer_->setInterval(kRecoveryDelay);
  connect(RecoveryTimer_, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });
}

std::string TForm_Main::RecoveryFolder() const {
  return RecoveryFolderFor(IniPath_);
}

void TForm_Main::ScheduleRecoveryCopy() {
  // Started by the first change after a write, not restarted by the next
  // ones: a long run of typing is still written every 2 seconds.
  if (Recovery_ && !RecoveryTimer_->isActive()) RecoveryTimer_->start();
}

void TForm_Main::WriteRecoveryCopy() {
  if (!Recovery_ || !Modified_) return;
  RecoveryTimer_->stop();
  RecoveryCopy copy;
  copy.kind = RecoveryCopy::Kind::Unsaved;
  copy.writtenAt = RecoveryCopyTimeNow();
  copy.fileName = FileName_;
  copy.text = REdit_Main->LinesText();
  copy.caret = REdit_Main->SelStart();
  copy.topLine = REdit_Main->FirstVisibleLine();
  copy.identity = DocumentFileIdentity_;
  // A copy that cannot be written (a full disk) leaves the previous one and
  // the editing as they were; the next change tries again.
  Recovery_->Write(copy);
}

void TForm_Main::DiscardRecoveryCopy() {
  if (!Recovery_) return;
  RecoveryTimer_->stop();
  Recovery_->Remove();
}

bool TForm_Main::OfferRecoveryCopies() {
  if (!Recovery_) return false;
  std::vector<ClaimedCopy> copies = ClaimOrphanedCopies(RecoveryFolder());
  for (ClaimedCopy& claimed : copies) {
    const RecoveryCopy& copy = claimed.Copy();
    const QString question = QString::fromStdString(RecoveryQuestion(copy, DiskSinceCopy(copy)));
    const ModalUi::RecoveryAnswer answer = ui_.AskRestoreRecovery(this, question);
    if (answer == ModalUi::RecoveryAnswer::Unanswered) return false;  // all kept for the next start
    if (answer == ModalUi::RecoveryAnswer::Discard) {
      claimed.Discard();
      continue;
    }
    RestoreRecoveryCopy(copy);
    Recovery_->Adopt(std::move(claimed));
    // One document fits the window: the copies not yet asked about are let
    // go for the next start.
    return true;
  }
  return false;
}

void TForm_Main::RestoreRecoveryCopy(const RecoveryCopy& copy) {
  if (copy.kind == RecoveryCopy::Kind::Unsaved) {
    REdit_Main->SetLinesText(copy.text);
  } else {
    REdit_Main->SetLinesText(LoadUtf8Bytes(copy.text, copy.fileName).text);
  }
  DocumentFileIdentity_ = copy.identity;
  SetFileName(copy.fileName);
  REdit_Main->SetModify(true);
  SetModified(true);
  REdit_Main->LineScroll(copy.topLine);
  REdit_Main->SetSelStart(copy.caret);
  UpdateCaretPos();
}

void TForm_Main::EndOnSignal() {
  WriteRecoveryCopy();
  // Like the end of a desktop session: no question, no settings written.
  // Every running event loop ends; one not yet running (the request came
  // while the window was starting) ends as soon as it runs.
  QCoreApplication::exit(0);
  QMetaObject::invokeMethod(
      qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TForm_Main::CommitSessionData(QSessionManager& manager) {
  const bool mayAsk = manager.allowsInteraction();
  const bool goOn = SessionEnding(mayAsk);
  if (!mayAsk) return;
  manager.release();
  if (!goOn) manager.cancel();
}

bool TForm_Main::SessionEnding(bool mayAsk) {
  if (!mayAsk) {
    WriteRecoveryCopy();
    return true;
  }
  try {
    if (!SaveOrDiscardChanges(Leaving::kClosing)) return false;
  } catch (const std::exception& error) {
    ShowError(error);
    return false;
  }
  // Saved, or discarded by "いいえ(&N)": the close that ends the session
  // asks nothing more.
  SetModified(false);
  DiscardRecoveryCopy();
  return true;
}
