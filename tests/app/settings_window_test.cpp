// The settings file as the window reads it at start and writes it at close.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "platform/core/ini/ini_file.h"
#include "support/ui/main_window_fixture.h"

namespace {

using SettingsWindowTest = MainWindowTest;

// Wayland tells a program nothing of where its windows are, nor lets it
// place them.
bool PositionsKnown() {
  return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// The window's frame where the platform reports it; on Wayland its size
// alone, at the position `stored`.
QRect FrameAsKnown(const QWidget& form, QPoint stored) {
  return PositionsKnown() ? form.frameGeometry() : QRect(stored, form.frameGeometry().size());
}

TEST_F(SettingsWindowTest, FirstStartUsesTheDefaultsAndCloseWritesAllThreeSections) {
  TForm_Main& form = Start();
  // The outer size, the frame included.
  EXPECT_EQ(FrameAsKnown(form, QPoint(1, 1)), QRect(1, 1, 320, 240));
  EXPECT_EQ(FromLocal(form.FontDialogFont().Name()), QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(form.FontDialogFont().Size, 11);
  EXPECT_EQ(form.FontDialogFont().Charset, SHIFTJIS_CHARSET);
  EXPECT_EQ(form.REdit_Main->font().pointSize(), 11);
  ASSERT_TRUE(Close());
  const QByteArray ini = ReadBytes("quillmere.INI");
  EXPECT_TRUE(
      ini.startsWith("[Screen]\r\nState=Normal\r\nTop=1\r\nLeft=1\r\nHeight=240\r\n"
                     "Width=320\r\n[Font]\r\nName="))
      << ini.constData();
  EXPECT_TRUE(
      ini.contains("Size=11\r\nColor=$80000008\r\nBold=No\r\nItalic=No\r\n"
                   "Underline=No\r\nStrikeOut=No\r\n[FileHistory]\r\nMax=8\r\nCount=0\r\n"))
      << ini.constData();
}

TEST_F(SettingsWindowTest, PlacementAndFontComeBackAtTheNextStart) {
  WriteBytes("quillmere.INI",
             "[Screen]\r\nTop=40\r\nLeft=30\r\nHeight=200\r\nWidth=330\r\n"
             "[Font]\r\nName=IPAGothic\r\nSize=14\r\nColor=$000000FF\r\nBold=yes\r\n");
  TForm_Main& form = Start();
  EXPECT_EQ(FrameAsKnown(form, QPoint(30, 40)), QRect(30, 40, 330, 200));
  EXPECT_EQ(form.REdit_Main->font().pointSize(), 14);
  EXPECT_TRUE(form.REdit_Main->font().bold());
  EXPECT_EQ(form.REdit_Main->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(SettingsWindowTest, ClosingMaximizedKeepsTheEarlierBounds) {
  WriteBytes("quillmere.INI", "[Screen]\r\nTop=20\r\nLeft=10\r\nHeight=200\r\nWidth=300\r\n");
  TForm_Main& form = Start();
  form.showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(Close());
  const QByteArray ini = ReadBytes("quillmere.INI");
  EXPECT_TRUE(ini.contains("State=Maximized\r\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("Top=20\r\nLeft=10\r\nHeight=200\r\nWidth=300\r\n")) << ini.constData();
}

TEST_F(SettingsWindowTest, BadSizeIsReportedButTheHistoryIsStillReadAndKept) {
  WriteBytes("a.txt", "a\r\n");
  WriteBytes("quillmere.INI", "[Font]\r\nSize=12pt\r\n[FileHistory]\r\nMax=8\r\nCount=1\r\n001=" +
                                  Path("a.txt").toUtf8() + " :: 0,0\r\n");
  TForm_Main& form = Start();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], QStringLiteral("'12pt' は整数ではありません."));
  EXPECT_EQ(form.History().Entries().size(), 1u);
  ASSERT_TRUE(Close());
  EXPECT_TRUE(ReadBytes("quillmere.INI").contains("001=" + Path("a.txt").toUtf8()));
}

TEST_F(SettingsWindowTest, UnwritableSettingsFileIsReportedAndTheWindowClosesAnyway) {
  WriteBytes("quillmere.INI", "[Screen]\r\nTop=5\r\n");
  ASSERT_EQ(::chmod(Path("quillmere.INI").toUtf8().constData(), 0444), 0);
  Start();
  EXPECT_TRUE(Close());
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], Path("quillmere.INI") + QStringLiteral(" に書き込めません."));
  EXPECT_EQ(ReadBytes("quillmere.INI"), QByteArray("[Screen]\r\nTop=5\r\n"));
}

// A settings file that is there but cannot be read at start (here another
// process holds it locked for writing for longer than a start waits) is
// reported, and the close writes nothing over it: the defaults the window
// started with are not what it holds.
TEST_F(SettingsWindowTest, ASettingsFileThatCannotBeReadIsReportedAndLeftAlone) {
  WriteBytes("quillmere.INI", "[Screen]\r\nTop=5\r\n");
  const int writer = ::open(Path("quillmere.INI").toUtf8().constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
  TForm_Main& form = Start();
  ::close(writer);
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], Path("quillmere.INI") + QStringLiteral(" を読み込めません."));
  EXPECT_EQ(FrameAsKnown(form, QPoint(1, 1)).topLeft(), QPoint(1, 1));
  ASSERT_TRUE(Close());
  EXPECT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ReadBytes("quillmere.INI"), QByteArray("[Screen]\r\nTop=5\r\n"));
}

// So is one too large to read: sections the program does not know are kept.
TEST_F(SettingsWindowTest, ASettingsFileTooLargeToReadIsReportedAndLeftAlone) {
  const QByteArray bytes = "[Screen]\r\nTop=5\r\n[Other]\r\n" +
                           QByteArray(static_cast<qsizetype>(TIniFile::kMaxFileBytes), 'x');
  WriteBytes("quillmere.INI", bytes);
  TForm_Main& form = Start();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], Path("quillmere.INI") + QStringLiteral(" を読み込めません."));
  EXPECT_EQ(FrameAsKnown(form, QPoint(1, 1)).topLeft(), QPoint(1, 1));
  ASSERT_TRUE(Close());
  EXPECT_EQ(ui.errors.size(), 1u);
  EXPECT_TRUE(ReadBytes("quillmere.INI") == bytes);
}

// A stored placement beyond every screen brings the window back onto the
// nearest one; the file keeps what it held until the close writes where the
// window then is (on Wayland, where the compositor places the window, what
// the file held).
TEST_F(SettingsWindowTest, AWindowPlacedOffEveryScreenComesBackOntoOne) {
  WriteBytes("quillmere.INI", "[Screen]\r\nTop=-99999999\r\nLeft=99999999\r\n");
  TForm_Main& form = Start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint shown = FrameAsKnown(form, QPoint(99999999, -99999999)).topLeft();
  if (PositionsKnown()) {
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y();
  }
  EXPECT_EQ(ReadBytes("quillmere.INI"),
            QByteArray("[Screen]\r\nTop=-99999999\r\nLeft=99999999\r\n"));
  ASSERT_TRUE(Close());
  const QByteArray written = ReadBytes("quillmere.INI");
  EXPECT_TRUE(written.contains("Top=" + QByteArray::number(shown.y()) +
                               "\r\nLeft=" + QByteArray::number(shown.x()) + "\r\n"))
      << written.constData();
  EXPECT_TRUE(ui.errors.empty());
}

// A window partly above the screen stays where the file puts it while a
// strip of its title bar (as high as the platform draws it) still shows,
// and goes back as it came; where Top=-20 would hide the whole bar, it is
// moved down just far enough to show it. On Wayland the file keeps -20.
TEST_F(SettingsWindowTest, AWindowPartlyAboveTheScreenStaysWhileItsTitleBarShows) {
  WriteBytes("quillmere.INI", "[Screen]\r\nTop=-20\r\nLeft=7\r\nHeight=200\r\nWidth=330\r\n");
  TForm_Main& form = Start();
  const int titleBar = form.geometry().top() - form.frameGeometry().top();
  const int top = !PositionsKnown() || titleBar > 20 ? -20 : 0;
  EXPECT_EQ(FrameAsKnown(form, QPoint(7, -20)), QRect(7, top, 330, 200)) << "bar " << titleBar;
  ASSERT_TRUE(Close());
  const QByteArray written = ReadBytes("quillmere.INI");
  EXPECT_TRUE(written.contains("Top=" + QByteArray::number(top) +
                               "\r\nLeft=7\r\nHeight=200\r\nWidth=330\r\n"))
      << written.constData();
}

// A Wayland session cannot learn where its window is: it writes back the
// position the file held (kept from an X11 session), and the window's size.
// Elsewhere the window is where the file put it, so the same.
TEST_F(SettingsWindowTest, TheCloseWritesBackTheStoredPositionAndTheWindowsSize) {
  WriteBytes("quillmere.INI", "[Screen]\r\nTop=40\r\nLeft=45\r\nHeight=250\r\nWidth=330\r\n");
  Start();
  ASSERT_TRUE(Close());
  const QByteArray written = ReadBytes("quillmere.INI");
  EXPECT_TRUE(written.contains("Top=40\r\nLeft=45\r\nHeight=250\r\nWidth=330\r\n"))
      << written.constData();
}

// A window stored larger than the screen (a file from a larger monitor)
// opens no larger than the screen and wholly on it.
TEST_F(SettingsWindowTest, AWindowLargerThanTheScreenOpensWhollyOnIt) {
  WriteBytes("quillmere.INI", "[Screen]\r\nTop=10\r\nLeft=10\r\nHeight=20000\r\nWidth=30000\r\n");
  TForm_Main& form = Start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = FrameAsKnown(form, screen.topLeft());
  EXPECT_TRUE(screen.contains(frame))
      << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  ASSERT_TRUE(Close());
  const QByteArray written = ReadBytes("quillmere.INI");
  EXPECT_TRUE(written.contains("Width=" + QByteArray::number(screen.width()) + "\r\n"))
      << written.constData();
}

}  // namespace
