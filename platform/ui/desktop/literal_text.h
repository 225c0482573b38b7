#pragma once
// Texts that Qt would otherwise interpret, prepared so that they show exactly
// as written: a path or a search text holding "<b>", "&lt;" or "[*]" is shown
// as it stands.

#include <QString>

// A window title: Qt takes "[*]" as the place of the modified mark and drops
// it, unless it is doubled.
QString LiteralWindowTitle(const QString& title);

// A tool tip: Qt shows a text that looks like markup as rich text, so the
// text is handed over as rich text that shows it literally.
QString LiteralToolTip(const QString& text);
