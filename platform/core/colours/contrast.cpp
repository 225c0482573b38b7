/*
 * Measures luminance and contrast as WCAG 2 defines them and finds colours that reach a contrast
 * target. ReadableOn keeps a colour that already reaches it, otherwise binary-searches with Reach
 * and Toward toward white or black and then the other way. PictureContrast takes the median
 * contrast of a picture's outline pixels, and MakeReadableOn recolours every pixel with any
 * opacity through ReadableOn only when that median falls short.
 */
#include "platform/core/colours/contrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Turns an sRGB channel into linear light: 255 gives 1.0, and a channel up to 10 is divided by
// 12.92 rather than raised to the power.
double Linear(std::uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// `colour` moved the fraction `t` of the way to `end`.
Rgb Toward(Rgb colour, Rgb end, double t) {
  const auto mix = [t](std::uint8_t from, std::uint8_t to) {
    // Rounds to the nearest channel value: 0 moved half way to 255 is 127.5, which gives 128.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {mix(colour.red, end.red), mix(colour.green, end.green), mix(colour.blue, end.blue)};
}

// The least step toward `end` that reaches `ratio` against `ground`, or
// none when even `end` does not. Luminance only grows (or only falls) on
// the way, so the contrast does too once past the ground's luminance.
bool Reach(Rgb colour, Rgb end, Rgb ground, double ratio, Rgb& reached) {
  if (ContrastRatio(end, ground) < ratio) return false;
  double low = 0;
  double high = 1;
  // Twenty halvings leave an interval of 1/2^20 of the way, finer than one channel step; high
  // starts at end and always keeps a colour that reaches the ratio.
  for (int step = 0; step < 20; ++step) {
    const double middle = (low + high) / 2;
    (ContrastRatio(Toward(colour, end, middle), ground) >= ratio ? high : low) = middle;
  }
  reached = Toward(colour, end, high);
  return true;
}

constexpr std::uint32_t kHalfOpaque = 0x80;

std::uint32_t Alpha(std::uint32_t pixel) {
  return pixel >> 24;
}
Rgb ColourOf(std::uint32_t pixel) {
  return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
          static_cast<std::uint8_t>(pixel)};
}

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb ReadableOn(Rgb colour, Rgb ground, double ratio) {
  if (ContrastRatio(colour, ground) >= ratio) return colour;
  constexpr Rgb kWhite{255, 255, 255};
  constexpr Rgb kBlack{0, 0, 0};
  // A colour at least as light as the ground first moves toward white, a darker one toward black.
  const bool lighter = RelativeLuminance(colour) >= RelativeLuminance(ground);
  const Rgb away = lighter ? kWhite : kBlack;
  const Rgb back = lighter ? kBlack : kWhite;
  Rgb reached;
  if (Reach(colour, away, ground, ratio, reached)) return reached;
  if (Reach(colour, back, ground, ratio, reached)) return reached;
  // When neither way reaches the ratio, the extreme with the greater contrast against the ground
  // is chosen.
  return ContrastRatio(kWhite, ground) >= ContrastRatio(kBlack, ground) ? kWhite : kBlack;
}

double PictureContrast(const Picture& picture, Rgb ground) {
  const auto at = [&](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
  };
  const auto faint = [&](int x, int y) {
    return x < 0 || y < 0 || x >= picture.width || y >= picture.height ||
           Alpha(at(x, y)) < kHalfOpaque;
  };
  std::vector<double> outline;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (faint(x, y)) continue;
      if (faint(x - 1, y) || faint(x + 1, y) || faint(x, y - 1) || faint(x, y + 1)) {
        outline.push_back(ContrastRatio(ColourOf(at(x, y)), ground));
      }
    }
  }
  // No outline pixel gives 21, the highest ratio there is.
  if (outline.empty()) return 21;
  // The upper middle for an even count: of four ratios, the third smallest.
  const auto middle = outline.begin() + static_cast<std::ptrdiff_t>(outline.size() / 2);
  std::nth_element(outline.begin(), middle, outline.end());
  return *middle;
}

void MakeReadableOn(Picture picture, Rgb ground, double ratio) {
  // A picture whose median already reaches the ratio is left alone; otherwise pixels that reach it
  // pass through ReadableOn unchanged.
  if (PictureContrast(picture, ground) >= ratio) return;
  for (std::uint32_t& pixel : picture.pixels) {
    if (Alpha(pixel) == 0) continue;
    const Rgb colour = ReadableOn(ColourOf(pixel), ground, ratio);
    pixel = (pixel & 0xFF000000u) | (std::uint32_t{colour.red} << 16) |
            (std::uint32_t{colour.green} << 8) | colour.blue;
  }
}
