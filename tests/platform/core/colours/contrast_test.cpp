#include "platform/core/colours/contrast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLightBar{239, 239, 239};  // Fusion's light window
constexpr Rgb kDarkBar{53, 53, 53};      // Adwaita-dark's window

TEST(Contrast, RatiosAsAccessibilityGuidesGiveThem) {
  const struct {
    const char* name;
    Rgb a;
    Rgb b;
    double ratio;
  } rows[] = {
      {"black on white", kBlack, kWhite, 21.0},
      {"either order", kWhite, kBlack, 21.0},
      {"a colour on itself", {0, 128, 0}, {0, 128, 0}, 1.0},
      {"#777 on white, just under text contrast", {0x77, 0x77, 0x77}, kWhite, 4.48},
      {"green on white", {0, 128, 0}, kWhite, 5.14},
      {"the font picture's blue on a dark bar", {0x1a, 0x23, 0x7e}, kDarkBar, 1.08},
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.01) << row.name;
  }
}

TEST(Contrast, ReadableOnKeepsWhatPassesAndMovesTheRestJustFarEnough) {
  const struct {
    const char* name;
    Rgb colour;
    Rgb ground;
    double ratio;
    bool kept;
  } rows[] = {
      {"green text on white passes", {0, 128, 0}, kWhite, kTextContrast, true},
      {"green text on a dark ground", {0, 128, 0}, {0x2d, 0x2d, 0x2d}, kTextContrast, false},
      {"dark blue on a dark bar", {0x1a, 0x23, 0x7e}, kDarkBar, kPictureContrast, false},
      {"light grey on a light bar", {0xdd, 0xdd, 0xdd}, kLightBar, kPictureContrast, false},
      {"mid grey on black, toward white", {0x40, 0x40, 0x40}, kBlack, kTextContrast, false},
  };
  for (const auto& row : rows) {
    const Rgb readable = ReadableOn(row.colour, row.ground, row.ratio);
    EXPECT_EQ(readable == row.colour, row.kept) << row.name;
    EXPECT_GE(ContrastRatio(readable, row.ground), row.ratio) << row.name;
    // No farther than needed: a tenth of a ratio past it at most.
    if (!row.kept) {
      EXPECT_LT(ContrastRatio(readable, row.ground), row.ratio + 0.1) << row.name;
    }
  }
}

TEST(Contrast, ReadableOnTurnsBackOrGivesTheBestItCanWhereOneWayCannotReach) {
  // Mid grey against a lighter mid grey: black gives 4.5 : 1 where white cannot.
  const Rgb ground{0x90, 0x90, 0x90};
  const Rgb readable = ReadableOn({0xa0, 0xa0, 0xa0}, ground, kTextContrast);
  EXPECT_GE(ContrastRatio(readable, ground), kTextContrast);
  EXPECT_LT(RelativeLuminance(readable), RelativeLuminance(ground));
  // 21 : 1 is out of reach of anything on grey: the better of black and white.
  EXPECT_EQ(ReadableOn({0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}, 21.0), kBlack);
}

// A 6 x 6 picture: a 4 x 4 square of `fill` framed by a 1-pixel `outline`
// square, on transparency.
std::vector<std::uint32_t> FramedSquare(std::uint32_t outline, std::uint32_t fill) {
  std::vector<std::uint32_t> pixels(36, 0);
  for (int y = 1; y <= 4; ++y) {
    for (int x = 1; x <= 4; ++x) {
      pixels[y * 6 + x] = (x == 1 || x == 4 || y == 1 || y == 4) ? outline : fill;
    }
  }
  return pixels;
}

TEST(Contrast, APictureIsMeasuredByItsOutline) {
  // A white page framed dark grey stands out from a light bar by its frame.
  std::vector<std::uint32_t> page = FramedSquare(0xFF555555, 0xFFFFFFFF);
  EXPECT_NEAR(PictureContrast({page, 6, 6}, kLightBar), 6.5, 0.1);
  // The same page on a dark bar: its frame hardly shows.
  EXPECT_NEAR(PictureContrast({page, 6, 6}, kDarkBar), 1.65, 0.01);
  // Pixels under half opacity are not drawn enough to count.
  std::vector<std::uint32_t> faint = FramedSquare(0x40000000, 0x40000000);
  EXPECT_EQ(PictureContrast({faint, 6, 6}, kLightBar), 21);
}

TEST(Contrast, MakeReadableOnLiftsAFaintPictureAndLeavesOneThatShows) {
  std::vector<std::uint32_t> page = FramedSquare(0xFF555555, 0xFFFFFFFF);
  const std::vector<std::uint32_t> described = page;
  MakeReadableOn({page, 6, 6}, kLightBar, kPictureContrast);
  EXPECT_EQ(page, described);

  std::vector<std::uint32_t> letter = FramedSquare(0xFF1A237E, 0x801A237E);
  MakeReadableOn({letter, 6, 6}, kDarkBar, kPictureContrast);
  EXPECT_GE(PictureContrast({letter, 6, 6}, kDarkBar), kPictureContrast);
  EXPECT_EQ(letter[0], 0u);                   // transparency stays
  EXPECT_EQ(letter[2 * 6 + 2] >> 24, 0x80u);  // and so does each pixel's opacity
  // The hue is kept: still more blue than red.
  EXPECT_GT(letter[6 + 1] & 0xFF, (letter[6 + 1] >> 16) & 0xFF);
}

}  // namespace
