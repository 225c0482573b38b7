/*
 * Checks that QuickTextLabel paints pixel for pixel what a QLabel paints when both are set up as
 * an 80×21 sunken status panel. The rows cover several texts, two fonts and three alignments,
 * including a text too wide for the panel.
 */
#include "platform/ui/quick_text_label.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>

namespace {

struct Shown {
  const char* name;
  QString text;
  QFont font;
  Qt::Alignment alignment;
};

// Pixel size keeps the glyph size independent of the screen's dots per inch.
QFont Face(const char* family, int pixels) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixels);
  return font;
}

// A status panel as the main window makes it, painted whole.
QImage Painted(QLabel& label, const Shown& shown) {
  // The font, format, alignment, frame and size are all set before the text, so both labels lay
  // out the same text under identical settings.
  label.setFont(shown.font);
  label.setTextFormat(Qt::PlainText);
  label.setAlignment(shown.alignment);
  label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label.setFixedSize(80, 21);
  label.setText(shown.text);
  return label.grab().toImage();
}

TEST(QuickTextLabel, PaintsWhatQLabelPaints) {
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const Shown rows[] = {
      {"the first caret position", QStringLiteral(" 0 : 0"), Face("IPAGothic", 15), left},
      {"a caret deep in the text", QStringLiteral(" 57 : 1831"), Face("IPAGothic", 15), left},
      {"a text that runs over", QStringLiteral(" 128000 : 64000"), Face("IPAGothic", 15), left},
      {"another face and size", QStringLiteral(" 3 : 130"), Face("IPAMincho", 12), left},
      {"aligned to the top", QStringLiteral(" 9 : 9"), Face("IPAGothic", 15),
       Qt::AlignLeft | Qt::AlignTop},
      {"centred: QLabel paints it", QStringLiteral("挿入"), Face("IPAGothic", 15),
       Qt::AlignHCenter | Qt::AlignVCenter},
      {"Japanese text", QStringLiteral(" 変更あり"), Face("IPAGothic", 15), left},
  };
  for (const Shown& row : rows) {
    QLabel plain;
    // New labels for each row keep one row's settings from affecting the next.
    QuickTextLabel quick(QString{});
    EXPECT_EQ(Painted(quick, row), Painted(plain, row)) << row.name;
  }
}

}  // namespace
