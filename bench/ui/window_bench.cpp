// Speed of the editor, offscreen, at 1K, 8K, 32K and 64K characters (its
// capacity): opening a file, a key press, Replace All and Find Next, each
// beside what a bare QPlainTextEdit, and the editor of a bare window made up
// as the main window, do with the same text in the same run. Every press is
// followed by the paint it asked for, as the event loop would do before the
// next one, and measured with it; after a whole-text change (Open, Replace
// All, setPlainText) the paint runs unmeasured, except in the rows named
// ...Painted, which measure it too. A row's first press or change
// runs unmeasured. The /64000 rows are the editor at capacity;
// `ui_bench --instructions` counts their instructions under callgrind.
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <string>
#include <utility>

#include "bench/startup/same_window.h"
#include "bench/ui/bench_window.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/editor/rich_edit.h"

namespace {

// Each row at these sizes, with the growth fitted to a line.
void Sizes(benchmark::internal::Benchmark* row) {
  for (const int characters : {1000, 8000, 32000, kFullEditor}) row->Arg(characters);
  row->Complexity(benchmark::oN);
}

// Whether a whole-text change's row measures the paint it asked for.
enum class Paint {
  // Outside the measured part: the row compares the change itself.
  kUnmeasured,
  // Inside it: the row measures what a person waits for before the screen
  // shows the result. Qt lays lines out lazily, so a bare setPlainText
  // leaves to its paint the layout that a change showing its caret does
  // inside the change; these rows compare both with that layout counted.
  kMeasured,
};

// The change `change` makes, measured, then the paint it asked for.
template <class Change>
void MeasureChange(benchmark::State& state, Paint paint, Change change) {
  {
    Measured measured;
    change();
    if (paint == Paint::kMeasured) PaintPending();
  }
  if (paint == Paint::kUnmeasured) {
    state.PauseTiming();
    PaintPending();
    state.ResumeTiming();
  }
}

int Characters(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

void OpenFileRow(benchmark::State& state, Paint paint) {
  Window window;
  const QString path = window.dir.filePath("document.txt");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(MixedText(Characters(state)).toUtf8());
  file.close();
  const std::string local = path.toStdString();
  window.form.OpenFile(local);  // the first open sets up the fonts' glyphs
  PaintPending();
  for (auto _ : state) MeasureChange(state, paint, [&] { window.form.OpenFile(local); });
  state.SetComplexityN(state.range(0));
}

// setPlainText of `text` in `edit`, the yardstick of a whole-text change.
void SetPlainTextRow(benchmark::State& state, QPlainTextEdit& edit, const QString& text,
                     Paint paint) {
  edit.setPlainText(text);
  PaintPending();
  for (auto _ : state) MeasureChange(state, paint, [&] { edit.setPlainText(text); });
  state.SetComplexityN(state.range(0));
}

void BareSetPlainText(benchmark::State& state, const QString& text, Paint paint) {
  const auto edit = BareEditor();
  SetPlainTextRow(state, *edit, text, paint);
}

// The same in a bare window made up as the main window is: its editor has
// the main window's face and size.
void SameWindowSetPlainText(benchmark::State& state, const QString& text, Paint paint) {
  QTranslator japanese;
  InstallQtJapanese(japanese);
  SameWindow window;
  window.show();
  QApplication::processEvents();
  SetPlainTextRow(state, *window.editor, text, paint);
  QApplication::removeTranslator(&japanese);
}

// One typed character and one Backspace at the end of the text, each painted.
void TypeAndErase(QWidget& edit) {
  QKeyEvent type(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(&edit, &type);
  QKeyEvent typed(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(&edit, &typed);
  PaintPending();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&edit, &erase);
  QKeyEvent erased(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&edit, &erased);
  PaintPending();
}

// TypeAndErase, measured as two presses.
void MeasuredTypeAndErase(QWidget& edit) {
  Measured measured(2);
  TypeAndErase(edit);
}

// Each key press and release runs the change event and the caret panel's update.
void BM_KeyPressAtEnd(benchmark::State& state) {
  Window window;
  TRichEdit& edit = *window.form.REdit_Main;
  edit.SetLinesText(ToLocal(MixedText(Characters(state))));
  edit.setFocus();
  edit.moveCursor(QTextCursor::End);
  TypeAndErase(edit);
  for (auto _ : state) MeasuredTypeAndErase(edit);
  state.SetItemsProcessed(2 * state.iterations());  // items per second = key presses
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KeyPressAtEnd)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_BareKeyPressAtEnd(benchmark::State& state) {
  const auto edit = BareEditor();
  edit->setPlainText(MixedText(Characters(state)));
  edit->setFocus();
  edit->moveCursor(QTextCursor::End);
  TypeAndErase(*edit);
  for (auto _ : state) MeasuredTypeAndErase(*edit);
  state.SetItemsProcessed(2 * state.iterations());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BareKeyPressAtEnd)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The same key presses in a bare window made up as the main window is.
void BM_SameWindowKeyPressAtEnd(benchmark::State& state) {
  QTranslator japanese;
  InstallQtJapanese(japanese);
  SameWindow window;
  window.show();
  QApplication::processEvents();
  window.editor->setPlainText(MixedText(Characters(state)));
  window.editor->setFocus();
  window.editor->moveCursor(QTextCursor::End);
  TypeAndErase(*window.editor);
  for (auto _ : state) MeasuredTypeAndErase(*window.editor);
  state.SetItemsProcessed(2 * state.iterations());
  state.SetComplexityN(state.range(0));
  QApplication::removeTranslator(&japanese);
}
BENCHMARK(BM_SameWindowKeyPressAtEnd)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

const QString kOccurrence = QStringLiteral("ab");

// 20,000 occurrences at the capacity, as many per character at other sizes.
int Occurrences(const benchmark::State& state) {
  return Characters(state) * 5 / 16;
}

void ReplaceAllRow(benchmark::State& state, Paint paint) {
  Window window;
  TRichEdit& edit = *window.form.REdit_Main;
  const std::string original =
      ToLocal(MixedText(Characters(state), kOccurrence, Occurrences(state)));
  ReplaceDialog& dialog = *window.form.findChild<ReplaceDialog*>("ReplaceDialog");
  dialog.Execute();
  dialog.findChild<QLineEdit*>("FindField")->setText(kOccurrence);
  dialog.findChild<QLineEdit*>("ReplaceField")->setText(QStringLiteral("ｃｄ"));
  dialog.findChild<QCheckBox*>("MatchCaseBox")->setChecked(false);
  QPushButton* replaceAll = dialog.findChild<QPushButton*>("ReplaceAllButton");
  edit.SetLinesText(original);  // the first Replace All sets up the new glyphs
  replaceAll->click();
  PaintPending();
  for (auto _ : state) {
    state.PauseTiming();
    edit.SetLinesText(original);
    PaintPending();
    state.ResumeTiming();
    MeasureChange(state, paint, [&] { replaceAll->click(); });
  }
  state.SetComplexityN(state.range(0));
}

QString ReplacedText(const benchmark::State& state) {
  return MixedText(Characters(state), kOccurrence, Occurrences(state))
      .replace(kOccurrence, QStringLiteral("ｃｄ"));
}

// Every whole-text change's row twice: named as in the table, with the paint
// it asks for unmeasured, and with "Painted" after the name, measured.
const bool kChangeRowsRegistered = [] {
  using Row = void (*)(benchmark::State&, Paint);
  const std::pair<const char*, Row> rows[] = {
      {"BM_OpenFile", OpenFileRow},
      {"BM_BareSetPlainText",
       [](benchmark::State& state, Paint paint) {
         BareSetPlainText(state, MixedText(Characters(state)), paint);
       }},
      {"BM_SameWindowSetPlainText",
       [](benchmark::State& state, Paint paint) {
         SameWindowSetPlainText(state, MixedText(Characters(state)), paint);
       }},
      {"BM_ReplaceAllThroughTheHandler", ReplaceAllRow},
      {"BM_BareSetPlainTextOfTheReplacedText",
       [](benchmark::State& state, Paint paint) {
         BareSetPlainText(state, ReplacedText(state), paint);
       }},
      {"BM_SameWindowSetPlainTextOfTheReplacedText",
       [](benchmark::State& state, Paint paint) {
         SameWindowSetPlainText(state, ReplacedText(state), paint);
       }},
  };
  for (const auto& [name, row] : rows) {
    for (const Paint paint : {Paint::kUnmeasured, Paint::kMeasured}) {
      const std::string rowName = std::string(name) + (paint == Paint::kMeasured ? "Painted" : "");
      benchmark::RegisterBenchmark(rowName.c_str(), row, paint)
          ->Apply(Sizes)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

// 200 matches at the capacity, one per 320 characters at other sizes.
int FindMatches(const benchmark::State& state) {
  return Characters(state) / 320;
}
const QString kWanted = QStringLiteral("検索語");

void SetPressCounter(benchmark::State& state, int presses) {
  state.counters["press"] = benchmark::Counter(
      presses, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every press of F3 through the window's own handler, from the first match
// to the last, each painted; the time is given per press.
void BM_FindNextThroughTheHandler(benchmark::State& state) {
  Window window;
  TRichEdit& edit = *window.form.REdit_Main;
  const int matches = FindMatches(state);
  edit.SetLinesText(ToLocal(WithSpreadMatches(MixedText(Characters(state)), kWanted, matches)));
  FindDialog& dialog = *window.form.findChild<FindDialog*>("FindDialog");
  dialog.Execute();
  dialog.findChild<QLineEdit*>("FindField")->setText(kWanted);
  dialog.findChild<QCheckBox*>("MatchCaseBox")->setChecked(false);
  dialog.findChild<QPushButton*>("FindNextButton")->click();  // takes the dialog's text
  dialog.hide();
  PaintPending();
  for (auto _ : state) {
    edit.SetSelStart(0);
    PaintPending();
    Measured measured(matches);
    for (int press = 0; press < matches; ++press) {
      window.form.MMenu_Edit_FindNext->trigger();
      PaintPending();
    }
  }
  if (edit.textCursor().selectedText() != kWanted) state.SkipWithError("no match selected");
  SetPressCounter(state, matches);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindNextThroughTheHandler)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_BareFindOfTheSameText(benchmark::State& state) {
  const auto edit = BareEditor();
  const int matches = FindMatches(state);
  edit->setPlainText(WithSpreadMatches(MixedText(Characters(state)), kWanted, matches));
  PaintPending();
  for (auto _ : state) {
    edit->moveCursor(QTextCursor::Start);
    PaintPending();
    Measured measured(matches);
    for (int press = 0; press < matches; ++press) {
      edit->find(kWanted);
      PaintPending();
    }
  }
  if (edit->textCursor().selectedText() != kWanted) state.SkipWithError("no match selected");
  SetPressCounter(state, matches);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BareFindOfTheSameText)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
