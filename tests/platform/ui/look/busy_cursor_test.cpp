/*
 * Checks that a BusyCursor sets a wait cursor as the override only for its own scope, and only
 * once a window is shown. The override must be gone again after a normal scope exit and after an
 * exception. An override cursor that other code set beforehand must be left as it was.
 */
#include "platform/ui/look/busy_cursor.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

namespace {

// BlankCursor serves only as a marker for "no override set", so a missing override never compares
// equal to WaitCursor or CrossCursor.
Qt::CursorShape OverrideShape() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::BlankCursor;
}

TEST(BusyCursor, HourglassOverAShownWindowUntilTheWorkEnds) {
  QWidget window;
  window.show();
  {
    BusyCursor hourglass;
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Also when the work ends with an exception.
  EXPECT_THROW(
      {
        BusyCursor hourglass;
        throw std::runtime_error("failed");
      },
      std::runtime_error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The widget is created but never shown, so the guard must not touch the override cursor.
TEST(BusyCursor, NothingBeforeAnyWindowIsOnTheScreen) {
  QWidget notYetShown;
  {
    BusyCursor hourglass;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  // A cursor set by someone else stays as it was.
  QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  { BusyCursor hourglass; }
  EXPECT_EQ(OverrideShape(), Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
