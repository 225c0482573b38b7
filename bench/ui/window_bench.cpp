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
#include <QScrollBar>
#include <QTranslator>
#include <string>
#include <utility>

#include "bench/common/processor_time.h"
#include "bench/startup/same_window.h"
#include "bench/ui/bench_window.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/editor/rich_edit.h"

namespace {

// Each row at these sizes.
void Sizes(benchmark::internal::Benchmark* row) {
  for (const int characters : {1000, 8000, 32000, kFullEditor}) row->Arg(characters);
}

// The rows whose work grows with the text, with the growth fitted to a
// line: those of a change of the whole text. A key press or a press of F3
// does as much at any size.
void GrowingSizes(benchmark::internal::Benchmark* row) {
  Sizes(row);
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

// A character typed, its press and its release.
void TypeCharacter(QWidget& edit, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&edit, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&edit, &release);
}

// One typed character and one Backspace at the end of the text, each painted.
void TypeAndErase(QWidget& edit) {
  TypeCharacter(edit, Qt::Key_A, QStringLiteral("a"));
  PaintPending();
  TypeCharacter(edit, Qt::Key_Backspace, QString());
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
  QApplication::removeTranslator(&japanese);
}
BENCHMARK(BM_SameWindowKeyPressAtEnd)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

constexpr int kKeysPastTheEdge = 300;

// Keys typed at the end of a line that reaches the view's right edge, each
// painted: past the edge, the view follows the caret. Per key, to set beside
// BM_KeyPressAtEnd's keys on a short line.
void BM_TypePastTheRightEdge(benchmark::State& state) {
  Window window;
  TRichEdit& edit = *window.form.REdit_Main;
  edit.SetLinesText(ToLocal(MixedText(Characters(state))));
  edit.setFocus();
  edit.moveCursor(QTextCursor::End);
  // Up to the key that first moves the view sideways: the caret then stands
  // past the edge the view had.
  while (edit.horizontalScrollBar()->value() == 0) {
    TypeCharacter(edit, Qt::Key_X, QStringLiteral("x"));
  }
  PaintPending();
  const int sideways = edit.horizontalScrollBar()->value();
  for (auto _ : state) {
    {
      Measured measured(kKeysPastTheEdge);
      for (int key = 0; key < kKeysPastTheEdge; ++key) {
        TypeCharacter(edit, Qt::Key_A, QStringLiteral("a"));
        PaintPending();
      }
    }
    state.PauseTiming();
    QTextCursor typed = edit.textCursor();
    typed.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, kKeysPastTheEdge);
    typed.removeSelectedText();
    edit.horizontalScrollBar()->setValue(sideways);
    PaintPending();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(kKeysPastTheEdge * state.iterations());  // items per second = keys
}
BENCHMARK(BM_TypePastTheRightEdge)->Arg(kFullEditor)->Unit(benchmark::kMillisecond);

const QString kOccurrence = QStringLiteral("ab");

// 20,000 occurrences at the capacity, as many per character at other sizes.
int Occurrences(const benchmark::State& state) {
  return Characters(state) * 5 / 16;
}

const QString kReplacement = QStringLiteral("ｃｄ");

// The main window's Replace All of kOccurrence with kReplacement in the text
// of a row, through the replace dialog's button.
class ReplaceAllInWindow {
 public:
  explicit ReplaceAllInWindow(const benchmark::State& state)
      : original_(ToLocal(MixedText(Characters(state), kOccurrence, Occurrences(state)))) {
    ReplaceDialog& dialog = *window_.form.findChild<ReplaceDialog*>("ReplaceDialog");
    dialog.Execute();
    dialog.findChild<QLineEdit*>("FindField")->setText(kOccurrence);
    dialog.findChild<QLineEdit*>("ReplaceField")->setText(kReplacement);
    dialog.findChild<QCheckBox*>("MatchCaseBox")->setChecked(false);
    button_ = dialog.findChild<QPushButton*>("ReplaceAllButton");
    Restore();  // the first Replace All sets up the new glyphs
    Press();
    PaintPending();
  }
  // The text as it was before, painted.
  void Restore() {
    window_.form.REdit_Main->SetLinesText(original_);
    PaintPending();
  }
  void Press() { button_->click(); }

 private:
  Window window_;
  std::string original_;
  QPushButton* button_ = nullptr;
};

void ReplaceAllRow(benchmark::State& state, Paint paint) {
  ReplaceAllInWindow replaceAll(state);
  for (auto _ : state) {
    state.PauseTiming();
    replaceAll.Restore();
    state.ResumeTiming();
    MeasureChange(state, paint, [&] { replaceAll.Press(); });
  }
  state.SetComplexityN(state.range(0));
}

QString ReplacedText(const benchmark::State& state) {
  return MixedText(Characters(state), kOccurrence, Occurrences(state))
      .replace(kOccurrence, kReplacement);
}

// Replace All and the same window's setPlainText of its result, taken in
// turns and each timed on its own in processor time, so that a change in
// how busy the machine is falls on both alike (the conversion rows of
// core_bench do the same). "times_same_window" is Replace All's time over
// setPlainText's; the time reported is the two together.
void ReplaceAllTimesSameWindowRow(benchmark::State& state, Paint paint) {
  ReplaceAllInWindow replaceAll(state);
  QTranslator japanese;
  InstallQtJapanese(japanese);
  SameWindow same;
  same.show();
  QApplication::processEvents();
  const QString replaced = ReplacedText(state);
  same.editor->setPlainText(replaced);
  PaintPending();
  // The paint of a change is timed with it, or done after it untimed.
  const auto timed = [paint](auto change) {
    const double seconds = ThreadSecondsOf([&] {
      change();
      if (paint == Paint::kMeasured) PaintPending();
    });
    PaintPending();
    return seconds;
  };
  double ours = 0;
  double theirs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    replaceAll.Restore();
    state.ResumeTiming();
    ours += timed([&] { replaceAll.Press(); });
    theirs += timed([&] { same.editor->setPlainText(replaced); });
  }
  state.counters["times_same_window"] = ours / theirs;
  QApplication::removeTranslator(&japanese);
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
          ->Apply(GrowingSizes)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const Paint paint : {Paint::kUnmeasured, Paint::kMeasured}) {
    const std::string rowName =
        std::string("BM_ReplaceAllTimesSameWindow") + (paint == Paint::kMeasured ? "Painted" : "");
    benchmark::RegisterBenchmark(rowName.c_str(), ReplaceAllTimesSameWindowRow, paint)
        ->Arg(kFullEditor)
        ->Unit(benchmark::kMillisecond);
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
}
BENCHMARK(BM_BareFindOfTheSameText)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
