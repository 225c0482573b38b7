#pragma once
// A bare Qt window made up as Quillmere's main window is: Qt's Japanese
// translation, a menu bar with the same Japanese menus, a tool bar of eleven
// 16-pixel buttons, a status bar of four sunken panels, the installed IPA
// faces Quillmere's Windows face names resolve to, and a QPlainTextEdit
// without word wrap in the middle. It has none of Quillmere's logic: no code
// page, no byte positions, no settings, no history. The yardstick for what
// the window itself costs, in bench/startup/ and in ui_bench.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>

// Loads Qt's own Japanese texts into the application, as Quillmere does.
inline void InstallQtJapanese(QTranslator& translator) {
  if (translator.load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }
}

class SameWindow : public QMainWindow {
 public:
  SameWindow() {
    setWindowTitle(QStringLiteral("Quillmere - [新規ファイル]"));
    setGeometry(396, 115, 632, 456);
    QFont windowFont(QStringLiteral("IPAGothic"));
    windowFont.setPixelSize(15);
    setFont(windowFont);

    const char* const menus[][10] = {
        {"ファイル(&F)", "新規作成", "開く(&O)", "開きなおす(&R)", "上書き保存(&S)",
         "名前を付けて保存(&N)", "終了(&X)"},
        {"編集(&E)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(&D)", "すべて選択(&A)",
         "検索(&F)...", "次を検索(&Z)", "置換(&R)..."},
        {"?(&I)", "バージョン情報(&V)"},
    };
    for (const auto& entries : menus) {
      QMenu* menu = menuBar()->addMenu(QString::fromUtf8(entries[0]));
      for (int i = 1; i < 10 && entries[i] != nullptr; ++i) {
        menu->addAction(QString::fromUtf8(entries[i]));
      }
    }

    QToolBar* tools = addToolBar(QStringLiteral("tools"));
    tools->setMovable(false);
    tools->setIconSize(QSize(16, 16));
    tools->setFixedHeight(31);
    for (int button = 0; button < 11; ++button) {
      if (button == 1 || button == 5 || button == 7) tools->addSeparator();
      QPixmap picture(16, 16);
      picture.fill(QColor::fromHsv(button * 30, 160, 200));
      tools->addAction(QIcon(picture), QStringLiteral("ボタン"));
    }

    statusBar()->setFixedHeight(25);
    const int widths[] = {80, 80, 50, 0};
    const char* const texts[] = {" 0 : 0", " ", "挿入", " "};
    for (int panel = 0; panel < 4; ++panel) {
      auto* label = new QLabel(QString::fromUtf8(texts[panel]), statusBar());
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      if (widths[panel] > 0) label->setFixedWidth(widths[panel]);
      statusBar()->addWidget(label, widths[panel] > 0 ? 0 : 1);
    }

    editor = new QPlainTextEdit(this);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont editorFont(QStringLiteral("IPAMincho"));
    editorFont.setPointSize(11);
    editor->setFont(editorFont);
    setCentralWidget(editor);
  }

  QPlainTextEdit* editor = nullptr;
};
