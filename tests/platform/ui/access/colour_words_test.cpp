// The font dialog's colour button tells a screen reader its colour.
#include "platform/ui/access/colour_words.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QPushButton>

#include "platform/ui/dialogs/font_dialog.h"
#include "support/ui/qstring_printer.h"

namespace {

// Black, red and navy get a Japanese name before their RGB values, and another colour gets only
// its values. Red built from HSV gets the same words, so the name follows the colour's values, not
// how the QColor was made.
TEST(ColourWords, NamesTheBasicColoursAndGivesEveryColoursValues) {
  const struct {
    QColor colour;
    QString words;
  } cases[] = {
      {QColor(0, 0, 0), QStringLiteral("黒 (RGB 0, 0, 0)")},
      {QColor(255, 0, 0), QStringLiteral("赤 (RGB 255, 0, 0)")},
      {QColor(0, 0, 128), QStringLiteral("紺 (RGB 0, 0, 128)")},
      {QColor(18, 52, 86), QStringLiteral("RGB 18, 52, 86")},
      {QColor::fromHsv(0, 255, 255), QStringLiteral("赤 (RGB 255, 0, 0)")},
  };
  for (const auto& [colour, words] : cases) EXPECT_EQ(ColourWords(colour), words);
}

// The colour button, found by its object name, gives screen readers a fixed name and its colour's
// words as the description.
TEST(ColourWords, TheFontDialogsColourButtonTellsItsColour) {
  TFont font;
  // 0x0000FF sets the low byte, which the font order reads as red, and so the button's description
  // expects RGB 255, 0, 0.
  font.Color = 0x0000FFu;  // red, in the font's blue-green-red order
  FontDialog dialog(font);
  auto* button = dialog.findChild<QPushButton*>("FontColor");
  ASSERT_NE(button, nullptr);
  QAccessibleInterface* account = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->text(QAccessible::Name), QStringLiteral("色"));
  EXPECT_EQ(account->text(QAccessible::Description), QStringLiteral("赤 (RGB 255, 0, 0)"));
}

}  // namespace
