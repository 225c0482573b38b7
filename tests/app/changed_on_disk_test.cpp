// Saving over a file that another program changed since the document loaded
// or saved it asks first.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "support/core/small_file_system.h"
#include "support/ui/main_window_fixture.h"

namespace {

using ChangedOnDiskTest = MainWindowTest;

QString Question(const QString& path) {
  return QStringLiteral("ファイル ") + path +
         QStringLiteral(" は他のプログラムによって変更されています。上書きしますか？");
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

// What other programs do to a file, each changing what tells it apart in its
// own way; the modification time put back (touch -r, cp -p) hides nothing.
TEST_F(ChangedOnDiskTest, ChangesWithTheTimePutBackAreNoticed) {
  const std::string path = FilePath("a.txt");
  WriteBytes("a.txt", "mine\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  // Rewrites the file through `rewrite` and puts its times back.
  const auto keepingTimes = [&](const std::function<void()>& rewrite) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    rewrite();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  const auto sameSize = [&] {
    const QByteArray ours = ReadBytes("a.txt");
    WriteBytes("a.txt", QByteArray(ours.size() - 2, 'T') + "\r\n");
  };
  const struct {
    const char* name;
    std::function<void()> change;
  } rows[] = {
      {"rewritten in place to the same size", [&] { keepingTimes(sameSize); }},
      {"grown",
       [&] { keepingTimes([&] { WriteBytes("a.txt", ReadBytes("a.txt") + "more\r\n"); }); }},
      {"its modification time set",
       [&] {
         const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       }},
  };
  for (const auto& row : rows) {
    Type(QStringLiteral("x"));
    // Past the tick of the file system's clock, as a person's pace would be.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    row.change();
    const std::size_t asked = ui.yesNoQuestions.size();
    ui.yesNoAnswers.push_back(true);
    form.TBtn_SaveClick();
    EXPECT_EQ(ui.yesNoQuestions.size(), asked + 1) << row.name;
    ui.yesNoAnswers.clear();
    EXPECT_FALSE(form.Modified()) << row.name;
  }
  EXPECT_TRUE(ui.errors.empty());
}

// A save written in place that fails puts the old bytes back with new times;
// that is the program's own doing, so the next save does not ask.
TEST_F(ChangedOnDiskTest, NoQuestionAfterAFailedInPlaceSavePutTheFileBack) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  const QString path = QString::fromStdString(disk.PathOf("doc.txt"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine\r\n");
  }
  // A second name makes the save write in place.
  std::filesystem::create_hard_link(disk.PathOf("doc.txt"), disk.PathOf("other.txt"));
  TForm_Main& form = Start({path});
  // 30,000 "あ", three bytes each in UTF-8: more than the disk holds.
  std::string large;
  for (int i = 0; i < 30000; ++i) large += "\x82\xA0";
  window->REdit_Main->SetLinesText(large);
  form.MMenu_File_Save->trigger();
  EXPECT_EQ(ui.errors, std::vector<QString>{QStringLiteral("ストリームへの書き込みエラー.")});
  EXPECT_EQ(ReadFile(disk.PathOf("doc.txt")), "mine\r\n");

  window->REdit_Main->SetLinesText("short\r\n");
  form.TBtn_SaveClick();
  EXPECT_TRUE(ui.yesNoQuestions.empty());
  EXPECT_EQ(ReadFile(disk.PathOf("other.txt")), "short\r\n");
}

TEST_F(ChangedOnDiskTest, NoQuestionWhenNothingChangedTheFileIsGoneOrTheNameIsNew) {
  WriteBytes("a.txt", "mine\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("1"));
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("1mine\r\n"));

  // Save As to another name while the document's file has changed.
  WriteBytes("a.txt", "theirs, longer\r\n");
  ui.saveAnswers.push_back(FilePath("b.txt"));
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
