/*
 * Paints a label's text itself from cached glyphs. Layout turns the text into a Run of glyph
 * indexes and pen positions, using the lazily built Face and a per-character glyph cache.
 * paintEvent then either hands the label to QLabel, repaints it whole, or redraws just the columns
 * ChangedStrip finds. It takes the last path only when shown_ knows the Run already on screen and
 * only the contents are repainted. shown_ is kept only after paints into the backing store.
 */
#include "platform/ui/quick_text_label.h"

#include <QBackingStore>
#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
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
  // Every paint fills the label's own ground first, so Qt need not paint the parent behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void QuickTextLabel::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) {
    face_.reset();
    glyphs_.clear();
  }
  // Any change may alter what the contents show, so the next paint must not rely on shown_.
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

const QuickTextLabel::Glyph& QuickTextLabel::GlyphOf(QChar c) {
  const auto known = glyphs_.constFind(c.unicode());
  if (known != glyphs_.cend()) return *known;
  Glyph glyph;
  const QRawFont& face = FontFace().glyphs;
  int count = 1;
  // A surrogate is only half a character, and glyph index 0 means the font lacks it. Both cases
  // are cached with index 0, so Layout falls back to QLabel again without asking the font.
  if (!c.isSurrogate() && face.glyphIndexesForChars(&c, 1, &glyph.index, &count) && count == 1 &&
      glyph.index != 0) {
    glyph.advance = QFontMetricsF(font()).horizontalAdvance(c);
    const QRectF ink = face.boundingRect(glyph.index);
    glyph.inkLeft = ink.left();
    glyph.inkRight = ink.right();
  } else {
    glyph.index = 0;
  }
  return *glyphs_.insert(c.unicode(), glyph);
}

QRect QuickTextLabel::TextArea() {
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // A framed label without an indent of its own keeps half an "x" from its
  // frame, as QLabel does.
  int left = indent();
  // indent() is negative when unset. A halfX of 3 and a margin of 1 give 2 pixels beyond the
  // margin, which keeps 3 pixels from the frame.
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
  // With area top 2, height 20, ascent 12 and descent 4, the baseline is 2 + (20 - 16) / 2 + 12 =
  // 16.
  run.baseline = run.area.top() + (run.area.height() - lineHeight) / 2 + face.ascent;
  run.glyphs.reserve(shown.size());
  run.xs.reserve(shown.size());
  qreal x = run.area.left();
  for (const QChar c : shown) {
    const Glyph& glyph = GlyphOf(c);
    // One missing glyph gives the whole text to QLabel, so font fallback is never mixed with these
    // glyphs.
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
  // A glyph counts as the same only when it also has the same pen position, so shifted glyphs are
  // redrawn.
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
  // Both ranges are empty, so the runs paint alike.
  if (beforeEnd == first && nowEnd == first) return QRect();
  qreal left = std::numeric_limits<qreal>::max();
  qreal right = std::numeric_limits<qreal>::lowest();
  // The union of the old and new ink, so the fill erases the old glyphs and the redraw covers the
  // new ones.
  for (const auto& [run, end] : {std::pair{&before, beforeEnd}, std::pair{&now, nowEnd}}) {
    for (qsizetype i = first; i < end; ++i) {
      left = std::min(left, run->xs[i] + run->glyphs[i].inkLeft);
      right = std::max(right, run->xs[i] + run->glyphs[i].inkRight);
    }
  }
  const QRect contents = contentsRect();
  // The strip spans the full contents height, widened by kInkSlack. A left ink edge of 40.3 gives
  // a strip that starts at 38.
  return QRect(QPoint(static_cast<int>(std::floor(left)) - kInkSlack, contents.top()),
               QPoint(static_cast<int>(std::ceil(right)) + kInkSlack, contents.bottom())) &
         contents;
}

void QuickTextLabel::PaintGlyphs(QPainter& painter, const Run& run, const QRect& strip) const {
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(run.glyphs.size());
  positions.reserve(run.glyphs.size());
  for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
    const qreal x = run.xs[i];
    // Glyphs beside the strip whose slack-widened ink reaches into it are drawn too, so the fill
    // does not leave holes in them.
    if (x + run.glyphs[i].inkRight + kInkSlack < strip.left() ||
        x + run.glyphs[i].inkLeft - kInkSlack > strip.left() + strip.width()) {
      continue;
    }
    indexes.append(run.glyphs[i].index);
    positions.append(QPointF(x, run.baseline));
  }
  if (indexes.isEmpty()) return;
  QGlyphRun glyphs;
  glyphs.setRawFont(face_->glyphs);
  glyphs.setGlyphIndexes(indexes);
  glyphs.setPositions(positions);
  painter.setPen(QPen(run.pen, 1));
  painter.drawGlyphRun(QPointF(), glyphs);
}

void QuickTextLabel::paintEvent(QPaintEvent* e) {
  std::optional<Run> run = Layout();
  QPainter painter(this);
  const QBrush ground = palette().brush(backgroundRole());
  if (!run) {
    // The painter is ended before QLabel paints. shown_ is dropped because QLabel's pixels are not
    // a Run.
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
  // Only paints into the backing store stay on screen; a grab's pixels do not.
  const bool onScreen = backingStore() != nullptr &&
                        painter.paintEngine()->paintDevice() == backingStore()->paintDevice();
  const qreal ratio = devicePixelRatio();
  // The region must be exactly the contents, which is the repaint a new text asks for. A whole
  // device pixel ratio keeps the strip's edges on device pixels.
  if (onScreen && shown_ && e->region() == QRegion(contents) && shown_->SameSetting(*run) &&
      ratio == std::floor(ratio)) {
    const QRect strip = ChangedStrip(*shown_, *run);
    if (!strip.isEmpty()) {
      painter.fillRect(strip, ground);
      // Clipping to the strip keeps neighbouring glyphs from drawing over pixels outside it.
      painter.setClipRect(run->Clipped() ? strip & run->area : strip);
      PaintGlyphs(painter, *run, strip);
    }
  } else {
    painter.fillRect(rect(), ground);
    // A new text repaints the contents alone; the frame around them stays.
    if (!contents.contains(e->rect())) drawFrame(&painter);
    // Clipped to its area only when it runs over, as QLabel's text is.
    if (run->Clipped()) painter.setClipRect(run->area);
    PaintGlyphs(painter, *run, rect());
  }
  if (onScreen) {
    // Only a paint that covered all the contents leaves pixels that match one Run; a partial paint
    // leaves them mixed.
    if ((QRegion(contents) - e->region()).isEmpty()) {
      shown_ = std::move(run);
    } else {
      shown_.reset();
    }
  }
}
