#include "platform/ui/dialogs/font_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <optional>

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

// A family that fonts of several foundries make is listed once, by its
// name alone: C059 of the URW fonts comes as a Type 1 and an OpenType font
// of two foundries, which Qt lists as "C059 [urw]" and "C059 [UKWN]".
TEST(FontDialog, ListsEachFamilyOnceByItsName) {
  ASSERT_TRUE(QFontDatabase::families().contains("C059 [urw]"))
      << "the URW fonts (fonts-urw-base35) are not installed";
  FontDialog dialog(StartFont());
  auto& names = Control<QComboBox>(dialog, "FontName");
  QStringList listed;
  for (int row = 0; row < names.count(); ++row) listed << names.itemText(row);
  EXPECT_EQ(listed.count("C059"), 1);
  EXPECT_EQ(listed.filter(QRegularExpression(" \\[.*\\]$")), QStringList());
  QStringList once = listed;
  once.removeDuplicates();
  EXPECT_EQ(once, listed);
  // The name alone chooses the family, at one of its foundries.
  for (const QString& family : {QStringLiteral("C059"), QStringLiteral("Nimbus Sans")}) {
    const QString chosen = QFontInfo(QFont(family)).family();
    EXPECT_TRUE(chosen == family || chosen.startsWith(family + " [")) << chosen.toStdString();
  }
}

// Opens the colour dialog from the colour button on a font of colour
// `start`, notes the colour it shows, and answers it: OK with `pick` (none:
// untouched) or Cancel.
struct ColourAnswer {
  QColor shownAtOpen;
  TColor chosen;
};
ColourAnswer AnswerColourDialog(TColor start, std::optional<QColor> pick, bool accept) {
  TFont font = StartFont();
  font.Color = start;
  FontDialog dialog(font);
  ColourAnswer answer;
  WhenModal<QColorDialog>([&](QColorDialog& colours) {
    answer.shownAtOpen = colours.currentColor();
    if (pick) colours.setCurrentColor(*pick);
    accept ? colours.accept() : colours.reject();
  });
  Control<QPushButton>(dialog, "FontColor").click();
  answer.chosen = dialog.SelectedFont().Color;
  return answer;
}

// Under every platform theme (GNOME's loads its own colour dialog) the
// dialog opens on the font's colour, and OK without a change changes nothing.
TEST(FontDialog, TheColourComesFromTheColourDialogOnlyWhenConfirmed) {
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  const struct {
    const char* name;
    TColor start;
    std::optional<QColor> pick;
    bool accept;
    QColor shownAtOpen;
    TColor chosen;
  } rows[] = {
      {"red picked, OK", clWindowText, QColor(255, 0, 0), true, windowText, 0x000000FFu},
      {"red picked, Cancel", clWindowText, QColor(255, 0, 0), false, windowText, clWindowText},
      {"the system colour untouched, OK", clWindowText, std::nullopt, true, windowText,
       clWindowText},
      {"a direct colour untouched, OK", 0x00336699u, std::nullopt, true, QColor(0x99, 0x66, 0x33),
       0x00336699u},
      {"another colour picked over the system colour, OK", clWindowText, QColor(1, 2, 3), true,
       windowText, 0x00030201u},
  };
  for (const auto& row : rows) {
    const ColourAnswer answer = AnswerColourDialog(row.start, row.pick, row.accept);
    EXPECT_EQ(answer.shownAtOpen, row.shownAtOpen) << row.name;
    EXPECT_EQ(answer.chosen, row.chosen) << row.name;
  }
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
