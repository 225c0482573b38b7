// Any name Linux allows goes through open, edit, save, the history and a
// reopen after a restart as that same file, and shows as text.
#include <sys/stat.h>

#include <QAction>
#include <QMenu>
#include <QTextDocument>

#include "platform/core/paths/path_text.h"
#include "support/ui/main_window_fixture.h"

namespace {

using FileNameTest = MainWindowTest;

// A folder path of `bytes` bytes inside `root`, made of names of up to 250 bytes.
std::string DeepFolder(const std::string& root, std::size_t bytes) {
  std::string folder = root;
  while (folder.size() < bytes) {
    folder += "/" + std::string(std::min<std::size_t>(250, bytes - folder.size() - 1), 'd');
    EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder.size();
  }
  return folder;
}

TEST_F(FileNameTest, EveryNameOpensSavesAndReopensFromTheHistoryAfterARestart) {
  const std::string deep = DeepFolder(FolderPath(), 3900);
  const struct {
    const char* what;
    std::string path;
  } rows[] = {
      {"code page", FolderPath() + "/表示\\x.txt"},
      {"wave dash", FolderPath() + "/〜波ダッシュ.txt"},
      {"decomposed kana", FolderPath() + "/\xE3\x82\xAB\xE3\x82\x99.txt"},
      {"Hangul and emoji", FolderPath() + "/\xED\x95\x9C\xF0\x9F\x98\x80.txt"},
      {"Latin-1 bytes", FolderPath() + "/caf\xE9 \xFF.txt"},
      {"line break", FolderPath() + "/two\nlines.txt"},
      {"colon and backslash", FolderPath() + "/10:30 a\\b::c.txt"},
      {"255-byte name", FolderPath() + "/" + std::string(251, 'n') + ".txt"},
      {"255-byte name, not UTF-8", FolderPath() + "/" + std::string(255, '\xE9')},
      {"near PATH_MAX", deep + "/" + std::string(4080 - deep.size() - 1, 'p')},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WriteFile(row.path, "text\r\n");
    {
      TForm_Main& form = Start();
      form.OpenFile(row.path);
      ASSERT_EQ(form.FileName(), row.path);
      Type("x");
      form.TBtn_SaveClick();
      ASSERT_TRUE(Close());
    }
    EXPECT_EQ(ReadFile(row.path), "xtext\r\n");

    TForm_Main& form = Start();
    QAction* newest = form.PMenu_Reopen->actions().at(0);
    // The item shows the path, a long one without its middle, and its tool
    // tip the whole path.
    const QString whole = QString::fromStdString(PathForDisplay(row.path));
    const QString shown = newest->text().replace("&&", "&");
    EXPECT_TRUE(shown == whole || shown.contains(QStringLiteral("…"))) << shown.toStdString();
    QTextDocument tip;
    tip.setHtml(newest->toolTip());
    EXPECT_EQ(tip.toPlainText(), whole);
    newest->trigger();
    EXPECT_EQ(form.FileName(), row.path);
    EXPECT_EQ(EditorText(), QStringLiteral("xtext\n"));
    const std::string name = row.path.substr(row.path.rfind('/') + 1);
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Quillmere - [") + QString::fromStdString(PathForDisplay(name)) + "]");
    EXPECT_TRUE(ui.errors.empty()) << ui.errors.front().toStdString();
    ASSERT_TRUE(Close());
  }
}

}  // namespace
