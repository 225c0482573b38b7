// Saving over a file that another program changed since the document loaded
// or saved it asks first.
#include <fcntl.h>
#include <sys/stat.h>

#include "support/ui/main_window_fixture.h"

namespace {

using ChangedOnDiskTest = MainWindowTest;

QString Question(const QString& path) {
  return QStringLiteral("ファイル ") + path +
         QStringLiteral(" は他のプログラムによって変更されています。上書きしますか?");
}

TEST_F(ChangedOnDiskTest, NoKeepsTheOtherProgramsBytesAndTheDocumentModified) {
  WriteBytes("a.txt", "mine\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("x"));
  WriteBytes("a.txt", "theirs, longer\r\n");

  form.TBtn_SaveClick();
  ASSERT_EQ(ui.yesNoQuestions.size(), 1u);
  EXPECT_EQ(ui.yesNoQuestions[0], Question(Path("a.txt")));
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("theirs, longer\r\n"));
  EXPECT_TRUE(form.Modified());
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ChangedOnDiskTest, YesOverwritesAndTheNextSaveDoesNotAskAgain) {
  WriteBytes("a.txt", "mine\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("x"));
  WriteBytes("a.txt", "theirs, longer\r\n");

  ui.yesNoAnswers.push_back(true);
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("xmine\r\n"));
  EXPECT_FALSE(form.Modified());
  Type(QStringLiteral("y"));
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("xymine\r\n"));
  EXPECT_EQ(ui.yesNoQuestions.size(), 1u);
}

// Another file put in its place, of the same size and with the same time:
// only the file itself (its inode) tells it apart.
TEST_F(ChangedOnDiskTest, FileReplacedByAnotherOfTheSameSizeAndTimeIsNoticed) {
  WriteBytes("a.txt", "mine\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("x"));
  struct stat before {};
  ASSERT_EQ(::stat(Path("a.txt").toUtf8().constData(), &before), 0);
  WriteBytes("new.txt", "them\r\n");
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path("new.txt").toUtf8().constData(), times, 0), 0);
  ASSERT_EQ(::rename(Path("new.txt").toUtf8().constData(), Path("a.txt").toUtf8().constData()), 0);

  form.TBtn_SaveClick();
  EXPECT_EQ(ui.yesNoQuestions.size(), 1u);
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("them\r\n"));
}

TEST_F(ChangedOnDiskTest, NoQuestionWhenNothingChangedTheFileIsGoneOrTheNameIsNew) {
  WriteBytes("a.txt", "mine\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("1"));
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("1mine\r\n"));

  // Save As to another name while the document's file has changed.
  WriteBytes("a.txt", "theirs, longer\r\n");
  ui.saveAnswers.push_back(Path("b.txt"));
  form.TBtn_SaveNewClick();
  EXPECT_EQ(ReadBytes("b.txt"), QByteArray("1mine\r\n"));

  // The document's file deleted: the save puts it back.
  ASSERT_TRUE(QFile::remove(Path("b.txt")));
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("b.txt"), QByteArray("1mine\r\n"));

  EXPECT_TRUE(ui.yesNoQuestions.empty());
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("theirs, longer\r\n"));
}

// Declining the overwrite after "はい(&Y)" to the close question is a save that
// did not happen: the window stays open, and a New is abandoned.
TEST_F(ChangedOnDiskTest, DecliningTheOverwriteAbandonsCloseAndNew) {
  WriteBytes("a.txt", "mine\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("x"));
  WriteBytes("a.txt", "theirs, longer\r\n");

  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Yes);
  EXPECT_FALSE(Close());
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Yes);
  form.TBtn_NewClick();
  EXPECT_EQ(ui.yesNoQuestions.size(), 2u);
  EXPECT_EQ(form.FileName(), FilePath("a.txt"));
  EXPECT_EQ(EditorText(), QStringLiteral("xmine\n"));
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("theirs, longer\r\n"));
}

}  // namespace
