/*
 * Gives a label's screen-reader name and description from its AccessibleDetails callbacks when
 * set. Otherwise the name is the label's text and the description is empty, and other texts come
 * from QAccessibleWidget.
 */
#include "platform/ui/access/label_accessible.h"

#include <QLabel>

#include "platform/ui/access/accessible_details.h"

LabelAccessible::LabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QString LabelAccessible::text(QAccessible::Text t) const {
  const AccessibleDetails* details = AccessibleDetailsOf(object());
  switch (t) {
    case QAccessible::Name:
      if (details != nullptr && details->name) return details->name();
      return static_cast<const QLabel*>(object())->text();
    case QAccessible::Description:
      // Never the tool tip, which may be markup.
      return details != nullptr && details->description ? details->description() : QString();
    default:
      return QAccessibleWidget::text(t);
  }
}
