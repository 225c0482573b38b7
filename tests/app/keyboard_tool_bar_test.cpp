// The tool bar from the keyboard alone: F6 and Ctrl+Tab reach it from the
// editor, the arrows move along it, Space and Enter press a button and
// leave the focus in the editor, Alt+Down opens the open button's drop-down.
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "support/ui/main_window_fixture.h"
#include "support/ui/when_modal.h"

namespace {

class KeyboardToolBarTest : public MainWindowTest {
 protected:
  // The caption of the tool-bar button that has the window's focus, or
  // "editor": the widget that has the keyboard whenever the window has it.
  QString Focused() const {
    QWidget* focus = window->focusWidget();
    if (focus == window->REdit_Main) return QStringLiteral("editor");
    auto* button = qobject_cast<QToolButton*>(focus);
    if (button == nullptr || button->defaultAction() == nullptr) return QStringLiteral("elsewhere");
    return button->defaultAction()->iconText();
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
};

TEST_F(KeyboardToolBarTest, PaneKeysAndArrowsMoveAlongTheToolBar) {
  Start();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focused;
  } steps[] = {
      {Qt::Key_F6, Qt::NoModifier, "終了"},
      {Qt::Key_Right, Qt::NoModifier, "新規作成"},
      {Qt::Key_Right, Qt::NoModifier, "開く"},
      // The save button is disabled while nothing changed.
      {Qt::Key_Right, Qt::NoModifier, "名前を付けて保存"},
      {Qt::Key_Left, Qt::NoModifier, "開く"},
      {Qt::Key_End, Qt::NoModifier, "バージョン情報"},
      {Qt::Key_Right, Qt::NoModifier, "終了"},
      {Qt::Key_Left, Qt::NoModifier, "バージョン情報"},
      {Qt::Key_Home, Qt::NoModifier, "終了"},
      {Qt::Key_Tab, Qt::NoModifier, "新規作成"},
      {Qt::Key_Escape, Qt::NoModifier, "editor"},
      {Qt::Key_Tab, Qt::ControlModifier, "終了"},
      {Qt::Key_Tab, Qt::ControlModifier, "editor"},
      {Qt::Key_F6, Qt::ShiftModifier, "終了"},
      {Qt::Key_F6, Qt::NoModifier, "editor"},
  };
  for (const auto& [key, modifiers, focused] : steps) {
    Press(key, modifiers);
    EXPECT_EQ(Focused(), QString::fromUtf8(focused))
        << QKeySequence(key | modifiers).toString().toStdString();
  }
  EXPECT_TRUE(EditorText().isEmpty());  // no key reached the text
}

TEST_F(KeyboardToolBarTest, AButtonPressedFromTheKeyboardRunsItsCommandAndReturnsToTheEditor) {
  Start();
  for (Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
    Press(Qt::Key_F6);
    Press(Qt::Key_End);
    Press(Qt::Key_Left);
    ASSERT_EQ(Focused(), QStringLiteral("フォント変更"));
    const std::size_t before = ui.fontDialogStarts.size();
    Press(press);
    EXPECT_EQ(ui.fontDialogStarts.size(), before + 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Focused() == QStringLiteral("editor"); }))
        << Focused().toStdString();
  }
}

TEST_F(KeyboardToolBarTest, AltDownOpensTheOpenButtonsDropDown) {
  WriteBytes("recent.txt", "recent\r\n");
  WriteBytes("other.txt", "other\r\n");
  Start({Path("recent.txt")});
  window->OpenFile(FilePath("other.txt"));
  Press(Qt::Key_F6);
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  ASSERT_EQ(Focused(), QStringLiteral("開く"));
  WhenPopup([](QMenu& menu) {
    EXPECT_EQ(menu.objectName(), QStringLiteral("PMenu_Reopen"));
    // The second recent file, chosen with the keys.
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  Press(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(EditorText(), QStringLiteral("recent\n"));
  EXPECT_TRUE(ui.openRequests.empty());
  EXPECT_TRUE(QTest::qWaitFor([this] { return Focused() == QStringLiteral("editor"); }))
      << Focused().toStdString();
}

}  // namespace
