// The recovery copy of unsaved changes: kept while the document is modified,
// gone once it is saved or discarded, and offered back by the next start
// after a window that ended without its close.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QMessageBox>
#include <deque>
#include <set>

#include "platform/core/recovery/interrupted_save_copy.h"
#include "platform/core/recovery/orphaned_copies.h"
#include "platform/core/recovery/recovery_folder.h"
#include "support/core/small_file_system.h"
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

  // Untitled windows, one typing each text, that ended without their close.
  void LeaveUntitledCopies(const QStringList& texts) {
    for (const QString& text : texts) {
      ui.recoveryAnswers = {ModalUi::RecoveryAnswer::Unanswered};  // the others' copies are kept
      Start();
      Type(text);
      window->WriteRecoveryCopy();
      EndWithoutClose();
    }
  }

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
  // Written 2 seconds on, by a thread of its own: waited for with room for
  // a busy machine.
  ASSERT_TRUE(QTest::qWaitFor([&] { return CopyFiles().size() == 1; }, 5000));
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

// After a crash with several windows, one start asks about every copy: the
// first kept comes back in its window, each further one in a process of its
// own (here a window started as that process would start it), none is lost
// and none offered twice.
TEST_F(RecoveryTest, EveryCopyKeptAtOneStartComesBackInAWindowOfItsOwn) {
  LeaveUntitledCopies({"first", "second", "third", "fourth"});
  ui = ScriptedModalUi();
  ui.recoveryAnswers = {ModalUi::RecoveryAnswer::Restore, ModalUi::RecoveryAnswer::Restore,
                        ModalUi::RecoveryAnswer::Restore, ModalUi::RecoveryAnswer::Discard};
  std::vector<CopyHandover> handedOver;
  std::vector<std::size_t> questionsBeforeEachStart;
  window = std::make_unique<TForm_Main>(ui, ExecutablePath(), std::vector{ExecutablePath()});
  window->SetCopyStarter([&](ClaimedCopy&& claimed) {
    handedOver.push_back({claimed.HandOver(), claimed.Slot()});
    questionsBeforeEachStart.push_back(ui.recoveryQuestions.size());
    return true;
  });
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(ui.recoveryQuestions.size(), 4u);
  ASSERT_EQ(handedOver.size(), 2u);
  // No further window shows while a question waits for its answer.
  EXPECT_EQ(questionsBeforeEachStart, (std::vector<std::size_t>{4u, 4u}));

  std::set<QString> restored{EditorText()};
  EXPECT_TRUE(window->Modified());
  std::deque<ScriptedModalUi> otherUis;
  std::vector<std::unique_ptr<TForm_Main>> others;
  for (CopyHandover& handover : handedOver) {
    ScriptedModalUi& otherUi = otherUis.emplace_back();
    others.push_back(
        std::make_unique<TForm_Main>(otherUi, ExecutablePath(), std::vector{ExecutablePath()}));
    others.back()->SetHandedOverCopy(std::move(handover));
    others.back()->show();
    QApplication::processEvents();
    EXPECT_TRUE(otherUi.recoveryQuestions.empty());
    EXPECT_TRUE(others.back()->Modified());
    restored.insert(others.back()->REdit_Main->toPlainText());
  }
  EXPECT_EQ(restored.size(), 3u);  // three different copies
  for (const QString& text : restored)
    EXPECT_TRUE(QStringList({"first\n", "second\n", "third\n", "fourth\n"}).contains(text))
        << text.toStdString();
  EXPECT_EQ(CopyFiles().size(), 3);  // the one discarded is gone

  // While their windows live, no start offers them again.
  ScriptedModalUi laterUi;
  {
    TForm_Main later(laterUi, ExecutablePath(), {ExecutablePath()});
    later.show();
    QApplication::processEvents();
  }
  EXPECT_TRUE(laterUi.recoveryQuestions.empty());
  // All three end without their close: the next start has all three.
  others.clear();
  EndWithoutClose();
  ui = ScriptedModalUi();  // each answered いいえ
  Start();
  EXPECT_EQ(ui.recoveryQuestions.size(), 3u);
  EXPECT_TRUE(CopyFiles().isEmpty());
}

// A question closed without an answer (the program told to end while it
// shows) asks nothing more: every copy stays for the next start.
TEST_F(RecoveryTest, AQuestionClosedUnansweredKeepsEveryCopyForTheNextStart) {
  LeaveUntitledCopies({QStringLiteral("first"), QStringLiteral("second")});
  ui = ScriptedModalUi();
  ui.recoveryAnswers = {ModalUi::RecoveryAnswer::Unanswered, ModalUi::RecoveryAnswer::Restore};
  TForm_Main& form = Start();
  EXPECT_EQ(ui.recoveryQuestions.size(), 1u);
  EXPECT_FALSE(form.Modified());
  EXPECT_TRUE(EditorText().isEmpty());
  EndWithoutClose();

  ui = ScriptedModalUi();
  ui.recoveryAnswers = {ModalUi::RecoveryAnswer::Discard, ModalUi::RecoveryAnswer::Discard};
  Start();
  EXPECT_EQ(ui.recoveryQuestions.size(), 2u);
}

// A save in place (the file has a second name) killed between its write and
// its truncate leaves the new text followed by the old tail, and the old
// bytes in a copy of their own: the next start offers them back, saying what
// happened, and a save of them asks first, as the file is not as they knew it.
TEST_F(RecoveryTest, ATornSaveInPlaceIsOfferedBackAndRestoresTheOldBytes) {
  const QByteArray old = "one\r\ntwo\r\nthree\r\n";
  WriteBytes("a.txt", old);
  {
    InterruptedSaveCopy oldBytes(
        RecoveryFolder::Open(FilePath("quillmere.recovery"), RecoveryFolder::IfMissing::kMake));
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

// A save in place that completes leaves no copy.
TEST_F(RecoveryTest, ASaveInPlaceLeavesNoCopy) {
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
}

// A save in place whose old bytes cannot be kept is refused with the file
// untouched, the changes unsaved and the true cause named: a recovery folder
// that cannot be written, or a full disk.
TEST_F(RecoveryTest, ARefusedSaveInPlaceNamesItsCause) {
  SmallFileSystem full;
  const struct {
    const char* name;
    QString configHome;
    QString cause;
  } cases[] = {
      {"no folder can be made", Path("config"),
       QStringLiteral("復元用のフォルダー ") + Path("config/quillmere/quillmere.recovery") +
           QStringLiteral(" を作ることも、書き込むこともできません。フォルダーを書き込めるように"
                          "してください")},
      {"the disk is full", QFile::decodeName(full.Path().c_str()),
       QStringLiteral("復元用のフォルダー ") +
           QFile::decodeName(full.PathOf("quillmere/quillmere.recovery").c_str()) +
           QStringLiteral(" のあるディスクがいっぱいです。不要なファイルを消して、ディスクに空きを"
                          "作ってください")},
  };
  WriteBytes("a.txt", "old\r\n");
  ASSERT_EQ(::link(FilePath("a.txt").c_str(), FilePath("other-name.txt").c_str()), 0);
  WriteBytes("quillmere.recovery", "a file where the folder would be");
  WriteBytes("config", "a file where the user's configuration folder would be");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.configHome.startsWith(QFile::decodeName(full.Path().c_str()))) {
      if (!full.Mounted()) continue;  // mounting needs root
      WriteFile(full.PathOf("filler"), std::string(SmallFileSystem::kCapacity, 'x'));
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(c.configHome));
    ui = ScriptedModalUi();
    TForm_Main& form = Start({Path("a.txt")});
    Type(QStringLiteral("new "));
    form.MMenu_File_Save->trigger();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0],
              QStringLiteral("ファイル ") + Path("a.txt") +
                  QStringLiteral(" は元の内容を控えておけないため上書きできません (") + c.cause +
                  QStringLiteral("。または、別の名前で保存してください)"));
    EXPECT_EQ(ReadBytes("other-name.txt"), QByteArray("old\r\n"));
    EXPECT_TRUE(form.Modified());
    form.SetModified(false);
    window.reset();
  }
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

// Within 5 seconds of typing, the user is told once that the changes are
// not kept, why and what to do, without stopping the typing; and told again
// once copies are written again.
TEST_F(RecoveryTest, TheUserIsToldWhenCopiesStopAndWhenTheyWorkAgain) {
  // Files where the folders would be: every write of the copy fails.
  WriteBytes("quillmere.recovery", "");
  WriteBytes("config", "");
  TForm_Main& form = Start();
  Type(QStringLiteral("abc"));
  QMessageBox* notice = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        notice = form.findChild<QMessageBox*>("RecoveryNotice");
        return notice != nullptr && notice->isVisible();
      },
      5000));
  EXPECT_TRUE(notice->text().startsWith(
      QStringLiteral("保存していない変更の控え (復元用のコピー) を書けなくなりました。")))
      << notice->text().toStdString();
  EXPECT_TRUE(notice->text().contains(Path("config/quillmere/quillmere.recovery") +
                                      QStringLiteral(" を作ることも、書き込むこともできません。")));
  EXPECT_TRUE(notice->text().contains(QStringLiteral("こまめに [保存] してください")));
  // Nothing modal blocks the window: typing goes on. (Whether the box takes
  // the focus is the window system's, tried in a real one end to end.)
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  Type(QStringLiteral("d"));
  EXPECT_EQ(EditorText(), QStringLiteral("abcd"));
  EXPECT_TRUE(ui.errors.empty());

  notice->close();  // read and closed: not shown again while nothing changes
  form.WriteRecoveryCopy();
  EXPECT_FALSE(notice->isVisible());

  QFile::remove(Path("config"));
  Type(QStringLiteral("e"));
  form.WriteRecoveryCopy();
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(
      notice->text(),
      QStringLiteral("保存していない変更の控え (復元用のコピー) を、また書けるようになりました。"
                     "\r\n\r\n控えは ") +
          Path("config/quillmere/quillmere.recovery") + QStringLiteral(" にあります。"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const QString copies = Path("config/quillmere/quillmere.recovery");
  ASSERT_EQ(QDir(copies).entryList({"*.copy"}).size(), 1);
}

}  // namespace
