// Cut, Copy, Paste, Delete, Select All, and the font command.
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <functional>

#include "platform/ui/look/font_mapping.h"
#include "support/ui/main_window_fixture.h"

namespace {

// Exercises the edit commands through menu handlers, action triggers and key presses, then checks
// the editor's text, caret, clipboard and modified mark. Before each test the fixture puts "clip"
// on the clipboard, Clipboard reads its plain text back, and Select sets the caret and then the
// length. Paste goes through the code page: characters it lacks arrive as "?", and a paste that
// would overfill the editor is refused with the insertion error and leaves the text unchanged. The
// font tests answer the font dialog through ui and check the editor's font, its tab stops and the
// font kept across a restart.
class EditCommandTest : public MainWindowTest {
 protected:
  void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("clip")); }
  QString Clipboard() const { return QGuiApplication::clipboard()->text(); }
  void Select(int start, int length) {
    window->REdit_Main->SetSelStart(start);
    window->REdit_Main->SetSelLength(length);
  }
};

TEST_F(EditCommandTest, PasteReplacesTheSelectionOrInsertsAndLeavesTheCaretAfterIt) {
  TForm_Main& form = Start();
  Type(QStringLiteral("abcdef"));
  Select(1, 2);
  // The paste replaces the selected "bc" and leaves the caret after the inserted text, at 1 + 4 =
  // 5.
  form.MMenu_Edit_PasteClick();
  EXPECT_EQ(EditorText(), QStringLiteral("aclipdef"));
  EXPECT_EQ(form.REdit_Main->SelStart(), 5);
  EXPECT_EQ(form.REdit_Main->SelLength(), 0);
  form.MMenu_Edit_PasteClick();
  EXPECT_EQ(EditorText(), QStringLiteral("aclipclipdef"));
  // With no selection, the second paste inserts at 5 and moves the caret to 9.
  EXPECT_EQ(form.REdit_Main->SelStart(), 9);
}

TEST_F(EditCommandTest, PasteTakesOnlyPlainTextAsLocalTextAndCanBeUndone) {
  TForm_Main& form = Start();
  auto* data = new QMimeData;
  data->setHtml(QStringLiteral("<b>bold</b>"));
  // HTML and plain text are both offered; only the plain text is used, and its CRLF becomes one
  // line break.
  data->setText(QStringLiteral("bold 😀\r\nnext"));
  QGuiApplication::clipboard()->setMimeData(data);
  QTest::keyClick(form.REdit_Main, Qt::Key_V, Qt::ControlModifier);
  // Characters code page 932 lacks arrive as their replacement.
  EXPECT_EQ(EditorText(), QStringLiteral("bold ??\nnext"));
  EXPECT_TRUE(form.Modified());
  // The whole paste is undone in one step.
  form.REdit_Main->undo();
  EXPECT_TRUE(EditorText().isEmpty());
}

// Characters the code page lacks are replaced as typed ones are, and a box
// says how many and on which line the first is, as after a load: for a
// paste and for text dropped on the editor alike.
TEST_F(EditCommandTest, PasteAndDroppedTextTellHowManyCharactersWereReplaced) {
  TForm_Main& form = Start();
  const auto paste = [&](const QString& text) {
    // SelStart counts the CRLF after "first" as two, so 7 is the start of the second line.
    form.REdit_Main->SetSelStart(7);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(form.REdit_Main, Qt::Key_V, Qt::ControlModifier);
  };
  const auto drop = [&](const QString& text) {
    QMimeData data;
    data.setText(text);
    QWidget* target = form.REdit_Main->viewport();
    // The second line's start, where the drop puts the caret.
    const QPointF at = form.REdit_Main->cursorRect(form.REdit_Main->textCursor()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
  };
  const struct {
    const char* name;
    std::function<void(const QString&)> put;
    QString text;
    QString shown;  // the second line as the editor shows it
    QString message;
  } rows[] = {
      {"pasted, kept", paste, QStringLiteral("あいう ～ abc"), QStringLiteral("あいう ～ abc"),
       QString()},
      {"pasted e acute", paste, QStringLiteral("café"), QStringLiteral("caf?"),
       QStringLiteral("貼り付けた文字のうち 1 個はこの文字コードで表せないため置き換えました"
                      "（最初は 2 行目）。")},
      {"pasted emoji, Hangul and wave dash, from the second pasted line", paste,
       QStringLiteral("ok\r\n😀 한〜"), QStringLiteral("ok\n?? ?～"),
       QStringLiteral("貼り付けた文字のうち 3 個はこの文字コードで表せないため置き換えました"
                      "（最初は 3 行目）。")},
      {"dropped Hangul", drop, QStringLiteral("한국"), QStringLiteral("??"),
       QStringLiteral("貼り付けた文字のうち 2 個はこの文字コードで表せないため置き換えました"
                      "（最初は 2 行目）。")},
  };
  for (const auto& row : rows) {
    form.REdit_Main->SetLinesText("first\r\n");
    form.REdit_Main->SetSelStart(7);
    ui.messages.clear();
    row.put(row.text);
    QApplication::processEvents();  // the box comes once the paste or drop is done
    EXPECT_EQ(EditorText(), QStringLiteral("first\n") + row.shown) << row.name;
    EXPECT_EQ(ui.messages,
              row.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{row.message})
        << row.name;
  }
}

TEST_F(EditCommandTest, EmptyClipboardTextDeletesTheSelectionAndNoTextChangesNothing) {
  TForm_Main& form = Start();
  Type(QStringLiteral("abc"));
  // The mark is cleared so the test can see that pasting no text leaves it unset.
  form.SetModified(false);
  Select(0, 1);
  // A picture or a URL list alone is no text, though Qt offers a URL as one.
  auto* picture = new QMimeData;
  picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
  auto* urls = new QMimeData;
  urls->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  // Each kind is tried through both the menu handler and Ctrl+V.
  for (QMimeData* data : {picture, urls}) {
    QGuiApplication::clipboard()->setMimeData(data);
    form.MMenu_Edit_PasteClick();
    QTest::keyClick(form.REdit_Main, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(EditorText(), QStringLiteral("abc"));
    EXPECT_FALSE(form.Modified());
  }

  auto* empty = new QMimeData;
  empty->setText(QString());
  QGuiApplication::clipboard()->setMimeData(empty);
  form.MMenu_Edit_PasteClick();
  // Empty text still counts as text: it replaces the selected "a" with nothing.
  EXPECT_EQ(EditorText(), QStringLiteral("bc"));
}

TEST_F(EditCommandTest, PasteThatWouldOverfillTheEditorIsReportedAndChangesNothing) {
  TForm_Main& form = Start();
  Type(QStringLiteral("abc"));
  // kCapacity characters on top of "abc" are more than the editor can hold.
  QGuiApplication::clipboard()->setText(QString(TRichEdit::kCapacity, QChar('x')));
  form.MMenu_Edit_Paste->trigger();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], QStringLiteral("RichEdit での行の挿入エラー."));
  EXPECT_EQ(EditorText(), QStringLiteral("abc"));
}

TEST_F(EditCommandTest, UrlWithPlainTextBesidePastesThatText) {
  TForm_Main& form = Start();
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  // With plain text beside the URL list, that text is pasted, not the URL.
  data->setText(QStringLiteral("a.txt"));
  QGuiApplication::clipboard()->setMimeData(data);
  form.MMenu_Edit_PasteClick();
  EXPECT_EQ(EditorText(), QStringLiteral("a.txt"));
}

TEST_F(EditCommandTest, CutCopyAndDeleteWithoutASelectionChangeNothing) {
  TForm_Main& form = Start();
  Type(QStringLiteral("abc"));
  form.SetModified(false);
  // Each handler is called through a member pointer on the same form; with no selection, none of
  // them changes the text, the clipboard or the mark.
  for (auto command : {&TForm_Main::MMenu_Edit_CutClick, &TForm_Main::MMenu_Edit_CopyClick,
                       &TForm_Main::MMenu_Edit_DeleteClick}) {
    (form.*command)();
    EXPECT_EQ(EditorText(), QStringLiteral("abc"));
    EXPECT_EQ(Clipboard(), QStringLiteral("clip"));
    EXPECT_FALSE(form.Modified());
  }
}

TEST_F(EditCommandTest, CutAndCopyPutTheSelectionOnTheClipboardDeleteKeepsIt) {
  TForm_Main& form = Start();
  Type(QStringLiteral("あいう"));
  // Positions count each of these kana as two, so (2, 2) selects い.
  Select(2, 2);
  QTest::keyClick(form.REdit_Main, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("い"));
  Select(0, 2);
  QTest::keyClick(form.REdit_Main, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("あ"));
  EXPECT_EQ(EditorText(), QStringLiteral("いう"));
  Select(0, 2);
  // Ctrl+Delete removes the selection without touching the clipboard.
  QTest::keyClick(form.REdit_Main, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(EditorText(), QStringLiteral("う"));
  EXPECT_EQ(Clipboard(), QStringLiteral("あ"));
  form.MMenu_Edit_PasteClick();
  EXPECT_EQ(EditorText(), QStringLiteral("あう"));
}

TEST_F(EditCommandTest, SelectAllThenDeleteEmptiesAndMarksTheDocument) {
  WriteBytes("a.txt", "one\r\ntwo\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  QTest::keyClick(form.REdit_Main, Qt::Key_A, Qt::ControlModifier);
  // The length counts each CRLF as two: 3 + 2 + 3 + 2 = 10.
  EXPECT_EQ(form.REdit_Main->SelLength(), 10);
  form.MMenu_Edit_Delete->trigger();
  EXPECT_TRUE(EditorText().isEmpty());
  EXPECT_TRUE(form.Modified());
}

TEST_F(EditCommandTest, TabStopsAreFourAverageCharacterWidthsOfTheFontInUse) {
  TForm_Main& form = Start();
  // The expected distance is recomputed from the editor's current font each time it is called.
  auto fourWidths = [&form] {
    return 4 * QFontMetricsF(form.REdit_Main->font()).averageCharWidth();
  };
  EXPECT_DOUBLE_EQ(form.REdit_Main->tabStopDistance(), fourWidths());
  const double before = form.REdit_Main->tabStopDistance();
  TFont larger = form.FontDialogFont();
  larger.Size = 3 * larger.Size;
  ui.fontAnswers.push_back(larger);
  form.TBtn_FontClick();
  EXPECT_DOUBLE_EQ(form.REdit_Main->tabStopDistance(), fourWidths());
  // Tripling the size more than doubles the tab distance.
  EXPECT_GT(form.REdit_Main->tabStopDistance(), 2 * before);
}

TEST_F(EditCommandTest, FontDialogOkAppliesTheFontCancelChangesNothingAndARestartKeepsIt) {
  TForm_Main& form = Start();
  Type(QStringLiteral("text"));
  const TFont before = form.FontDialogFont();
  form.TBtn_FontClick();  // cancelled
  ASSERT_EQ(ui.fontDialogStarts.size(), 1u);
  // The dialog opens on the current font, and a cancel changes nothing.
  EXPECT_EQ(ui.fontDialogStarts[0], before);
  EXPECT_EQ(form.FontDialogFont(), before);

  TFont chosen = before;
  chosen.SetName("IPAGothic");
  chosen.Size = 20;
  chosen.Style.set(fsItalic);
  ui.fontAnswers.push_back(chosen);
  form.TBtn_FontClick();
  EXPECT_EQ(form.FontDialogFont(), chosen);
  EXPECT_EQ(form.REdit_Main->font().pointSize(), 20);
  EXPECT_TRUE(form.REdit_Main->font().italic());
  EXPECT_TRUE(form.Modified());  // from the typing, not from the font

  form.SetModified(false);
  ASSERT_TRUE(Close());
  // A window started after the close shows the chosen name, size and italic, so the choice is kept
  // between runs.
  TForm_Main& again = Start();
  EXPECT_EQ(again.FontDialogFont().Name(), "IPAGothic");
  EXPECT_EQ(again.FontDialogFont().Size, 20);
  EXPECT_TRUE(again.FontDialogFont().Style.test(fsItalic));
  EXPECT_EQ(again.REdit_Main->font().pointSize(), 20);
}

}  // namespace
