// The pictures of the tool bar and the menus, and the About box's texts,
// measured as they are drawn under the palette the run gives (light or
// dark): pictures at least 3 : 1 against the bar they stand on, texts at
// least 4.5 : 1 against their ground.
#include <QAction>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <vector>

#include "about/version.h"
#include "platform/core/colours/contrast.h"
#include "platform/ui/look/readable_colour.h"
#include "support/ui/main_window_fixture.h"

namespace {

using ReadablePicturesTest = MainWindowTest;

// The colour most of `area` of `image` shows: the ground.
QColor GroundOf(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  }
  QRgb most = 0;
  int mostCount = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > mostCount) {
      most = it.key();
      mostCount = it.value();
    }
  }
  return QColor::fromRgb(most);
}

// The contrast of `picture` as drawn at `side` pixels against `ground`.
double PictureOn(const QIcon& picture, int side, qreal ratio, const QColor& ground) {
  QImage image =
      picture.pixmap(QSize(side, side), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
  return PictureContrast({std::span(reinterpret_cast<std::uint32_t*>(image.bits()),
                                    static_cast<std::size_t>(image.width()) * image.height()),
                          image.width(), image.height()},
                         ToRgb(ground));
}

TEST_F(ReadablePicturesTest, EveryToolBarAndMenuPictureStandsOutFromItsBar) {
  TForm_Main& form = Start();
  QToolBar& bar = *form.ToolBar_Main;
  const QImage shownBar = bar.grab().toImage();
  const qreal ratio = bar.devicePixelRatioF();
  const QColor barGround = GroundOf(shownBar, QRect(QPoint(), shownBar.size()));
  int pictures = 0;
  for (QAction* action : bar.actions()) {
    if (action->icon().isNull()) continue;
    ++pictures;
    EXPECT_GE(PictureOn(action->icon(), bar.iconSize().width(), ratio, barGround), kPictureContrast)
        << action->toolTip().toStdString() << " on " << barGround.name().toStdString();
  }
  EXPECT_GE(pictures, 8);

  for (QMenu* menu : {form.MMenu_File, form.MMenu_Edit, form.MMenu_Info}) {
    menu->popup(form.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage shownMenu = menu->grab().toImage();
    const QColor menuGround = GroundOf(shownMenu, QRect(QPoint(), shownMenu.size()));
    const int side = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
    for (QAction* action : menu->actions()) {
      if (action->icon().isNull() || !action->isVisible()) continue;
      EXPECT_GE(PictureOn(action->icon(), side, menu->devicePixelRatioF(), menuGround),
                kPictureContrast)
          << action->text().toStdString() << " on " << menuGround.name().toStdString();
    }
    menu->hide();
  }
}

// The strongest contrast a pixel of `area` has against the area's ground:
// the text's own colour where its glyphs are solid.
double TextContrast(const QImage& shown, const QRect& area) {
  const QColor ground = GroundOf(shown, area);
  double strongest = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      strongest = std::max(strongest,
                           ContrastRatio(ToRgb(QColor::fromRgb(shown.pixel(x, y))), ToRgb(ground)));
    }
  }
  return strongest;
}

TEST(ReadableAboutBox, EveryTextReadsOnItsGroundAndTheMessageStaysGreenWhereGreenReads) {
  TFormVersion box;
  box.VersionText = QStringLiteral("Version 1.02.00");
  box.MessageText = QStringLiteral("2003.04.03\r\n\r\nFarrowgate");
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  const QImage shown = box.grab().toImage();
  const qreal ratio = box.devicePixelRatioF();
  for (QWidget* text :
       std::vector<QWidget*>{box.Panel1, box.Label_Version, box.Memo_Message->viewport()}) {
    const QRect area(text->mapTo(&box, QPoint(2, 2)) * ratio, (text->size() - QSize(4, 4)) * ratio);
    EXPECT_GE(TextContrast(shown, area), kTextContrast) << text->objectName().toStdString();
  }
  const QColor green(0, 128, 0);
  const QColor memoGround = box.Memo_Message->palette().color(QPalette::Base);
  if (ContrastRatio(ToRgb(green), ToRgb(memoGround)) >= kTextContrast) {
    EXPECT_EQ(box.Memo_Message->palette().color(QPalette::Text), green);
  }
}

}  // namespace
