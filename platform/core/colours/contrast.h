#pragma once
// Contrast as accessibility guides measure it (WCAG 2): the relative
// luminance of sRGB colours and the ratio between two of them, from 1 : 1
// (alike) to 21 : 1 (black and white). Text wants 4.5 : 1 against its
// ground, a picture's parts 3 : 1 against what they stand on.

#include <cstdint>
#include <span>

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

inline constexpr double kTextContrast = 4.5;
inline constexpr double kPictureContrast = 3.0;

double RelativeLuminance(Rgb colour);
// The lighter colour's luminance plus 0.05 over the darker's plus 0.05.
double ContrastRatio(Rgb a, Rgb b);

// `colour` when it has at least `ratio` against `ground`; otherwise the
// colour nearest to it on its way to white (on a ground darker than it) or
// to black (on a lighter ground) that has, or, when that way cannot reach
// `ratio`, on the other way; white or black when neither can.
Rgb ReadableOn(Rgb colour, Rgb ground, double ratio);

// A picture: rows of 0xAARRGGBB pixels, not premultiplied.
struct Picture {
  std::span<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

// How a picture stands out from `ground`: the median contrast against it of
// the picture's outline, the pixels of at least half opacity that touch a
// pixel of less, or the picture's edge. 21 for a picture with no outline
// (nothing drawn stands on the ground).
double PictureContrast(const Picture& picture, Rgb ground);

// Makes a picture that stands out less than `ratio` from `ground` do so:
// every pixel below `ratio` against the ground takes ReadableOn's colour,
// keeping its opacity. A picture that stands out enough is left alone.
void MakeReadableOn(Picture picture, Rgb ground, double ratio);
