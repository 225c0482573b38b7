// Closing the window: the question for unsaved changes and its answers.
#include "support/ui/main_window_fixture.h"

namespace {

using CloseTest = MainWindowTest;

TEST_F(CloseTest, UnmodifiedDocumentClosesWithoutAQuestion) {
  Start();
  EXPECT_TRUE(Close());
  EXPECT_TRUE(ui.closeQuestions.empty());
}

// Each answer to the question, on a modified a.txt or a modified untitled
// document. The settings are written only when the window does close.
TEST_F(CloseTest, EachAnswerDoesWhatItSays) {
  using enum ModalUi::CloseAnswer;
  struct Case {
    const char* name;
    bool untitled;  // the document has no file: Yes asks for a name, here cancelled
    ModalUi::CloseAnswer answer;
    bool closes;
    const char* savedBytes;  // of a.txt after the answer
  };
  const Case cases[] = {
      {"Cancel keeps the window and the changes", false, Cancel, false, "a\r\n"},
      {"No closes without saving", false, No, true, "a\r\n"},
      {"Yes saves, then closes", false, Yes, true, "xa\r\n"},
      {"Yes on an untitled document keeps the window", true, Yes, false, "a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("a.txt", "a\r\n");
    QFile::remove(Path("quillmere.INI"));
    TForm_Main& form = c.untitled ? Start() : Start({Path("a.txt")});
    Type(QStringLiteral("x"));
    ui = ScriptedModalUi();
    ui.closeAnswers.push_back(c.answer);

    EXPECT_EQ(Close(), c.closes);
    ASSERT_EQ(ui.closeQuestions.size(), 1u);
    EXPECT_EQ(ui.closeQuestions[0], kCloseQuestion);
    EXPECT_EQ(ui.saveRequests.size(), c.untitled && c.answer == Yes ? 1u : 0u);
    EXPECT_EQ(ReadBytes("a.txt"), QByteArray(c.savedBytes));
    EXPECT_EQ(QFile::exists(Path("quillmere.INI")), c.closes);
    if (!c.closes) {
      EXPECT_TRUE(form.Modified());
      EXPECT_EQ(EditorText(), c.untitled ? QStringLiteral("x") : QStringLiteral("xa\n"));
    }
  }
}

TEST_F(CloseTest, YesWhoseSaveFailsShowsTheErrorAndKeepsTheWindowOpen) {
  TForm_Main& form = Start();
  Type(QStringLiteral("text"));
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Yes);
  ui.saveAnswers.push_back(FilePath("no-such-folder/a.txt"));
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
