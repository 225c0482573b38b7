/*
 * A warning box for recovery-copy notices that shows plain text and leaves the keyboard with the
 * editor.
 */
#include "platform/ui/recovery/recovery_notice.h"

#include <QApplication>

RecoveryNotice::RecoveryNotice(QWidget* parent)
    : QMessageBox(QMessageBox::Warning, QApplication::applicationName(), QString(), QMessageBox::Ok,
                  parent) {
  setObjectName("RecoveryNotice");
  setWindowModality(Qt::NonModal);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Plain text keeps markup-like characters in the message literal.
  setTextFormat(Qt::PlainText);
}

void RecoveryNotice::Tell(const QString& text) {
  setText(text);
  show();
}
