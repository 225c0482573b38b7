// New, Open, Reopen and a drop on a modified document ask the close question
// first, and each answer does what it says.
#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

#include "support/ui/main_window_fixture.h"

namespace {

enum class Command { New, Open, Reopen, Drop };

class UnsavedChangesTest : public MainWindowTest {
 protected:
  // a.txt is in the history; b.txt is open and modified, or, when
  // `untitled`, an untitled document is.
  TForm_Main& StartModified(bool untitled) {
    WriteBytes("a.txt", "a\r\n");
    WriteBytes("b.txt", "b\r\n");
    TForm_Main& form = Start({Path("a.txt")});
    if (untitled) {
      form.TBtn_NewClick();
    } else {
      form.OpenFile(FilePath("b.txt"));
    }
    Type(QStringLiteral("x"));
    EXPECT_TRUE(form.Modified());
    return form;
  }

  // Runs the command as the user would; every command but New leads to a.txt.
  void Run(TForm_Main& form, Command command) {
    switch (command) {
      case Command::New:
        form.TBtn_New->trigger();
        break;
      case Command::Open:
        ui.openAnswers.push_back(FilePath("a.txt"));
        form.TBtn_Open->trigger();
        break;
      case Command::Reopen: {
        const QList<QAction*> items = form.MMenu_File_Reopen->actions();
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](QAction* a) { return a->text() == Path("a.txt"); });
        ASSERT_NE(item, items.end());
        (*item)->trigger();
        break;
      }
      case Command::Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Path("a.txt"))});
        QWidget* target = form.REdit_Main->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        break;
      }
    }
  }

  // The command went on: a new untitled document, or a.txt opened.
  void ExpectCommandDone(const TForm_Main& form, Command command) {
    if (command == Command::New) {
      EXPECT_TRUE(form.FileName().empty());
      EXPECT_TRUE(EditorText().isEmpty());
    } else {
      EXPECT_EQ(form.FileName(), FilePath("a.txt"));
      EXPECT_EQ(EditorText(), QStringLiteral("a\n"));
    }
    EXPECT_FALSE(form.Modified());
  }
};

// Every command that leaves the document, with every answer to the question.
TEST_F(UnsavedChangesTest, EachAnswerDoesWhatItSays) {
  using enum ModalUi::CloseAnswer;
  // The command goes on (a new document, or a.txt opened) or is abandoned
  // (the modified document stays as it was).
  enum class Outcome { Abandoned, DoneWithoutSaving, DoneAfterSaving };
  struct Case {
    const char* name;
    Command command;
    bool untitled;  // the modified document has no file: Yes asks for a name, here cancelled
    ModalUi::CloseAnswer answer;
    Outcome expected;
  };
  const Case cases[] = {
      {"New, Cancel", Command::New, false, Cancel, Outcome::Abandoned},
      {"Open, Cancel", Command::Open, false, Cancel, Outcome::Abandoned},
      {"Reopen, Cancel", Command::Reopen, false, Cancel, Outcome::Abandoned},
      {"Drop, Cancel", Command::Drop, false, Cancel, Outcome::Abandoned},
      {"New, No", Command::New, false, No, Outcome::DoneWithoutSaving},
      {"Open, No", Command::Open, false, No, Outcome::DoneWithoutSaving},
      {"Reopen, No", Command::Reopen, false, No, Outcome::DoneWithoutSaving},
      {"Drop, No", Command::Drop, false, No, Outcome::DoneWithoutSaving},
      {"New, Yes", Command::New, false, Yes, Outcome::DoneAfterSaving},
      {"Open, Yes", Command::Open, false, Yes, Outcome::DoneAfterSaving},
      {"Reopen, Yes", Command::Reopen, false, Yes, Outcome::DoneAfterSaving},
      {"Drop, Yes", Command::Drop, false, Yes, Outcome::DoneAfterSaving},
      {"New, Yes on an untitled document", Command::New, true, Yes, Outcome::Abandoned},
      {"Open, Yes on an untitled document", Command::Open, true, Yes, Outcome::Abandoned},
      {"Reopen, Yes on an untitled document", Command::Reopen, true, Yes, Outcome::Abandoned},
      {"Drop, Yes on an untitled document", Command::Drop, true, Yes, Outcome::Abandoned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm_Main& form = StartModified(c.untitled);
    ui = ScriptedModalUi();
    ui.closeAnswers.push_back(c.answer);
    Run(form, c.command);

    ASSERT_EQ(ui.closeQuestions.size(), 1u);
    EXPECT_EQ(ui.closeQuestions[0], kContinueQuestion);
    EXPECT_EQ(ui.saveRequests.size(), c.untitled && c.answer == Yes ? 1u : 0u);
    EXPECT_EQ(ReadBytes("b.txt"),
              QByteArray(c.expected == Outcome::DoneAfterSaving ? "xb\r\n" : "b\r\n"));
    if (c.expected == Outcome::Abandoned) {
      EXPECT_EQ(form.FileName(), c.untitled ? std::string() : FilePath("b.txt"));
      EXPECT_EQ(EditorText(), c.untitled ? QStringLiteral("x") : QStringLiteral("xb\n"));
      EXPECT_TRUE(form.Modified());
    } else {
      ExpectCommandDone(form, c.command);
    }
  }
}

TEST_F(UnsavedChangesTest, YesWhoseSaveFailsShowsTheErrorAndAbandonsTheCommand) {
  TForm_Main& form = StartModified(true);
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Yes);
  ui.saveAnswers.push_back(FilePath("no-such-folder/c.txt"));
  Run(form, Command::Drop);
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], QStringLiteral("ファイル ") + Path("no-such-folder/c.txt") +
                              QStringLiteral(" を作成できません."));
  EXPECT_TRUE(form.FileName().empty());
  EXPECT_TRUE(form.Modified());
}

// A file that will not open shows its error before any question: the
// unsaved text stays as it was, unasked.
TEST_F(UnsavedChangesTest, ARefusedFileShowsItsErrorWithoutAskingFirst) {
  enum class Refusal { Folder, NotUtf8, TooLarge };
  const struct {
    const char* name;
    Refusal refusal;
    QString error;  // after the path, or the whole text when it names none
  } refusals[] = {
      {"a folder", Refusal::Folder, QStringLiteral(" は開けません.")},
      {"not UTF-8", Refusal::NotUtf8, QStringLiteral(" は UTF-8 のテキストとして読み込めません.")},
      {"beyond the editor's capacity", Refusal::TooLarge,
       QStringLiteral("RichEdit での行の挿入エラー.")},
  };
  for (const Command command : {Command::Open, Command::Reopen, Command::Drop}) {
    for (const auto& r : refusals) {
      SCOPED_TRACE(testing::Message() << r.name << ", command " << static_cast<int>(command));
      TForm_Main& form = StartModified(false);
      // a.txt, in the history, becomes a file that will not open.
      ASSERT_TRUE(QFile::remove(Path("a.txt")));
      switch (r.refusal) {
        case Refusal::Folder:
          ASSERT_TRUE(folder.mkdir("a.txt"));
          break;
        case Refusal::NotUtf8:
          WriteBytes("a.txt", "caf\xE9\r\n");
          break;
        case Refusal::TooLarge:
          WriteBytes("a.txt", QByteArray(70000, 'a'));
          break;
      }
      ui = ScriptedModalUi();
      ui.closeAnswers.push_back(ModalUi::CloseAnswer::No);
      Run(form, command);

      EXPECT_TRUE(ui.closeQuestions.empty());
      ASSERT_EQ(ui.errors.size(), 1u);
      EXPECT_EQ(ui.errors[0], r.refusal == Refusal::TooLarge
                                  ? r.error
                                  : QStringLiteral("ファイル ") + Path("a.txt") + r.error);
      EXPECT_EQ(form.FileName(), FilePath("b.txt"));
      EXPECT_EQ(EditorText(), QStringLiteral("xb\n"));
      EXPECT_TRUE(form.Modified());
      window.reset();
      if (r.refusal == Refusal::Folder) {
        ASSERT_TRUE(folder.rmdir("a.txt"));
      }
    }
  }
}

// Opening the file that is already open reloads it from disk; with unsaved
// changes the user chooses first.
TEST_F(UnsavedChangesTest, ReopeningTheSameFileAsksFirst) {
  TForm_Main& form = StartModified(false);
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Cancel);
  form.OpenFile(FilePath("b.txt"));
  EXPECT_EQ(EditorText(), QStringLiteral("xb\n"));

  ui.closeAnswers.push_back(ModalUi::CloseAnswer::No);
  form.OpenFile(FilePath("b.txt"));
  EXPECT_EQ(EditorText(), QStringLiteral("b\n"));
  EXPECT_FALSE(form.Modified());
  EXPECT_EQ(ui.closeQuestions.size(), 2u);
}

// Nothing unsaved, nothing asked; a path that names no file asks nothing.
TEST_F(UnsavedChangesTest, NoQuestionWithoutUnsavedChangesOrWithoutAFile) {
  TForm_Main& form = StartModified(false);
  form.OpenFile(FilePath("missing.txt"));
  EXPECT_TRUE(ui.closeQuestions.empty());
  EXPECT_TRUE(form.Modified());

  form.TBtn_SaveClick();
  form.TBtn_NewClick();
  form.OpenFile(FilePath("a.txt"));
  EXPECT_TRUE(ui.closeQuestions.empty());
  EXPECT_EQ(EditorText(), QStringLiteral("a\n"));
}

}  // namespace
