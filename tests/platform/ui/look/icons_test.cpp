/*
 * Checks the same set of pictures as rendered icons, and how they are drawn on screens of higher
 * density. A pixmap asked for at a device ratio must equal its SVG drawn directly at that many
 * pixels, not a scaled copy. The pictures the build rendered ahead of time must match a run-time
 * render of the same SVG. A disabled picture must be greyed at the same size, and bad indices must
 * throw.
 */
#include "platform/ui/look/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <stdexcept>
#include <vector>

#include "platform/ui/look/rendered_pictures.h"

namespace {

// Renders the icon at side×side pixels and converts it to ARGB32 for pixel-exact comparison.
QImage Rendered(const QIcon& icon, int side = 16) {
  return icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Returns true at the first pixel with nonzero alpha; an empty image gives false.
bool HasVisiblePixels(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return true;
  return false;
}

TEST(Icons, EveryPictureRendersSomethingAtEachSize) {
  std::vector<QIcon> icons{AppIcon()};
  for (int i = 0; i < 9; ++i) icons.push_back(MainImage(i));
  for (int i = 0; i < 6; ++i) icons.push_back(EditImage(i));
  for (std::size_t i = 0; i < icons.size(); ++i) {
    for (int side : {16, 32}) {
      const QImage image = Rendered(icons[i], side);
      EXPECT_EQ(image.size(), QSize(side, side)) << "icon " << i;
      EXPECT_TRUE(HasVisiblePixels(image)) << "icon " << i << " at " << side;
    }
  }
}

TEST(Icons, SharedPicturesMatchAndTheOthersDiffer) {
  EXPECT_EQ(Rendered(EditImage(4)), Rendered(MainImage(5)));  // find
  EXPECT_EQ(Rendered(EditImage(5)), Rendered(MainImage(6)));  // replace

  // Edit pictures 4 and 5 are excluded because they equal main 5 and 6. In the messages, 0 is the
  // app icon, 1 to 9 are the main pictures and 10 to 13 are the edit pictures.
  std::vector<QImage> distinct{Rendered(AppIcon())};
  for (int i = 0; i < 9; ++i) distinct.push_back(Rendered(MainImage(i)));
  for (int i = 0; i < 4; ++i) distinct.push_back(Rendered(EditImage(i)));
  for (std::size_t a = 0; a < distinct.size(); ++a)
    for (std::size_t b = a + 1; b < distinct.size(); ++b)
      EXPECT_NE(distinct[a], distinct[b]) << "pictures " << a << " and " << b;
}

// What a sharp picture is: its SVG drawn straight at the device size.
QImage DrawnFromSvg(const char* resource, int side) {
  // Starts fully transparent, so only what the SVG covers has alpha; the result is converted to
  // ARGB32 to match the form the pixmaps are compared in.
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // The ":/" paths are read from the Qt resource system.
  QSvgRenderer(QString::fromLatin1(resource)).render(&painter);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(Icons, PicturesAreDrawnAtTheDeviceRatioOfTheScreen) {
  const struct {
    const char* resource;
    QIcon icon;
  } pictures[] = {
      {":/icons/app.svg", AppIcon()},     {":/icons/exit.svg", MainImage(0)},
      {":/icons/open.svg", MainImage(2)}, {":/icons/save_as.svg", MainImage(4)},
      {":/icons/help.svg", MainImage(8)}, {":/icons/cut.svg", EditImage(0)},
      {":/icons/find.svg", EditImage(4)},
  };
  // A 16-pixel tool-bar picture on screens of ordinary, fractional and high density.
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    // The expected pixel side for a 16-unit picture: 16 × 1.25 = 20, 16 × 1.5 = 24 and 16 × 3 =
    // 48.
    const int side = qRound(16 * ratio);
    for (const auto& picture : pictures) {
      const QPixmap pixmap = picture.icon.pixmap(QSize(16, 16), ratio);
      EXPECT_EQ(pixmap.size(), QSize(side, side)) << picture.resource << " at " << ratio;
      EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio) << picture.resource;
      // Equality is exact, so a picture scaled from another size would differ in some pixels and
      // fail.
      EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                DrawnFromSvg(picture.resource, side))
          << picture.resource << " at " << ratio << " is scaled, not drawn at its size";
    }
  }
}

TEST(Icons, PicturesDrawnByTheBuildAreThoseDrawnAtRunTime) {
  // Each entry gives a resource path, a side and premultiplied ARGB pixels; the assert keeps an
  // empty list from passing with nothing checked.
  const auto pictures = RenderedPictures();
  ASSERT_FALSE(pictures.empty());
  for (const RenderedPicture& picture : pictures) {
    // This QImage constructor wraps the built pixel buffer without copying it; the image is used
    // only inside the loop, while the pictures are still alive.
    const QImage built(reinterpret_cast<const uchar*>(picture.pixels), picture.side, picture.side,
                       QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(built.convertToFormat(QImage::Format_ARGB32),
              DrawnFromSvg(picture.resource, picture.side))
        << picture.resource << " at " << picture.side;
  }
}

TEST(Icons, ADisabledPictureIsGreyedAtTheSameSize) {
  const QIcon save = MainImage(3);
  for (const qreal ratio : {1.0, 2.0}) {
    // Done at ratios 1 and 2, so the greyed picture is checked at both device sizes.
    const QPixmap normal = save.pixmap(QSize(16, 16), ratio);
    const QPixmap disabled = save.pixmap(QSize(16, 16), ratio, QIcon::Disabled);
    EXPECT_EQ(disabled.size(), normal.size()) << ratio;
    // The disabled picture must differ from the normal one yet still show something.
    EXPECT_NE(disabled.toImage(), normal.toImage()) << ratio;
    EXPECT_TRUE(HasVisiblePixels(disabled.toImage())) << ratio;
  }
}

TEST(Icons, IndicesOutsideTheListsAreRefused) {
  EXPECT_THROW(MainImage(-1), std::out_of_range);
  EXPECT_THROW(MainImage(9), std::out_of_range);
  EXPECT_THROW(EditImage(6), std::out_of_range);
}

}  // namespace
