#pragma once
// Conversions between local text (the program's code page) and Qt strings.

#include <QString>
#include <string>
#include <string_view>

QString FromLocal(std::string_view local);

// Characters the local code page lacks become their replacement.
std::string ToLocal(const QString& text);

// The text as the local code page can hold it: each character it lacks is
// replaced as the conversion to local text replaces it.
QString ToLocalRepresentable(const QString& text);

// The bytes the local text of a run of characters takes.
int LocalByteLength(QStringView text);

// The string's units, for the program's logic, which knows no Qt.
inline std::u16string_view Utf16Units(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
}
