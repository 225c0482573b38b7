// The main window on screens of any density. The suite runs once at the
// ordinary ratio with the other widget tests, and again with QT_SCALE_FACTOR=2
// (see tests/CMakeLists.txt), where everything is laid out in logical pixels
// and drawn with twice as many device pixels.

#include <QFontMetrics>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "support/ui/main_window_fixture.h"

namespace {

qreal ExpectedRatio() {
  bool ok = false;
  const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? factor : 1.0;
}

class HighDpiMainWindow : public MainWindowTest {};

TEST_F(HighDpiMainWindow, ToolBarPicturesHaveADevicePixelForEachScreenPixel) {
  TForm_Main& form = Start();
  const qreal ratio = form.devicePixelRatio();
  EXPECT_DOUBLE_EQ(ratio, ExpectedRatio());
  const QList<QToolButton*> buttons = form.ToolBar_Main->findChildren<QToolButton*>();
  int withPictures = 0;
  for (QToolButton* button : buttons) {
    if (button->icon().isNull() || !button->isVisible()) continue;
    ++withPictures;
    const QPixmap drawn = button->icon().pixmap(button->iconSize(), ratio);
    EXPECT_EQ(button->iconSize(), QSize(16, 16)) << button->objectName().toStdString();
    EXPECT_EQ(drawn.size(), QSize(16, 16) * ratio)
        << button->defaultAction()->objectName().toStdString();
    EXPECT_DOUBLE_EQ(drawn.devicePixelRatio(), ratio);
  }
  EXPECT_EQ(withPictures, 9);
}

TEST_F(HighDpiMainWindow, StatusPanelsShowTheirWidestTextsWholeWithinTheBar) {
  TForm_Main& form = Start();
  EXPECT_GE(form.StatusBar_Main->height(), 25);
  const int widths[] = {80, 80, 50};
  for (int i = 0; i < 3; ++i) EXPECT_GE(form.StatusPanels[i]->width(), widths[i]) << "panel " << i;
  // The last panel takes the rest of the bar, up to the size grip.
  QLabel& last = *form.StatusPanels[3];
  const int lastRight = last.mapTo(form.StatusBar_Main, last.rect().topRight()).x();
  const auto* grip = form.StatusBar_Main->findChild<QSizeGrip*>();
  ASSERT_NE(grip, nullptr);
  EXPECT_GE(lastRight, grip->x() - 8);

  // The longest texts each of the first three panels shows are not cut: the
  // caret panel's is the largest column and line the editor can hold (a
  // line of 65,536 double-byte characters), in any digits. Each panel,
  // border included, lies within the bar.
  const struct {
    int panel;
    QString text;
  } texts[] = {{0, QStringLiteral(" 131072 : 65536")},
               {0, QStringLiteral(" 888888 : 88888")},
               {0, QStringLiteral(" 000000 : 00000")},
               {1, QStringLiteral("変更あり")},
               {2, QStringLiteral("挿入")}};
  for (const auto& t : texts) {
    QLabel& panel = *form.StatusPanels[t.panel];
    const QString shown = panel.text();
    panel.setText(t.text);
    EXPECT_LE(panel.sizeHint().width(), panel.width()) << t.text.toStdString();
    EXPECT_LE(panel.sizeHint().height(), panel.height()) << t.text.toStdString();
    panel.setText(shown);
    EXPECT_TRUE(form.StatusBar_Main->rect().contains(panel.geometry())) << "panel " << t.panel;
  }
}

}  // namespace
