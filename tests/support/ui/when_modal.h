#pragma once
// Acts on a modal window or a pop-up menu from inside its own event loop: the
// test schedules the action, then runs the code that shows the window and
// waits for it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the active modal window once it is a T; gives up with a test
// failure after about five seconds.
template <class T>
void WhenModal(std::function<void(T&)> act, int triesLeft = 500) {
  QTimer::singleShot(10, [act, triesLeft] {
    if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      act(*window);
    } else if (triesLeft > 0) {
      WhenModal<T>(act, triesLeft - 1);
    } else {
      ADD_FAILURE() << "the expected modal window never appeared";
    }
  });
}

// Runs `act` on the open pop-up menu once there is one; gives up with a test
// failure after about five seconds.
inline void WhenPopup(std::function<void(QMenu&)> act, int triesLeft = 500) {
  QTimer::singleShot(10, [act, triesLeft] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      act(*menu);
    } else if (triesLeft > 0) {
      WhenPopup(act, triesLeft - 1);
    } else {
      ADD_FAILURE() << "the expected pop-up menu never appeared";
    }
  });
}
