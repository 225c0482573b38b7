#pragma once
// Shows the hourglass for as long as the object lives, whichever way the
// work ends.

#include <QApplication>
#include <QCursor>
#include <QWindow>

class BusyCursor {
 public:
  // Before any of the program's windows is on the screen (a file named on the
  // command line loads while the window is being shown) there is nothing to
  // show the hourglass over, and loading it from the cursor theme would only
  // delay the first paint.
  BusyCursor() : shown_(AnyWindowOnScreen()) {
    if (shown_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyCursor() {
    if (shown_) QApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  static bool AnyWindowOnScreen() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->isVisible()) return true;
    }
    return false;
  }

  bool shown_;
};
