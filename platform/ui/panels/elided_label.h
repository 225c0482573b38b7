#pragma once
// A status bar panel for a path: it shows as much of the text as fits, with
// the middle of a long path replaced by "…" and the file name kept whole
// where there is room for it. The text is plain text; the panel asks for
// little room, so narrow windows never make the panels draw over each other.

#include <QLabel>

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

  // The text as it is drawn at the panel's present width.
  QString ShownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QRect TextArea() const;
};

// `text` shortened to `width` pixels of `metrics`: unchanged when it fits;
// otherwise the folders before the last "/" lose their middle so the file
// name stays whole, or, when even that does not fit, the text loses its
// middle.
QString ElidePath(const QString& text, const QFontMetrics& metrics, int width);
