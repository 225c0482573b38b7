#pragma once
// What a screen reader is told of a label with details (see
// AccessibleDetails): the name and description they work out, so a status
// panel speaks in words ("桁 5、行 19") rather than as it is drawn (" 5 : 19").

#include <QAccessibleWidget>

class QLabel;

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(QLabel* label);

  QString text(QAccessible::Text t) const override;
};
