/*
 * Checks that QuickTextLabel shows exactly what a QLabel shows. First each is set up as a lone
 * status panel and grabbed whole. Then each sits inside a shown main window and receives a run of
 * new texts. PanelWindow builds the same window around either label, and OnScreen copies the
 * window's backing store. Any area the quick label repaints differently, or fails to repaint,
 * therefore shows up as a mismatch. The steps vary the digit count, overflow, repeated texts, an
 * empty text, Japanese text and a palette change.
 */
#include "platform/ui/panels/quick_text_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include "support/ui/qstring_printer.h"

namespace {

struct Shown {
  const char* name;
  QString text;
  QFont font;
  Qt::Alignment alignment;
};

// Pixel size, rather than point size, keeps the glyph size independent of the screen's dots per
// inch.
QFont Face(const char* family, int pixels) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixels);
  return font;
}

const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A status panel as the main window makes it.
void MakePanel(QLabel& label) {
  label.setTextFormat(Qt::PlainText);
  label.setAlignment(kLeft);
  label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// The panel painted whole.
QImage Painted(QLabel& label, const Shown& shown) {
  MakePanel(label);
  label.setFont(shown.font);
  label.setAlignment(shown.alignment);
  label.setFixedSize(80, 21);
  label.setText(shown.text);
  return label.grab().toImage();
}

TEST(QuickTextLabel, PaintsWhatQLabelPaints) {
  const Shown rows[] = {
      {"the first caret position", QStringLiteral(" 0 : 0"), Face("IPAGothic", 15), kLeft},
      {"a caret deep in the text", QStringLiteral(" 57 : 1831"), Face("IPAGothic", 15), kLeft},
      {"a text that runs over", QStringLiteral(" 128000 : 64000"), Face("IPAGothic", 15), kLeft},
      {"another face and size", QStringLiteral(" 3 : 130"), Face("IPAMincho", 12), kLeft},
      {"aligned to the top", QStringLiteral(" 9 : 9"), Face("IPAGothic", 15),
       Qt::AlignLeft | Qt::AlignTop},
      {"centred: QLabel paints it", QStringLiteral("挿入"), Face("IPAGothic", 15),
       Qt::AlignHCenter | Qt::AlignVCenter},
      {"Japanese text", QStringLiteral(" 変更あり"), Face("IPAGothic", 15), kLeft},
  };
  for (const Shown& row : rows) {
    QLabel plain;
    // Starts with no text; Painted sets everything, including the text.
    QuickTextLabel quick(QString{});
    // Each row uses new labels, so nothing set or painted for one row carries over to the next.
    EXPECT_EQ(Painted(quick, row), Painted(plain, row)) << row.name;
  }
}

// A window with a bar of panels, as the main window has: the first panel
// is `panel`. Nothing in it takes the focus, so two of them look alike.
class PanelWindow {
 public:
  // The panel is the status bar's first widget, fixed at 80 pixels wide, and a second label
  // stretches over the rest. Both are reparented into the status bar, which then owns them.
  explicit PanelWindow(QLabel* panel) : panel_(*panel) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(15);
    window_.setFont(font);
    window_.setCentralWidget(new QWidget);
    MakePanel(*panel);
    panel->setFixedWidth(80);
    window_.statusBar()->addWidget(panel);
    auto* next = new QLabel(QStringLiteral("変更あり"));
    MakePanel(*next);
    window_.statusBar()->addWidget(next, 1);
    window_.resize(400, 200);
    window_.show();
    // Waits for the window to be exposed, so its backing store holds a painted frame before the
    // first step.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Only the text changes here; the caller processes events to get it painted.
  void Show(const QString& text) { panel_.setText(text); }
  void SetPalette(const QPalette& palette) { window_.setPalette(palette); }
  // What the screen shows of the window now: the window's backing store, in
  // pixels of the screen.
  QImage OnScreen() const {
    // The device is cast to a QImage below, so its type is checked first.
    QPaintDevice* store = window_.backingStore()->paintDevice();
    EXPECT_EQ(store->devType(), QInternal::Image);
    // copy() detaches the pixels, so later painting into the store does not alter the returned
    // image.
    return static_cast<const QImage&>(*store).copy();
  }

 private:
  QMainWindow window_;
  QLabel& panel_;
};

TEST(QuickTextLabel, ShowsOnScreenWhatQLabelShowsAfterEveryNewText) {
  // Both windows start with the same text, so they match before the first step.
  PanelWindow plain(new QLabel(QStringLiteral(" 0 : 0")));
  PanelWindow quick(new QuickTextLabel(QStringLiteral(" 0 : 0")));
  // Used from the first step marked dark onward: Window gives the ground and WindowText the ink.
  QPalette dark = QApplication::palette();
  dark.setColor(QPalette::Window, QColor(40, 60, 90));
  dark.setColor(QPalette::WindowText, QColor(250, 240, 200));
  // Each text after the one before it, painted before the next is set.
  const struct {
    const char* name;
    QString text;
    // Defaults to false, so only the marked steps switch palettes; once set, the dark palette
    // stays for every later step.
    bool darkPalette = false;
  } steps[] = {
      {"a typed character", QStringLiteral(" 1 : 0")},
      {"one more digit", QStringLiteral(" 12 : 0")},
      {"the last digit alone", QStringLiteral(" 13 : 0")},
      {"back to a digit shown before", QStringLiteral(" 12 : 0")},
      {"and on again", QStringLiteral(" 13 : 0")},
      {"the line number alone", QStringLiteral(" 13 : 1")},
      {"a wider column", QStringLiteral(" 130 : 1")},
      {"a narrower column", QStringLiteral(" 9 : 1")},
      {"a longer line number", QStringLiteral(" 9 : 1000")},
      {"both at once", QStringLiteral(" 40 : 999")},
      {"a text that runs over", QStringLiteral(" 128000 : 64000")},
      {"its last digit, still over", QStringLiteral(" 128000 : 64001")},
      {"back within", QStringLiteral(" 4 : 1")},
      {"the same text again", QStringLiteral(" 4 : 1")},
      {"nothing: QLabel paints it", QString()},
      {"after QLabel painted", QStringLiteral(" 5 : 1")},
      {"Japanese text", QStringLiteral(" 変更あり")},
      {"another ground and ink", QStringLiteral(" 6 : 2"), true},
      {"a digit over that ground", QStringLiteral(" 7 : 2"), true},
  };
  for (const auto& step : steps) {
    if (step.darkPalette) {
      plain.SetPalette(dark);
      quick.SetPalette(dark);
    }
    plain.Show(step.text);
    quick.Show(step.text);
    // Both windows have had the same change, and processing events lets both repaint before their
    // backing stores are compared.
    QApplication::processEvents();
    EXPECT_EQ(quick.OnScreen(), plain.OnScreen()) << step.name;
  }
}

}  // namespace
