#pragma once
// Qt's colours measured for contrast (see platform/core/colours/contrast.h).

#include <QColor>

#include "platform/core/colours/contrast.h"

Rgb ToRgb(const QColor& colour);

// `colour` when it has at least `ratio` against `ground`; otherwise the
// nearest colour on its way to white or black that has (see ReadableOn).
QColor ReadableColour(const QColor& colour, const QColor& ground, double ratio);
