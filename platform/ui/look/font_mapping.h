#pragma once
// Moves the editor font between the program's font description (TFont, face
// name in local text) and Qt's font and colour types.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>

#include "platform/core/window/font.h"

// The face name, size, styles and pitch of `font`. A negative size is read as
// its magnitude and a size of 0 keeps Qt's default size. The colour is not
// part of a QFont: see ToQColor.
QFont ToQFont(const TFont& font);

// `base` with the face name, size and styles of `font` and the given colour;
// the character set and pitch stay as `base` has them.
TFont FromQFont(const QFont& font, TColor colour, const TFont& base);

// A direct colour as it is; a system colour as the palette colour of the
// matching role (system colour 8, the window text, is the palette's text
// colour); an unknown system colour gives the text colour as well.
QColor ToQColor(TColor colour, const QPalette& palette);

// The direct colour $00BBGGRR of `colour`.
TColor FromQColor(const QColor& colour);

// Maps the Windows face names the program uses to installed fonts: the
// Japanese ones ("ＭＳ 明朝", "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック")
// to Japanese fonts and "Times New Roman" to a proportional serif, whatever
// names the user's locale gives the installed fonts. Called once at start,
// before any font is made.
void RegisterWindowsFontSubstitutions();

// The Windows Japanese face names, for lists of fonts to choose from.
QStringList JapaneseFaceNames();

// `font` drawn with the installed family that stands for its Windows face
// name (the first of the substitutions that is installed, by the name Qt
// lists it under); any other font as it is. Qt reaches the same family
// through the substitutions, but only after asking fontconfig for the
// fallbacks of a family it does not know, which costs milliseconds for every
// face at every start. The name is looked up once per run.
QFont WithInstalledFamily(QFont font);
