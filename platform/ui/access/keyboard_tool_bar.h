#pragma once
// A tool bar the keyboard reaches, as desktop accessibility guides ask. Its
// buttons take the focus from the keyboard: Tab and Shift+Tab move on as
// between any controls, Left and Right (Home and End) move from button to
// button, Space or Enter presses one, Down or Alt+Down opens a button's
// drop-down, and Escape goes back to `home`, the widget the window is worked
// in. A button's command (or one of its drop-down), once run, leaves the
// focus in `home` too, as a menu command does. A click never takes the focus.

#include <QList>
#include <QObject>
#include <QPointer>

class QToolBar;
class QToolButton;
class QWidget;

class KeyboardToolBar : public QObject {
  Q_OBJECT

 public:
  // The buttons of the actions `bar` holds now.
  KeyboardToolBar(QToolBar& bar, QWidget& home);

  // Gives the focus to the first button that can take it; false when none can.
  bool Enter();
  // True while one of the buttons has the focus.
  bool HasFocus() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The buttons that can take the focus now, left to right.
  QList<QToolButton*> Reachable() const;
  void MoveFocus(QToolButton& from, int key);
  // Opens the button's drop-down; an item chosen from it leaves the focus in
  // `home`.
  void OpenDropDown(QToolButton& button);
  void GoHome();

  QList<QPointer<QToolButton>> buttons_;
  QPointer<QWidget> home_;
};
