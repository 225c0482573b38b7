// The recovery copy of unsaved changes: kept while the document is modified,
// gone once it is saved or discarded, and offered back by the next start
// after a window that ended without its close.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "platform/core/recovery/interrupted_save_copy.h"
#include "platform/core/recovery/recovery_folder.h"
#include "support/ui/main_window_fixture.h"

namespace {

class RecoveryTest : public MainWindowTest {
 protected:
  QDir Copies() const { return QDir(Path("quillmere.recovery")); }
  QStringList CopyFiles() const { return Copies().entryList({"*.copy"}, QDir::Files); }
  QStringList AllFiles() const { return Copies().entryList(QDir::Files | QDir::Hidden); }

  // The window's one copy, read back.
  RecoveryCopy TheCopy() const {
    const QStringList files = CopyFiles();
    EXPECT_EQ(files.size(), 1);
    QFile file(Copies().filePath(files.value(0)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return DecodeRecoveryCopy(std::string_view(bytes.constData(), bytes.size()))
        .value_or(RecoveryCopy{});
  }

  // The window ends as a killed program's does: no close, its copy left.
  void EndWithoutClose() { window.reset(); }

  // A window on a.txt ("one\r\ntwo\r\n") that typed into the second line and
  // ended without its close.
  void LeaveAnEditedCopyOfA() {
    WriteBytes("a.txt", "one\r\ntwo\r\n");
    TForm_Main& form = Start({Path("a.txt")});
    QTest::keyClick(form.REdit_Main, Qt::Key_Down);
    Type(QStringLiteral("new "));
    form.WriteRecoveryCopy();
    EndWithoutClose();
  }
};

TEST_F(RecoveryTest, ACopyIsWrittenWithin2SecondsOfAChangeAndHoldsTheDocument) {
  WriteBytes("a.txt", "one\r\ntwo\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  QTest::qWait(2300);
  EXPECT_TRUE(CopyFiles().isEmpty());  // nothing unsaved, nothing kept

  QTest::keyClick(form.REdit_Main, Qt::Key_Down);
  Type(QStringLiteral("あ\\"));
  EXPECT_TRUE(CopyFiles().isEmpty());  // not at each key
  QTest::qWait(2300);
  const RecoveryCopy copy = TheCopy();
  EXPECT_EQ(copy.kind, RecoveryCopy::Kind::Unsaved);
  EXPECT_EQ(copy.text, form.REdit_Main->LinesText());
  EXPECT_EQ(copy.fileName, FilePath("a.txt"));
  EXPECT_EQ(copy.caret, form.REdit_Main->SelStart());
  EXPECT_EQ(copy.identity, FileIdentityAt(FilePath("a.txt")));
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(Copies().filePath(CopyFiles()[0])).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Each way the unsaved changes end removes the copy and its lock.
TEST_F(RecoveryTest, SavingOrDiscardingTheChangesRemovesTheCopy) {
  enum class End { Save, NewNo, OpenNo, CloseNo, CloseYes, SessionEndNo };
  const struct {
    const char* name;
    End end;
  } cases[] = {
      {"Save", End::Save},           {"New, No", End::NewNo},
      {"Open, No", End::OpenNo},     {"close, No", End::CloseNo},
      {"close, Yes", End::CloseYes}, {"the session ends and the user says No", End::SessionEndNo},
  };
  WriteBytes("b.txt", "b\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("a.txt", "a\r\n");
    ui = ScriptedModalUi();
    TForm_Main& form = Start({Path("a.txt")});
    Type(QStringLiteral("x"));
    form.WriteRecoveryCopy();
    ASSERT_EQ(CopyFiles().size(), 1);
    ui.closeAnswers.push_back(c.end == End::CloseYes ? ModalUi::CloseAnswer::Yes
                                                     : ModalUi::CloseAnswer::No);
    switch (c.end) {
      case End::Save:
        form.TBtn_SaveClick();
        break;
      case End::NewNo:
        form.TBtn_NewClick();
        break;
      case End::OpenNo:
        form.OpenFile(FilePath("b.txt"));
        break;
      case End::CloseNo:
      case End::CloseYes:
        EXPECT_TRUE(Close());
        break;
      case End::SessionEndNo:
        EXPECT_TRUE(form.SessionEnding(true));
        EXPECT_TRUE(Close());
        EXPECT_EQ(ui.closeQuestions.size(), 1u);  // the close asks no more
        break;
    }
    EXPECT_TRUE(AllFiles().isEmpty()) << AllFiles().join(' ').toStdString();
    window.reset();
  }
}

TEST_F(RecoveryTest, CancellingTheCloseKeepsTheCopy) {
  TForm_Main& form = Start();
  Type(QStringLiteral("x"));
  form.WriteRecoveryCopy();
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::Cancel);
  EXPECT_FALSE(Close());
  EXPECT_EQ(CopyFiles().size(), 1);
  EXPECT_FALSE(form.SessionEnding(true));  // Cancel at the session's end keeps it going
  EXPECT_EQ(CopyFiles().size(), 1);
}

TEST_F(RecoveryTest, RestoringGivesTheEditedDocumentBackAsUnsavedChanges) {
  LeaveAnEditedCopyOfA();
  WriteBytes("other.txt", "other\r\n");
  ui.recoveryAnswers.push_back(ModalUi::RecoveryAnswer::Restore);
  TForm_Main& form = Start({Path("other.txt")});

  ASSERT_EQ(ui.recoveryQuestions.size(), 1u);
  const QString& question = ui.recoveryQuestions[0];
  EXPECT_TRUE(question.contains(QStringLiteral("ファイル: ") + Path("a.txt")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("ファイルは、その後変更されていません。")));
  EXPECT_TRUE(question.contains(QStringLiteral("変更の日時: ") +
                                QDateTime::currentDateTime().toString("yyyy/MM/dd")));
  // The copy, not the command line's file.
  EXPECT_EQ(EditorText(), QStringLiteral("one\nnew two\n"));
  EXPECT_EQ(form.FileName(), FilePath("a.txt"));
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [a.txt]"));
  EXPECT_EQ(Panel(TForm_Main::kPathPanel), QStringLiteral(" ") + Path("a.txt"));
  EXPECT_EQ(Panel(TForm_Main::kModifiedPanel), QStringLiteral("変更あり"));
  EXPECT_EQ(form.REdit_Main->SelStart(), 9);  // after "new " on the second line
  EXPECT_EQ(Panel(TForm_Main::kCaretPanel), QStringLiteral(" 4 : 1"));

  // Still kept while it is unsaved: a second end loses nothing.
  EndWithoutClose();
  ui = ScriptedModalUi();
  Start();
  EXPECT_EQ(ui.recoveryQuestions.size(), 1u);
}

TEST_F(RecoveryTest, AFileChangedSinceIsSaidAndSavingOverItAsksFirst) {
  LeaveAnEditedCopyOfA();
  WriteBytes("a.txt", "changed by another program\r\n");
  ui.recoveryAnswers.push_back(ModalUi::RecoveryAnswer::Restore);
  TForm_Main& form = Start();
  ASSERT_EQ(ui.recoveryQuestions.size(), 1u);
  EXPECT_TRUE(ui.recoveryQuestions[0].contains(
      QStringLiteral("ファイルは、その後ほかのプログラムによって変更されています。")));

  form.TBtn_SaveClick();
  EXPECT_EQ(ui.yesNoQuestions.size(), 1u);
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("changed by another program\r\n"));
  ui.yesNoAnswers.push_back(true);
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("one\r\nnew two\r\n"));
  EXPECT_TRUE(AllFiles().isEmpty());
}

TEST_F(RecoveryTest, DiscardingRemovesTheCopyAndTheCommandLinesFileOpens) {
  LeaveAnEditedCopyOfA();
  QFile::remove(Path("a.txt"));
  WriteBytes("other.txt", "other\r\n");
  ui.recoveryAnswers.push_back(ModalUi::RecoveryAnswer::Discard);
  TForm_Main& form = Start({Path("other.txt")});
  ASSERT_EQ(ui.recoveryQuestions.size(), 1u);
  EXPECT_TRUE(
      ui.recoveryQuestions[0].contains(QStringLiteral("ファイルは、その後削除されています。")));
  EXPECT_EQ(form.FileName(), FilePath("other.txt"));
  EXPECT_FALSE(form.Modified());
  EXPECT_TRUE(AllFiles().isEmpty());
}

TEST_F(RecoveryTest, OnlyOneCopyIsRestoredAndTheOthersWaitForTheNextStart) {
  for (const QString& text : {QStringLiteral("first"), QStringLiteral("second")}) {
    ui.recoveryAnswers = {ModalUi::RecoveryAnswer::Unanswered};  // the first's copy is kept
    Start();
    Type(text);
    window->WriteRecoveryCopy();
    EndWithoutClose();
  }
  ui = ScriptedModalUi();
  ui.recoveryAnswers = {ModalUi::RecoveryAnswer::Restore};
  Start();
  EXPECT_EQ(ui.recoveryQuestions.size(), 1u);
  EXPECT_TRUE(ui.recoveryQuestions[0].contains(QStringLiteral("ファイル: 新規ファイル")));
  const QString restored = EditorText();
  EXPECT_TRUE(restored == "first\n" || restored == "second\n") << restored.toStdString();
  EXPECT_TRUE(window->FileName().empty());
  window->SetModified(false);  // let this window close without a question
  ASSERT_TRUE(Close());

  ui = ScriptedModalUi();
  ui.recoveryAnswers = {ModalUi::RecoveryAnswer::Restore};
  Start();
  EXPECT_EQ(ui.recoveryQuestions.size(), 1u);
  EXPECT_NE(EditorText(), restored);
}

// A save in place (the file has a second name) killed between its write and
// its truncate leaves the new text followed by the old tail, and the old
// bytes in a copy of their own: the next start offers them back, saying what
// happened, and a save of them asks first, as the file is not as they knew it.
TEST_F(RecoveryTest, ATornSaveInPlaceIsOfferedBackAndRestoresTheOldBytes) {
  const QByteArray old = "one\r\ntwo\r\nthree\r\n";
  WriteBytes("a.txt", old);
  {
    InterruptedSaveCopy oldBytes(FilePath("quillmere.recovery"));
    ASSERT_TRUE(
        oldBytes.Keep(FilePath("a.txt"), old.toStdString(), *FileIdentityAt(FilePath("a.txt"))));
    WriteBytes("a.txt", "\xE6\x96\xB0\r\ntwo\r\nthree\r\n");  // "新\r\n" over "one\r\n"
  }                                                           // its process ends there

  ui.recoveryAnswers.push_back(ModalUi::RecoveryAnswer::Restore);
  TForm_Main& form = Start();
  ASSERT_EQ(ui.recoveryQuestions.size(), 1u);
  const QString& question = ui.recoveryQuestions[0];
  EXPECT_TRUE(question.startsWith(
      QStringLiteral("ファイルの上書き [保存] "
                     "が途中で中断されました。ファイルの内容が壊れているおそれがあります。")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("ファイル: ") + Path("a.txt")));
  EXPECT_TRUE(question.contains(QStringLiteral("保存する前の内容を復元しますか？")));
  EXPECT_EQ(EditorText(), QStringLiteral("one\ntwo\nthree\n"));
  EXPECT_EQ(form.FileName(), FilePath("a.txt"));
  EXPECT_TRUE(form.Modified());

  ui.yesNoAnswers.push_back(true);
  form.TBtn_SaveClick();
  EXPECT_EQ(ui.yesNoQuestions.size(), 1u);
  EXPECT_EQ(ReadBytes("a.txt"), old);
  EXPECT_TRUE(AllFiles().isEmpty()) << AllFiles().join(' ').toStdString();
}

// A save in place that completes leaves no copy; one whose old bytes cannot
// be kept (the recovery folder cannot be written) is refused with the file
// untouched and the changes still unsaved.
TEST_F(RecoveryTest, ASaveInPlaceLeavesNoCopyAndIsRefusedWhenItCannotKeepOne) {
  WriteBytes("a.txt", "old\r\n");
  ASSERT_EQ(::link(FilePath("a.txt").c_str(), FilePath("other-name.txt").c_str()), 0);
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("new "));
  form.WriteRecoveryCopy();
  form.TBtn_SaveClick();
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_EQ(ReadBytes("other-name.txt"), QByteArray("new old\r\n"));
  EXPECT_FALSE(form.Modified());
  EXPECT_TRUE(AllFiles().isEmpty()) << AllFiles().join(' ').toStdString();

  ASSERT_TRUE(Copies().removeRecursively());
  WriteBytes("quillmere.recovery", "a file where the folder would be");
  Type(QStringLiteral("newer "));
  form.MMenu_File_Save->trigger();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0],
            QStringLiteral("ファイル ") + Path("a.txt") +
                QStringLiteral(" は元の内容を控えておけないため上書きできません"
                               " (ディスクの空きを確かめるか、別の名前で保存してください)"));
  EXPECT_EQ(ReadBytes("other-name.txt"), QByteArray("new old\r\n"));
  EXPECT_TRUE(form.Modified());
}

TEST_F(RecoveryTest, ALivingWindowsCopyIsNotOffered) {
  TForm_Main& living = Start();
  Type(QStringLiteral("still open"));
  living.WriteRecoveryCopy();
  ScriptedModalUi secondUi;
  TForm_Main second(secondUi, ExecutablePath(), {ExecutablePath()});
  second.show();
  QApplication::processEvents();
  EXPECT_TRUE(secondUi.recoveryQuestions.empty());
  EXPECT_EQ(CopyFiles().size(), 1);
}

TEST_F(RecoveryTest, WithoutLeaveToAskTheSessionsEndWritesTheCopyAndGoesOn) {
  TForm_Main& form = Start();
  Type(QStringLiteral("typed"));
  EXPECT_TRUE(form.SessionEnding(false));
  EXPECT_TRUE(ui.closeQuestions.empty());
  EXPECT_EQ(TheCopy().text, "typed\r\n");
}

TEST_F(RecoveryTest, ACopyThatCannotBeWrittenNeverDisturbsTheEditing) {
  // A file where the folder would be: every write of the copy fails.
  WriteBytes("quillmere.recovery", "");
  TForm_Main& form = Start();
  Type(QStringLiteral("abc"));
  form.WriteRecoveryCopy();
  Type(QStringLiteral("d"));
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_EQ(EditorText(), QStringLiteral("abcd"));
  EXPECT_TRUE(form.Modified());
}

}  // namespace
