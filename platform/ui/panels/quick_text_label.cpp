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

QImage* QuickTextLabel::ScreenImage(QPainter& painter) const {
  QPaintDevice* device = painter.paintEngine()->paintDevice();
  if (backingStore() == nullptr || device != backingStore()->paintDevice() ||
      device->devType() != QInternal::Image) {
    return nullptr;
  }
  return static_cast<QImage*>(device);
}

bool QuickTextLabel::KeepsUnrepaintedPixels(const QImage& screen) {
  // Qt's backing stores clear every region they repaint of a window that
  // has an alpha channel (Wayland's windows have one): there, what a paint
  // leaves alone within its region shows through as transparent black.
  return !screen.hasAlphaChannel();
}

bool QuickTextLabel::RepaintsNewText(const QPaintEvent& e) const {
  // QLabel asks for its contents alone when its text changes.
  return e.region().rectCount() == 1 && e.rect() == contentsRect();
}

bool QuickTextLabel::StripsCopyExactly(const Run& run) const {
  // A picture of a strip lands on whole device pixels, and covers what was
  // there before only over an opaque ground.
  const qreal ratio = devicePixelRatio();
  return ratio == std::floor(ratio) && run.ground.isOpaque();
}

std::optional<QRect> QuickTextLabel::StripAlone(const QPaintEvent& e, const QImage* screen,
                                                const Run& run) const {
  // The rest of the contents must still show on screen what they showed...
  if (screen == nullptr || !KeepsUnrepaintedPixels(*screen)) return std::nullopt;
  // ...which must be known, and differ from the new text in its glyphs alone...
  if (!shown_ || !RepaintsNewText(e) || !shown_->SameSetting(run)) return std::nullopt;
  // ...and the strip's picture must land exactly where the glyphs would.
  if (!StripsCopyExactly(run)) return std::nullopt;
  return ChangedStrip(*shown_, run);
}

void QuickTextLabel::PaintStrip(QPainter& painter, const Run& run, const QRect& strip,
                                QImage::Format format) {
  const QRect clip = run.Clipped() ? strip & run.area : strip;
  Drawn drawn = GlyphsMeeting(run, strip, clip, strip.topLeft());
  const GlyphStrips::Strip shows{
      strip.size(),
      devicePixelRatio(),
      format,
      run.ground,
      run.pen,
      std::move(drawn.indexes),
      std::move(drawn.positions),
      drawn.beyondClip ? std::optional(clip.translated(-strip.topLeft())) : std::nullopt};
  painter.drawImage(strip.topLeft(), strips_.Picture(shows, face_->glyphs));
}

void QuickTextLabel::PaintWhole(QPainter& painter, const QPaintEvent& e, const Run& run) {
  painter.fillRect(rect(), run.ground);
  // A new text repaints the contents alone; the frame around them stays.
  if (!contentsRect().contains(e.rect())) drawFrame(&painter);
  // Clipped to its area only when it runs over, as QLabel's text is.
  const QRect clip = run.Clipped() ? run.area : rect();
  const Drawn drawn = GlyphsMeeting(run, rect(), clip, QPoint());
  if (drawn.beyondClip) painter.setClipRect(clip);
  if (!drawn.indexes.isEmpty()) {
    PaintGlyphs(painter, face_->glyphs, run.pen, drawn.indexes, drawn.positions);
  }
}

void QuickTextLabel::paintEvent(QPaintEvent* e) {
  std::optional<Run> run = Layout();
  QPainter painter(this);
  if (!run) {
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    painter.end();
    shown_.reset();
    QLabel::paintEvent(e);
    return;
  }
  // What the contents show on screen stays there between paints where the
  // screen keeps what a paint leaves alone: when a new text alone repaints
  // them, only the strip where it differs from the text they show is
  // painted again. A pixel on screen then always shows what painting the
  // whole label would put there.
  QImage* screen = ScreenImage(painter);
  if (const std::optional<QRect> strip = StripAlone(*e, screen, *run)) {
    if (!strip->isEmpty()) PaintStrip(painter, *run, *strip, screen->format());
  } else {
    PaintWhole(painter, *e, *run);
  }
  if (screen != nullptr) RememberShown(*e, std::move(run));
}

void QuickTextLabel::RememberShown(const QPaintEvent& e, std::optional<Run> painted) {
  const QRect contents = contentsRect();
  const bool allContents = e.region().rectCount() == 1 ? e.rect().contains(contents)
                                                       : (QRegion(contents) - e.region()).isEmpty();
  if (allContents) {
    shown_ = std::move(painted);
  } else {
    shown_.reset();
  }
}
