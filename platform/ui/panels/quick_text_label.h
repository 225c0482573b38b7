#pragma once
// A status bar panel whose short text changes with nearly every key (the
// caret position). It paints the text from the font's glyphs one character
// after another, as QLabel would place them, without laying the text out
// anew on each paint. It paints its own ground, the window colour a status
// bar shows under a label, so a new text repaints the panel alone and not
// the bar and window behind it; and when only some characters changed, it
// repaints on screen just the strip they cover, from a picture of that strip
// kept from before when it showed the same, wherever the screen keeps the
// pixels a paint leaves alone (elsewhere it repaints them all). Only an enabled text aligned
// left and centred vertically is painted so; any other, or one with a
// character the font lacks, is painted by QLabel itself over the same ground.

#include <QBrush>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QRawFont>
#include <array>
#include <optional>

#include "platform/ui/panels/glyph_strips.h"

class QuickTextLabel : public QLabel {
  Q_OBJECT

 public:
  explicit QuickTextLabel(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // What the label's font gives every paint.
  struct Face {
    QRawFont glyphs;
    qreal ascent = 0;
    qreal descent = 0;
    int halfX = 0;  // half the advance of "x": a framed label's indent
  };
  // A character's glyph: how far it moves the pen and where it inks, from
  // its pen position.
  struct Glyph {
    quint32 index = 0;  // 0: the font lacks the character
    qreal advance = 0;
    qreal inkLeft = 0;
    qreal inkRight = 0;
    bool Inks() const { return inkLeft < inkRight; }
  };
  // A text laid out for painting: each glyph at its pen position, and what
  // it is painted with.
  struct Run {
    QRect area;
    qreal baseline = 0;
    qreal end = 0;  // the pen position after the last glyph
    QBrush pen;
    QBrush ground;
    QList<Glyph> glyphs;
    QList<qreal> xs;
    // Runs over its area, so it is clipped to it.
    bool Clipped() const { return end > area.left() + area.width(); }
    // Painted alike but for the glyphs.
    bool SameSetting(const Run& other) const;
  };

  const Face& FontFace();
  Glyph ReadGlyph(QChar c);
  const Glyph& GlyphOf(QChar c);
  // Where QLabel puts a text aligned left: the contents less the margin and
  // the indent.
  QRect TextArea();
  // The text laid out; none when QLabel must paint it.
  std::optional<Run> Layout();
  // The strip of the contents where `before` and `now` paint differently;
  // empty when they paint alike.
  QRect ChangedStrip(const Run& before, const Run& now) const;
  // The glyphs of `run` that may ink within the columns of `strip`, placed
  // from `origin`, and whether any may ink beyond `clip`.
  struct Drawn {
    QList<quint32> indexes;
    QList<QPointF> positions;
    bool beyondClip = false;
  };
  static Drawn GlyphsMeeting(const Run& run, const QRect& strip, const QRect& clip,
                             const QPoint& origin);

  // The screen's picture of the window when `painter` paints on it; null
  // when it paints elsewhere (a grab, a picture of the label).
  QImage* ScreenImage(QPainter& painter) const;
  // Whether pixels a paint leaves alone within its region keep what they
  // showed on that screen.
  static bool KeepsUnrepaintedPixels(const QImage& screen);
  // Whether the paint is the one a new text asks for: the contents alone.
  bool RepaintsNewText(const QPaintEvent& e) const;
  // Whether a picture of a strip of `run` puts on screen exactly what
  // painting it there would.
  bool StripsCopyExactly(const Run& run) const;
  // The strip of the contents a paint of `run` repaints, the rest staying as
  // `screen` shows them (empty: nothing changed); none when it paints the
  // whole label.
  std::optional<QRect> StripAlone(const QPaintEvent& e, const QImage* screen, const Run& run) const;
  // Paints just `strip` of `run`, from a kept picture when there is one.
  void PaintStrip(QPainter& painter, const Run& run, const QRect& strip, QImage::Format format);
  // Paints the ground and `run`, and the frame when the paint reaches it.
  void PaintWhole(QPainter& painter, const QPaintEvent& e, const Run& run);
  // Keeps `painted` as what the contents show when the paint covered them
  // all; otherwise forgets what they show.
  void RememberShown(const QPaintEvent& e, std::optional<Run> painted);

  std::optional<Face> face_;
  std::array<std::optional<Glyph>, 128> asciiGlyphs_;
  QHash<char16_t, Glyph> otherGlyphs_;
  // The text the contents show on screen; none when that is not known.
  std::optional<Run> shown_;
  GlyphStrips strips_;  // the strips a new text repainted
};
