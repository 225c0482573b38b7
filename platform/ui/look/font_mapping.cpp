#include "platform/ui/look/font_mapping.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/look/font_family_names.h"

namespace {

constexpr TColor kSystemColourBit = 0x80000000u;

struct SystemColourRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The Windows system colours, COLOR_SCROLLBAR (0) to COLOR_MENUBAR (30), by
// the palette role that plays the same part. Index 25 is unused by Windows.
constexpr SystemColourRole kSystemColourRoles[] = {
    {QPalette::Active, QPalette::Button},           // 0 scroll bar
    {QPalette::Active, QPalette::Dark},             // 1 desktop
    {QPalette::Active, QPalette::Highlight},        // 2 active caption
    {QPalette::Inactive, QPalette::Mid},            // 3 inactive caption
    {QPalette::Active, QPalette::Window},           // 4 menu
    {QPalette::Active, QPalette::Base},             // 5 window
    {QPalette::Active, QPalette::Shadow},           // 6 window frame
    {QPalette::Active, QPalette::WindowText},       // 7 menu text
    {QPalette::Active, QPalette::Text},             // 8 window text
    {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    {QPalette::Active, QPalette::Mid},              // 10 active border
    {QPalette::Inactive, QPalette::Mid},            // 11 inactive border
    {QPalette::Active, QPalette::Dark},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 highlighted text
    {QPalette::Active, QPalette::Button},           // 15 button face
    {QPalette::Active, QPalette::Dark},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Disabled, QPalette::WindowText},     // 19 inactive caption text
    {QPalette::Active, QPalette::Light},            // 20 button highlight
    {QPalette::Active, QPalette::Shadow},           // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},         // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},      // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},      // 24 tooltip background
    {QPalette::Active, QPalette::Text},             // 25 unused
    {QPalette::Active, QPalette::Link},             // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},        // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},            // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},        // 29 highlighted menu item
    {QPalette::Active, QPalette::Window},           // 30 menu bar
};

SystemColourRole RoleOfSystemColour(unsigned index) {
  if (index < std::size(kSystemColourRoles)) return kSystemColourRoles[index];
  return {QPalette::Active, QPalette::Text};
}

}  // namespace

QFont ToQFont(const TFont& font) {
  QFont result(FromLocal(font.Name()));
  if (font.Size != 0) result.setPointSize(std::abs(font.Size));
  result.setBold(font.Style[fsBold]);
  result.setItalic(font.Style[fsItalic]);
  result.setUnderline(font.Style[fsUnderline]);
  result.setStrikeOut(font.Style[fsStrikeOut]);
  if (font.Pitch == fpFixed) result.setFixedPitch(true);
  if (font.Pitch == fpVariable) result.setFixedPitch(false);
  return result;
}

TFont FromQFont(const QFont& font, TColor colour, const TFont& base) {
  TFont result = base;
  result.SetName(ToLocal(font.family()));
  if (font.pointSize() > 0) result.Size = font.pointSize();
  result.Color = colour;
  result.Style.reset();
  result.Style[fsBold] = font.bold();
  result.Style[fsItalic] = font.italic();
  result.Style[fsUnderline] = font.underline();
  result.Style[fsStrikeOut] = font.strikeOut();
  return result;
}

QColor ToQColor(TColor colour, const QPalette& palette) {
  if (colour & kSystemColourBit) {
    const SystemColourRole role = RoleOfSystemColour(colour & 0xFFu);
    return palette.color(role.group, role.role);
  }
  return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

TColor FromQColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

namespace {

struct FaceSubstitution {
  const char* windowsName;  // UTF-8
  QStringList installed;    // in order of preference, each by any of its names
  bool japanese;            // one of the Japanese faces the font dialog offers
};

const std::vector<FaceSubstitution>& WindowsSubstitutions() {
  static const std::vector<FaceSubstitution> table = {
      {"ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP"}, true},
      {"ＭＳ Ｐ明朝", {"IPAPMincho", "IPAMincho", "Noto Serif CJK JP"}, true},
      {"ＭＳ ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}, true},
      {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}, true},
      // Left to fontconfig, a Japanese locale draws it with a Japanese face of
      // fixed pitch: name proportional serifs, the one of the same widths first.
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif", "FreeSerif"}, false},
  };
  return table;
}

// The substitutions of `entry` as Qt lists them where they are installed.
QStringList ListedSubstitutions(const FaceSubstitution& entry) {
  QStringList substitutions;
  for (const QString& installed : entry.installed) {
    const QString listed = ListedFamilyName(installed);
    substitutions << (listed.isEmpty() ? installed : listed);
  }
  return substitutions;
}

}  // namespace

QStringList JapaneseFaceNames() {
  QStringList names;
  for (const FaceSubstitution& entry : WindowsSubstitutions())
    if (entry.japanese) names << QString::fromUtf8(entry.windowsName);
  return names;
}

void RegisterWindowsFontSubstitutions() {
  for (const FaceSubstitution& entry : WindowsSubstitutions())
    QFont::insertSubstitutions(QString::fromUtf8(entry.windowsName), ListedSubstitutions(entry));
}

namespace {

// The installed family, as Qt lists it, for each Windows face name
// (case-folded, as Qt compares family names) that has one of its
// substitutions installed.
QHash<QString, QString> InstalledFamilies() {
  QHash<QString, QString> families;
  for (const FaceSubstitution& entry : WindowsSubstitutions()) {
    for (const QString& installed : entry.installed) {
      const QString listed = ListedFamilyName(installed);
      if (!listed.isEmpty()) {
        families.insert(QString::fromUtf8(entry.windowsName).toCaseFolded(), listed);
        break;
      }
    }
  }
  return families;
}

}  // namespace

QFont WithInstalledFamily(QFont font) {
  static const QHash<QString, QString> families = InstalledFamilies();
  const auto found = families.constFind(font.family().toCaseFolded());
  if (found != families.constEnd()) font.setFamily(*found);
  return font;
}
