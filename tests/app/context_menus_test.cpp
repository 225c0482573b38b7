// Right-click menus: the program's own, in Japanese, running its commands.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/dialogs/find_replace_dialog_field.h"
#include "support/ui/main_window_fixture.h"
#include "support/ui/when_modal.h"

namespace {

// Drives the program's right-click menus with real context-menu events, reads back each item's
// caption and enabled state, and then clicks an item the way the mouse would. RightClickAndChoose
// registers a WhenPopup handler before it sends the event, because the popup runs its own event
// loop and the handler is what records the items and closes or chooses. kCaptions fixes the six
// expected items and their order: Undo, Cut, Copy, Paste, Delete and Select All. Expected pairs
// each caption with one enabled flag. Each test's SetUp puts "clip" on the clipboard, so Paste
// starts enabled.
const QStringList kCaptions = {
    QStringLiteral("元に戻す(&U)"), QStringLiteral("切り取り(&T)"),
    QStringLiteral("コピー(&C)"),   QStringLiteral("貼り付け(&P)"),
    QStringLiteral("削除(&D)"),     QStringLiteral("すべて選択(&A)"),
};

// The menu's items as "caption" or "caption (greyed)", separators left out.
QStringList Items(QMenu& menu) {
  QStringList items;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    // Only the text before the first tab is kept, so a shortcut shown after a tab never enters the
    // caption; a caption with no tab is kept whole.
    const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
    // A disabled item is marked rather than dropped, so one comparison checks both the order and
    // the enabled state; for example, a disabled Cut becomes "切り取り(&T) (greyed)".
    items << (action->isEnabled() ? caption : caption + QStringLiteral(" (greyed)"));
  }
  return items;
}

// `enabled` must give one flag per caption, in kCaptions order; {false, false, false, true, false,
// true} leaves only Paste and Select All enabled.
QStringList Expected(std::initializer_list<bool> enabled) {
  QStringList items;
  auto on = enabled.begin();
  for (const QString& caption : kCaptions)
    items << (*on++ ? caption : caption + QStringLiteral(" (greyed)"));
  return items;
}

// Clicks the item whose caption is `caption`, as the mouse would.
void Choose(QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) == caption) {
      // The click lands on the centre of the item's rectangle, so the menu handles it through its
      // own mouse path, triggers the action and closes.
      QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
      return;
    }
  }
  // The test is failed but the menu is still closed, so the popup's loop returns instead of
  // hanging.
  ADD_FAILURE() << "no item " << caption.toStdString();
  menu.close();
}

void RightClick(QWidget* target) {
  const QPoint at(5, 5);
  // The event has the Mouse reason at (5, 5) in the target's coordinates, and its global position
  // is mapped to match.
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &click);
  // sendEvent delivers the event at once; processEvents then lets queued work from the chosen
  // command finish before the caller checks results.
  QApplication::processEvents();
}

// Right-clicks `target`, records the menu's items and chooses `caption`
// (nothing: the menu is closed).
QStringList RightClickAndChoose(QWidget* target, const QString& caption = {}) {
  QStringList items;
  // The handler takes caption by value and items by reference; an empty caption only closes the
  // menu, so the caller just reads the items.
  WhenPopup([&items, caption](QMenu& menu) {
    items = Items(menu);
    if (caption.isEmpty()) {
      menu.close();
    } else {
      Choose(menu, caption);
    }
  });
  RightClick(target);
  return items;
}

void SetClipboardUrlsOnly() {
  // Only a URL list goes on the clipboard; the tests use it to show that Paste is greyed and
  // inserts nothing when there is no plain text.
  auto* urls = new QMimeData;
  urls->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  QGuiApplication::clipboard()->setMimeData(urls);
}

class ContextMenuTest : public MainWindowTest {
 protected:
  void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("clip")); }
  // The menu tests send their events to the rich edit's viewport, not to the edit widget itself.
  QWidget* Editor() const { return window->REdit_Main->viewport(); }
};

TEST_F(ContextMenuTest, EditorMenuOffersTheEditCommandsAsTheTextAllows) {
  TForm_Main& form = Start();
  // The empty editor offers only Paste, because of "clip" on the clipboard, and Select All.
  EXPECT_EQ(RightClickAndChoose(Editor()), Expected({false, false, false, true, false, true}));

  Type(QStringLiteral("abc"));
  // After typing, Undo is enabled; choosing Select All selects all three characters.
  EXPECT_EQ(RightClickAndChoose(Editor(), QStringLiteral("すべて選択(&A)")),
            Expected({true, false, false, true, false, true}));
  EXPECT_EQ(form.REdit_Main->SelLength(), 3);

  SetClipboardUrlsOnly();
  // With a selection and no plain text, Cut, Copy and Delete are enabled and Paste is greyed; the
  // cut empties the editor and puts "abc" on the clipboard in place of the URL list.
  EXPECT_EQ(RightClickAndChoose(Editor(), QStringLiteral("切り取り(&T)")),
            Expected({true, true, true, false, true, true}));
  EXPECT_TRUE(EditorText().isEmpty());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));

  RightClickAndChoose(Editor(), QStringLiteral("元に戻す(&U)"));
  EXPECT_EQ(EditorText(), QStringLiteral("abc"));
}

TEST_F(ContextMenuTest, EditorMenuPasteIsTheEditMenusPaste) {
  TForm_Main& form = Start();
  Type(QStringLiteral("ab"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x😀"));
  RightClickAndChoose(Editor(), QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(EditorText(), QStringLiteral("abx??"));  // only what code page 932 holds

  // kCapacity characters on top of the four already there overfill the editor, so the paste is
  // refused with one insertion error and the text is unchanged.
  QGuiApplication::clipboard()->setText(QString(TRichEdit::kCapacity, QChar('x')));
  RightClickAndChoose(Editor(), QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(ui.errors, std::vector<QString>{QStringLiteral("RichEdit での行の挿入エラー.")});
  EXPECT_EQ(EditorText(), QStringLiteral("abx??"));
  // The first, successful paste still leaves the document marked as modified.
  EXPECT_TRUE(form.Modified());
}

TEST_F(ContextMenuTest, FindAndReplaceFieldsHaveTheSameMenuForTheirOwnText) {
  TForm_Main& form = Start();
  Type(QStringLiteral("doc"));
  form.TBtn_Replace->trigger();
  // Both replace-dialog fields go through the same steps, and SCOPED_TRACE names the field in any
  // failure.
  for (const char* name : {"FindField", "ReplaceField"}) {
    SCOPED_TRACE(name);
    auto* field = TheReplaceDialog().findChild<LocalTextField*>(name);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("ab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("c😀\r\nnext line"));
    EXPECT_EQ(RightClickAndChoose(field, QStringLiteral("貼り付け(&P)")),
              Expected({true, false, false, true, false, true}));
    EXPECT_EQ(field->text(), QStringLiteral("abc??"));

    RightClickAndChoose(field, QStringLiteral("すべて選択(&A)"));
    RightClickAndChoose(field, QStringLiteral("削除(&D)"));
    EXPECT_TRUE(field->text().isEmpty());

    SetClipboardUrlsOnly();
    // With only URLs on the clipboard, Paste is greyed, and Ctrl+V inserts nothing either.
    EXPECT_EQ(RightClickAndChoose(field), Expected({true, false, false, false, false, true}));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(field->text().isEmpty());
  }
  // Editing in the dialog's fields never reaches the main editor.
  EXPECT_EQ(EditorText(), QStringLiteral("doc"));
}

TEST_F(ContextMenuTest, ToolBarMenuBarAndStatusBarHaveNoMenu) {
  TForm_Main& form = Start();
  for (QWidget* target :
       std::initializer_list<QWidget*>{form.ToolBar_Main, form.menuBar(), form.StatusBar_Main}) {
    SCOPED_TRACE(target->objectName().toStdString());
    bool shown = false;
    // Closes a menu that should not be there, so a failure cannot hang.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        shown = true;
        popup->close();
      }
    });
    // The timer checks every 20 ms during the 100 ms wait, so any popup that opens is seen and
    // closed within that time.
    closer.start(20);
    RightClick(target);
    QTest::qWait(100);
    EXPECT_FALSE(shown);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

}  // namespace
