/*
 * Checks the mapping between the program's TFont and TColor values and Qt's QFont and QColor.
 * Name, size and styles must carry over both ways, while FromQFont keeps charset and pitch from a
 * base font. Direct colours swap their byte order into RGB, and system colours are read from a
 * palette. It also checks that Windows font names resolve to the first installed family in a
 * preferred list, and that installed families are found under each of their names.
 */
#include "platform/ui/look/font_mapping.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/look/font_family_names.h"

namespace {

// Turns a brace list of TFontStyle members into a TFontStyles set with one set() per member; an
// empty list gives an empty set.
TFontStyles Styles(std::initializer_list<TFontStyle> members) {
  TFontStyles styles;
  for (TFontStyle member : members) styles.set(member);
  return styles;
}

// Sets only the name (through ToLocal), size and style; every other field keeps what a default
// TFont holds.
TFont MakeFont(const QString& name, int size, TFontStyles style) {
  TFont font;
  font.SetName(ToLocal(name));
  font.Size = size;
  font.Style = style;
  return font;
}

TEST(FontMapping, ToQFontCarriesNameSizeAndStyles) {
  const QFont font = ToQFont(MakeFont("ＭＳ 明朝", 11, Styles({fsItalic, fsStrikeOut})));
  EXPECT_EQ(font.family(), "ＭＳ 明朝");
  EXPECT_EQ(font.pointSize(), 11);
  EXPECT_FALSE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_FALSE(font.underline());
  EXPECT_TRUE(font.strikeOut());
}

TEST(FontMapping, ZeroAndNegativeSizesGiveAUsableFont) {
  // A negative size is read as its magnitude, so -12 gives 12 points; zero still yields a positive
  // point size.
  EXPECT_EQ(ToQFont(MakeFont("Serif", -12, {})).pointSize(), 12);
  EXPECT_GT(ToQFont(MakeFont("Serif", 0, {})).pointSize(), 0);
}

TEST(FontMapping, FontsSurviveTheRoundTrip) {
  const std::vector<TFont> fonts = {
      MakeFont("ＭＳ 明朝", 11, {}),
      MakeFont("ＭＳ Ｐゴシック", 9, Styles({fsBold, fsItalic, fsUnderline, fsStrikeOut})),
      MakeFont("DejaVu Sans", 72, Styles({fsBold})),
      MakeFont("IPAゴシック", 1, Styles({fsItalic, fsUnderline})),
  };
  for (const TFont& font : fonts) {
    // The font is its own base and passes its own colour, so charset, pitch and colour come back
    // as they were; only name, size and styles exercise the mapping.
    EXPECT_EQ(FromQFont(ToQFont(font), font.Color, font), font)
        << FromLocal(font.Name()).toStdString();
  }
}

TEST(FontMapping, FromQFontKeepsCharsetAndPitchOfTheBaseAndTakesTheColour) {
  TFont base = MakeFont("ＭＳ 明朝", 11, Styles({fsBold, fsItalic, fsUnderline, fsStrikeOut}));
  base.Charset = 0;
  base.Pitch = fpFixed;
  QFont chosen("IPAPGothic");
  chosen.setPointSize(20);
  chosen.setBold(true);

  // The base's italic, underline and strike-out are dropped, because styles come from the chosen
  // QFont, which has only bold.
  const TFont result = FromQFont(chosen, 0x000000FFu, base);
  EXPECT_EQ(FromLocal(result.Name()), "IPAPGothic");
  EXPECT_EQ(result.Size, 20);
  EXPECT_EQ(result.Color, 0x000000FFu);
  EXPECT_EQ(result.Style, Styles({fsBold}));
  EXPECT_EQ(result.Charset, 0);
  EXPECT_EQ(result.Pitch, fpFixed);
}

// A direct TColor holds red in its low byte, then green, then blue: 0x00563412 is red 0x12, green
// 0x34 and blue 0x56.
TEST(FontMapping, DirectColoursConvertBothWays) {
  const struct {
    TColor colour;
    QColor qt;
  } cases[] = {
      {0x000000FFu, QColor(255, 0, 0)}, {0x0000FF00u, QColor(0, 255, 0)},
      {0x00FF0000u, QColor(0, 0, 255)}, {0x00563412u, QColor(0x12, 0x34, 0x56)},
      {0x00000000u, QColor(0, 0, 0)},   {0x00FFFFFFu, QColor(255, 255, 255)},
  };
  // A default palette is passed, since direct colours must not depend on it.
  const QPalette palette;
  for (const auto& c : cases) {
    EXPECT_EQ(ToQColor(c.colour, palette), c.qt) << std::hex << c.colour;
    EXPECT_EQ(FromQColor(c.qt), c.colour) << std::hex << c.colour;
  }
}

TEST(FontMapping, SystemColoursComeFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Text, QColor(1, 2, 3));
  palette.setColor(QPalette::Base, QColor(4, 5, 6));
  palette.setColor(QPalette::Button, QColor(7, 8, 9));
  palette.setColor(QPalette::Highlight, QColor(10, 11, 12));
  palette.setColor(QPalette::HighlightedText, QColor(13, 14, 15));
  palette.setColor(QPalette::ButtonText, QColor(16, 17, 18));

  // Values with 0x80000000 set are looked up in the palette by their low part: 5 gives Base, 0xF
  // Button, 0xD Highlight, 0xE HighlightedText and 0x12 ButtonText.
  const struct {
    TColor colour;
    QColor expected;
  } cases[] = {
      {clWindowText, QColor(1, 2, 3)},   {0x80000005u, QColor(4, 5, 6)},
      {0x8000000Fu, QColor(7, 8, 9)},    {0x8000000Du, QColor(10, 11, 12)},
      {0x8000000Eu, QColor(13, 14, 15)}, {0x80000012u, QColor(16, 17, 18)},
      {0x800000FFu, QColor(1, 2, 3)},  // unknown: the text colour
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToQColor(c.colour, palette), c.expected) << std::hex << c.colour;
}

// Under ja_JP Qt lists the IPA fonts by their Japanese names (「IPA明朝」):
// the mapping must still reach them, and not a font further down its list.
TEST(FontMapping, WindowsNamesReachTheFirstInstalledSubstitution) {
  // Must run before any QFont below is resolved, so that Qt's substitution table already holds the
  // Windows names.
  RegisterWindowsFontSubstitutions();
  const struct {
    const char* windowsName;
    QStringList preferred;
  } cases[] = {
      {"ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP"}},
      {"ＭＳ Ｐ明朝", {"IPAPMincho", "IPAMincho", "Noto Serif CJK JP"}},
      {"ＭＳ ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
      {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}},
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif", "FreeSerif"}},
  };
  for (const auto& c : cases) {
    QStringList expected;
    // The expected names are all the names of the first preferred family that is installed,
    // because the locale decides which of its names Qt reports.
    for (const QString& family : c.preferred) {
      expected = InstalledFamilyNames(family);
      if (!expected.isEmpty()) break;
    }
    // Ends the test when none of the case's fonts is on the machine, since no result could then be
    // right.
    ASSERT_FALSE(expected.isEmpty()) << c.windowsName << ": none of its fonts is installed";
    const QString name = QString::fromUtf8(c.windowsName);
    // QFontInfo reports the family Qt really matched after substitution, not the requested name.
    const QString resolved = QFontInfo(QFont(name)).family();
    EXPECT_TRUE(expected.contains(resolved)) << c.windowsName << " -> " << resolved.toStdString();
    // The family set directly is the one the substitution reaches.
    const QFont direct = WithInstalledFamily(QFont(name));
    EXPECT_EQ(direct.family(), resolved) << c.windowsName;
    EXPECT_EQ(QFontInfo(direct).family(), resolved) << c.windowsName;
  }
}

TEST(FontMapping, InstalledFamiliesAreFoundByEachOfTheirNames) {
  // The list holds both the Latin and the Japanese name of the family, and asking by either name
  // must give the same list.
  const QStringList mincho = InstalledFamilyNames(QStringLiteral("IPAMincho"));
  EXPECT_TRUE(mincho.contains(QStringLiteral("IPAMincho"))) << mincho.join(", ").toStdString();
  EXPECT_TRUE(mincho.contains(QStringLiteral("IPA明朝"))) << mincho.join(", ").toStdString();
  EXPECT_EQ(InstalledFamilyNames(QStringLiteral("IPA明朝")), mincho);
  // As Qt lists it in the locale the test runs in.
  const QString listed = ListedFamilyName(QStringLiteral("IPA明朝"));
  EXPECT_TRUE(QFontDatabase::families().contains(listed)) << listed.toStdString();
  // Lookup ignores case: "ipamincho" yields the same listed name as 「IPA明朝」.
  EXPECT_EQ(ListedFamilyName(QStringLiteral("ipamincho")), listed);
  // A family is not taken for one of its subfamilies, whose fonts carry its name too.
  EXPECT_EQ(ListedFamilyName(QStringLiteral("DejaVu Serif")), "DejaVu Serif");

  // A name reached only through substitution and a name that is unknown both give an empty list
  // and an empty string.
  for (const char* missing : {"ＭＳ 明朝", "No Such Family"}) {
    EXPECT_EQ(InstalledFamilyNames(QString::fromUtf8(missing)), QStringList()) << missing;
    EXPECT_EQ(ListedFamilyName(QString::fromUtf8(missing)), QString()) << missing;
  }
}

TEST(FontMapping, WithInstalledFamilyKeepsTheRestOfTheFontAndOtherFamilies) {
  // Only the family is replaced; point size, bold and underline must carry over to the drawn font.
  QFont windows(QStringLiteral("ｍｓ 明朝"));  // family names compare without case
  windows.setPointSize(13);
  windows.setBold(true);
  windows.setUnderline(true);
  const QFont drawn = WithInstalledFamily(windows);
  EXPECT_NE(drawn.family(), windows.family());
  EXPECT_EQ(drawn.pointSize(), 13);
  EXPECT_TRUE(drawn.bold());
  EXPECT_TRUE(drawn.underline());

  // Names outside the substitution table, including one that only begins like a Windows name, keep
  // their family unchanged.
  for (const char* other : {"DejaVu Sans", "Times", "IPAGothic", "ＭＳ 明朝体"}) {
    const QFont font(QString::fromUtf8(other));
    EXPECT_EQ(WithInstalledFamily(font).family(), font.family()) << other;
  }
}

}  // namespace
