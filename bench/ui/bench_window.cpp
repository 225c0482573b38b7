/*
 * Builds the sample texts and shown editors the UI benchmarks run on, and brackets the measured
 * work for callgrind. MixedText and WithSpreadMatches make the text, Window and BareEditor give
 * editors already shown and sized, and each Measured object toggles collection at its start and
 * end while adding its items to the total MeasuredItems returns.
 */
#include "bench/ui/bench_window.h"

#include <valgrind/callgrind.h>

#include <QStringList>

namespace {

long long measuredItems = 0;

}  // namespace

QString MixedText(int characters, const QString& marker, int markers) {
  const QString japanese = QStringLiteral("日本語の文字列と漢字かなカナ");
  const QString ascii = QStringLiteral("<!ENTITY label \"value\">");
  QString text;
  int placed = 0;
  // The loop stops after the row that reaches the count, so the text may run past it by up to one
  // row.
  for (int line = 0; text.size() < characters; ++line) {
    QString row = (line % 2 ? japanese : ascii);
    while (placed < markers && row.size() < 60) {
      row += marker;
      ++placed;
    }
    text += row + QChar('\n');
  }
  return text;
}

QString WithSpreadMatches(const QString& text, const QString& wanted, int matches) {
  const QStringList lines = text.split(QChar('\n'));
  const int every = std::max(1, static_cast<int>(lines.size()) / matches);
  QString result;
  int placed = 0;
  for (int line = 0; line < lines.size(); ++line) {
    QString row = lines[line];
    if (placed < matches && line % every == every / 2) {
      // The max keeps an empty row from a modulo by zero.
      row.insert(placed % std::max<qsizetype>(row.size(), 1), wanted);
      ++placed;
    }
    result += row;
    if (line + 1 < lines.size()) result += QChar('\n');
  }
  return result;
}

Window::Window()
    : form(ui, dir.filePath("quillmere").toStdString(), {dir.filePath("quillmere").toStdString()}) {
  // As large as the yardsticks' windows (the main window's design size): at
  // the program's first size, 320 × 240, the editor shows a third of their
  // lines, and every row would lay out and paint fewer.
  form.show();
  QApplication::processEvents();
  form.resize(632, 456);
  QApplication::processEvents();
}

std::unique_ptr<QPlainTextEdit> BareEditor() {
  auto edit = std::make_unique<QPlainTextEdit>();
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->resize(632, 456);
  edit->show();
  QApplication::processEvents();
  return edit;
}

Measured::Measured(int items) {
  measuredItems += items;
  CALLGRIND_TOGGLE_COLLECT;
}

Measured::~Measured() {
  CALLGRIND_TOGGLE_COLLECT;
}

long long MeasuredItems() {
  return measuredItems;
}
