/*
 * Builds a modal font chooser around a TFont. The constructor converts the font once with ToQFont
 * to fill the face box, the size box and the four style boxes. It keeps the original font and its
 * colour, and connects every control to ShowChoice, which repaints the colour swatch and the
 * sample from ChosenQFont. SelectedFont turns the controls back into a TFont through FromQFont,
 * passing it the kept colour and the original font. ExecuteFontDialog runs the dialog and writes
 * the choice back only when it is accepted.
 */
#include "platform/ui/dialogs/font_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/access/colour_words.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/look/font_family_names.h"
#include "platform/ui/look/font_mapping.h"

namespace {

// The installed families and the Windows Japanese names that installed fonts
// stand in for.
QStringList FaceNames() {
  // The two lists can name the same face, so duplicates are removed before sorting;
  // removeDuplicates compares exactly, so names that differ only in case both stay.
  QStringList names = ListedFamilies() + JapaneseFaceNames();
  names.removeDuplicates();
  names.sort(Qt::CaseInsensitive);
  return names;
}

QCheckBox* StyleBox(const QString& caption, const char* objectName, bool checked) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(objectName);
  box->setChecked(checked);
  return box;
}

}  // namespace

FontDialog::FontDialog(const TFont& font, QWidget* parent)
    : QDialog(parent), initial_(font), colour_(font.Color) {
  setWindowTitle(QStringLiteral("フォント"));
  setObjectName("FontDialog");
  const QFont start = ToQFont(font);

  name_ = new QComboBox;
  name_->setObjectName("FontName");
  // Editable so that a face missing from the list can be typed; NoInsert keeps a typed name out of
  // the list itself.
  name_->setEditable(true);
  name_->setInsertPolicy(QComboBox::NoInsert);
  name_->addItems(FaceNames());
  name_->setCurrentText(start.family());
  name_->setAccessibleName(QStringLiteral("フォント名"));
  // The editable box's line edit gets the same name, so the field is named whichever of the two
  // widgets is reported.
  name_->lineEdit()->setAccessibleName(QStringLiteral("フォント名"));

  size_ = new QSpinBox;
  size_->setObjectName("FontSize");
  // setValue clamps to this range: a font whose point size QFont reports as -1, as for one sized
  // in pixels, starts at 1.
  size_->setRange(1, kMaxSize);
  size_->setValue(start.pointSize());

  // The style boxes read the TFont's own style set, not the converted QFont.
  bold_ = StyleBox(QStringLiteral("太字(&B)"), "FontBold", font.Style[fsBold]);
  italic_ = StyleBox(QStringLiteral("斜体(&I)"), "FontItalic", font.Style[fsItalic]);
  underline_ = StyleBox(QStringLiteral("下線(&U)"), "FontUnderline", font.Style[fsUnderline]);
  strikeOut_ = StyleBox(QStringLiteral("取り消し線(&K)"), "FontStrikeOut", font.Style[fsStrikeOut]);

  colourButton_ = new QPushButton;
  colourButton_->setObjectName("FontColor");
  colourButton_->setAccessibleName(QStringLiteral("色"));
  // Without this, the button would become the default once it has focus and would take Enter away
  // from OK.
  colourButton_->setAutoDefault(false);

  sample_ = new QLabel(QStringLiteral("AaBbＹｙＺｚ あア亜"));
  sample_->setObjectName("FontSample");
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumSize(260, 60);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("フォント名(&F):"), name_);
  form->addRow(QStringLiteral("サイズ(&S):"), size_);

  auto* styles = new QGroupBox(QStringLiteral("スタイル"));
  auto* stylesLayout = new QHBoxLayout(styles);
  stylesLayout->addWidget(bold_);
  stylesLayout->addWidget(italic_);

  auto* effects = new QGroupBox(QStringLiteral("文字飾り"));
  auto* effectsLayout = new QFormLayout(effects);
  effectsLayout->addRow(strikeOut_);
  effectsLayout->addRow(underline_);
  effectsLayout->addRow(QStringLiteral("色(&C):"), colourButton_);

  auto* sampleBox = new QGroupBox(QStringLiteral("サンプル"));
  (new QVBoxLayout(sampleBox))->addWidget(sample_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(styles);
  layout->addWidget(effects);
  layout->addWidget(sampleBox);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(colourButton_, &QPushButton::clicked, this, &FontDialog::ChooseColour);
  connect(name_, &QComboBox::currentTextChanged, this, &FontDialog::ShowChoice);
  connect(size_, &QSpinBox::valueChanged, this, &FontDialog::ShowChoice);
  for (QCheckBox* box : {bold_, italic_, underline_, strikeOut_})
    connect(box, &QCheckBox::toggled, this, &FontDialog::ShowChoice);
  // Draws the swatch and the sample for the starting font, because the controls were filled before
  // their signals were connected.
  ShowChoice();
}

QFont FontDialog::ChosenQFont() const {
  // Starts from the original font, so whatever the controls do not set comes from it.
  QFont font = ToQFont(initial_);
  font.setFamily(name_->currentText());
  font.setPointSize(size_->value());
  font.setBold(bold_->isChecked());
  font.setItalic(italic_->isChecked());
  font.setUnderline(underline_->isChecked());
  font.setStrikeOut(strikeOut_->isChecked());
  return font;
}

TFont FontDialog::SelectedFont() const {
  return FromQFont(ChosenQFont(), colour_, initial_);
}

void FontDialog::ChooseColour() {
  // Qt's own dialog is chosen before it is given the colour: a colour given
  // first goes to the platform theme's dialog (GNOME's), and the dialog
  // chosen after it starts on white.
  QColorDialog dialog(this);
  dialog.setObjectName("ColorDialog");
  dialog.setWindowTitle(QStringLiteral("色の設定"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // The colour shown is the stored one converted with this dialog's palette; the comparison below
  // uses it to tell whether the user changed anything.
  const QColor shown = ToQColor(colour_, palette());
  dialog.setCurrentColor(shown);
  if (dialog.exec() != QDialog::Accepted) return;
  // OK on the colour it opened on keeps the colour as it came, a system
  // colour included.
  if (dialog.selectedColor() != shown) colour_ = FromQColor(dialog.selectedColor());
  // Refreshes the swatch and the sample with the new colour.
  ShowChoice();
}

void FontDialog::ShowChoice() {
  const QColor colour = ToQColor(colour_, palette());
  QPixmap swatch(32, 14);
  swatch.fill(colour);
  colourButton_->setIcon(QIcon(swatch));
  colourButton_->setIconSize(swatch.size());
  colourButton_->setAccessibleDescription(ColourWords(colour));

  // With a size of 100 the sample is drawn at 48 points, while ChosenQFont and SelectedFont keep
  // 100.
  QFont sampleFont = ChosenQFont();
  sampleFont.setPointSize(std::min(size_->value(), 48));  // the sample box stays a sensible size
  sample_->setFont(sampleFont);
  QPalette samplePalette = sample_->palette();
  samplePalette.setColor(QPalette::WindowText, colour);
  sample_->setPalette(samplePalette);
}

bool ExecuteFontDialog(QWidget* parent, TFont& font) {
  FontDialog dialog(font, parent);
  // Rejection, by Cancel or Esc, leaves font untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  font = dialog.SelectedFont();
  return true;
}
