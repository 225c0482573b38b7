#pragma once
// The box that tells the user that unsaved changes are no longer kept as a
// recovery copy, or are again. It is not modal and does not take the
// keyboard when it shows: whoever is typing goes on typing into the editor,
// and reads it and closes it (OK) when they choose.

#include <QMessageBox>

class RecoveryNotice : public QMessageBox {
  Q_OBJECT

 public:
  explicit RecoveryNotice(QWidget* parent);

  // Shows the box with `text`, in place of any text it showed before.
  void Tell(const QString& text);
};
