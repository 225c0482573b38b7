// The main window's components and the binding of commands to handlers.
#include "app/unit_main.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "platform/core/app_error.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/find_replace_dialog.h"
#include "platform/ui/icons.h"
#include "platform/ui/local_qstring.h"
#include "platform/ui/modal_ui.h"
#include "platform/ui/rich_edit.h"

namespace {

QAction* MakeAction(QObject* owner, const char* name, const QString& text, const QIcon& icon = {}) {
  auto* action = new QAction(icon, text, owner);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QAction* Separator(QObject* owner, const char* name) {
  QAction* action = MakeAction(owner, name, QString());
  action->setSeparator(true);
  return action;
}

}  // namespace

TForm_Main::TForm_Main(ModalUi& ui, const QString& executablePath, const QStringList& arguments,
                       QWidget* parent)
    : QMainWindow(parent), ui_(ui), executablePath_(executablePath), arguments_(arguments) {
  setObjectName("Form_Main");
  setWindowTitle(QStringLiteral("Quillmere - [新規ファイル]"));
  setWindowIcon(AppIcon());
  setGeometry(396, 115, 632, 456);
  // No menu of Qt's own (the tool bar's hide toggle) on the tool bar, the
  // menu bar or the status bar.
  setContextMenuPolicy(Qt::NoContextMenu);
  Placement_ = new WidgetPlacement(*this);
  // The font dialog's font before the settings are read.
  FontDialogFont_.SetName(ToLocal(QStringLiteral("ＭＳ Ｐゴシック")));
  FontDialogFont_.Size = 9;
  QFont windowFont(QStringLiteral("ＭＳ ゴシック"));
  windowFont.setPixelSize(15);
  setFont(windowFont);

  REdit_Main = new TRichEdit(this);
  REdit_Main->setObjectName("REdit_Main");
  setCentralWidget(REdit_Main);
  BuildToolBar();
  BuildMenus();
  BuildStatusBar();
  BuildDialogs();
  ConnectEditor();
  ReserveMenuShortcuts();
  Guard([this] { FormCreate(); });
}

TForm_Main::~TForm_Main() = default;

void TForm_Main::BuildToolBar() {
  ToolBar_Main = new QToolBar(this);
  ToolBar_Main->setObjectName("ToolBar_Main");
  ToolBar_Main->setMovable(false);
  ToolBar_Main->setFloatable(false);
  ToolBar_Main->setIconSize(QSize(16, 16));
  ToolBar_Main->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar_Main->setFixedHeight(31);
  addToolBar(Qt::TopToolBarArea, ToolBar_Main);

  auto button = [this](const char* name, const QString& hint, int picture) {
    QAction* action = MakeAction(this, name, hint, MainImage(picture));
    action->setToolTip(hint);
    ToolBar_Main->addAction(action);
    return action;
  };
  TBtn_Exit = button("TBtn_Exit", QStringLiteral("終了"), 0);
  ToolBar_Main->addSeparator();
  TBtn_New = button("TBtn_New", QStringLiteral("新規作成"), 1);
  TBtn_Open = button("TBtn_Open", QStringLiteral("開く"), 2);
  TBtn_Save = button("TBtn_Save", QStringLiteral("上書き保存(Ctrl+S)"), 3);
  TBtn_SaveNew = button("TBtn_SaveNew", QStringLiteral("名前を付けて保存"), 4);
  ToolBar_Main->addSeparator();
  TBtn_Find = button("TBtn_Find", QStringLiteral("検索(Ctrl+F)"), 5);
  TBtn_Replace = button("TBtn_Replace", QStringLiteral("置換(Ctrl+R)"), 6);
  ToolBar_Main->addSeparator();
  TBtn_Font = button("TBtn_Font", QStringLiteral("フォント変更"), 7);
  TBtn_Version = button("TBtn_Version", QStringLiteral("バージョン情報"), 8);
  TBtn_Save->setEnabled(false);

  PMenu_Reopen = new QMenu(this);
  PMenu_Reopen->setObjectName("PMenu_Reopen");
  PMenu_Reopen_s1 = PMenu_Reopen->addSeparator();
  PMenu_Reopen_s1->setObjectName("PMenu_Reopen_s1");
  PMenu_Reopen_Clear = MakeAction(this, "PMenu_Reopen_Clear", QStringLiteral("履歴の消去(&C)"));
  PMenu_Reopen->addAction(PMenu_Reopen_Clear);
  TBtn_Open->setMenu(PMenu_Reopen);
  if (auto* openButton = qobject_cast<QToolButton*>(ToolBar_Main->widgetForAction(TBtn_Open))) {
    openButton->setPopupMode(QToolButton::MenuButtonPopup);
  }

  Bind(TBtn_Exit, &TForm_Main::TBtn_ExitClick);
  Bind(TBtn_New, &TForm_Main::TBtn_NewClick);
  Bind(TBtn_Open, &TForm_Main::TBtn_OpenClick);
  Bind(TBtn_Save, &TForm_Main::TBtn_SaveClick);
  Bind(TBtn_SaveNew, &TForm_Main::TBtn_SaveNewClick);
  Bind(TBtn_Find, &TForm_Main::TBtn_FindClick);
  Bind(TBtn_Replace, &TForm_Main::TBtn_ReplaceClick);
  Bind(TBtn_Font, &TForm_Main::TBtn_FontClick);
  Bind(TBtn_Version, &TForm_Main::TBtn_VersionClick);
}

void TForm_Main::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");

  MMenu_File = bar->addMenu(QStringLiteral("ファイル(&F)"));
  MMenu_File->setObjectName("MMenu_File");
  MMenu_File_New = MakeAction(this, "MMenu_File_New", QStringLiteral("新規作成"), MainImage(1));
  MMenu_File_Open = MakeAction(this, "MMenu_File_Open", QStringLiteral("開く(&O)"), MainImage(2));
  MMenu_File_Reopen = new QMenu(QStringLiteral("開きなおす(&R)"), this);
  MMenu_File_Reopen->setObjectName("MMenu_File_Reopen");
  MMenu_File_Reopen->setIcon(MainImage(2));
  MMenu_File_Reopen_s1 = MMenu_File_Reopen->addSeparator();
  MMenu_File_Reopen_s1->setObjectName("MMenu_File_Reopen_s1");
  MMenu_File_Reopen_Clear =
      MakeAction(this, "MMenu_File_Reopen_Clear", QStringLiteral("履歴の消去(&C)"));
  MMenu_File_Reopen->addAction(MMenu_File_Reopen_Clear);
  MMenu_File_Reopen->setEnabled(false);
  MMenu_File_Save =
      MakeAction(this, "MMenu_File_Save", QStringLiteral("上書き保存(&S)"), MainImage(3));
  MMenu_File_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  MMenu_File_SaveNew =
      MakeAction(this, "MMenu_File_SaveNew", QStringLiteral("名前を付けて保存(&N)"), MainImage(4));
  MMenu_File_Exit = MakeAction(this, "MMenu_File_Exit", QStringLiteral("終了(&X)"), MainImage(0));
  MMenu_File->addAction(MMenu_File_New);
  MMenu_File->addAction(MMenu_File_Open);
  MMenu_File->addMenu(MMenu_File_Reopen);
  MMenu_File->addAction(MMenu_File_Save);
  MMenu_File->addAction(MMenu_File_SaveNew);
  MMenu_File->addAction(Separator(this, "MMenu_File_s1"));
  MMenu_File->addAction(MMenu_File_Exit);

  MMenu_Edit = bar->addMenu(QStringLiteral("編集(&E)"));
  MMenu_Edit->setObjectName("MMenu_Edit");
  auto editItem = [this](const char* name, const QString& caption, QKeySequence keys, int picture) {
    QAction* action = MakeAction(this, name, caption, picture >= 0 ? EditImage(picture) : QIcon());
    action->setShortcut(keys);
    MMenu_Edit->addAction(action);
    return action;
  };
  MMenu_Edit_Cut = editItem("MMenu_Edit_Cut", QStringLiteral("切り取り(&T)"),
                            QKeySequence(Qt::CTRL | Qt::Key_X), 0);
  MMenu_Edit_Copy = editItem("MMenu_Edit_Copy", QStringLiteral("コピー(&C)"),
                             QKeySequence(Qt::CTRL | Qt::Key_C), 1);
  MMenu_Edit_Paste = editItem("MMenu_Edit_Paste", QStringLiteral("貼り付け(&P)"),
                              QKeySequence(Qt::CTRL | Qt::Key_V), 2);
  MMenu_Edit_Delete = editItem("MMenu_Edit_Delete", QStringLiteral("削除(&D)"),
                               QKeySequence(Qt::CTRL | Qt::Key_Delete), 3);
  MMenu_Edit_SelectAll = editItem("MMenu_Edit_SelectAll", QStringLiteral("すべて選択(&A)"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A), -1);
  MMenu_Edit->addAction(Separator(this, "MMenu_Edit_s1"));
  MMenu_Edit_Find = editItem("MMenu_Edit_Find", QStringLiteral("検索(&F)"),
                             QKeySequence(Qt::CTRL | Qt::Key_F), 4);
  // The one item without an access key of its own gets the first free one,
  // Z, as the menu would give it automatically.
  MMenu_Edit_FindNext =
      editItem("MMenu_Edit_FindNext", QStringLiteral("次を検索(&Z)"), QKeySequence(Qt::Key_F3), -1);
  MMenu_Edit_Replace = editItem("MMenu_Edit_Replace", QStringLiteral("置換(&R)"),
                                QKeySequence(Qt::CTRL | Qt::Key_R), 5);

  Bind(MMenu_Edit_Cut, &TForm_Main::MMenu_Edit_CutClick);
  Bind(MMenu_Edit_Copy, &TForm_Main::MMenu_Edit_CopyClick);
  Bind(MMenu_Edit_Paste, &TForm_Main::MMenu_Edit_PasteClick);
  Bind(MMenu_Edit_Delete, &TForm_Main::MMenu_Edit_DeleteClick);
  Bind(MMenu_Edit_SelectAll, &TForm_Main::MMenu_Edit_SelectAllClick);
  Bind(MMenu_Edit_Find, &TForm_Main::TBtn_FindClick);
  Bind(MMenu_Edit_FindNext, &TForm_Main::MMenu_Edit_FindNextClick);
  Bind(MMenu_Edit_Replace, &TForm_Main::TBtn_ReplaceClick);

  MMenu_Info = bar->addMenu(QStringLiteral("?(&I)"));
  MMenu_Info->setObjectName("MMenu_Info");
  MMenu_Info_Version =
      MakeAction(this, "MMenu_Info_Version", QStringLiteral("バージョン情報(&V)"), MainImage(8));
  MMenu_Info->addAction(MMenu_Info_Version);

  Bind(MMenu_File_New, &TForm_Main::TBtn_NewClick);
  Bind(MMenu_File_Open, &TForm_Main::TBtn_OpenClick);
  Bind(MMenu_File_Save, &TForm_Main::TBtn_SaveClick);
  Bind(MMenu_File_SaveNew, &TForm_Main::TBtn_SaveNewClick);
  Bind(MMenu_File_Exit, &TForm_Main::TBtn_ExitClick);
  Bind(MMenu_Info_Version, &TForm_Main::TBtn_VersionClick);
  Bind(MMenu_File_Reopen_Clear, &TForm_Main::PMenu_Reopen_ClearClick);
  Bind(PMenu_Reopen_Clear, &TForm_Main::PMenu_Reopen_ClearClick);
}

void TForm_Main::BuildDialogs() {
  FindDialog_ = new FindDialog(this);
  FindDialog_->setObjectName("FindDialog");
  ReplaceDialog_ = new ReplaceDialog(this);
  ReplaceDialog_->setObjectName("ReplaceDialog");
  connect(FindDialog_, &FindDialog::Find, this, [this] { Guard([this] { FindDialogFind(); }); });
  connect(ReplaceDialog_, &ReplaceDialog::Find, this,
          [this] { Guard([this] { ReplaceDialogFind(); }); });
  connect(ReplaceDialog_, &ReplaceDialog::Replace, this,
          [this] { Guard([this] { ReplaceDialogReplace(); }); });
}

void TForm_Main::BuildStatusBar() {
  StatusBar_Main = statusBar();
  StatusBar_Main->setObjectName("StatusBar_Main");
  StatusBar_Main->setFixedHeight(25);
  StatusBar_Main->setSizeGripEnabled(true);
  const std::array<QString, 4> texts = {QStringLiteral(" 0 : 0"), QStringLiteral(" "),
                                        QStringLiteral("挿入"), QStringLiteral(" ")};
  const std::array<int, 4> widths = {80, 80, 50, 0};
  const std::array<Qt::Alignment, 4> alignments = {Qt::AlignLeft, Qt::AlignHCenter,
                                                   Qt::AlignHCenter, Qt::AlignLeft};
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    // The path panel gives way to the others when the window is narrow.
    QLabel* panel = widths[i] > 0 ? new QLabel(texts[i], StatusBar_Main)
                                  : new ElidedLabel(texts[i], StatusBar_Main);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(alignments[i] | Qt::AlignVCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (widths[i] > 0) {
      panel->setFixedWidth(widths[i]);
      StatusBar_Main->addWidget(panel);
    } else {
      StatusBar_Main->addWidget(panel, 1);  // the last panel reaches the right end
    }
    StatusPanels[i] = panel;
  }
}

void TForm_Main::ConnectEditor() {
  REdit_Main->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(REdit_Main, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { REdit_MainContextPopup(position); });
  connect(REdit_Main, &TRichEdit::Change, this, [this] { Guard([this] { REdit_MainChange(); }); });
  connect(REdit_Main, &TRichEdit::KeyDown, this,
          [this] { Guard([this] { REdit_MainKeyDown(); }); });
  connect(REdit_Main, &TRichEdit::FilesDropped, this,
          [this](const QList<QUrl>& urls) { WMDropFiles(urls); });
}

void TForm_Main::ReserveMenuShortcuts() {
  QList<QKeySequence> keys;
  for (QAction* action : findChildren<QAction*>()) {
    if (!action->shortcut().isEmpty()) keys.append(action->shortcut());
  }
  REdit_Main->SetReservedShortcuts(keys);
}

void TForm_Main::Bind(QAction* action, void (TForm_Main::*handler)()) {
  connect(action, &QAction::triggered, this,
          [this, handler] { Guard([&] { (this->*handler)(); }); });
}

void TForm_Main::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowError(error);
  }
}

void TForm_Main::ShowError(const std::exception& error) {
  FindReplaceDialogBase* origin = ActiveSearchDialog();
  ui_.ShowError(origin != nullptr ? static_cast<QWidget*>(origin) : this,
                QString::fromStdString(MessageForUser(error)));
  ReturnFocus(origin);
}

void TForm_Main::ShowInformation(const QString& text) {
  FindReplaceDialogBase* origin = ActiveSearchDialog();
  ui_.ShowMessage(origin != nullptr ? static_cast<QWidget*>(origin) : this, text);
  ReturnFocus(origin);
}

FindReplaceDialogBase* TForm_Main::ActiveSearchDialog() const {
  QWidget* active = QApplication::activeWindow();
  if (active == FindDialog_) return FindDialog_;
  if (active == ReplaceDialog_) return ReplaceDialog_;
  return nullptr;
}

void TForm_Main::ReturnFocus(FindReplaceDialogBase* dialog) {
  if (dialog != nullptr && dialog->isVisible()) {
    dialog->ReturnToFindField();
    return;
  }
  if (!isVisible()) return;
  activateWindow();
  REdit_Main->setFocus();
}

void TForm_Main::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (shown_) return;
  shown_ = true;
  // The window is never narrower than the status panels need side by side;
  // the bar knows that once it is laid out for showing.
  StatusBar_Main->setMinimumWidth(StatusBar_Main->minimumSizeHint().width());
  Guard([this] { FormShow(); });
}

void TForm_Main::closeEvent(QCloseEvent* e) {
  if (FormClose()) {
    e->accept();
  } else {
    e->ignore();
  }
}

void TForm_Main::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TForm_Main::dropEvent(QDropEvent* e) {
  if (!e->mimeData()->hasUrls()) return;
  e->acceptProposedAction();
  WMDropFiles(e->mimeData()->urls());
}
