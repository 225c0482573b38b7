/*
 * Returns the data's text only when a text/plain format is offered, with or without parameters;
 * null data, or data without that format, gives nothing.
 */
#include "platform/ui/editor/mime_plain_text.h"

#include <QMimeData>
#include <QStringList>

std::optional<QString> PlainTextOf(const QMimeData* data) {
  if (data == nullptr) return std::nullopt;
  for (const QString& format : data->formats()) {
    if (format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;"))) {
      return data->text();
    }
  }
  return std::nullopt;
}
