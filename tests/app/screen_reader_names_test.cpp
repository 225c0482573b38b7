// What a screen reader is told of the main window: the status panels in
// words, the tool-bar buttons by their captions with their keys apart, the
// open button's drop-down, the recent files' whole paths.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "support/ui/main_window_fixture.h"
#include "support/ui/when_modal.h"

namespace {

using ScreenReaderNamesTest = MainWindowTest;

// Asks Qt's accessibility layer for the interface a screen reader reads from. A missing one is
// recorded as a non-fatal failure and returned as is, so the helpers below use it directly.
QAccessibleInterface* AccountOf(QObject* object) {
  QAccessibleInterface* account = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(account, nullptr);
  return account;
}

// The accessible name is what a screen reader says first for the object.
QString Name(QObject* object) {
  return AccountOf(object)->text(QAccessible::Name);
}

// The description is the longer text a screen reader can give after the name.
QString Description(QObject* object) {
  return AccountOf(object)->text(QAccessible::Description);
}

TEST_F(ScreenReaderNamesTest, StatusPanelsSayWhatTheyShowInWords) {
  const QString name = WriteDeepFile(6, QStringLiteral("file.dtd"));
  TForm_Main& form = Start();
  // A fixed window size gives the path panel a known width, so the deep path opened below cannot
  // fit in it.
  form.resize(600, 400);
  QLabel* caret = form.StatusPanels[TForm_Main::kCaretPanel];
  QLabel* modified = form.StatusPanels[TForm_Main::kModifiedPanel];
  QLabel* insert = form.StatusPanels[TForm_Main::kInsertPanel];
  QLabel* path = form.StatusPanels[TForm_Main::kPathPanel];
  // Before anything is opened, the caret panel names column and line starting from 0, and the path
  // panel names a new file rather than an empty path.
  EXPECT_EQ(Name(caret), QStringLiteral("桁 0、行 0"));
  EXPECT_EQ(Name(modified), QStringLiteral("変更なし"));
  EXPECT_EQ(Name(insert), QStringLiteral("挿入"));
  EXPECT_EQ(Name(path), QStringLiteral("新規ファイル"));

  // A path too long for the panel is named whole, in plain text.
  form.OpenFile(FilePath(name));
  QTest::keyClick(form.REdit_Main, Qt::Key_End);
  Type(QStringLiteral("表"));
  // The caret panel's name follows the caret after the key and the typed character, not only at
  // start.
  EXPECT_EQ(Name(caret), QStringLiteral("桁 3、行 0"));
  EXPECT_EQ(Name(modified), QStringLiteral("変更あり"));
  // The name is the full path returned by Path, not the shortened text the panel shows.
  EXPECT_EQ(Name(path), Path(name));
  EXPECT_EQ(Description(path), QStringLiteral("文書のパス"));
}

TEST_F(ScreenReaderNamesTest, ToolBarButtonsAreNamedByTheirCaptionsWithTheirKeysApart) {
  TForm_Main& form = Start();
  Type(QStringLiteral("x"));  // the save button is enabled once there is a change
  // Each entry pairs a member pointer to the button's action with its expected caption and key
  // bindings. Entries with {} keys are the buttons that have no shortcut.
  const struct {
    QAction* TForm_Main::*button;
    QString name;
    QString keys;
  } buttons[] = {
      {&TForm_Main::TBtn_Exit, QStringLiteral("終了"), {}},
      {&TForm_Main::TBtn_Save, QStringLiteral("上書き保存"), QStringLiteral("Ctrl+S")},
      {&TForm_Main::TBtn_Find, QStringLiteral("検索"), QStringLiteral("Ctrl+F")},
      {&TForm_Main::TBtn_Replace, QStringLiteral("置換"), QStringLiteral("Ctrl+R")},
      {&TForm_Main::TBtn_Font, QStringLiteral("フォント変更"), {}},
  };
  for (const auto& [button, name, keys] : buttons) {
    // The tool bar builds its own widget for each action; that widget, not the QAction, is what a
    // screen reader meets.
    QWidget* widget = form.ToolBar_Main->widgetForAction(form.*button);
    SCOPED_TRACE(name.toStdString());
    QAccessibleInterface* account = AccountOf(widget);
    EXPECT_EQ(account->text(QAccessible::Name), name);
    EXPECT_EQ(account->role(), QAccessible::Button);
    QAccessibleActionInterface* actions = account->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press action is asserted present first, so its key bindings are only read for an action
    // that exists.
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The bindings are joined into one string, so a second binding for the same action would fail
    // the comparison.
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).join(""),
              keys);
  }
}

TEST_F(ScreenReaderNamesTest, OpenButtonsDropDownIsAPopupItsActionShows) {
  WriteBytes("recent.txt", "x\r\n");
  TForm_Main& form = Start({Path("recent.txt")});
  QWidget* open = form.ToolBar_Main->widgetForAction(form.TBtn_Open);
  QAccessibleInterface* account = AccountOf(open);
  // hasPopup tells a screen reader that this button opens a menu.
  EXPECT_TRUE(account->state().hasPopup);
  QAccessibleActionInterface* actions = account->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

  // The drop-down's recent file: its caption for its name, its whole path
  // for its description.
  QString shown;
  // The check is registered before doAction, so it is ready when the drop-down appears. It records
  // the menu's name for the wait below and closes the menu once it has been checked.
  WhenPopup([this, &shown](QMenu& menu) {
    shown = menu.objectName();
    QAccessibleInterface* item = AccountOf(menu.actions().first());
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Description), Path("recent.txt"));
    menu.close();
  });
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  // The wait ends when the callback has set the name, which shows the menu really appeared.
  EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown, QStringLiteral("PMenu_Reopen"));
}

TEST_F(ScreenReaderNamesTest, RecentFilesCarryTheirWholePathWhereTheCaptionIsShortened) {
  const QString name = WriteDeepFile(8, QStringLiteral("deep.txt"));
  TForm_Main& form = Start({Path(name)});
  // Both places the recent files are listed, the open button's drop-down and the File menu, are
  // held to the same rule.
  for (QMenu* menu : {form.PMenu_Reopen, form.MMenu_File_Reopen}) {
    QAction* item = menu->actions().first();
    SCOPED_TRACE(menu->objectName().toStdString());
    // The caption is cut down with an ellipsis, while the description keeps the whole path.
    EXPECT_NE(Name(item), Path(name));  // shortened
    EXPECT_TRUE(Name(item).contains(QStringLiteral("…")));
    EXPECT_EQ(Description(item), Path(name));
  }
}

}  // namespace
