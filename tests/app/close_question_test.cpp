// Closing the window: the question for unsaved changes and its answers.
#include "support/ui/main_window_fixture.h"

namespace {

using CloseTest = MainWindowTest;

const QString kQuestion = QStringLiteral(
    "変更した内容が [保存] されていません。\r\n\r\n終了する前に [保存] しますか？\r\n");

TEST_F(CloseTest, UnmodifiedDocumentClosesWithoutAQuestion) {
  Start();
  EXPECT_TRUE(Close());
  EXPECT_TRUE(ui.closeQuestions.empty());
}

TEST_F(CloseTest, CancelKeepsTheWindowAndTheChanges) {
  WriteBytes("a.txt", "a\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("x"));
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Cancel);
  EXPECT_FALSE(Close());
  ASSERT_EQ(ui.closeQuestions.size(), 1u);
  EXPECT_EQ(ui.closeQuestions[0], kQuestion);
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("a\r\n"));
  EXPECT_FALSE(QFile::exists(Path("quillmere.INI")));
}

TEST_F(CloseTest, NoClosesWithoutSaving) {
  WriteBytes("a.txt", "a\r\n");
  Start({Path("a.txt")});
  Type(QStringLiteral("x"));
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::No);
  EXPECT_TRUE(Close());
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("a\r\n"));
}

TEST_F(CloseTest, YesSavesThenCloses) {
  WriteBytes("a.txt", "a\r\n");
  Start({Path("a.txt")});
  Type(QStringLiteral("x"));
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Yes);
  EXPECT_TRUE(Close());
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("xa\r\n"));
}

TEST_F(CloseTest, YesOnAnUntitledDocumentWithSaveAsCancelledKeepsTheWindowOpen) {
  TForm_Main& form = Start();
  Type(QStringLiteral("unsaved"));
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Yes);
  EXPECT_FALSE(Close());
  EXPECT_EQ(ui.saveRequests.size(), 1u);
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(EditorText(), QStringLiteral("unsaved"));
}

TEST_F(CloseTest, YesWhoseSaveFailsShowsTheErrorAndKeepsTheWindowOpen) {
  TForm_Main& form = Start();
  Type(QStringLiteral("text"));
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Yes);
  ui.saveAnswers.push_back(Path("no-such-folder/a.txt"));
  EXPECT_FALSE(Close());
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], QStringLiteral("ファイル ") + Path("no-such-folder/a.txt") +
                              QStringLiteral(" を作成できません."));
  EXPECT_TRUE(form.Modified());
}

TEST_F(CloseTest, ExitCommandAsksTheSameQuestion) {
  TForm_Main& form = Start();
  Type(QStringLiteral("x"));
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Cancel);
  form.TBtn_Exit->trigger();
  EXPECT_EQ(ui.closeQuestions.size(), 1u);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
