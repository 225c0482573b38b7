#include "platform/ui/font_mapping.h"

#include <QString>
#include <QStringList>
#include <cstdlib>

#include "platform/ui/local_qstring.h"

namespace {

// A TColor with this bit set is a system-colour index, not an RGB value.
constexpr TColor kSystemColourBit = 0x80000000u;

struct SystemColourRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The Windows system colour indices (COLOR_SCROLLBAR = 0 to COLOR_MENUBAR =
// 30) by the palette role that plays the same part. Index 25 is unused.
SystemColourRole RoleOfSystemColour(unsigned index) {
  using P = QPalette;
  // Any index without a case of its own, including every index above 30, gets the active text
  // colour.
  switch (index) {
    case 0:
      return {P::Active, P::Button};  // scroll bar
    case 1:
      return {P::Active, P::Dark};  // desktop
    case 2:
      return {P::Active, P::Highlight};  // active caption
    case 3:
      return {P::Inactive, P::Mid};  // inactive caption
    case 4:
      return {P::Active, P::Window};  // menu
    case 5:
      return {P::Active, P::Base};  // window
    case 6:
      return {P::Active, P::Shadow};  // window frame
    case 7:
      return {P::Active, P::WindowText};  // menu text
    case 8:
      return {P::Active, P::Text};  // window text
    case 9:
      return {P::Active, P::HighlightedText};  // caption text
    case 10:
      return {P::Active, P::Mid};  // active border
    case 11:
      return {P::Inactive, P::Mid};  // inactive border
    case 12:
      return {P::Active, P::Dark};  // application workspace
    case 13:
      return {P::Active, P::Highlight};  // highlight
    case 14:
      return {P::Active, P::HighlightedText};  // highlighted text
    case 15:
      return {P::Active, P::Button};  // button face
    case 16:
      return {P::Active, P::Dark};  // button shadow
    case 17:
      return {P::Disabled, P::Text};  // grey text
    case 18:
      return {P::Active, P::ButtonText};  // button text
    case 19:
      return {P::Disabled, P::WindowText};  // inactive caption text
    case 20:
      return {P::Active, P::Light};  // button highlight
    case 21:
      return {P::Active, P::Shadow};  // 3-D dark shadow
    case 22:
      return {P::Active, P::Midlight};  // 3-D light
    case 23:
      return {P::Active, P::ToolTipText};  // tooltip text
    case 24:
      return {P::Active, P::ToolTipBase};  // tooltip background
    case 26:
      return {P::Active, P::Link};  // hot-tracked item
    case 27:
      return {P::Active, P::Highlight};  // active caption gradient
    case 28:
      return {P::Inactive, P::Mid};  // inactive caption gradient
    case 29:
      return {P::Active, P::Highlight};  // highlighted menu item
    case 30:
      return {P::Active, P::Window};  // menu bar
    default:
      return {P::Active, P::Text};
  }
}

}  // namespace

QFont ToQFont(const TFont& font) {
  QFont result(FromLocal(font.Name()));
  // A size of 0 keeps QFont's default size. A negative size is taken by its magnitude, so -12 and
  // 12 both give 12 points.
  if (font.Size != 0) result.setPointSize(std::abs(font.Size));
  result.setBold(font.Style[fsBold]);
  result.setItalic(font.Style[fsItalic]);
  result.setUnderline(font.Style[fsUnderline]);
  result.setStrikeOut(font.Style[fsStrikeOut]);
  // Any other pitch leaves QFont's fixed-pitch flag as the constructor set it.
  if (font.Pitch == fpFixed) result.setFixedPitch(true);
  if (font.Pitch == fpVariable) result.setFixedPitch(false);
  return result;
}

TFont FromQFont(const QFont& font, TColor colour, const TFont& base) {
  // Fields that are not set below come from `base`. A font sized in pixels reports a point size of
  // -1, so it keeps base's Size.
  TFont result = base;
  result.SetName(ToLocal(font.family()));
  if (font.pointSize() > 0) result.Size = font.pointSize();
  result.Color = colour;
  // Style is cleared first, so only the four flags read back from the QFont can be set.
  result.Style.reset();
  result.Style[fsBold] = font.bold();
  result.Style[fsItalic] = font.italic();
  result.Style[fsUnderline] = font.underline();
  result.Style[fsStrikeOut] = font.strikeOut();
  return result;
}

QColor ToQColor(TColor colour, const QPalette& palette) {
  if (colour & kSystemColourBit) {
    // Only the low byte picks the role. For example, 0x80000008 gives index 8, which is the active
    // Text colour of `palette`.
    const SystemColourRole role = RoleOfSystemColour(colour & 0xFFu);
    return palette.color(role.group, role.role);
  }
  // As an example, 0x00FF8000 gives red 0, green 0x80 and blue 0xFF. Bits above the blue byte,
  // other than the system bit, are ignored.
  return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

TColor FromQColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  // Alpha is dropped and the result never exceeds 0xFFFFFF. A palette colour read back through
  // here therefore becomes a plain RGB value, no longer a system index.
  return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

// When one of these four families is requested and is not installed, Qt tries the families in its
// list in order.
void RegisterJapaneseFontSubstitutions() {
  const QStringList mincho{"IPAMincho", "Noto Serif CJK JP"};
  const QStringList proportionalMincho{"IPAPMincho", "IPAMincho", "Noto Serif CJK JP"};
  const QStringList gothic{"IPAGothic", "Noto Sans CJK JP", "Noto Sans Mono CJK JP"};
  const QStringList proportionalGothic{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};
  QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), proportionalMincho);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), proportionalGothic);
}
