#pragma once
// What a message box shows, read by a test while the box is up.

#include <QLabel>
#include <QMessageBox>
#include <QString>

// The text as the box's label shows it, and whether that is plain text.
struct ShownText {
  QString text;
  bool plain = false;
};

inline ShownText ReadAndClose(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  ShownText shown;
  if (label != nullptr) shown = {label->text(), label->textFormat() == Qt::PlainText};
  box.reject();
  return shown;
}
