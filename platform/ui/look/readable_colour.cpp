/*
 * Converts Qt colours to the core Rgb type and back, dropping alpha, so ReadableOn's contrast rule
 * applies to QColor.
 */
#include "platform/ui/look/readable_colour.h"

Rgb ToRgb(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
          static_cast<std::uint8_t>(rgb.blue())};
}

QColor ReadableColour(const QColor& colour, const QColor& ground, double ratio) {
  const Rgb readable = ReadableOn(ToRgb(colour), ToRgb(ground), ratio);
  return QColor(readable.red, readable.green, readable.blue);
}
