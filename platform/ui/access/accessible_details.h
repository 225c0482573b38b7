#pragma once
// What a screen reader is told about an object of a window beyond what Qt
// works out from the object itself: a name and a description worked out
// only when a screen reader asks for them (a status panel's words for what
// it shows, a menu item's whole path), and the keys of the command a
// tool-bar button runs. Qt's own account stands for all that is not given.
// Details are attached before a screen reader first asks about the object,
// as Qt keeps the account it gave first.

#include <QKeySequence>
#include <QString>
#include <functional>

class QObject;

struct AccessibleDetails {
  std::function<QString()> name{};         // none: Qt's name
  std::function<QString()> description{};  // none: no description
  QKeySequence keys{};                     // the keys of a tool-bar button's command
};

// Attaches `details` to `object`, replacing any attached before: to a
// label, to an item of a menu, or to the action of a tool-bar button (the
// button speaks for its action).
void SetAccessibleDetails(QObject& object, AccessibleDetails details);

// The details attached to `object`; null when there are none.
const AccessibleDetails* AccessibleDetailsOf(const QObject* object);
