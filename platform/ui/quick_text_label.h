#pragma once
// A status bar panel whose short text changes with nearly every key (the
// caret position). It paints the text from the font's glyphs one character
// after another, as QLabel would place them, without laying the text out
// anew on each paint. Only a text aligned left and centred vertically is
// painted so; any other, or one with a character the font lacks, is painted
// by QLabel itself.

#include <QLabel>
#include <QRawFont>

class QuickTextLabel : public QLabel {
  Q_OBJECT

 public:
  explicit QuickTextLabel(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // Where QLabel puts a text aligned left: the contents less the margin and
  // the indent.
  QRect TextArea() const;

  QRawFont glyphs_;  // the font's own face; made again after a font change
};
