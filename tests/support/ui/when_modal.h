#pragma once
// Acts on a modal window or a pop-up menu from inside its own event loop: the
// test schedules the action, then runs the code that shows the window and
// waits for it.
//
// A wait belongs to the test that scheduled it: ModalWaitsEndWithTheirTest
// (installed by the test main) ends every wait still pending when its test
// ends, failing that test, so no wait acts on a window of the next test. A
// window that an action leaves open (an assertion inside it failed before
// its answer), one that stands in the way when a wait gives up, and one
// that nothing answers (an unexpected box inside an action) are closed, so
// a fault fails its test instead of hanging the run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace modal_waits {

// How often and how long a wait looks for its window: long enough for a
// dialog that a loaded machine takes seconds to show.
constexpr int kLookEveryMs = 10;
constexpr int kLooks = 1000;
// A modal window or menu left in front this long is taken as stuck.
constexpr int kStuckMs = 15'000;

struct State {
  int test = 0;     // counts the tests ended, so a wait knows its own
  int pending = 0;  // waits of the running test that have not acted yet
};

inline State& Waits() {
  static State state;
  return state;
}

// Closes `window` if it is still shown.
inline void CloseIfShown(QWidget* window) {
  if (window == nullptr || !window->isVisible()) return;
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->reject();
  } else {
    window->close();
  }
}

// The modal window or pop-up menu in front, or none.
inline QWidget* WindowInFront() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

// Looks for a T in front every kLookEveryMs and runs `act` on it once.
template <class T>
void Look(std::function<void(T&)> act, int test, int looksLeft) {
  QTimer::singleShot(kLookEveryMs, [act, test, looksLeft] {
    if (test != Waits().test) return;  // its test has ended
    if (auto* window = dynamic_cast<T*>(WindowInFront())) {
      --Waits().pending;
      const QPointer<QWidget> shown = window;
      act(*window);
      CloseIfShown(shown);
    } else if (looksLeft > 0) {
      Look<T>(act, test, looksLeft - 1);
    } else {
      --Waits().pending;
      ADD_FAILURE() << "the expected modal window never appeared";
      CloseIfShown(WindowInFront());
    }
  });
}

}  // namespace modal_waits

// Runs `act` on the active modal window once it is a T.
template <class T>
void WhenModal(std::function<void(T&)> act) {
  ++modal_waits::Waits().pending;
  modal_waits::Look<T>(act, modal_waits::Waits().test, modal_waits::kLooks);
}

// Runs `act` on the open pop-up menu once there is one.
inline void WhenPopup(std::function<void(QMenu&)> act) {
  WhenModal<QMenu>(std::move(act));
}

// Ends each test's waits with the test: one still pending fails it, and a
// modal window or menu it left open is closed. While the test runs, a
// modal window or menu that stays in front kStuckMs is closed with a
// failure.
class ModalWaitsEndWithTheirTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    watch_ = std::make_unique<QTimer>();
    QObject::connect(watch_.get(), &QTimer::timeout, [this] { CloseWhenStuck(); });
    watch_->start(100);
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    watch_.reset();
    modal_waits::State& waits = modal_waits::Waits();
    if (waits.pending > 0)
      ADD_FAILURE() << waits.pending << " expected modal window(s) never appeared";
    waits.pending = 0;
    ++waits.test;
    for (int left = 10; left > 0 && modal_waits::WindowInFront(); --left)
      modal_waits::CloseIfShown(modal_waits::WindowInFront());
  }

 private:
  void CloseWhenStuck() {
    QWidget* front = modal_waits::WindowInFront();
    if (front != inFront_) {
      inFront_ = front;
      since_.start();
    } else if (front != nullptr && since_.elapsed() > modal_waits::kStuckMs) {
      ADD_FAILURE() << "a " << front->metaObject()->className()
                    << " that nothing answered was closed";
      modal_waits::CloseIfShown(front);
    }
  }

  std::unique_ptr<QTimer> watch_;
  QPointer<QWidget> inFront_;
  QElapsedTimer since_;
};
