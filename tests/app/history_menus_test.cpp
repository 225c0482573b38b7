// The recent-files menus: reopening at the remembered place, in the same run
// and after a restart, and clearing the history.
#include <QAction>
#include <QMenu>
#include <QTextDocument>

#include "support/ui/main_window_fixture.h"

namespace {

using HistoryMenuTest = MainWindowTest;

// The history items of a menu: its entries above the separator.
QStringList HistoryCaptions(const QMenu& menu) {
  // Collects captions from the top of the menu down to the first separator, so the clear command
  // below the separator is never counted. A menu with no entries above its separator gives an
  // empty list. A menu without a separator would give every caption.
  QStringList captions;
  for (QAction* item : menu.actions()) {
    if (item->isSeparator()) break;
    captions << item->text();
  }
  return captions;
}

// There is no bounds check, so the index must be below the menu's action count. History entries
// start at index 0, which is the most recently opened file.
QAction* HistoryItem(const QMenu& menu, int index) {
  return menu.actions().at(index);
}

QByteArray ManyLines(int count) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
  return bytes;
}

// With no history, the File menu's Reopen sub-menu is disabled, but the popup stays enabled. Its
// only entries are the separator and the clear command.
TEST_F(HistoryMenuTest, FirstStartHasEmptyMenusAndADisabledReopenMenu) {
  TForm_Main& form = Start();
  EXPECT_FALSE(form.MMenu_File_Reopen->isEnabled());
  EXPECT_TRUE(form.PMenu_Reopen->isEnabled());
  ASSERT_EQ(form.PMenu_Reopen->actions().size(), 2);
  EXPECT_TRUE(form.PMenu_Reopen->actions()[0]->isSeparator());
  EXPECT_EQ(form.PMenu_Reopen->actions()[1]->text(), QStringLiteral("履歴の消去(&C)"));
  // The "-" shows above the clear command although nothing stands above it.
  form.PMenu_Reopen->popup(form.mapToGlobal(QPoint(10, 10)));
  // Letting the event loop run lays out the popped-up menu, so actionGeometry measures the
  // separator as it is shown.
  QApplication::processEvents();
  EXPECT_GT(form.PMenu_Reopen->actionGeometry(form.PMenu_Reopen_s1).height(), 0);
  // The popup is hidden so it does not stay open past this test.
  form.PMenu_Reopen->hide();
}

// A long path loses its middle in both menus, the file name kept whole; the
// item's tool tip holds the whole path.
TEST_F(HistoryMenuTest, LongPathsLoseTheirMiddleAndShowWholeAsTheToolTip) {
  // The file name holds a space and an "&", so the same caption checks cover both the shortening
  // and the doubled "&".
  const QString name = WriteDeepFile(8, QStringLiteral("file & notes.dtd"));
  // A file named on the command line is opened at start and becomes history entry 0 in both menus.
  TForm_Main& form = Start({Path(name)});
  for (QMenu* menu : {form.PMenu_Reopen, form.MMenu_File_Reopen}) {
    SCOPED_TRACE(menu->objectName().toStdString());
    // A QMenu shows its actions' tool tips only when this flag is set. Without it, the whole path
    // could not be seen anywhere.
    EXPECT_TRUE(menu->toolTipsVisible());
    const QAction* item = HistoryItem(*menu, 0);
    const QString caption = item->text();
    EXPECT_TRUE(caption.contains(QStringLiteral("…"))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral("/file && notes.dtd"))) << caption.toStdString();
    // As shown: "&&" is one "&".
    const QString shown = QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    // The width is measured on the text as drawn, and must stay within 60 average character widths
    // of the menu's font.
    EXPECT_LE(menu->fontMetrics().horizontalAdvance(shown),
              60 * menu->fontMetrics().averageCharWidth());
    // The tool tip is parsed as HTML, so any escaping of "&" or "<" drops out before the plain
    // path is compared.
    QTextDocument tip;
    tip.setHtml(item->toolTip());
    EXPECT_EQ(tip.toPlainText(), Path(name));
  }
  // Choosing the shortened item reopens the file.
  form.TBtn_NewClick();
  // After the new-document command the window holds no file, so the file-name check shows that the
  // trigger loaded it.
  HistoryItem(*form.PMenu_Reopen, 0)->trigger();
  EXPECT_EQ(form.FileName(), FilePath(name));
}

// Nine files are opened one after another, and each is prepended so the expected list runs newest
// first.
TEST_F(HistoryMenuTest, OpenedFilesAreListedNewestFirstAndTheNinthPushesOutTheOldest) {
  TForm_Main& form = Start();
  QStringList expected;
  for (int i = 1; i <= 9; ++i) {
    const QString name = QStringLiteral("f%1.txt").arg(i);
    WriteBytes(name, "x\r\n");
    form.OpenFile(FilePath(name));
    expected.prepend(Path(name));
  }
  // The history keeps eight entries (Max=8 in the settings file below), so f1.txt, the first
  // opened, falls off the end.
  expected.removeLast();
  EXPECT_EQ(HistoryCaptions(*form.PMenu_Reopen), expected);
  EXPECT_EQ(HistoryCaptions(*form.MMenu_File_Reopen), expected);
  EXPECT_TRUE(form.MMenu_File_Reopen->isEnabled());
}

TEST_F(HistoryMenuTest, AmpersandInAPathIsShownAndReopensUnaltered) {
  WriteBytes("R&D.txt", "rd\r\n");
  WriteBytes("other.txt", "other\r\n");
  TForm_Main& form = Start({Path("R&D.txt")});
  form.OpenFile(FilePath("other.txt"));
  // Index 1 because other.txt, opened later, sits at index 0.
  QAction* item = HistoryItem(*form.MMenu_File_Reopen, 1);
  EXPECT_EQ(item->text(), Path("R&&D.txt"));  // "&&" is how a menu shows one "&"
  // The trigger must open the stored path, not the escaped caption; otherwise "R&&D.txt" would be
  // looked for.
  item->trigger();
  EXPECT_EQ(form.FileName(), FilePath("R&D.txt"));
  // The file's CRLF line end loads as a single "\n".
  EXPECT_EQ(EditorText(), QStringLiteral("rd\n"));
}

TEST_F(HistoryMenuTest, ReopeningFromEitherMenuRestoresCaretAndView) {
  WriteBytes("long.txt", ManyLines(400));
  WriteBytes("other.txt", "other\r\n");
  TForm_Main& form = Start({Path("long.txt")});
  form.REdit_Main->LineScroll(120);
  form.REdit_Main->SetSelStart(form.REdit_Main->LineIndex(130) + 3);
  const int caret = form.REdit_Main->SelStart();
  const int top = form.REdit_Main->FirstVisibleLine();
  // Confirms the scroll took effect. Otherwise the later comparison with `top` would prove
  // nothing.
  ASSERT_EQ(top, 120);

  for (QMenu* menu : {form.PMenu_Reopen, form.MMenu_File_Reopen}) {
    // Opening other.txt each time leaves long.txt at index 1 of both menus and shows a view
    // scrolled to the top.
    form.OpenFile(FilePath("other.txt"));
    EXPECT_EQ(form.REdit_Main->FirstVisibleLine(), 0);
    HistoryItem(*menu, 1)->trigger();
    EXPECT_EQ(form.FileName(), FilePath("long.txt"));
    EXPECT_EQ(form.REdit_Main->SelStart(), caret);
    EXPECT_EQ(form.REdit_Main->FirstVisibleLine(), top);
    // The caret panel shows column, then line: 3 and 130, the position set above.
    EXPECT_EQ(Panel(0), QStringLiteral(" 3 : 130"));
  }
}

TEST_F(HistoryMenuTest, PositionsSurviveARestartThroughTheSettingsFile) {
  WriteBytes("long.txt", ManyLines(300));
  {
    TForm_Main& form = Start({Path("long.txt")});
    form.REdit_Main->LineScroll(50);
    form.REdit_Main->SetSelStart(form.REdit_Main->LineIndex(60));
    // Closing the window writes the history to the settings file.
    ASSERT_TRUE(Close());
  }
  const QByteArray ini = ReadBytes("quillmere.INI");
  // The entry records the path, then " :: ", then the caret offset and the first visible line
  // (50), with CRLF line ends and Max/Count lines before it.
  EXPECT_TRUE(ini.contains("[FileHistory]\r\nMax=8\r\nCount=1\r\n001=" + Path("long.txt").toUtf8() +
                           " :: " + QByteArray::number(window->REdit_Main->SelStart()) + ",50"))
      << ini.constData();

  // A fresh window reads the history back from the settings file written above.
  TForm_Main& again = Start();
  ASSERT_EQ(HistoryCaptions(*again.MMenu_File_Reopen), QStringList{Path("long.txt")});
  HistoryItem(*again.MMenu_File_Reopen, 0)->trigger();
  EXPECT_EQ(again.REdit_Main->FirstVisibleLine(), 50);
  EXPECT_EQ(again.REdit_Main->LineFromChar(-1), 60);
  ASSERT_TRUE(Close());

  // Named on the command line, the file also comes back where it was left.
  TForm_Main& third = Start({Path("long.txt")});
  // A file named on the command line matches its history entry and is restored to the same top
  // line and caret line.
  EXPECT_EQ(third.REdit_Main->FirstVisibleLine(), 50);
  EXPECT_EQ(third.REdit_Main->LineFromChar(-1), 60);
}

TEST_F(HistoryMenuTest, ClearEmptiesBothMenusAndTheSectionAtOnce) {
  WriteBytes("a.txt", "a\r\n");
  TForm_Main& form = Start({Path("a.txt")});
  // Triggering the popup's clear command also empties the File menu's list, and disables it as on
  // a first start.
  form.PMenu_Reopen_Clear->trigger();
  EXPECT_TRUE(HistoryCaptions(*form.PMenu_Reopen).isEmpty());
  EXPECT_TRUE(HistoryCaptions(*form.MMenu_File_Reopen).isEmpty());
  EXPECT_FALSE(form.MMenu_File_Reopen->isEnabled());
  ASSERT_TRUE(Close());
  const QByteArray ini = ReadBytes("quillmere.INI");
  // After closing, the section is written with Count=0 and no numbered entry lines.
  EXPECT_TRUE(ini.contains("[FileHistory]\r\nMax=8\r\nCount=0\r\n")) << ini.constData();
  EXPECT_FALSE(ini.contains("001=")) << ini.constData();
}

}  // namespace
