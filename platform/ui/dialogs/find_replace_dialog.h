#pragma once
// The modeless find and replace dialogs. Each keeps its texts and options
// for the whole run. A button press first updates FindText, ReplaceText and
// Options, then emits the button's signal; closing rebuilds Options from the
// match-case box. Texts are local text.

#include <QDialog>
#include <QFlags>
#include <string>

class QCheckBox;
class QFormLayout;
class QPushButton;
class QVBoxLayout;
class LocalTextField;

enum TFindOption : unsigned {
  frDown = 1u << 0,
  frFindNext = 1u << 1,
  frHideWholeWord = 1u << 2,
  frHideUpDown = 1u << 3,
  frMatchCase = 1u << 4,
  frReplace = 1u << 5,
  frReplaceAll = 1u << 6,
};
Q_DECLARE_FLAGS(TFindOptions, TFindOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFindOptions)

// What the two dialogs share: the find field, the match-case box, Find Next
// and Cancel.
class FindReplaceDialogBase : public QDialog {
  Q_OBJECT

 public:
  const std::string& FindText() const { return findText_; }
  TFindOptions Options() const { return options_; }

  // Shows the dialog with its texts and options; one already shown is
  // raised and activated instead.
  void Execute();
  // Activates the dialog with its find field focused and its text selected,
  // as Execute shows it; for the return from a box raised over it.
  void ReturnToFindField();

 signals:
  void Find();  // Find Next was pressed

 protected:
  FindReplaceDialogBase(QWidget* parent, const QString& caption, TFindOptions initialOptions);

  // A labelled field below the find field.
  void AddField(const QString& label, LocalTextField* field);
  // A button above Cancel.
  QPushButton* AddButton(const QString& text);
  // Stores the fields' texts and rebuilds Options with the pressed button.
  void Report(TFindOption button);

  virtual void StoreTexts();
  virtual void ShowTexts();

  void done(int result) override;

 private:
  // Options from the match-case box and the pressed button, if any.
  void RebuildOptions(TFindOptions pressed);

  std::string findText_;
  TFindOptions options_;
  LocalTextField* findField_;
  QCheckBox* matchCaseBox_;
  QFormLayout* fields_;
  QVBoxLayout* buttons_;
};

class FindDialog : public FindReplaceDialogBase {
  Q_OBJECT

 public:
  explicit FindDialog(QWidget* parent = nullptr);
};

class ReplaceDialog : public FindReplaceDialogBase {
  Q_OBJECT

 public:
  explicit ReplaceDialog(QWidget* parent = nullptr);

  const std::string& ReplaceText() const { return replaceText_; }

 signals:
  void Replace();  // Replace (frReplace) or Replace All (frReplaceAll)

 protected:
  void StoreTexts() override;
  void ShowTexts() override;

 private:
  std::string replaceText_;
  LocalTextField* replaceField_;
};
