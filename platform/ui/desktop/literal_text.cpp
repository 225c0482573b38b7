/*
 * Escapes texts Qt would interpret: "[*]" is doubled in titles, and tool tips become escaped HTML
 * that keeps their spacing.
 */
#include "platform/ui/desktop/literal_text.h"

QString LiteralWindowTitle(const QString& title) {
  QString escaped = title;
  escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return escaped;
}

QString LiteralToolTip(const QString& text) {
  if (text.isEmpty()) return text;
  return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}
