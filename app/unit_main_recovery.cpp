// The recovery copy of the unsaved document: kept while it is modified,
// removed once it is saved or discarded, offered back at the next start, and
// written at once when the program is told to end.
#include <QApplication>
#include <QSessionManager>
#include <vector>

#include "app/unit_main.h"
#include "platform/core/recovery/orphaned_copies.h"
#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/editor/rich_edit.h"
#include "platform/ui/recovery/recovery_keeper.h"
#include "platform/ui/recovery/recovery_notice.h"
#include "text/recovery_messages.h"
#include "text/recovery_question.h"
#include "text/utf8_file.h"

std::optional<DocumentSnapshot> TForm_Main::RecoverySnapshot() const {
  // The latency benchmark times typing with copies and without them.
  static const bool copiesOff =
      qEnvironmentVariable("QUILLMERE_RECOVERY_COPIES") == QLatin1String("off");
  if (!Modified_ || copiesOff) return std::nullopt;
  return DocumentSnapshot{REdit_Main->document()->toRawText(), REdit_Main->SelStart(),
                          REdit_Main->FirstVisibleLine(), FileName_, DocumentFileIdentity_};
}

void TForm_Main::WriteRecoveryCopy() {
  Recovery_->WriteNow();
}

void TForm_Main::SetHandedOverCopy(CopyHandover handover) {
  handedOver_ = std::move(handover);
}

bool TForm_Main::OfferRecoveryCopies() {
  if (handedOver_) {
    // The process that started this one asked; it asks about the others.
    std::optional<ClaimedCopy> claimed = Recovery_->ClaimHandedOver(std::move(*handedOver_));
    handedOver_.reset();
    if (!claimed) return false;
    RestoreRecoveryCopy(claimed->Copy());
    Recovery_->Adopt(std::move(*claimed));
    return true;
  }
  std::optional<OrphanedCopies> orphans = Recovery_->Orphans();
  if (!orphans) return false;
  bool restoredHere = false;
  // Further windows start once every question is answered: a window that
  // shows takes the keyboard, and would take it from the next question.
  std::vector<ClaimedCopy> furtherWindows;
  while (std::optional<ClaimedCopy> claimed = orphans->Next()) {
    const RecoveryCopy& copy = claimed->Copy();
    const QString question = QString::fromStdString(RecoveryQuestion(copy, DiskSinceCopy(copy)));
    const ModalUi::RecoveryAnswer answer = ui_.AskRestoreRecovery(this, question);
    // Closed without an answer: this one and those not yet asked about are
    // kept for the next start.
    if (answer == ModalUi::RecoveryAnswer::Unanswered) break;
    if (answer == ModalUi::RecoveryAnswer::Discard) {
      claimed->Discard();
    } else if (!restoredHere) {
      RestoreRecoveryCopy(copy);
      Recovery_->Adopt(std::move(*claimed));
      restoredHere = true;
    } else if (copyStarter_) {
      furtherWindows.push_back(std::move(*claimed));
    }
  }
  // One that cannot be started is let go for the next start.
  for (ClaimedCopy& claimed : furtherWindows) copyStarter_(std::move(claimed));
  return restoredHere;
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

void TForm_Main::TellRecoveryProtection() {
  if (!RecoveryNotice_) RecoveryNotice_ = new RecoveryNotice(this);
  const RecoveryTrouble trouble = Recovery_->Trouble();
  RecoveryNotice_->Tell(QString::fromStdString(
      trouble == RecoveryTrouble::kNone ? CopiesResumedMessage(Recovery_->FolderPath())
                                        : CopiesStoppedMessage(trouble, Recovery_->FolderPath())));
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
  Recovery_->Discard();
  return true;
}
