/*
 * Builds a modeless find dialog and, on top of it, a replace dialog; each button records its
 * action in an options set before emitting Find or Replace. The base owns the find field, the
 * match-case box and the two layouts that the replace dialog extends through AddField and
 * AddButton. StoreTexts and ShowTexts copy texts between the fields and stored strings, and the
 * replace dialog extends them with its own field.
 */
#include "platform/ui/dialogs/find_replace_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialogs/find_replace_dialog_field.h"

namespace {

// Both dialogs start searching down with match case on, the whole-word and direction choices
// hidden; the replace dialog adds frReplaceAll.
constexpr TFindOptions kCommonInitialOptions =
    frDown | frFindNext | frHideWholeWord | frHideUpDown | frMatchCase;
// RebuildOptions clears all of these before setting the current ones, so a report carries only the
// last button pressed.
constexpr TFindOptions kReportedOptions = frFindNext | frReplace | frReplaceAll | frMatchCase;

}  // namespace

FindReplaceDialogBase::FindReplaceDialogBase(QWidget* parent, const QString& caption,
                                             TFindOptions initialOptions)
    : QDialog(parent),
      options_(initialOptions),
      findField_(new LocalTextField),
      matchCaseBox_(new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"))),
      fields_(new QFormLayout),
      buttons_(new QVBoxLayout) {
  setWindowTitle(caption);
  setModal(false);

  findField_->setObjectName("FindField");
  findField_->setMinimumWidth(240);
  auto* findLabel = new QLabel(QStringLiteral("検索する文字列(&N):"));
  findLabel->setBuddy(findField_);
  fields_->addRow(findLabel, findField_);

  matchCaseBox_->setObjectName("MatchCaseBox");
  auto* left = new QVBoxLayout;
  left->addLayout(fields_);
  left->addWidget(matchCaseBox_);
  left->addStretch();

  auto* findNext = new QPushButton(QStringLiteral("次を検索(&F)"));
  findNext->setObjectName("FindNextButton");
  findNext->setDefault(true);
  connect(findNext, &QPushButton::clicked, this, [this] {
    Report(frFindNext);
    emit Find();
  });
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
  cancel->setObjectName("CancelButton");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons_->addWidget(findNext);
  buttons_->addWidget(cancel);
  buttons_->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons_);
  // A fixed-size constraint makes the dialog follow its layout, so fields and buttons added later
  // grow it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FindReplaceDialogBase::Execute() {
  // A hidden dialog loads the stored texts and match-case setting into its fields; one already
  // shown is only brought forward, keeping what is typed.
  if (!isVisible()) {
    ShowTexts();
    matchCaseBox_->setChecked(options_.testFlag(frMatchCase));
    show();
    ReturnToFindField();
    return;
  }
  raise();
  activateWindow();
}

void FindReplaceDialogBase::ReturnToFindField() {
  raise();
  activateWindow();
  findField_->setFocus();
  findField_->selectAll();
}

void FindReplaceDialogBase::AddField(const QString& label, LocalTextField* field) {
  auto* fieldLabel = new QLabel(label);
  fieldLabel->setBuddy(field);
  fields_->addRow(fieldLabel, field);
  setTabOrder(findField_, field);
  setTabOrder(field, matchCaseBox_);
}

QPushButton* FindReplaceDialogBase::AddButton(const QString& text) {
  auto* button = new QPushButton(text);
  // With Find Next, Cancel and the stretch in place, count 3 minus 2 gives index 1, so the new
  // button goes just above Cancel.
  const int cancelIndex = buttons_->count() - 2;  // Cancel, then the stretch
  buttons_->insertWidget(cancelIndex, button);
  // Tab goes through the buttons from top to bottom, after the check box.
  QWidget* previous = matchCaseBox_;
  // The whole chain is set again after each insertion; the stretch has no widget and is skipped.
  for (int i = 0; i < buttons_->count(); ++i) {
    if (QWidget* next = buttons_->itemAt(i)->widget()) {
      setTabOrder(previous, next);
      previous = next;
    }
  }
  return button;
}

void FindReplaceDialogBase::Report(TFindOption button) {
  // Texts are stored before the options, so a handler of Find or Replace reads both current.
  StoreTexts();
  RebuildOptions(button);
}

void FindReplaceDialogBase::RebuildOptions(TFindOptions pressed) {
  options_ &= ~kReportedOptions;
  options_.setFlag(frMatchCase, matchCaseBox_->isChecked());
  options_ |= pressed;
}

void FindReplaceDialogBase::StoreTexts() {
  findText_ = findField_->LocalText();
}

void FindReplaceDialogBase::ShowTexts() {
  findField_->SetLocalText(findText_);
}

void FindReplaceDialogBase::done(int result) {
  // Closing clears the button flags and keeps match case as checked, so no stale action is left in
  // the options.
  RebuildOptions({});
  QDialog::done(result);
}

FindDialog::FindDialog(QWidget* parent)
    : FindReplaceDialogBase(parent, QStringLiteral("検索"), kCommonInitialOptions) {}

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : FindReplaceDialogBase(parent, QStringLiteral("置換"), kCommonInitialOptions | frReplaceAll),
      replaceField_(new LocalTextField) {
  replaceField_->setObjectName("ReplaceField");
  AddField(QStringLiteral("置換後の文字列(&P):"), replaceField_);

  QPushButton* replace = AddButton(QStringLiteral("置換(&R)"));
  replace->setObjectName("ReplaceButton");
  connect(replace, &QPushButton::clicked, this, [this] {
    Report(frReplace);
    emit Replace();
  });
  QPushButton* replaceAll = AddButton(QStringLiteral("すべて置換(&A)"));
  replaceAll->setObjectName("ReplaceAllButton");
  connect(replaceAll, &QPushButton::clicked, this, [this] {
    Report(frReplaceAll);
    emit Replace();
  });
}

void ReplaceDialog::StoreTexts() {
  // The base goes first so the find text is stored as well.
  FindReplaceDialogBase::StoreTexts();
  replaceText_ = replaceField_->LocalText();
}

void ReplaceDialog::ShowTexts() {
  FindReplaceDialogBase::ShowTexts();
  replaceField_->SetLocalText(replaceText_);
}
