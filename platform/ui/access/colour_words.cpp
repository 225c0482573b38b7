/*
 * Speaks a colour as its RGB values, put after the colour's name when it is exactly one of the
 * sixteen basic colours.
 */
#include "platform/ui/access/colour_words.h"

#include <QColor>

namespace {

// The sixteen basic colours, which the colour dialog shows first.
const struct {
  QRgb rgb;
  const char16_t* name;
} kBasicColours[] = {
    {qRgb(0, 0, 0), u"黒"},         {qRgb(128, 0, 0), u"栗色"},
    {qRgb(0, 128, 0), u"緑"},       {qRgb(128, 128, 0), u"オリーブ"},
    {qRgb(0, 0, 128), u"紺"},       {qRgb(128, 0, 128), u"紫"},
    {qRgb(0, 128, 128), u"青緑"},   {qRgb(128, 128, 128), u"灰色"},
    {qRgb(192, 192, 192), u"銀色"}, {qRgb(255, 0, 0), u"赤"},
    {qRgb(0, 255, 0), u"ライム"},   {qRgb(255, 255, 0), u"黄"},
    {qRgb(0, 0, 255), u"青"},       {qRgb(255, 0, 255), u"赤紫"},
    {qRgb(0, 255, 255), u"水色"},   {qRgb(255, 255, 255), u"白"},
};

}  // namespace

QString ColourWords(const QColor& colour) {
  // Converting to RGB first lets colours given in HSV or other specs match the table.
  const QColor rgb = colour.toRgb();
  const QString values =
      QStringLiteral("RGB %1, %2, %3").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue());
  for (const auto& [basic, name] : kBasicColours) {
    // qRgb(128, 0, 0) yields its name followed by " (RGB 128, 0, 0)". rgb() keeps alpha, so a
    // translucent colour matches no entry and gets only the values.
    if (basic == rgb.rgb()) return QString::fromUtf16(name) + QStringLiteral(" (") + values + u')';
  }
  return values;
}
