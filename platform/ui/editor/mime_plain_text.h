#pragma once
// The plain text of clipboard or drag data, and nothing else: Qt also offers
// a URL list as text ("file:///…"), which is not text the user copied.

#include <QString>
#include <optional>

class QMimeData;

// The data's plain text, possibly empty; nothing when the data holds no
// plain text (only a URL list or a picture, say).
std::optional<QString> PlainTextOf(const QMimeData* data);
