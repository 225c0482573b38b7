// Speed of the editor at its full capacity, offscreen: opening a file, one
// key press, Replace All and Find Next, each beside what a bare QPlainTextEdit
// does with the same text in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "app/unit_main.h"
#include "platform/ui/find_replace_dialog.h"
#include "platform/ui/local_qstring.h"
#include "platform/ui/modal_ui.h"
#include "platform/ui/rich_edit.h"

namespace {

// Answers every box at once: the benchmark measures the work, not a person.
class SilentModalUi : public ModalUi {
 public:
  void ShowError(QWidget*, const QString&) override {}
  void ShowMessage(QWidget*, const QString&) override {}
  CloseAnswer AskSaveBeforeClose(QWidget*, const QString&) override { return CloseAnswer::No; }
  bool AskYesNo(QWidget*, const QString&) override { return false; }
  std::optional<QString> GetOpenFileName(QWidget*, const FileDialogRequest&) override { return {}; }
  std::optional<QString> GetSaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
  bool ChooseFont(QWidget*, TFont&) override { return false; }
  void ExecuteDialog(QDialog&) override {}
};

// About 65,000 characters in about 2,000 lines, Japanese and ASCII mixed;
// `marker` is put `markers` times among them.
QString CapacityText(const QString& marker = {}, int markers = 0) {
  const QString japanese = QStringLiteral("日本語の文字列と漢字かなカナ");
  const QString ascii = QStringLiteral("<!ENTITY label \"value\">");
  QString text;
  int placed = 0;
  for (int line = 0; text.size() < 64000; ++line) {
    QString row = (line % 2 ? japanese : ascii);
    while (placed < markers && row.size() < 60) {
      row += marker;
      ++placed;
    }
    text += row + QChar('\n');
  }
  return text;
}

struct Window {
  Window()
      : form(ui, dir.filePath("quillmere").toStdString(),
             {dir.filePath("quillmere").toStdString()}) {
    form.show();
    QApplication::processEvents();
  }
  QTemporaryDir dir;
  SilentModalUi ui;
  TForm_Main form;
};

void BM_OpenFile(benchmark::State& state) {
  Window window;
  const QString path = window.dir.filePath("capacity.txt");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(CapacityText().toUtf8());
  file.close();
  for (auto _ : state) window.form.OpenFile(path.toStdString());
  state.counters["chars"] = static_cast<double>(window.form.REdit_Main->toPlainText().size());
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

// A plain Qt editor of the main window's size, for comparison.
std::unique_ptr<QPlainTextEdit> BareEditor() {
  auto edit = std::make_unique<QPlainTextEdit>();
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->resize(632, 456);
  edit->show();
  QApplication::processEvents();
  return edit;
}

void BM_BareSetPlainText(benchmark::State& state) {
  const auto edit = BareEditor();
  const QString text = CapacityText();
  for (auto _ : state) edit->setPlainText(text);
}
BENCHMARK(BM_BareSetPlainText)->Unit(benchmark::kMillisecond);

// One typed character and one Backspace at the end of a full editor: each
// runs the change event and the caret panel's update.
void BM_KeyPressAtEndOfFullEditor(benchmark::State& state) {
  Window window;
  TRichEdit& edit = *window.form.REdit_Main;
  edit.SetLinesText(ToLocal(CapacityText()));
  edit.moveCursor(QTextCursor::End);
  for (auto _ : state) {
    QKeyEvent type(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &type);
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&edit, &erase);
  }
  state.SetItemsProcessed(2 * state.iterations());  // items per second = key presses
}
BENCHMARK(BM_KeyPressAtEndOfFullEditor)->Unit(benchmark::kMicrosecond);

void BM_BareKeyPressAtEndOfFullEditor(benchmark::State& state) {
  const auto edit = BareEditor();
  edit->setPlainText(CapacityText());
  edit->moveCursor(QTextCursor::End);
  for (auto _ : state) {
    QKeyEvent type(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit.get(), &type);
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit.get(), &erase);
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_BareKeyPressAtEndOfFullEditor)->Unit(benchmark::kMicrosecond);

const QString kOccurrence = QStringLiteral("ab");

void BM_ReplaceAllThroughTheHandler(benchmark::State& state) {
  Window window;
  TRichEdit& edit = *window.form.REdit_Main;
  const std::string original = ToLocal(CapacityText(kOccurrence, 20000));
  ReplaceDialog& dialog = *window.form.findChild<ReplaceDialog*>("ReplaceDialog");
  dialog.Execute();
  dialog.findChild<QLineEdit*>("FindField")->setText(kOccurrence);
  dialog.findChild<QLineEdit*>("ReplaceField")->setText(QStringLiteral("ｃｄ"));
  dialog.findChild<QCheckBox*>("MatchCaseBox")->setChecked(false);
  QPushButton* replaceAll = dialog.findChild<QPushButton*>("ReplaceAllButton");
  for (auto _ : state) {
    state.PauseTiming();
    edit.SetLinesText(original);
    state.ResumeTiming();
    replaceAll->click();
  }
}
BENCHMARK(BM_ReplaceAllThroughTheHandler)->Unit(benchmark::kMillisecond);

void BM_BareSetPlainTextOfTheReplacedText(benchmark::State& state) {
  const auto edit = BareEditor();
  const QString replaced = CapacityText(kOccurrence, 20000).replace(kOccurrence, "ｃｄ");
  for (auto _ : state) edit->setPlainText(replaced);
}
BENCHMARK(BM_BareSetPlainTextOfTheReplacedText)->Unit(benchmark::kMillisecond);

// A full editor with `kFindMatches` occurrences of kWanted spread evenly over
// its lines, each at another column.
constexpr int kFindMatches = 200;
const QString kWanted = QStringLiteral("検索語");

QString TextWithSpreadMatches() {
  const QStringList lines = CapacityText().split(QChar('\n'));
  const int every = static_cast<int>(lines.size()) / kFindMatches;
  QString text;
  int placed = 0;
  for (int line = 0; line < lines.size(); ++line) {
    QString row = lines[line];
    if (placed < kFindMatches && line % every == every / 2) {
      row.insert(placed % row.size(), kWanted);
      ++placed;
    }
    text += row;
    if (line + 1 < lines.size()) text += QChar('\n');
  }
  return text;
}

// Every press of F3 through the window's own handler, from the first match
// to the last; the time is given per press.
void BM_FindNextThroughTheHandler(benchmark::State& state) {
  Window window;
  TRichEdit& edit = *window.form.REdit_Main;
  edit.SetLinesText(ToLocal(TextWithSpreadMatches()));
  FindDialog& dialog = *window.form.findChild<FindDialog*>("FindDialog");
  dialog.Execute();
  dialog.findChild<QLineEdit*>("FindField")->setText(kWanted);
  dialog.findChild<QCheckBox*>("MatchCaseBox")->setChecked(false);
  dialog.findChild<QPushButton*>("FindNextButton")->click();  // takes the dialog's text
  dialog.hide();
  for (auto _ : state) {
    edit.SetSelStart(0);
    for (int press = 0; press < kFindMatches; ++press) window.form.MMenu_Edit_FindNext->trigger();
  }
  if (edit.textCursor().selectedText() != kWanted) state.SkipWithError("no match selected");
  state.counters["press"] = benchmark::Counter(
      kFindMatches, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindNextThroughTheHandler)->Unit(benchmark::kMillisecond);

void BM_BareFindOfTheSameText(benchmark::State& state) {
  const auto edit = BareEditor();
  edit->setPlainText(TextWithSpreadMatches());
  for (auto _ : state) {
    edit->moveCursor(QTextCursor::Start);
    for (int press = 0; press < kFindMatches; ++press) edit->find(kWanted);
  }
  if (edit->textCursor().selectedText() != kWanted) state.SkipWithError("no match selected");
  state.counters["press"] = benchmark::Counter(
      kFindMatches, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareFindOfTheSameText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmere");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
