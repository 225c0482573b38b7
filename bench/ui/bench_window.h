#pragma once
// What the editor benchmarks share: the main window with every box answered
// at once, a bare QPlainTextEdit and a bare window of the same make-up to
// compare with, the texts they work on, and the measured part of a row.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/unit_main.h"
#include "platform/ui/dialogs/modal_ui.h"

// Answers every box at once: the benchmark measures the work, not a person.
class SilentModalUi : public ModalUi {
 public:
  void ShowError(QWidget*, const QString&) override {}
  void ShowMessage(QWidget*, const QString&) override {}
  CloseAnswer AskSaveBeforeClose(QWidget*, const QString&) override { return CloseAnswer::No; }
  bool AskYesNo(QWidget*, const QString&) override { return false; }
  RecoveryAnswer AskRestoreRecovery(QWidget*, const QString&) override {
    return RecoveryAnswer::Discard;
  }
  std::optional<std::string> GetOpenFileName(QWidget*, const FileDialogRequest&) override {
    return {};
  }
  std::optional<std::string> GetSaveFileName(QWidget*, const FileDialogRequest&) override {
    return {};
  }
  bool ChooseFont(QWidget*, TFont&) override { return false; }
  void ExecuteDialog(QDialog&) override {}
};

// The editor's capacity in characters, line breaks included.
constexpr int kFullEditor = 64000;

// About `characters` characters in lines of Japanese and ASCII by turns;
// `marker` is put `markers` times among them.
QString MixedText(int characters, const QString& marker = {}, int markers = 0);

// `text` with `matches` occurrences of `wanted` spread evenly over its lines,
// each at another column.
QString WithSpreadMatches(const QString& text, const QString& wanted, int matches);

// The program's main window, shown, in a scratch folder.
struct Window {
  Window();
  QTemporaryDir dir;
  SilentModalUi ui;
  TForm_Main form;
};

// A bare QPlainTextEdit of the main window's size, shown.
std::unique_ptr<QPlainTextEdit> BareEditor();

// Does what the event loop does between two key presses: the repaint the
// press asked for, and any layout it upset.
inline void PaintPending() {
  QApplication::processEvents();
}

// The measured part of one iteration: under callgrind (ui_bench
// --instructions) instructions are counted only inside it; `items` says how
// many presses or operations it holds.
class Measured {
 public:
  explicit Measured(int items = 1);
  ~Measured();
  Measured(const Measured&) = delete;
  Measured& operator=(const Measured&) = delete;
};

// The items measured so far in this process.
long long MeasuredItems();
