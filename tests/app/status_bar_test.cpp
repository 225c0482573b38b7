// The status bar at any window width: a long path loses its middle, the
// panels never draw over each other.
#include <QDir>
#include <QStatusBar>
#include <QTextDocument>

#include "platform/ui/elided_label.h"
#include "support/ui/main_window_fixture.h"

namespace {

using StatusBarTest = MainWindowTest;

TEST_F(StatusBarTest, LongPathLosesItsMiddleAndPanelsStayApartAtTheSmallestSize) {
  const QString name = WriteDeepFile(6, QStringLiteral("file.dtd"));
  TForm_Main& form = Start({Path(name)});
  form.resize(600, 400);
  QApplication::processEvents();

  auto* path = qobject_cast<ElidedLabel*>(form.StatusPanels[3]);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->text(), QStringLiteral(" ") + Path(name));
  const QString shown = path->ShownText();
  EXPECT_TRUE(shown.contains(QStringLiteral("…"))) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral(" ") + Path(QString()).left(4)))
      << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/file.dtd"))) << shown.toStdString();
  QTextDocument tip;
  tip.setHtml(path->toolTip());
  EXPECT_EQ(tip.toPlainText(), Path(name));

  form.resize(1, 1);
  QApplication::processEvents();
  const QRect bar = form.StatusBar_Main->rect();

  for (std::size_t i = 0; i < form.StatusPanels.size(); ++i) {
    const QRect panel = form.StatusPanels[i]->geometry();
    EXPECT_TRUE(bar.contains(panel)) << "panel " << i;
    EXPECT_GT(panel.width(), 0) << "panel " << i;
    for (std::size_t j = i + 1; j < form.StatusPanels.size(); ++j)
      EXPECT_FALSE(panel.intersects(form.StatusPanels[j]->geometry())) << i << " and " << j;
  }
}

TEST(ElidePath, KeepsTheFileNameWholeWhileThereIsRoomForIt) {
  const QFontMetrics metrics{QFont()};
  const QString path = QStringLiteral("/home/user/projects/quillmere/docs/file.dtd");
  auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
  const struct {
    const char* name;
    int width;
    bool keepsName;
  } cases[] = {
      {"all fits", width(path), true},
      {"folders shortened", width(path) / 2, true},
      {"even the name is cut", width(QStringLiteral("/file.dtd")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString shown = ElidePath(path, metrics, c.width);
    EXPECT_LE(width(shown), c.width);
    EXPECT_EQ(shown.endsWith(QStringLiteral("/file.dtd")), c.keepsName) << shown.toStdString();
    EXPECT_EQ(shown == path, c.width >= width(path)) << shown.toStdString();
    if (shown != path) {
      EXPECT_TRUE(shown.startsWith(QStringLiteral("/h"))) << shown.toStdString();
    }
  }
}

}  // namespace
