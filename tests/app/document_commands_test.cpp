// The document state, its display, and New / Open / Save / Save As.
#include <sys/stat.h>
#include <unistd.h>

#include <QMimeData>
#include <QSignalSpy>

#include "support/ui/main_window_fixture.h"

namespace {

// Checks the document's life in the main window: starting with or without a command-line file,
// Open, Save, Save As, New and dropped files, and how the title, the four status panels and the
// Save button follow the document. Each test starts the window through Start, optionally with
// arguments. Dialogs are answered by pushing entries onto ui's answer lists before the command
// that shows them, and the requests the dialogs receive are recorded in ui for checking. Files are
// written and read back as raw bytes, so the expectations show the exact line ends and encoding on
// disk. kJapanese holds UTF-8 text with CRLF line ends and a backslash.
const QByteArray kJapanese = "\xE3\x81\x82\xE3\x81\x84 abc\r\n\xE8\xA1\xA8\\x\r\n";

using DocumentTest = MainWindowTest;

TEST_F(DocumentTest, StartsUntitledWithThePanelsAndButtonsOfAnEmptyDocument) {
  TForm_Main& form = Start();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [新規ファイル]"));
  // Panel 0 is the caret, panel 1 the modified mark, panel 2 the input mode and panel 3 the path,
  // each padded with a leading space when it has nothing else to show.
  EXPECT_EQ(Panel(0), QStringLiteral(" 0 : 0"));
  EXPECT_EQ(Panel(1), QStringLiteral(" "));
  EXPECT_EQ(Panel(2), QStringLiteral("挿入"));
  EXPECT_EQ(Panel(3), QStringLiteral(" "));
  // An unmodified document greys the toolbar's Save button, while the menu's Save stays enabled.
  EXPECT_FALSE(form.TBtn_Save->isEnabled());
  EXPECT_TRUE(form.MMenu_File_Save->isEnabled());
  EXPECT_FALSE(form.Modified());
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(DocumentTest, CommandLineFileOpensAtTheStartWithCaptionAndPath) {
  WriteBytes("a.dtd", kJapanese);
  TForm_Main& form = Start({Path("a.dtd")});
  // The CRLF line ends show as bare line breaks, and the backslash stays as it is in the file.
  EXPECT_EQ(EditorText(), QStringLiteral("あい abc\n表\\x\n"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [a.dtd]"));
  // Panel 3 holds the full path after a space; the caret starts at the beginning, so panel 0 reads
  // zero.
  EXPECT_EQ(Panel(3), QStringLiteral(" ") + Path("a.dtd"));
  EXPECT_EQ(Panel(0), QStringLiteral(" 0 : 0"));
  EXPECT_EQ(form.REdit_Main->SelStart(), 0);
  EXPECT_FALSE(form.Modified());
  EXPECT_FALSE(form.TBtn_Save->isEnabled());
}

TEST_F(DocumentTest, ArgumentThatNamesNoFileOpensNothingSilently) {
  // A missing file leaves an untitled document and shows no error, unlike the folder in the next
  // test.
  TForm_Main& form = Start({Path("missing.txt")});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [新規ファイル]"));
  EXPECT_TRUE(EditorText().isEmpty());
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(DocumentTest, AFolderGivenAsTheFileIsRefused) {
  TForm_Main& form = Start({folder.path()});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [新規ファイル]"));
  EXPECT_TRUE(EditorText().isEmpty());
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0],
            QStringLiteral("ファイル ") + folder.path() + QStringLiteral(" は開けません."));
}

TEST_F(DocumentTest, RelativeCommandLinePathIsMadeAbsolute) {
  WriteBytes("rel.txt", "x\r\n");
  const QString previous = QDir::currentPath();
  // The relative name is resolved against the current folder at start-up, so the folder is
  // restored only after Start returns.
  QDir::setCurrent(folder.path());
  TForm_Main& form = Start({"rel.txt"});
  QDir::setCurrent(previous);
  // FileName gives the absolute path as bytes, equal to FilePath rather than to the relative
  // argument.
  EXPECT_EQ(form.FileName(), FilePath("rel.txt"));
}

TEST_F(DocumentTest, EditsMarkModifiedAndSaveWritesUtf8LineFormAndClearsTheMark) {
  WriteBytes("a.txt", "one\ntwo");
  TForm_Main& form = Start({Path("a.txt")});
  form.REdit_Main->moveCursor(QTextCursor::End);
  Type(QStringLiteral("表"));
  EXPECT_TRUE(form.Modified());
  EXPECT_TRUE(form.TBtn_Save->isEnabled());
  EXPECT_EQ(Panel(1), QStringLiteral("変更あり"));
  EXPECT_EQ(Panel(0), QStringLiteral(" 2 : 2"));

  form.TBtn_SaveClick();
  // The LF line end is saved as CRLF, and "two" and the typed 表 each gain a CRLF, so every saved
  // line ends in CRLF.
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("one\r\ntwo\r\n\xE8\xA1\xA8\r\n"));
  EXPECT_FALSE(form.Modified());
  EXPECT_FALSE(form.TBtn_Save->isEnabled());
  EXPECT_EQ(Panel(1), QStringLiteral(" "));
  // Save clears the mark, but the next edit sets it again.
  Type(QStringLiteral("x"));
  EXPECT_TRUE(form.Modified());
}

TEST_F(DocumentTest, SaveShortcutReachesTheCommandWhileTheEditorHasFocus) {
  WriteBytes("a.txt", "abc\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  Type(QStringLiteral("z"));
  // Ctrl+S pressed in the editor must reach the save command; the z went in at the caret's
  // starting position, ahead of "abc".
  QTest::keyClick(form.REdit_Main, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes("a.txt"), QByteArray("zabc\r\n"));
  EXPECT_FALSE(form.Modified());
}

TEST_F(DocumentTest, SaveOnUntitledRunsSaveAsAndCancelChangesNothing) {
  TForm_Main& form = Start();
  Type(QStringLiteral("hello"));
  form.TBtn_SaveClick();  // cancelled
  // No answer is queued, so the save dialog is only recorded and Save As ends without writing.
  ASSERT_EQ(ui.saveRequests.size(), 1u);
  EXPECT_EQ(ui.saveRequests[0].title, QStringLiteral("保存するファイル名を指定"));
  EXPECT_EQ(ui.saveRequests[0].defaultSuffix, QStringLiteral("dtd"));
  EXPECT_EQ(ui.saveRequests[0].folder, FolderPath() + "/");
  EXPECT_TRUE(form.Modified());
  EXPECT_TRUE(form.FileName().empty());

  // An answer queued before the second click becomes the dialog's result, so the save writes
  // new.txt and the title takes its name.
  ui.saveAnswers.push_back(FilePath("new.txt"));
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("new.txt"), QByteArray("hello\r\n"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [new.txt]"));
  EXPECT_FALSE(form.Modified());
}

TEST_F(DocumentTest, OpenDialogStartsInTheDocumentsFolderOnTheDocument) {
  WriteBytes("a.txt", "a\r\n");
  WriteBytes("b.txt", "b\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  // The answer must be queued before Open is clicked; the recorded request shows the dialog
  // starting on the open document's folder and name.
  ui.openAnswers.push_back(FilePath("b.txt"));
  form.TBtn_OpenClick();
  ASSERT_EQ(ui.openRequests.size(), 1u);
  EXPECT_EQ(ui.openRequests[0].title, QStringLiteral("ファイルを開く"));
  EXPECT_EQ(ui.openRequests[0].folder, FolderPath() + "/");
  EXPECT_EQ(ui.openRequests[0].fileName, FilePath("a.txt"));
  // The filters are offered in this order, ending with one that matches all files.
  EXPECT_EQ(ui.openRequests[0].filters, QStringList({QStringLiteral("DTD ファイル (*.dtd)"),
                                                     QStringLiteral("JavaScript ファイル (*.js)"),
                                                     QStringLiteral("XUL ファイル (*.xul)"),
                                                     QStringLiteral("テキストファイル (*.txt)"),
                                                     QStringLiteral("すべてのファイル (*.*)")}));
  EXPECT_EQ(EditorText(), QStringLiteral("b\n"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [b.txt]"));
}

// The dialogs start on the document's folder and name as the file system's
// bytes, which need not be UTF-8, and what they choose opens and saves byte
// for byte.
TEST_F(DocumentTest, DialogsGetAndGiveTheDocumentsPathAsItsBytes) {
  // The folder's name ends in a lone 0xE9 byte, which is not valid UTF-8, so any trip through
  // UTF-8 would change the path.
  const std::string inner = FolderPath() + "/dir\xE9";
  ASSERT_EQ(::mkdir(inner.c_str(), 0700), 0);
  const std::string latin1 = inner + "/caf\xE9.txt";
  WriteFile(latin1, "latin\r\n");
  TForm_Main& form = Start();
  ui.openAnswers.push_back(latin1);
  form.TBtn_OpenClick();
  // FileName returns the chosen bytes unchanged.
  EXPECT_EQ(form.FileName(), latin1);
  EXPECT_EQ(EditorText(), QStringLiteral("latin\n"));

  ui.saveAnswers.push_back(latin1);
  Type("x");
  form.TBtn_SaveNewClick();
  ASSERT_EQ(ui.saveRequests.size(), 1u);
  // Save As starts in the document's own folder, with its bytes intact, and offers the current
  // name.
  EXPECT_EQ(ui.saveRequests[0].folder, inner + "/");
  EXPECT_EQ(ui.saveRequests[0].fileName, latin1);
  EXPECT_EQ(ReadFile(latin1), "xlatin\r\n");
  form.TBtn_OpenClick();
  // Open after Save As also starts in that folder.
  EXPECT_EQ(ui.openRequests.back().folder, inner + "/");
}

TEST_F(DocumentTest, NewEmptiesTheDocumentAndKeepsTheCaretPanelUntilTheNextKey) {
  WriteBytes("a.txt", "abc\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  QTest::keyClick(form.REdit_Main, Qt::Key_End);
  Type(QStringLiteral("d"));
  EXPECT_EQ(Panel(0), QStringLiteral(" 4 : 0"));
  // Answering No to the close question for the modified document lets New go ahead without saving.
  ui.closeAnswers.push_back(ModalUi::CloseAnswer::No);
  form.TBtn_NewClick();
  EXPECT_TRUE(EditorText().isEmpty());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [新規ファイル]"));
  EXPECT_EQ(Panel(3), QStringLiteral(" "));
  EXPECT_FALSE(form.Modified());
  // New leaves panel 0 showing the old caret.
  EXPECT_EQ(Panel(0), QStringLiteral(" 4 : 0"));
}

TEST_F(DocumentTest, OpenErrorsAreShownAndLeaveTheDocumentAsItWas) {
  WriteBytes("keep.txt", "keep\r\n");
  // A lone 0xE9 byte is not valid UTF-8, so this load is refused with the UTF-8 error.
  WriteBytes("latin1.txt", "caf\xE9\r\n");
  TForm_Main& form = Start({Path("keep.txt")});
  Type(QStringLiteral("x"));
  ui.openAnswers.push_back(FilePath("latin1.txt"));
  form.MMenu_File_Open->trigger();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], QStringLiteral("ファイル ") + Path("latin1.txt") +
                              QStringLiteral(" は UTF-8 のテキストとして読み込めません."));
  // The refused open keeps the edited text, the name and the modified mark.
  EXPECT_EQ(EditorText(), QStringLiteral("xkeep\n"));
  EXPECT_EQ(form.FileName(), FilePath("keep.txt"));
  EXPECT_TRUE(form.Modified());
}

TEST_F(DocumentTest, FileBeyondTheEditorsCapacityLeavesThePreviousDocumentWhole) {
  WriteBytes("keep.txt", "line one\r\nline two\r\n");
  // This single line of 70000 bytes is more than the editor can hold, so the open fails with the
  // insertion error.
  WriteBytes("huge.txt", QByteArray(70000, 'a') + "\r\n");
  TForm_Main& form = Start({Path("keep.txt")});
  QTest::keyClick(form.REdit_Main, Qt::Key_Down);
  Type(QStringLiteral("x"));
  // The caret is recorded so the test can check that the failed load leaves it where it was.
  const int caret = form.REdit_Main->SelStart();

  ui.openAnswers.push_back(FilePath("huge.txt"));
  form.TBtn_Open->trigger();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], QStringLiteral("RichEdit での行の挿入エラー."));
  EXPECT_EQ(EditorText(), QStringLiteral("line one\nxline two\n"));
  EXPECT_EQ(form.FileName(), FilePath("keep.txt"));
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(form.REdit_Main->SelStart(), caret);
  // No override cursor is left set after the failure.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Saving afterwards writes the kept text exactly, which shows the document survived whole.
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes("keep.txt"), QByteArray("line one\r\nxline two\r\n"));
}

TEST_F(DocumentTest, SaveOverAReadOnlyFileFailsWithTheCreateErrorAndChangesNothing) {
  WriteBytes("ro.txt", "old\r\n");
  // With the file read-only, the save fails with the create error and the old bytes stay on disk.
  ASSERT_EQ(::chmod(Path("ro.txt").toUtf8().constData(), 0444), 0);
  TForm_Main& form = Start({Path("ro.txt")});
  Type(QStringLiteral("new "));
  form.MMenu_File_Save->trigger();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0],
            QStringLiteral("ファイル ") + Path("ro.txt") + QStringLiteral(" を作成できません."));
  EXPECT_EQ(ReadBytes("ro.txt"), QByteArray("old\r\n"));
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(form.FileName(), FilePath("ro.txt"));
}

TEST_F(DocumentTest, DroppedFileOpensInsteadOfBeingInsertedAndOnlyTheFirstCounts) {
  WriteBytes("a.txt", "first\r\n");
  WriteBytes("b.txt", "second\r\n");
  TForm_Main& form = Start();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Path("a.txt")), QUrl::fromLocalFile(Path("b.txt"))});
  QWidget* target = form.REdit_Main->viewport();
  // The drag enter must be accepted for the drop to arrive; the drop then opens the first URL only
  // and does not insert file text at the drop point.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_EQ(EditorText(), QStringLiteral("first\n"));
  EXPECT_EQ(form.FileName(), FilePath("a.txt"));
}

// A file URL names the file of the computer in its host: another computer's
// file is refused, never taken for the local file of the same path.
TEST_F(DocumentTest, ADroppedFileOfAnotherComputerIsRefused) {
  WriteBytes("a.txt", "local\r\n");
  char hostName[256] = {};
  // One byte less than the buffer is passed, so the zeroed last byte always ends the name.
  ASSERT_EQ(::gethostname(hostName, sizeof hostName - 1), 0);
  // The path part is kept fully encoded, so it can follow any host to form a file URL.
  const QString path = QUrl::fromLocalFile(Path("a.txt")).path(QUrl::FullyEncoded);
  const struct {
    QString host;
    bool opens;
  } cases[] = {
      {"", true},
      {"localhost", true},
      {"LocalHost", true},
      {QString::fromLocal8Bit(hostName).toUpper(), true},
      {"fileserver", false},
      {"192.0.2.7", false},
  };
  for (const auto& c : cases) {
    ui.errors.clear();
    // Errors are cleared and a new window is started for each case, so results do not carry over.
    TForm_Main& form = Start();
    const QUrl url(QStringLiteral("file://") + c.host + path);
    ASSERT_TRUE(url.isValid() && url.isLocalFile()) << c.host.toStdString();
    form.WMDropFiles({url});
    if (c.opens) {
      EXPECT_EQ(EditorText(), QStringLiteral("local\n")) << c.host.toStdString();
      EXPECT_TRUE(ui.errors.empty()) << c.host.toStdString();
    } else {
      // A refused URL leaves the document untitled and reports the URL in its display form.
      EXPECT_EQ(form.FileName(), "") << c.host.toStdString();
      EXPECT_EQ(
          ui.errors,
          std::vector<QString>{url.toDisplayString() +
                               QStringLiteral(" は別のコンピューターのファイルのため開けません.")})
          << c.host.toStdString();
    }
  }
}

// A long dropped path opens the file it names, never a namesake it begins with.
TEST_F(DocumentTest, ALongDroppedPathOpensAndSavesThatFileWhole) {
  // The name is sized so that folder, slash and name make 259 bytes; adding ".bak" makes 263, so a
  // path cut to its first 259 bytes would name the shorter file.
  const int nameLength = 259 - static_cast<int>(folder.path().toUtf8().size()) - 1;
  ASSERT_GT(nameLength, 0);
  const QString name(nameLength, QChar('n'));
  const QString backup = name + ".bak";
  ASSERT_EQ(FilePath(backup).size(), 263u);
  WriteBytes(name, "short\r\n");
  WriteBytes(backup, "long\r\n");
  TForm_Main& form = Start();
  form.WMDropFiles({QUrl::fromLocalFile(Path(backup))});
  EXPECT_EQ(form.FileName(), FilePath(backup));
  EXPECT_EQ(EditorText(), QStringLiteral("long\n"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [") + backup + "]");
  Type("x");
  form.TBtn_SaveClick();
  EXPECT_EQ(ReadBytes(backup), QByteArray("xlong\r\n"));
  // The shorter namesake is untouched by the save.
  EXPECT_EQ(ReadBytes(name), QByteArray("short\r\n"));
}

// Any name Linux allows opens, shows and saves to itself: only "/" separates
// folders, and bytes that are not UTF-8 show escaped.
TEST_F(DocumentTest, EveryNameShowsInTheCaptionAndPanelAndSavesToItself) {
  const struct {
    const char* what;
    QByteArray name;
    QString caption;
  } rows[] = {
      {"colon", "10:30 memo.txt", QStringLiteral("10:30 memo.txt")},
      {"backslash", "a\\b.txt", QStringLiteral("a\\b.txt")},
      {"wave dash", "\xE3\x80\x9C.txt", QStringLiteral("〜.txt")},
      {"Latin-1 byte", "caf\xE9.txt", QStringLiteral("caf\\xE9.txt")},
      {"line break", "a\nb.txt", QStringLiteral("a\\x0Ab.txt")},
  };
  TForm_Main& form = Start();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = FolderPath() + "/" + row.name.toStdString();
    WriteFile(path, "text\r\n");
    // The same window opens each row in turn; the previous row's document was just saved, so it is
    // no longer marked as modified.
    form.OpenFile(path);
    EXPECT_EQ(form.FileName(), path);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillmere - [") + row.caption + "]");
    // Panel 3 shows the folder as text, followed by the name in its shown form.
    EXPECT_EQ(Panel(3), QStringLiteral(" ") + folder.path() + "/" + row.caption);
    Type("x");
    form.TBtn_SaveClick();
    EXPECT_EQ(ReadFile(path), "xtext\r\n");
  }
}

}  // namespace
