#pragma once
// Gives the keyboard back to the window a dialog or box stood over once it
// closes. A window manager does so itself; without one, the X server hands
// the focus to the root window, where keys are lost and no input method is
// attached until a click. Installed on the application, it watches every
// dialog of the program, Qt's own (file dialogs, their questions, the colour
// dialog) included. The window gets back the focus it had.

#include <QObject>

class FocusAfterDialogs : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
