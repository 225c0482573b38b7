#include "platform/ui/dialogs/font_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/look/font_family_names.h"
#include "support/ui/when_modal.h"

namespace {

TFont StartFont() {
  TFont font;
  font.SetName(ToLocal(QStringLiteral("ＭＳ 明朝")));
  font.Size = 11;
  font.Color = clWindowText;
  font.Style.set(fsItalic);
  font.Charset = 0;
  font.Pitch = fpFixed;
  return font;
}

template <class W>
W& Control(QWidget& dialog, const char* name) {
  W* widget = dialog.findChild<W*>(name);
  if (!widget) throw std::runtime_error(std::string("no control ") + name);
  return *widget;
}

TEST(FontDialog, OpensOnTheGivenFont) {
  FontDialog dialog(StartFont());
  EXPECT_EQ(dialog.windowTitle(), "フォント");
  EXPECT_EQ(Control<QComboBox>(dialog, "FontName").currentText(), "ＭＳ 明朝");
  EXPECT_EQ(Control<QSpinBox>(dialog, "FontSize").value(), 11);
  EXPECT_FALSE(Control<QCheckBox>(dialog, "FontBold").isChecked());
  EXPECT_TRUE(Control<QCheckBox>(dialog, "FontItalic").isChecked());
  EXPECT_FALSE(Control<QCheckBox>(dialog, "FontUnderline").isChecked());
  EXPECT_FALSE(Control<QCheckBox>(dialog, "FontStrikeOut").isChecked());
  // Untouched, the dialog gives back exactly what it was given, the system
  // colour, character set and pitch included.
  EXPECT_EQ(dialog.SelectedFont(), StartFont());
}

TEST(FontDialog, OffersInstalledFontsAndTheSubstitutedWindowsNames) {
  FontDialog dialog(StartFont());
  auto& names = Control<QComboBox>(dialog, "FontName");
  // An installed family by the name the locale gives it (「IPAゴシック」 under ja_JP).
  const QString gothic = ListedFamilyName("IPAGothic");
  ASSERT_FALSE(gothic.isEmpty());
  EXPECT_GE(names.findText(gothic), 0);
  EXPECT_GE(names.findText("DejaVu Sans"), 0);
  EXPECT_GE(names.findText("ＭＳ Ｐゴシック"), 0);
}

TEST(FontDialog, TheControlsMakeTheChoice) {
  FontDialog dialog(StartFont());
  Control<QComboBox>(dialog, "FontName").setCurrentText("IPAPGothic");
  Control<QSpinBox>(dialog, "FontSize").setValue(500);
  Control<QCheckBox>(dialog, "FontBold").setChecked(true);
  Control<QCheckBox>(dialog, "FontItalic").setChecked(false);
  Control<QCheckBox>(dialog, "FontUnderline").setChecked(true);
  Control<QCheckBox>(dialog, "FontStrikeOut").setChecked(true);

  const TFont chosen = dialog.SelectedFont();
  EXPECT_EQ(FromLocal(chosen.Name()), "IPAPGothic");
  EXPECT_EQ(chosen.Size, 500);
  EXPECT_TRUE(chosen.Style[fsBold]);
  EXPECT_FALSE(chosen.Style[fsItalic]);
  EXPECT_TRUE(chosen.Style[fsUnderline]);
  EXPECT_TRUE(chosen.Style[fsStrikeOut]);
  EXPECT_EQ(chosen.Color, clWindowText);
  EXPECT_EQ(chosen.Charset, 0);
  EXPECT_EQ(chosen.Pitch, fpFixed);
}

// Opens the colour dialog from the colour button and answers it.
TColor ColourAfterColourDialog(bool accept) {
  FontDialog dialog(StartFont());
  WhenModal<QColorDialog>([accept](QColorDialog& colours) {
    colours.setCurrentColor(QColor(255, 0, 0));
    accept ? colours.accept() : colours.reject();
  });
  Control<QPushButton>(dialog, "FontColor").click();
  return dialog.SelectedFont().Color;
}

TEST(FontDialog, TheColourComesFromTheColourDialogOnlyWhenConfirmed) {
  EXPECT_EQ(ColourAfterColourDialog(true), 0x000000FFu);
  EXPECT_EQ(ColourAfterColourDialog(false), clWindowText);
}

TEST(FontDialog, OkChangesTheFont) {
  TFont font = StartFont();
  WhenModal<FontDialog>([](FontDialog& dialog) {
    Control<QSpinBox>(dialog, "FontSize").setValue(24);
    Control<QCheckBox>(dialog, "FontBold").setChecked(true);
    dialog.accept();
  });
  EXPECT_TRUE(ExecuteFontDialog(nullptr, font));

  TFont expected = StartFont();
  expected.Size = 24;
  expected.Style.set(fsBold);
  EXPECT_EQ(font, expected);
}

TEST(FontDialog, CancelChangesNothing) {
  TFont font = StartFont();
  WhenModal<FontDialog>([](FontDialog& dialog) {
    Control<QComboBox>(dialog, "FontName").setCurrentText("IPAGothic");
    Control<QSpinBox>(dialog, "FontSize").setValue(24);
    dialog.reject();
  });
  EXPECT_FALSE(ExecuteFontDialog(nullptr, font));
  EXPECT_EQ(font, StartFont());
}

}  // namespace
