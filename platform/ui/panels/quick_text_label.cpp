#include "platform/ui/panels/quick_text_label.h"

#include <QBackingStore>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far past its bounding box a glyph's rendered pixels may reach
// (hinting, smoothing), in pixels of the label.
constexpr int kInkSlack = 2;

}  // namespace

QuickTextLabel::QuickTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void QuickTextLabel::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) {
    face_.reset();
    asciiGlyphs_.fill(std::nullopt);
    otherGlyphs_.clear();
    strips_.Clear();
  }
  shown_.reset();
  QLabel::changeEvent(e);
}

bool QuickTextLabel::Run::SameSetting(const Run& other) const {
  return area == other.area && baseline == other.baseline && pen == other.pen &&
         ground == other.ground && Clipped() == other.Clipped();
}

const QuickTextLabel::Face& QuickTextLabel::FontFace() {
  if (!face_) {
    const QFontMetricsF metrics(font());
    face_ = Face{QRawFont::fromFont(font()), metrics.ascent(), metrics.descent(),
                 fontMetrics().horizontalAdvance(u'x') / 2};
  }
  return *face_;
}

QuickTextLabel::Glyph QuickTextLabel::ReadGlyph(QChar c) {
  Glyph glyph;
  const QRawFont& face = FontFace().glyphs;
  int count = 1;
  if (!c.isSurrogate() && face.glyphIndexesForChars(&c, 1, &glyph.index, &count) && count == 1 &&
      glyph.index != 0) {
    glyph.advance = QFontMetricsF(font()).horizontalAdvance(c);
    const QRectF ink = face.boundingRect(glyph.index);
    glyph.inkLeft = ink.left();
    glyph.inkRight = ink.right();
  } else {
    glyph.index = 0;
  }
  return glyph;
}

const QuickTextLabel::Glyph& QuickTextLabel::GlyphOf(QChar c) {
  const char16_t code = c.unicode();
  if (code < asciiGlyphs_.size()) {
    std::optional<Glyph>& ascii = asciiGlyphs_[code];
    if (!ascii) ascii = ReadGlyph(c);
    return *ascii;
  }
  const auto known = otherGlyphs_.constFind(code);
  if (known != otherGlyphs_.cend()) return *known;
  return *otherGlyphs_.insert(code, ReadGlyph(c));
}

QRect QuickTextLabel::TextArea() {
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // A framed label without an indent of its own keeps half an "x" from its
  // frame, as QLabel does.
  int left = indent();
  if (left < 0 && frameWidth() > 0) left = FontFace().halfX - margin();
  if (left > 0) area.setLeft(area.left() + left);
  return area;
}

std::optional<QuickTextLabel::Run> QuickTextLabel::Layout() {
  const QString shown = text();
  if (shown.isEmpty() || !isEnabled() || alignment() != (Qt::AlignLeft | Qt::AlignVCenter) ||
      layoutDirection() != Qt::LeftToRight) {
    return std::nullopt;
  }
  Run run;
  run.area = TextArea();
  const Face& face = FontFace();
  const qreal lineHeight = face.ascent + face.descent;
  run.baseline = run.area.top() + (run.area.height() - lineHeight) / 2 + face.ascent;
  run.glyphs.reserve(shown.size());
  run.xs.reserve(shown.size());
  qreal x = run.area.left();
  for (const QChar c : shown) {
    const Glyph& glyph = GlyphOf(c);
    if (glyph.index == 0) return std::nullopt;
    run.glyphs.append(glyph);
    run.xs.append(x);
    x += glyph.advance;
  }
  run.end = x;
  run.pen = palette().brush(foregroundRole());
  run.ground = palette().brush(backgroundRole());
  return run;
}

QRect QuickTextLabel::ChangedStrip(const Run& before, const Run& now) const {
  const auto same = [&](qsizetype i, qsizetype j) {
    return before.glyphs[i].index == now.glyphs[j].index && before.xs[i] == now.xs[j];
  };
  qsizetype first = 0;
  while (first < before.glyphs.size() && first < now.glyphs.size() && same(first, first)) ++first;
  qsizetype beforeEnd = before.glyphs.size();
  qsizetype nowEnd = now.glyphs.size();
  while (beforeEnd > first && nowEnd > first && same(beforeEnd - 1, nowEnd - 1)) {
    --beforeEnd;
    --nowEnd;
  }
  if (beforeEnd == first && nowEnd == first) return QRect();
  qreal left = std::numeric_limits<qreal>::max();
  qreal right = std::numeric_limits<qreal>::lowest();
  for (const auto& [run, end] : {std::pair{&before, beforeEnd}, std::pair{&now, nowEnd}}) {
    for (qsizetype i = first; i < end; ++i) {
      left = std::min(left, run->xs[i] + run->glyphs[i].inkLeft);
      right = std::max(right, run->xs[i] + run->glyphs[i].inkRight);
    }
  }
  const QRect contents = contentsRect();
  return QRect(QPoint(static_cast<int>(std::floor(left)) - kInkSlack, contents.top()),
               QPoint(static_cast<int>(std::ceil(right)) + kInkSlack, contents.bottom())) &
         contents;
}

QuickTextLabel::Drawn QuickTextLabel::GlyphsMeeting(const Run& run, const QRect& strip,
                                                    const QRect& clip, const QPoint& origin) {
  Drawn drawn;
  for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
    const Glyph& glyph = run.glyphs[i];
    const qreal left = run.xs[i] + glyph.inkLeft - kInkSlack;
    const qreal right = run.xs[i] + glyph.inkRight + kInkSlack;
    if (!glyph.Inks() || right < strip.left() || left > strip.left() + strip.width()) continue;
    drawn.beyondClip = drawn.beyondClip || left < clip.left() || right > clip.left() + clip.width();
    drawn.indexes.append(glyph.index);
    drawn.positions.append(QPointF(run.xs[i] - origin.x(), run.baseline - origin.y()));
  }
  return drawn;
}

void QuickTextLabel::paintEvent(QPaintEvent* e) {
  std::optional<Run> run = Layout();
  QPainter painter(this);
  const QBrush ground = palette().brush(backgroundRole());
  if (!run) {
    painter.fillRect(rect(), ground);
    painter.end();
    shown_.reset();
    QLabel::paintEvent(e);
    return;
  }
  // On screen, what the contents show stays there between paints: when a
  // new text alone repaints them, only the strip where it differs from the
  // text they show is painted again. A pixel on screen then always shows
  // what painting the whole label would put there.
  const QRect contents = contentsRect();
  QPaintDevice* device = painter.paintEngine()->paintDevice();
  const bool onScreen = backingStore() != nullptr && device == backingStore()->paintDevice() &&
                        device->devType() == QInternal::Image;
  const bool simpleRegion = e->region().rectCount() == 1;
  const qreal ratio = devicePixelRatio();
  if (onScreen && shown_ && simpleRegion && e->rect() == contents && shown_->SameSetting(*run) &&
      ratio == std::floor(ratio) && ground.isOpaque()) {
    const QRect strip = ChangedStrip(*shown_, *run);
    if (!strip.isEmpty()) {
      const QRect clip = run->Clipped() ? strip & run->area : strip;
      Drawn drawn = GlyphsMeeting(*run, strip, clip, strip.topLeft());
      const GlyphStrips::Strip shows{
          strip.size(),
          ratio,
          static_cast<QImage*>(device)->format(),
          ground,
          run->pen,
          std::move(drawn.indexes),
          std::move(drawn.positions),
          drawn.beyondClip ? std::optional(clip.translated(-strip.topLeft())) : std::nullopt};
      painter.drawImage(strip.topLeft(), strips_.Picture(shows, face_->glyphs));
    }
  } else {
    painter.fillRect(rect(), ground);
    // A new text repaints the contents alone; the frame around them stays.
    if (!contents.contains(e->rect())) drawFrame(&painter);
    // Clipped to its area only when it runs over, as QLabel's text is.
    const QRect clip = run->Clipped() ? run->area : rect();
    const Drawn drawn = GlyphsMeeting(*run, rect(), clip, QPoint());
    if (drawn.beyondClip) painter.setClipRect(clip);
    if (!drawn.indexes.isEmpty()) {
      PaintGlyphs(painter, face_->glyphs, run->pen, drawn.indexes, drawn.positions);
    }
  }
  if (onScreen) {
    const bool allContents =
        simpleRegion ? e->rect().contains(contents) : (QRegion(contents) - e->region()).isEmpty();
    if (allContents) {
      shown_ = std::move(run);
    } else {
      shown_.reset();
    }
  }
}
