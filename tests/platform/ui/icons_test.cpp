/*
 * Checks the application icon, the nine main pictures and the six edit pictures. Each must render
 * a non-blank square at 16 and 32 pixels. Edit pictures 4 and 5 must equal main pictures 5 and 6,
 * and all the other pictures must differ from one another. Indices outside either list must throw
 * std::out_of_range.
 */
#include "platform/ui/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <stdexcept>
#include <vector>

namespace {

// Renders the icon at side×side pixels and converts it to ARGB32, so images from different icons
// compare pixel for pixel.
QImage Rendered(const QIcon& icon, int side = 16) {
  return icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Returns true at the first pixel with nonzero alpha; an empty or fully transparent image gives
// false.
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

  // Edit pictures 4 and 5 are left out because they equal main 5 and 6. In the messages, 0 is the
  // app icon, 1 to 9 are the main pictures and 10 to 13 are the edit pictures.
  std::vector<QImage> distinct{Rendered(AppIcon())};
  for (int i = 0; i < 9; ++i) distinct.push_back(Rendered(MainImage(i)));
  for (int i = 0; i < 4; ++i) distinct.push_back(Rendered(EditImage(i)));
  for (std::size_t a = 0; a < distinct.size(); ++a)
    for (std::size_t b = a + 1; b < distinct.size(); ++b)
      EXPECT_NE(distinct[a], distinct[b]) << "pictures " << a << " and " << b;
}

TEST(Icons, IndicesOutsideTheListsAreRefused) {
  EXPECT_THROW(MainImage(-1), std::out_of_range);
  EXPECT_THROW(MainImage(9), std::out_of_range);
  EXPECT_THROW(EditImage(6), std::out_of_range);
}

}  // namespace
