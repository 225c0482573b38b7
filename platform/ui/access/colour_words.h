#pragma once
// A colour as a screen reader says it: the name of one of the sixteen basic
// colours when it is one, and its red, green and blue values.

#include <QString>

class QColor;

// "赤 (RGB 255, 0, 0)"; "RGB 18, 52, 86" for a colour without a name.
QString ColourWords(const QColor& colour);
