// The main window's commands: the table that makes every menu item and
// tool-bar button and binds it to its handler, and where each one stands.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/unit_main.h"
#include "platform/ui/access/accessible_details.h"
#include "platform/ui/look/icons.h"

namespace {

// A component of the window: the member that holds it, and its object name.
struct Component {
  QAction* TForm_Main::*member = nullptr;
  const char* name = nullptr;
};

// One command: its menu item and, where it has one, its twin (the tool-bar
// button, or the item of the open button's drop-down). Item and twin are two
// actions built from the row's picture and handler, as each is enabled and
// dressed on its own: TBtn_Save only while the document is modified,
// MMenu_File_Save always; TBtn_Open carries the drop-down. The font command
// has only its button.
struct CommandRow {
  Component item;
  const char* caption;  // the menu item's
  const char* keys;     // the menu item's shortcut, in portable form
  QIcon picture;
  Component twin;
  const char* hint;  // the button's text and tooltip; a drop-down item takes the caption
  void (TForm_Main::*handler)();
};

QAction* Separator(QObject* owner, const char* name) {
  auto* separator = new QAction(owner);
  separator->setObjectName(QString::fromLatin1(name));
  separator->setSeparator(true);
  return separator;
}

// A button's caption: its hint without the keys it ends with, in parentheses.
QString CaptionOfHint(const QString& hint, const QString& keys) {
  const QString shown = QStringLiteral("(") + keys + QStringLiteral(")");
  return !keys.isEmpty() && hint.endsWith(shown) ? hint.chopped(shown.size()) : hint;
}

QMenu* AddMenu(QMenuBar& bar, const char* name, const char* caption, const QList<QAction*>& items) {
  QMenu* menu = bar.addMenu(QString::fromUtf8(caption));
  menu->setObjectName(QString::fromLatin1(name));
  menu->addActions(items);
  return menu;
}

}  // namespace

void TForm_Main::BuildCommands() {
  using W = TForm_Main;
  // clang-format off
  const CommandRow rows[] = {
      // {menu item, caption, keys, picture,
      //  twin, hint, handler}
      {{&W::MMenu_File_New, "MMenu_File_New"}, "新規作成", "", MainImage(kNewPicture),
       {&W::TBtn_New, "TBtn_New"}, "新規作成", &W::TBtn_NewClick},
      {{&W::MMenu_File_Open, "MMenu_File_Open"}, "開く(&O)", "", MainImage(kOpenPicture),
       {&W::TBtn_Open, "TBtn_Open"}, "開く", &W::TBtn_OpenClick},
      {{&W::MMenu_File_Reopen_Clear, "MMenu_File_Reopen_Clear"}, "履歴の消去(&C)", "", {},
       {&W::PMenu_Reopen_Clear, "PMenu_Reopen_Clear"}, "", &W::PMenu_Reopen_ClearClick},
      {{&W::MMenu_File_Save, "MMenu_File_Save"}, "上書き保存(&S)", "Ctrl+S",
       MainImage(kSavePicture),
       {&W::TBtn_Save, "TBtn_Save"}, "上書き保存(Ctrl+S)", &W::TBtn_SaveClick},
      {{&W::MMenu_File_SaveNew, "MMenu_File_SaveNew"}, "名前を付けて保存(&N)", "",
       MainImage(kSaveAsPicture),
       {&W::TBtn_SaveNew, "TBtn_SaveNew"}, "名前を付けて保存", &W::TBtn_SaveNewClick},
      {{&W::MMenu_File_Exit, "MMenu_File_Exit"}, "終了(&X)", "", MainImage(kExitPicture),
       {&W::TBtn_Exit, "TBtn_Exit"}, "終了", &W::TBtn_ExitClick},
      {{&W::MMenu_Edit_Cut, "MMenu_Edit_Cut"}, "切り取り(&T)", "Ctrl+X", EditImage(kCutPicture),
       {}, "", &W::MMenu_Edit_CutClick},
      {{&W::MMenu_Edit_Copy, "MMenu_Edit_Copy"}, "コピー(&C)", "Ctrl+C", EditImage(kCopyPicture),
       {}, "", &W::MMenu_Edit_CopyClick},
      {{&W::MMenu_Edit_Paste, "MMenu_Edit_Paste"}, "貼り付け(&P)", "Ctrl+V",
       EditImage(kPastePicture),
       {}, "", &W::MMenu_Edit_PasteClick},
      {{&W::MMenu_Edit_Delete, "MMenu_Edit_Delete"}, "削除(&D)", "Ctrl+Del",
       EditImage(kDeletePicture),
       {}, "", &W::MMenu_Edit_DeleteClick},
      {{&W::MMenu_Edit_SelectAll, "MMenu_Edit_SelectAll"}, "すべて選択(&A)", "Ctrl+A", {},
       {}, "", &W::MMenu_Edit_SelectAllClick},
      // Both picture lists hold the same find and replace drawings.
      {{&W::MMenu_Edit_Find, "MMenu_Edit_Find"}, "検索(&F)", "Ctrl+F", EditImage(kEditFindPicture),
       {&W::TBtn_Find, "TBtn_Find"}, "検索(Ctrl+F)", &W::TBtn_FindClick},
      // The one Edit item without an access key of its own gets the first
      // free one, Z, as the menu would give it automatically.
      {{&W::MMenu_Edit_FindNext, "MMenu_Edit_FindNext"}, "次を検索(&Z)", "F3", {},
       {}, "", &W::MMenu_Edit_FindNextClick},
      {{&W::MMenu_Edit_Replace, "MMenu_Edit_Replace"}, "置換(&R)", "Ctrl+R",
       EditImage(kEditReplacePicture),
       {&W::TBtn_Replace, "TBtn_Replace"}, "置換(Ctrl+R)", &W::TBtn_ReplaceClick},
      {{}, "", "", MainImage(kFontPicture),
       {&W::TBtn_Font, "TBtn_Font"}, "フォント変更", &W::TBtn_FontClick},
      {{&W::MMenu_Info_Version, "MMenu_Info_Version"}, "バージョン情報(&V)", "",
       MainImage(kVersionPicture),
       {&W::TBtn_Version, "TBtn_Version"}, "バージョン情報", &W::TBtn_VersionClick},
  };
  // clang-format on
  for (const CommandRow& row : rows) {
    const QString caption = QString::fromUtf8(row.caption);
    const QString hint = QString::fromUtf8(row.hint);
    if (row.item.member != nullptr) {
      QAction* item = MakeAction(row.item.name, caption, row.picture, row.handler);
      item->setShortcut(QKeySequence::fromString(QString::fromLatin1(row.keys)));
      this->*row.item.member = item;
    }
    if (row.twin.member != nullptr) {
      QAction* twin =
          MakeAction(row.twin.name, hint.isEmpty() ? caption : hint, row.picture, row.handler);
      if (!hint.isEmpty()) {
        twin->setToolTip(hint);
        // A screen reader names the button by its caption and tells the
        // command's keys apart, as the shortcut of its press.
        const QString keys = QString::fromLatin1(row.keys);
        twin->setIconText(CaptionOfHint(hint, keys));
        SetAccessibleDetails(*twin, {.keys = QKeySequence::fromString(keys)});
      }
      this->*row.twin.member = twin;
    }
  }
}

QAction* TForm_Main::MakeAction(const char* name, const QString& text, const QIcon& picture,
                                void (TForm_Main::*handler)()) {
  auto* action = new QAction(picture, text, this);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this,
          [this, handler] { Guard([&] { (this->*handler)(); }); });
  return action;
}

void TForm_Main::BuildReopenMenus() {
  PMenu_Reopen = new QMenu(this);
  PMenu_Reopen->setObjectName("PMenu_Reopen");
  PMenu_Reopen_s1 = Separator(this, "PMenu_Reopen_s1");
  PMenu_Reopen->addActions({PMenu_Reopen_s1, PMenu_Reopen_Clear});
  PMenu_Reopen->setSeparatorsCollapsible(false);  // "-" shows with an empty history too
  PMenu_Reopen->setToolTipsVisible(true);         // a recent file's whole path

  MMenu_File_Reopen = new QMenu(QStringLiteral("開きなおす(&R)"), this);
  MMenu_File_Reopen->setObjectName("MMenu_File_Reopen");
  MMenu_File_Reopen->setIcon(MainImage(kOpenPicture));
  MMenu_File_Reopen_s1 = Separator(this, "MMenu_File_Reopen_s1");
  MMenu_File_Reopen->addActions({MMenu_File_Reopen_s1, MMenu_File_Reopen_Clear});
  MMenu_File_Reopen->setSeparatorsCollapsible(false);
  MMenu_File_Reopen->setToolTipsVisible(true);
  MMenu_File_Reopen->setEnabled(false);  // until there is a history
}

void TForm_Main::BuildToolBar() {
  ToolBar_Main = new QToolBar(this);
  ToolBar_Main->setObjectName("ToolBar_Main");
  ToolBar_Main->setAccessibleName(QStringLiteral("ツール バー"));
  ToolBar_Main->setMovable(false);
  ToolBar_Main->setFloatable(false);
  ToolBar_Main->setIconSize(QSize(16, 16));
  ToolBar_Main->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar_Main->setFixedHeight(31);
  addToolBar(Qt::TopToolBarArea, ToolBar_Main);

  for (const QList<QAction*>& group : {QList{TBtn_Exit},
                                       {TBtn_New, TBtn_Open, TBtn_Save, TBtn_SaveNew},
                                       {TBtn_Find, TBtn_Replace},
                                       {TBtn_Font, TBtn_Version}}) {
    if (!ToolBar_Main->actions().isEmpty()) ToolBar_Main->addSeparator();
    ToolBar_Main->addActions(group);
  }
  TBtn_Save->setEnabled(false);  // until the document is modified
  // The button that lists the buttons a narrow window has no room for.
  if (auto* more = ToolBar_Main->findChild<QToolButton*>("qt_toolbar_ext_button"))
    more->setAccessibleName(QStringLiteral("その他のボタン"));

  TBtn_Open->setMenu(PMenu_Reopen);
  // Qt's bridge to the screen readers of Linux passes on no has-popup
  // state: the description tells of the drop-down and its key.
  SetAccessibleDetails(*TBtn_Open, {.description = [] {
    return QStringLiteral("最近使ったファイルの一覧 (Alt+↓ で開く)");
  }});
  if (auto* openButton = qobject_cast<QToolButton*>(ToolBar_Main->widgetForAction(TBtn_Open))) {
    openButton->setPopupMode(QToolButton::MenuButtonPopup);
  }
}

void TForm_Main::BuildMenus() {
  QMenuBar& bar = *menuBar();
  bar.setObjectName("MainMenu");
  MMenu_File =
      AddMenu(bar, "MMenu_File", "ファイル(&F)",
              {MMenu_File_New, MMenu_File_Open, MMenu_File_Reopen->menuAction(), MMenu_File_Save,
               MMenu_File_SaveNew, Separator(this, "MMenu_File_s1"), MMenu_File_Exit});
  MMenu_Edit = AddMenu(
      bar, "MMenu_Edit", "編集(&E)",
      {MMenu_Edit_Cut, MMenu_Edit_Copy, MMenu_Edit_Paste, MMenu_Edit_Delete, MMenu_Edit_SelectAll,
       Separator(this, "MMenu_Edit_s1"), MMenu_Edit_Find, MMenu_Edit_FindNext, MMenu_Edit_Replace});
  MMenu_Info = AddMenu(bar, "MMenu_Info", "?(&I)", {MMenu_Info_Version});
}
