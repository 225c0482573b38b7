// The main window's tool bar and menus as the user sees them, and the command
// each button and menu item runs.
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/look/icons.h"
#include "support/ui/main_window_fixture.h"

namespace {

// Draws the icon at 16 by 16 and converts it to one pixel format, so two icons compare pixel by
// pixel whatever their source format.
QImage Rendered(const QIcon& icon) {
  return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// One entry of the tool bar or of a menu; an entry without text is a separator.
struct Entry {
  QString name;  // of the action, or of the sub-menu it opens
  QString text;  // the hint on the tool bar, the caption in a menu
  // An empty key sequence prints as an empty string, which matches an action without a shortcut.
  QKeySequence keys = {};
  QIcon picture = {};
};

// Compares the actions with the expected entries in order. Tool bar entries are matched by tool
// tip, menu entries by caption with its "&" mnemonic.
void ExpectEntries(const QList<QAction*>& actions, const std::vector<Entry>& expected,
                   bool toolBar) {
  // The count is checked first so the indexed loop below stays in range. A failing ASSERT returns
  // from this helper only.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QAction& action = *actions[static_cast<qsizetype>(i)];
    const Entry& entry = expected[i];
    // An entry that opens a sub-menu goes by the sub-menu's name.
    const QString name = action.objectName().isEmpty() && action.menu()
                             ? action.menu()->objectName()
                             : action.objectName();
    SCOPED_TRACE("entry " + std::to_string(i) + " " + name.toStdString());
    // An empty expected name skips the name check. Separators here still give their names.
    if (!entry.name.isEmpty()) {
      EXPECT_EQ(name, entry.name);
    }
    // Empty expected text stands for a separator, and a separator's remaining checks are skipped.
    EXPECT_EQ(action.isSeparator(), entry.text.isEmpty());
    if (entry.text.isEmpty()) continue;
    EXPECT_EQ(toolBar ? action.toolTip() : action.text(), entry.text);
    EXPECT_EQ(action.shortcut().toString(), entry.keys.toString());
    // Presence of an icon must match before pixels are compared. Otherwise Rendered would compare
    // an empty image.
    EXPECT_EQ(action.icon().isNull(), entry.picture.isNull());
    if (!entry.picture.isNull()) {
      EXPECT_EQ(Rendered(action.icon()), Rendered(entry.picture));
    }
  }
}

using MainWindowCommandsTest = MainWindowTest;

TEST_F(MainWindowCommandsTest, ToolBarButtonsLeftToRight) {
  TForm_Main& form = Start();
  ExpectEntries(form.ToolBar_Main->actions(),
                {
                    {"TBtn_Exit", "終了", {}, MainImage(kExitPicture)},
                    {"", ""},
                    {"TBtn_New", "新規作成", {}, MainImage(kNewPicture)},
                    {"TBtn_Open", "開く", {}, MainImage(kOpenPicture)},
                    {"TBtn_Save", "上書き保存(Ctrl+S)", {}, MainImage(kSavePicture)},
                    {"TBtn_SaveNew", "名前を付けて保存", {}, MainImage(kSaveAsPicture)},
                    {"", ""},
                    {"TBtn_Find", "検索(Ctrl+F)", {}, MainImage(kFindPicture)},
                    {"TBtn_Replace", "置換(Ctrl+R)", {}, MainImage(kReplacePicture)},
                    {"", ""},
                    {"TBtn_Font", "フォント変更", {}, MainImage(kFontPicture)},
                    {"TBtn_Version", "バージョン情報", {}, MainImage(kVersionPicture)},
                },
                true);
  // The open button's arrow opens the history drop-down; its face opens a file.
  auto* open = qobject_cast<QToolButton*>(form.ToolBar_Main->widgetForAction(form.TBtn_Open));
  ASSERT_NE(open, nullptr);
  // In this mode the button's face triggers the open action, while its arrow opens the attached
  // menu.
  EXPECT_EQ(open->popupMode(), QToolButton::MenuButtonPopup);
  // The drop-down is the same menu object as the history popup, so both show one list.
  EXPECT_EQ(form.TBtn_Open->menu(), form.PMenu_Reopen);
  ExpectEntries(form.PMenu_Reopen->actions(),
                {{"PMenu_Reopen_s1", ""}, {"PMenu_Reopen_Clear", "履歴の消去(&C)"}}, false);
}

TEST_F(MainWindowCommandsTest, MenusTopToBottom) {
  TForm_Main& form = Start();
  ExpectEntries(
      form.menuBar()->actions(),
      {{"MMenu_File", "ファイル(&F)"}, {"MMenu_Edit", "編集(&E)"}, {"MMenu_Info", "?(&I)"}}, false);
  // The Reopen entry is the sub-menu's action, matched by the sub-menu's name when the action has
  // none. Save is the only File entry with a shortcut.
  ExpectEntries(form.MMenu_File->actions(),
                {
                    {"MMenu_File_New", "新規作成", {}, MainImage(kNewPicture)},
                    {"MMenu_File_Open", "開く(&O)", {}, MainImage(kOpenPicture)},
                    {"MMenu_File_Reopen", "開きなおす(&R)", {}, MainImage(kOpenPicture)},
                    {"MMenu_File_Save", "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S),
                     MainImage(kSavePicture)},
                    {"MMenu_File_SaveNew", "名前を付けて保存(&N)", {}, MainImage(kSaveAsPicture)},
                    {"MMenu_File_s1", ""},
                    {"MMenu_File_Exit", "終了(&X)", {}, MainImage(kExitPicture)},
                },
                false);
  ExpectEntries(form.MMenu_File_Reopen->actions(),
                {{"MMenu_File_Reopen_s1", ""}, {"MMenu_File_Reopen_Clear", "履歴の消去(&C)"}},
                false);
  ExpectEntries(form.MMenu_Edit->actions(),
                {
                    {"MMenu_Edit_Cut", "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X),
                     EditImage(kCutPicture)},
                    {"MMenu_Edit_Copy", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C),
                     EditImage(kCopyPicture)},
                    {"MMenu_Edit_Paste", "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V),
                     EditImage(kPastePicture)},
                    {"MMenu_Edit_Delete", "削除(&D)", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                     EditImage(kDeletePicture)},
                    {"MMenu_Edit_SelectAll", "すべて選択(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)},
                    {"MMenu_Edit_s1", ""},
                    {"MMenu_Edit_Find", "検索(&F)", QKeySequence(Qt::CTRL | Qt::Key_F),
                     EditImage(kEditFindPicture)},
                    {"MMenu_Edit_FindNext", "次を検索(&Z)", QKeySequence(Qt::Key_F3)},
                    {"MMenu_Edit_Replace", "置換(&R)", QKeySequence(Qt::CTRL | Qt::Key_R),
                     EditImage(kEditReplacePicture)},
                },
                false);
  ExpectEntries(form.MMenu_Info->actions(),
                {{"MMenu_Info_Version", "バージョン情報(&V)", {}, MainImage(kVersionPicture)}},
                false);
}

// Each button and menu item runs its command: the command's effect is absent
// before the trigger and present after it.
TEST_F(MainWindowCommandsTest, EachButtonAndMenuItemRunsItsCommand) {
  // Selects the first three characters, "abc", of the loaded text.
  const auto selectAbc = [this] {
    window->REdit_Main->SetSelStart(0);
    window->REdit_Main->SetSelLength(3);
  };
  const auto clipboard = [] { return QGuiApplication::clipboard()->text(); };
  // Looks the dialog up by object name among the window's children and reports whether it is on
  // screen.
  const auto dialogShown = [this](const char* name) {
    return window->findChild<QDialog*>(name)->isVisible();
  };
  // Runs one search for "b" so the find text is remembered. It then hides the dialog and puts the
  // caret back at 0, so the later selection of offset 1 and length 1 comes from the find-next
  // command alone.
  const auto findB = [this] {
    FindDialog& dialog = TheFindDialog();
    dialog.Execute();
    dialog.findChild<QLineEdit*>("FindField")->setText("b");
    QTest::mouseClick(dialog.findChild<QPushButton*>("FindNextButton"), Qt::LeftButton);
    dialog.hide();
    window->REdit_Main->SetSelStart(0);
  };
  // Each row names the actions that should run one command. `prepare` is optional and runs before
  // the trigger; `ran` reports the command's effect.
  const struct {
    std::vector<QAction * TForm_Main::*> components;
    std::function<void()> prepare;
    std::function<bool()> ran;
  } rows[] = {
      {{&TForm_Main::TBtn_Exit, &TForm_Main::MMenu_File_Exit},
       {},
       [this] { return !window->isVisible(); }},
      {{&TForm_Main::TBtn_New, &TForm_Main::MMenu_File_New},
       {},
       [this] { return EditorText().isEmpty() && window->FileName().empty(); }},
      {{&TForm_Main::TBtn_Open, &TForm_Main::MMenu_File_Open},
       {},
       [this] { return ui.openRequests.size() == 1 && ui.saveRequests.empty(); }},
      {{&TForm_Main::TBtn_Save, &TForm_Main::MMenu_File_Save},
       [this] { Type("x"); },
       [this] { return ReadBytes("a.txt") == "xabc\r\n" && ui.saveRequests.empty(); }},
      {{&TForm_Main::TBtn_SaveNew, &TForm_Main::MMenu_File_SaveNew},
       {},
       [this] { return ui.saveRequests.size() == 1 && ui.openRequests.empty(); }},
      {{&TForm_Main::TBtn_Find, &TForm_Main::MMenu_Edit_Find},
       {},
       [&] { return dialogShown("FindDialog") && !dialogShown("ReplaceDialog"); }},
      {{&TForm_Main::TBtn_Replace, &TForm_Main::MMenu_Edit_Replace},
       {},
       [&] { return dialogShown("ReplaceDialog") && !dialogShown("FindDialog"); }},
      {{&TForm_Main::TBtn_Font}, {}, [this] { return ui.fontDialogStarts.size() == 1; }},
      {{&TForm_Main::TBtn_Version, &TForm_Main::MMenu_Info_Version},
       {},
       [this] { return ui.dialogs == std::vector<QString>{"FormVersion"}; }},
      {{&TForm_Main::MMenu_Edit_Cut},
       selectAbc,
       [&] { return EditorText() == "\n" && clipboard() == "abc"; }},
      {{&TForm_Main::MMenu_Edit_Copy},
       selectAbc,
       [&] { return EditorText() == "abc\n" && clipboard() == "abc"; }},
      {{&TForm_Main::MMenu_Edit_Paste},
       [&] {
         // Set after the loop clears the clipboard, so only the paste can put "zz" into the text.
         QGuiApplication::clipboard()->setText("zz");
         selectAbc();
       },
       [this] { return EditorText() == "zz\n"; }},
      {{&TForm_Main::MMenu_Edit_Delete},
       [&] {
         // A clipboard value that must stay untouched, showing that delete does not copy.
         QGuiApplication::clipboard()->setText("kept");
         selectAbc();
       },
       [&] { return EditorText() == "\n" && clipboard() == "kept"; }},
      {{&TForm_Main::MMenu_Edit_SelectAll},
       {},
       [this] { return window->REdit_Main->SelLength() == 5; }},
      {{&TForm_Main::MMenu_Edit_FindNext},
       findB,
       [this] {
         // In "abc", the "b" lies at offset 1 with length 1.
         return window->REdit_Main->SelStart() == 1 && window->REdit_Main->SelLength() == 1;
       }},
      {{&TForm_Main::PMenu_Reopen_Clear, &TForm_Main::MMenu_File_Reopen_Clear},
       {},
       [this] { return window->History().Entries().empty(); }},
  };
  // Each action gets a fresh window, a fresh scripted UI, an empty clipboard and a freshly written
  // "abc\r\n", so no trigger sees another's effects.
  for (const auto& row : rows) {
    for (QAction* TForm_Main::*component : row.components) {
      // The previous window is destroyed before the next Start creates a new one.
      window.reset();
      ui = ScriptedModalUi();
      QGuiApplication::clipboard()->clear();
      WriteBytes("a.txt", "abc\r\n");
      TForm_Main& form = Start({Path("a.txt")});
      // Reads the action from the new window through the member pointer.
      QAction* action = form.*component;
      SCOPED_TRACE(action->objectName().toStdString());
      if (row.prepare) row.prepare();
      // The effect must be absent before the trigger, or the check after it would prove nothing.
      EXPECT_FALSE(row.ran());
      action->trigger();
      EXPECT_TRUE(row.ran());
      // No command may raise an error through the scripted UI.
      EXPECT_TRUE(ui.errors.empty());
    }
  }
}

}  // namespace
