#include "platform/ui/quick_text_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

QuickTextLabel::QuickTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void QuickTextLabel::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) glyphs_ = QRawFont();
  QLabel::changeEvent(e);
}

QRect QuickTextLabel::TextArea() const {
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // A framed label without an indent of its own keeps half an "x" from its
  // frame, as QLabel does.
  int left = indent();
  if (left < 0 && frameWidth() > 0) left = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
  if (left > 0) area.setLeft(area.left() + left);
  return area;
}

void QuickTextLabel::paintEvent(QPaintEvent* e) {
  const QString shown = text();
  if (!glyphs_.isValid()) glyphs_ = QRawFont::fromFont(font());
  const QList<quint32> indexes = glyphs_.glyphIndexesForString(shown);
  const bool leftCentred =
      alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && layoutDirection() == Qt::LeftToRight;
  if (shown.isEmpty() || !leftCentred || indexes.size() != shown.size() || indexes.contains(0)) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter painter(this);
  // A new text repaints the contents alone; the frame around them stays.
  if (!contentsRect().contains(e->rect())) drawFrame(&painter);
  const QRect area = TextArea();
  const QFontMetricsF metrics(font());
  const qreal lineHeight = metrics.ascent() + metrics.descent();
  const qreal baseline = area.top() + (area.height() - lineHeight) / 2 + metrics.ascent();
  QList<QPointF> positions;
  positions.reserve(shown.size());
  qreal x = area.left();
  for (const QChar c : shown) {
    positions.append(QPointF(x, baseline));
    x += metrics.horizontalAdvance(c);
  }
  QGlyphRun run;
  run.setRawFont(glyphs_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  QStyleOption option;
  option.initFrom(this);
  painter.setPen(QPen(option.palette.brush(foregroundRole()), 1));
  // Clipped to its area only when it runs over, as QLabel's text is.
  if (x > area.left() + area.width()) painter.setClipRect(area);
  painter.drawGlyphRun(QPointF(), run);
}
