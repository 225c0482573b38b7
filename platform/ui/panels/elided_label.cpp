/*
 * Shows a path shortened to the label's width, keeping the file name whole and eliding among the
 * folders where it can. The label paints the text itself inside its frame, margin and indent, and
 * asks only for room for an ellipsis, so a layout may shrink it freely.
 */
#include "platform/ui/panels/elided_label.h"

#include <QPainter>
#include <QStyle>

QString ElidePath(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
  // A path without a slash, or with one only at the start, is elided as a whole. For example, a
  // too-wide "/home/u/docs/a.txt" keeps "/a.txt" whole and shortens "/home/u/docs" into the rest.
  if (slash > 0) {
    const QString name = text.mid(slash);
    const int room = width - metrics.horizontalAdvance(name);
    if (room > metrics.horizontalAdvance(QStringLiteral("…"))) {
      const QString folders = metrics.elidedText(text.left(slash), Qt::ElideMiddle, room);
      // The split is used only when the folders were actually shortened; otherwise the whole text
      // is elided in the middle.
      if (folders.contains(QStringLiteral("…"))) return folders + name;
    }
  }
  return metrics.elidedText(text, Qt::ElideMiddle, width);
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

QRect ElidedLabel::TextArea() const {
  // A negative indent counts as none.
  const int inset = margin() + (indent() > 0 ? indent() : 0);
  return contentsRect().adjusted(inset, margin(), -inset, -margin());
}

QString ElidedLabel::ShownText() const {
  return ElidePath(text(), fontMetrics(), TextArea().width());
}

// Equal to the minimum, so the label never asks for the full path's width.
QSize ElidedLabel::sizeHint() const {
  return minimumSizeHint();
}

QSize ElidedLabel::minimumSizeHint() const {
  const int frame = 2 * frameWidth() + 2 * margin();
  return {frame + fontMetrics().horizontalAdvance(QStringLiteral("…")),
          frame + fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, TextArea(), static_cast<int>(alignment()), palette(), isEnabled(),
                        ShownText(), foregroundRole());
}
