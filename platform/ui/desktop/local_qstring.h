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

// Bytes the local text of a character, or of a run of characters, takes.
int LocalByteWidth(QChar c);
int LocalByteLength(QStringView text);
