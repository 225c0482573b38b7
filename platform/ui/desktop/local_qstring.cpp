/*
 * Converts through UTF-16 units. ToLocalRepresentable makes a round trip, so its result shows
 * exactly what local text would keep.
 */
#include "platform/ui/desktop/local_qstring.h"

#include "platform/core/codepage/code_page.h"
#include "platform/core/codepage/local_width.h"

QString FromLocal(std::string_view local) {
  const std::u16string units = LocalCodePage().ToUtf16(local);
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

std::string ToLocal(const QString& text) {
  return LocalCodePage().FromUtf16(Utf16Units(text));
}

QString ToLocalRepresentable(const QString& text) {
  return FromLocal(ToLocal(text));
}

int LocalByteLength(QStringView text) {
  return LocalTextBytes(Utf16Units(text));
}
