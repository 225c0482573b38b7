// What the keyboard and a screen reader reach beyond the menus: the tool
// bar from the keyboard, and the status panels in words.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "app/unit_main.h"
#include "platform/ui/access/accessible_details.h"
#include "platform/ui/access/keyboard_tool_bar.h"
#include "platform/ui/desktop/path_qstring.h"
#include "platform/ui/editor/rich_edit.h"

void TForm_Main::DescribeStatusPanels() {
  SetAccessibleDetails(
      *StatusPanels[kCaretPanel],
      {.name = [this] { return QStringLiteral("桁 %1、行 %2").arg(caretColumn_).arg(caretLine_); },
       .description = [] { return QStringLiteral("キャレットの位置"); }});
  // The modified panel gets a name only, with no description.
  SetAccessibleDetails(*StatusPanels[kModifiedPanel], {.name = [this] {
    return Modified_ ? QStringLiteral("変更あり") : QStringLiteral("変更なし");
  }});
  SetAccessibleDetails(*StatusPanels[kPathPanel],
                       {.name =
                            [this] {
                              return FileName_.empty() ? QStringLiteral("新規ファイル")
                                                       : FromPath(FileName_);
                            },
                        .description = [] { return QStringLiteral("文書のパス"); }});
}

void TForm_Main::BuildKeyboardAccess() {
  // The tool bar and editor must exist by now, which the constructor's order (BuildToolBar and
  // BuildEditor first) ensures.
  ToolBarKeys_ = new KeyboardToolBar(*ToolBar_Main, *REdit_Main);
  Act_SwitchPane = MakeAction("Act_SwitchPane", QStringLiteral("ツール バーとエディタの切り替え"),
                              QIcon(), &TForm_Main::SwitchPane);
  // There are only two panes, so each key, with or without Shift, moves the focus to the other
  // one.
  Act_SwitchPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6),
                                QKeySequence(Qt::CTRL | Qt::Key_Tab),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
  Act_MenuBar = new QAction(QStringLiteral("メニュー バー"), this);
  Act_MenuBar->setObjectName("Act_MenuBar");
  Act_MenuBar->setShortcut(QKeySequence(Qt::Key_F10));
  // The File menu opens on its first item, as Alt+F opens it.
  connect(Act_MenuBar, &QAction::triggered, this, [this] {
    // Activating the File menu's action on the menu bar opens that menu, and its first item is
    // then highlighted.
    menuBar()->setActiveAction(MMenu_File->menuAction());
    MMenu_File->setActiveAction(MMenu_File->actions().value(0));
  });
  // ReserveMenuShortcuts runs after this in the constructor and collects the shortcuts of the
  // window's child actions, which keeps the editor from taking these keys itself.
  addActions({Act_SwitchPane, Act_MenuBar});
}

void TForm_Main::SwitchPane() {
  // From the tool bar the focus goes to the editor; from anywhere else it enters the tool bar, and
  // goes to the editor when Enter returns false.
  if (ToolBarKeys_->HasFocus() || !ToolBarKeys_->Enter()) REdit_Main->setFocus(Qt::TabFocusReason);
}
