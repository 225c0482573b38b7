#pragma once
// Pictures of a few glyphs painted over a ground, kept by what they show: a
// panel that paints the same few characters at the same places again and
// again (the digits of the caret position) copies a picture instead of
// painting the glyphs anew. A picture is painted as the screen would be, so
// copying it puts the same pixels there.

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

// Paints the glyphs `indexes` of `face` at `positions` (pen positions on
// the baseline) in `pen`.
void PaintGlyphs(QPainter& painter, const QRawFont& face, const QBrush& pen,
                 const QList<quint32>& indexes, const QList<QPointF>& positions);

class GlyphStrips {
 public:
  // What a picture shows, in its own pixels from its top left corner.
  struct Strip {
    QSize size;
    qreal ratio = 1;  // device pixels per pixel
    QImage::Format format = QImage::Format_RGB32;
    QBrush ground;
    QBrush pen;
    QList<quint32> indexes;
    QList<QPointF> positions;
    std::optional<QRect> clip;  // none: the glyphs ink within the strip
    bool operator==(const Strip&) const = default;
  };

  // The picture of `strip`, its glyphs from `face`; painted when none is
  // kept. Valid until the next call.
  const QImage& Picture(const Strip& strip, const QRawFont& face);
  // Forgets every picture (the face changed).
  void Clear() { kept_.clear(); }

 private:
  static constexpr std::size_t kMostKept = 32;
  std::vector<std::pair<Strip, QImage>> kept_;
  std::size_t oldest_ = 0;  // the next picture to give way when full
};
