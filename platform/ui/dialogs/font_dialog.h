#pragma once
// The program's font dialog: face, size, styles, underline, strike-out and
// colour, opened on a font and answering with the choice.

#include <QDialog>

#include "platform/core/window/font.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class FontDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxSize = 1638;  // points, the largest a font size can be set to

  explicit FontDialog(const TFont& font, QWidget* parent = nullptr);

  // The font the controls describe. The character set and pitch, which the
  // dialog does not offer, are those of the font it opened on; the colour is
  // kept as it came (a system colour included) until the user picks one.
  TFont SelectedFont() const;

 private:
  QFont ChosenQFont() const;
  void ChooseColour();
  void ShowChoice();

  const TFont initial_;
  TColor colour_;
  QComboBox* name_;
  QSpinBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QCheckBox* underline_;
  QCheckBox* strikeOut_;
  QPushButton* colourButton_;
  QLabel* sample_;
};

// Runs the dialog modally on `font`. Only on OK is `font` changed to the
// choice, and the result is true.
bool ExecuteFontDialog(QWidget* parent, TFont& font);
