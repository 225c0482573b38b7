#pragma once
// A main window on a scratch folder: the executable "lives" there, so the
// settings file and the documents of a test stay inside it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/unit_main.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/editor/rich_edit.h"
#include "support/ui/qstring_printer.h"
#include "support/ui/scripted_modal_ui.h"

// The questions asked before unsaved changes would be lost: when the window
// closes, and before New, Open, a recent file or a drop.
inline const QString kCloseQuestion = QStringLiteral(
    "変更した内容が [保存] されていません。\r\n\r\n終了する前に [保存] しますか？\r\n");
inline const QString kContinueQuestion = QStringLiteral(
    "変更した内容が [保存] されていません。\r\n\r\n続ける前に [保存] しますか？\r\n");

class MainWindowTest : public ::testing::Test {
 protected:
  // The user's configuration folder, where the window keeps its recovery
  // copies when the folder beside the program cannot be used, is inside the
  // scratch folder too.
  MainWindowTest() : savedConfigHome_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path("config")));
  }
  ~MainWindowTest() override {
    if (savedConfigHome_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    }
  }

  QString Path(const QString& name) const { return folder.filePath(name); }
  // The path as the file system names it, which the window keeps.
  std::string FilePath(const QString& name) const {
    return QFile::encodeName(Path(name)).toStdString();
  }
  std::string ExecutablePath() const { return FilePath("quillmere"); }
  std::string FolderPath() const { return QFile::encodeName(folder.path()).toStdString(); }

  // Files by the file system's name, which Qt cannot give for every name.
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  void WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // A one-line file named `name` in a folder `depth` long-named folders down:
  // a path too long to show whole. Returns its name in the scratch folder.
  QString WriteDeepFile(int depth, const QString& name) const {
    const QString deep = QStringLiteral("a-rather-long-folder-name/").repeated(depth) + "last";
    EXPECT_TRUE(folder.mkpath(deep));
    const QString path = deep + QStringLiteral("/") + name;
    WriteBytes(path, "x\r\n");
    return path;
  }
  QByteArray ReadBytes(const QString& name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // Starts the window as the program does, with an optional argument 1.
  TForm_Main& Start(const QStringList& extraArguments = {}) {
    std::vector<std::string> arguments;
    for (const QString& argument : extraArguments)
      arguments.push_back(QFile::encodeName(argument).toStdString());
    return StartWithArguments(arguments);
  }
  TForm_Main& StartWithArguments(const std::vector<std::string>& extraArguments) {
    std::vector<std::string> arguments{ExecutablePath()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    window = std::make_unique<TForm_Main>(*modalUi, ExecutablePath(), arguments);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->REdit_Main->setFocus();
    QApplication::processEvents();
    return *window;
  }

  // Closes the window as the close box does; true when it closed.
  bool Close() {
    const bool closed = window->close();
    QApplication::processEvents();
    return closed;
  }

  // The window's find and replace dialogs, found by name as a user's tools
  // would find them.
  FindDialog& TheFindDialog() const { return *window->findChild<FindDialog*>("FindDialog"); }
  ReplaceDialog& TheReplaceDialog() const {
    return *window->findChild<ReplaceDialog*>("ReplaceDialog");
  }

  QString EditorText() const { return window->REdit_Main->toPlainText(); }
  QString Panel(int index) const { return window->StatusPanels[index]->text(); }
  // Types into the editor, one key press and release per character.
  void Type(const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(window->REdit_Main, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(window->REdit_Main, &release);
    }
  }

  QTemporaryDir scratch;
  QDir folder{scratch.path()};
  ScriptedModalUi ui;
  ModalUi* modalUi = &ui;  // the boxes and dialogs the window is started with
  std::unique_ptr<TForm_Main> window;

 private:
  QByteArray savedConfigHome_;
};
