// Opening a file whose load changes characters tells the user right after
// the open; a file that comes back exactly shows nothing.
#include "support/ui/main_window_fixture.h"

namespace {

using LoadReportTest = MainWindowTest;

// Each row opens a file through the tool bar. A count of 0 means no report box is expected. `line`
// is the line of the first replaced character, counted from 1.
TEST_F(LoadReportTest, TellsHowManyCharactersChangedAndTheLineOfTheFirst) {
  struct Row {
    const char* name;
    QByteArray bytes;
    QString editorText;
    int count;  // 0: no box
    int line;
  };
  const QByteArray twelveLines = QByteArray("line\r\n").repeated(11);
  const Row rows[] = {
      {"japanese.txt", "\xE3\x81\x82\xE3\x81\x84 abc\r\n\xE8\xA1\xA8\xEF\xBD\x9E\r\n",
       QStringLiteral("あい abc\n表～\n"), 0, 0},
      {"line-breaks.txt", "a\nb\rc", QStringLiteral("a\nb\nc\n"), 0, 0},
      {"bom.txt", "\xEF\xBB\xBF\xE3\x81\x82\r\n", QStringLiteral("あ\n"), 0, 0},
      {"wave-dash.txt", twelveLines + "\xE3\x80\x9C\r\n",
       QString(QStringLiteral("line\n")).repeated(11) + QStringLiteral("～\n"), 1, 12},
      {"foreign.txt", "ok\r\ncaf\xC3\xA9 \xE2\x82\xAC \xEA\xB0\x80\xE2\x80\xA8\r\n",
       QStringLiteral("ok\ncaf? ? ??\n"), 4, 2},
      {"one-way.txt", "\xE2\x80\x94\xE2\x80\x96\xE2\x88\x92\xC2\xA2\xC2\xA3\xC2\xAC\xC2\xA5",
       QStringLiteral("―∥－￠￡￢\\\n"), 7, 1},
  };
  // One window serves every row, so each open replaces the previous document.
  TForm_Main& form = Start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteBytes(row.name, row.bytes);
    // Clearing per row makes the single-message check below concern only this open.
    ui.messages.clear();
    // Queues the path the scripted open dialog answers with for the next open request.
    ui.openAnswers.push_back(FilePath(row.name));
    form.TBtn_Open->trigger();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(EditorText(), row.editorText);
    EXPECT_EQ(form.FileName(), FilePath(row.name));
    // Replacing characters on load does not mark the document modified.
    EXPECT_FALSE(form.Modified());
    if (row.count == 0) {
      EXPECT_TRUE(ui.messages.empty());
      continue;
    }
    // Exactly one box per open, however many characters were replaced.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("ファイル %1 の %2 個の文字はこの文字コードで表せないため置き"
                             "換えました（最初は %3 行目）。上書き保存すると置き換えた文字"
                             "で保存されます。")
                  .arg(Path(row.name))
                  .arg(row.count)
                  .arg(row.line));
  }
}

// A file given on the command line goes through the same report, with no open dialog.
TEST_F(LoadReportTest, CommandLineFileIsReportedToo) {
  WriteBytes("yen.txt", "\xC2\xA5\r\n");
  Start({Path("yen.txt")});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("の 1 個の文字")));
  // The replaced character appears as a backslash in the editor.
  EXPECT_EQ(EditorText(), QStringLiteral("\\\n"));
}

}  // namespace
