/*
 * Paints glyph runs, and keeps up to 32 painted strip pictures, each found by comparing whole
 * Strip values one by one. Once the list is full, each new picture overwrites the slot `oldest_`
 * points at, and `oldest_` then steps on round the list.
 */
#include "platform/ui/panels/glyph_strips.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPen>

void PaintGlyphs(QPainter& painter, const QRawFont& face, const QBrush& pen,
                 const QList<quint32>& indexes, const QList<QPointF>& positions) {
  QGlyphRun glyphs;
  glyphs.setRawFont(face);
  glyphs.setGlyphIndexes(indexes);
  glyphs.setPositions(positions);
  painter.setPen(QPen(pen, 1));
  painter.drawGlyphRun(QPointF(), glyphs);
}

const QImage& GlyphStrips::Picture(const Strip& strip, const QRawFont& face) {
  for (const auto& [shown, picture] : kept_) {
    if (shown == strip) return picture;
  }
  // The image is sized in device pixels. A 40x16 strip at ratio 2 makes an 80x32 image, which the
  // painter, once the ratio is set, still addresses as 40x16.
  QImage picture(strip.size * strip.ratio, strip.format);
  picture.setDevicePixelRatio(strip.ratio);
  {
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(), strip.size), strip.ground);
    if (strip.clip) painter.setClipRect(*strip.clip);
    PaintGlyphs(painter, face, strip.pen, strip.indexes, strip.positions);
  }
  if (kept_.size() < kMostKept) {
    kept_.emplace_back(strip, std::move(picture));
    return kept_.back().second;
  }
  std::pair<Strip, QImage>& replaced = kept_[oldest_];
  oldest_ = (oldest_ + 1) % kMostKept;
  replaced = {strip, std::move(picture)};
  return replaced.second;
}
