// The status bar at any window width: a long path loses its middle, the
// panels never draw over each other; the caret panel shows where the caret
// is after every key.
#include <QBackingStore>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>

#include "platform/ui/panels/elided_label.h"
#include "support/ui/main_window_fixture.h"

namespace {

using StatusBarTest = MainWindowTest;

// The file sits six folders deep so that at 600 pixels wide its path is wider than the path panel
// and must be elided; at 1×1 the window keeps only the size its layout allows, where each panel
// must still fit the bar, keep some width and touch no other panel.
TEST_F(StatusBarTest, LongPathLosesItsMiddleAndPanelsStayApartAtTheSmallestSize) {
  const QString name = WriteDeepFile(6, QStringLiteral("file.dtd"));
  TForm_Main& form = Start({Path(name)});
  form.resize(600, 400);
  QApplication::processEvents();

  // The cast gives nullptr when panel 3 is a plain label, and the ASSERT then stops the test
  // before `path` is used.
  auto* path = qobject_cast<ElidedLabel*>(form.StatusPanels[3]);
  ASSERT_NE(path, nullptr);
  // text() keeps the whole path after one leading space; ShownText() is what is drawn.
  EXPECT_EQ(path->text(), QStringLiteral(" ") + Path(name));
  const QString shown = path->ShownText();
  EXPECT_TRUE(shown.contains(QStringLiteral("…"))) << shown.toStdString();
  // The first four characters of the test folder's path show that elision keeps the path's start
  // and cuts its middle.
  EXPECT_TRUE(shown.startsWith(QStringLiteral(" ") + Path(QString()).left(4)))
      << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/file.dtd"))) << shown.toStdString();
  // The tooltip is HTML, so a QTextDocument strips its markup and entities before the plain text
  // is compared with the path.
  QTextDocument tip;
  tip.setHtml(path->toolTip());
  EXPECT_EQ(tip.toPlainText(), Path(name));

  form.resize(1, 1);
  QApplication::processEvents();
  const QRect bar = form.StatusBar_Main->rect();

  // j starts at i + 1, so each pair of panels is checked once.
  for (std::size_t i = 0; i < form.StatusPanels.size(); ++i) {
    const QRect panel = form.StatusPanels[i]->geometry();
    EXPECT_TRUE(bar.contains(panel)) << "panel " << i;
    EXPECT_GT(panel.width(), 0) << "panel " << i;
    for (std::size_t j = i + 1; j < form.StatusPanels.size(); ++j)
      EXPECT_FALSE(panel.intersects(form.StatusPanels[j]->geometry())) << i << " and " << j;
  }
}

// " column : line" of the selection's end, worked out from the editor's
// text: the column counts the local bytes before the caret on its line.
QString CaretPosition(const QPlainTextEdit& edit) {
  // With Shift+Home the anchor stays at the line's end, so selectionEnd() is where the selection
  // began, not the caret.
  QTextCursor end = edit.textCursor();
  end.setPosition(end.selectionEnd());
  const QString before = end.block().text().left(end.positionInBlock());
  // The column is a byte count in the local encoding, so a double-byte character adds two; lines
  // count from 0, so the end of "short" gives " 5 : 0".
  return QStringLiteral(" %1 : %2").arg(ToLocal(before).size()).arg(end.blockNumber());
}

// What the screen shows of `widget`, and what painting it whole shows.
std::pair<QImage, QImage> OnScreenAndPaintedWhole(QWidget& widget) {
  // The static_cast below holds only for an image backing store, which the EXPECT checks first.
  QPaintDevice* store = widget.window()->backingStore()->paintDevice();
  EXPECT_EQ(store->devType(), QInternal::Image);
  const qreal ratio = widget.devicePixelRatio();
  // The backing store is in device pixels: at ratio 2, a 50×20 label at (10,5) covers 100×40 at
  // (20,10).
  const QRect area(widget.mapTo(widget.window(), QPoint()) * ratio, widget.size() * ratio);
  // Both images are converted to one format, so the comparison looks at pixels alone.
  return {static_cast<const QImage&>(*store).copy(area).convertToFormat(QImage::Format_RGB32),
          widget.grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

TEST_F(StatusBarTest, CaretPanelShowsTheCaretAfterEveryKey) {
  // Lines of one to three digits' columns, Japanese among them, and more
  // than ten lines, so that the line number grows a digit.
  WriteBytes("lines.txt", QByteArray("short\r\n") + QByteArray(99, 'a') + "\r\n" +
                              "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n\r\n" +
                              QByteArray("x\r\n").repeated(6) + "last line");
  TForm_Main& form = Start({Path("lines.txt")});
  TRichEdit& edit = *form.REdit_Main;
  QLabel& panel = *form.StatusPanels[TForm_Main::kCaretPanel];
  // key() returns a closure, so the table below presses nothing until its step runs.
  const auto key = [&edit](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [&edit, k, modifiers] { QTest::keyClick(&edit, k, modifiers); };
  };
  const struct {
    const char* name;
    std::function<void()> act;
  } steps[] = {
      {"to the end of the first line", key(Qt::Key_End)},
      {"down to a longer line", key(Qt::Key_Down)},
      {"to its end", key(Qt::Key_End)},
      {"a character typed: a column of three digits", [this] { Type(QStringLiteral("b")); }},
      {"erased again", key(Qt::Key_Backspace)},
      {"down to a Japanese line", key(Qt::Key_Down)},
      {"back one character", key(Qt::Key_Left)},
      {"a double-byte character typed", [this] { Type(QStringLiteral("表")); }},
      {"undone", key(Qt::Key_Z, Qt::ControlModifier)},
      {"redone", key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)},
      {"a selection to the line's start", key(Qt::Key_Home, Qt::ShiftModifier)},
      {"down to an empty line", key(Qt::Key_Down)},
      {"to the last line, of two digits", key(Qt::Key_End, Qt::ControlModifier)},
      {"a line break typed", key(Qt::Key_Return)},
      {"the line break undone", key(Qt::Key_Z, Qt::ControlModifier)},
      {"up to a line of one digit",
       [&] {
         key(Qt::Key_Up)();
         key(Qt::Key_Up)();
       }},
      {"to the start of the text", key(Qt::Key_Home, Qt::ControlModifier)},
  };
  // The text is checked before events are processed, so the panel must follow each key at once;
  // after processing, the screen must match a whole repaint, or pixels from a longer earlier text
  // remain.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(panel.text(), CaretPosition(edit));
    QApplication::processEvents();
    const auto [onScreen, paintedWhole] = OnScreenAndPaintedWhole(panel);
    EXPECT_EQ(onScreen, paintedWhole);
  }
}

// Caret moves that no key of the editor makes: the panel shows them while
// the dialog that made them stays open.
TEST_F(StatusBarTest, CaretPanelFollowsMovesMadeFromTheDialogsAndMenus) {
  // For the first Find Next, " 17 : 1" counts 7 bytes for "second ", 2 for 表 and 8 for " find me".
  WriteBytes("doc.txt", "first line\r\nsecond \xE8\xA1\xA8 find me\r\nfind me again\r\n");
  TForm_Main& form = Start({Path("doc.txt")});
  TRichEdit& edit = *form.REdit_Main;
  QLabel& panel = *form.StatusPanels[TForm_Main::kCaretPanel];
  // Types into a dialog's find (and replace) field and presses a button.
  const auto press = [](QDialog& dialog, const char* button, const QString& replacement = {}) {
    return [&dialog, button, replacement] {
      dialog.findChild<QLineEdit*>("FindField")->setText(QStringLiteral("find me"));
      if (auto* field = dialog.findChild<QLineEdit*>("ReplaceField")) field->setText(replacement);
      QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    };
  };
  const struct {
    const char* name;
    std::function<void()> act;
    QString shown;
  } steps[] = {
      {"Find Next in the find dialog", press(TheFindDialog(), "FindNextButton"), " 17 : 1"},
      {"Find Next in the replace dialog", press(TheReplaceDialog(), "FindNextButton"), " 7 : 2"},
      {"Replace in the replace dialog", press(TheReplaceDialog(), "ReplaceButton", "x"), " 1 : 2"},
      {"Select All from the Edit menu", [&form] { form.MMenu_Edit_SelectAll->trigger(); },
       " 0 : 3"},
  };
  // Both dialogs are open before the first step, and the find dialog must still be showing after
  // each step.
  form.TBtn_Find->trigger();
  form.TBtn_Replace->trigger();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    QApplication::processEvents();
    EXPECT_TRUE(TheFindDialog().isVisible());
    EXPECT_EQ(panel.text(), step.shown);
    EXPECT_EQ(panel.text(), CaretPosition(edit));
  }
}

TEST(ElidePath, KeepsTheFileNameWholeWhileThereIsRoomForIt) {
  const QFontMetrics metrics{QFont()};
  const QString path = QStringLiteral("/home/user/projects/quillmere/docs/file.dtd");
  auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
  const struct {
    const char* name;
    int width;
    bool keepsName;
  } cases[] = {
      {"all fits", width(path), true},
      {"folders shortened", width(path) / 2, true},
      {"even the name is cut", width(QStringLiteral("/file.dtd")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString shown = ElidePath(path, metrics, c.width);
    EXPECT_LE(width(shown), c.width);
    EXPECT_EQ(shown.endsWith(QStringLiteral("/file.dtd")), c.keepsName) << shown.toStdString();
    // The path comes back unchanged exactly when the width is at least its full width.
    EXPECT_EQ(shown == path, c.width >= width(path)) << shown.toStdString();
    if (shown != path) {
      // Even the narrowest elision keeps the first two characters of the path.
      EXPECT_TRUE(shown.startsWith(QStringLiteral("/h"))) << shown.toStdString();
    }
  }
}

}  // namespace
