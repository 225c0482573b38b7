// The main window: its construction, the editor's events, the error box and
// the window's own events.
#include "app/unit_main.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "platform/core/app_error.h"
#include "platform/core/recovery/recovery_folder.h"
#include "platform/ui/access/removed_text_events.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/editor/rich_edit.h"
#include "platform/ui/look/font_mapping.h"
#include "platform/ui/look/icons.h"
#include "platform/ui/panels/elided_label.h"
#include "platform/ui/panels/quick_text_label.h"
#include "text/paste_changes.h"

namespace {

// The caret panel's widest text: the largest column and line the editor can
// hold (a line of double-byte characters filling it), in the font's widest
// digit.
QString WidestCaretPosition(const QFontMetrics& metrics) {
  QChar widest = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
      widest = QChar(digit);
  }
  const auto digits = [widest](int value) {
    return QString(QString::number(value).size(), widest);
  };
  return QStringLiteral(" ") + digits(2 * TRichEdit::kCapacity) + QStringLiteral(" : ") +
         digits(TRichEdit::kCapacity);
}

// The widest text a panel of a fixed width shows.
QString WidestStatusText(TForm_Main::StatusPanel panel, const QFontMetrics& metrics) {
  switch (panel) {
    case TForm_Main::kCaretPanel:
      return WidestCaretPosition(metrics);
    case TForm_Main::kModifiedPanel:
      return QStringLiteral("変更あり");
    case TForm_Main::kInsertPanel:
      return QStringLiteral("挿入");
    case TForm_Main::kPathPanel:
      break;
  }
  return QString();
}

}  // namespace

TForm_Main::TForm_Main(ModalUi& ui, std::string executablePath, std::vector<std::string> arguments,
                       QWidget* parent)
    : QMainWindow(parent),
      ui_(ui),
      executablePath_(std::move(executablePath)),
      arguments_(std::move(arguments)) {
  SetUpWindow();
  BuildEditor();
  BuildCommands();
  BuildReopenMenus();
  BuildToolBar();
  BuildMenus();
  BuildStatusBar();
  DescribeStatusPanels();
  BuildKeyboardAccess();
  BuildDialogs();
  ConnectEditor();
  ReserveMenuShortcuts();
  Guard([this] { FormCreate(); });
}

TForm_Main::~TForm_Main() = default;

void TForm_Main::SetUpWindow() {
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
  QFont windowFont = WithInstalledFamily(QFont(QStringLiteral("ＭＳ ゴシック")));
  windowFont.setPixelSize(15);
  setFont(windowFont);
}

void TForm_Main::BuildEditor() {
  REdit_Main = new TRichEdit(this);
  REdit_Main->setObjectName("REdit_Main");
  REdit_Main->setAccessibleName(QStringLiteral("本文"));
  auto* removedText = new RemovedTextEvents(*REdit_Main);
  connect(REdit_Main, &TRichEdit::DocumentShown, removedText, &RemovedTextEvents::FollowDocument);
  REdit_Main->verticalScrollBar()->setAccessibleName(QStringLiteral("垂直スクロール バー"));
  REdit_Main->horizontalScrollBar()->setAccessibleName(QStringLiteral("水平スクロール バー"));
  setCentralWidget(REdit_Main);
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
  StatusBar_Main->setAccessibleName(QStringLiteral("ステータス バー"));
  // As high as the panels need at the window's font, and no lower than 25.
  StatusBar_Main->setMinimumHeight(25);
  StatusBar_Main->setSizeGripEnabled(true);
  const struct {
    StatusPanel panel;
    QString text;
    int width;  // 0: the rest of the bar
    Qt::Alignment alignment;
  } panels[] = {
      {kCaretPanel, QStringLiteral(" 0 : 0"), 80, Qt::AlignLeft},
      {kModifiedPanel, QStringLiteral(" "), 80, Qt::AlignHCenter},
      {kInsertPanel, QStringLiteral("挿入"), 50, Qt::AlignHCenter},
      {kPathPanel, QStringLiteral(" "), 0, Qt::AlignLeft},
  };
  for (const auto& [panel, text, width, alignment] : panels) {
    // The path panel gives way to the others when the window is narrow; the
    // caret panel's text changes with nearly every key.
    QLabel* label = panel == kCaretPanel ? new QuickTextLabel(text, StatusBar_Main)
                    : width > 0          ? new QLabel(text, StatusBar_Main)
                                         : new ElidedLabel(text, StatusBar_Main);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (width > 0) {
      label->setFixedWidth(width);  // widened to its widest text once shown
      StatusBar_Main->addWidget(label);
    } else {
      StatusBar_Main->addWidget(label, 1);  // the last panel reaches the right end
    }
    StatusPanels[panel] = label;
  }
}

void TForm_Main::FitStatusPanels() {
  for (StatusPanel panel : {kCaretPanel, kModifiedPanel, kInsertPanel}) {
    QLabel& label = *StatusPanels[panel];
    const QString shown = label.text();
    label.setText(WidestStatusText(panel, label.fontMetrics()));
    label.setFixedWidth(std::max(label.minimumWidth(), label.sizeHint().width()));
    label.setText(shown);
  }
}

void TForm_Main::ConnectEditor() {
  REdit_Main->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(REdit_Main, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { REdit_MainContextPopup(position); });
  connect(REdit_Main, &TRichEdit::Change, this, [this] { Guard([this] { REdit_MainChange(); }); });
  connect(REdit_Main, &TRichEdit::KeyDown, this,
          [this] { Guard([this] { REdit_MainKeyDown(); }); });
  // Caret moves made without the editor's keys or a click (a search from a
  // dialog, a menu command, a drag) show once the event that made them has
  // been handled, when the editor's text and its byte index agree again.
  const auto followCaret = [this] {
    if (caretFollowPending_) return;
    caretFollowPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          caretFollowPending_ = false;
          Guard([this] { UpdateCaretPos(); });
        },
        Qt::QueuedConnection);
  };
  connect(REdit_Main, &QPlainTextEdit::cursorPositionChanged, this, followCaret);
  connect(REdit_Main, &QPlainTextEdit::selectionChanged, this, followCaret);
  connect(REdit_Main, &TRichEdit::FilesDropped, this,
          [this](const QList<QUrl>& urls) { WMDropFiles(urls); });
  // Told once the paste or drop has finished, as after a load.
  connect(
      REdit_Main, &TRichEdit::PastedCharactersReplaced, this,
      [this](int count, int line) {
        Guard([&] {
          ui_.ShowMessage(this,
                          QString::fromStdString(PasteChangesMessage(
                              {static_cast<std::size_t>(count), static_cast<std::size_t>(line)})));
        });
      },
      Qt::QueuedConnection);
}

void TForm_Main::ReserveMenuShortcuts() {
  QList<QKeySequence> keys;
  for (QAction* action : findChildren<QAction*>()) keys.append(action->shortcuts());
  REdit_Main->SetReservedShortcuts(keys);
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
  // The fixed panels are as wide as their widest texts need at the font
  // they show in, and the window is never narrower than the panels need side
  // by side: the bar knows both once it is polished and laid out for showing.
  FitStatusPanels();
  StatusBar_Main->layout()->activate();
  StatusBar_Main->setMinimumWidth(StatusBar_Main->minimumSizeHint().width());
  // The caret panel keeps the height the bar gave it: with its width fixed as
  // well, a new caret position repaints the panel alone and never lays out
  // the bar again.
  QLabel* caret = StatusPanels[kCaretPanel];
  caret->setFixedHeight(caret->height());
  Guard([this] { FormShow(); });
  // The window takes the keyboard, the editor's input method attached, even
  // where no window manager gives a new window the focus.
  REdit_Main->setFocus();
  activateWindow();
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
