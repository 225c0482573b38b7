#pragma once
// Screen readers are told which text a deletion removed from an editor. Qt
// tells them only how much, as blanks ("   " for three characters), so a
// screen reader reads a Backspace over "日本" as two blanks. While a screen
// reader listens, this keeps a copy of the editor's text, from which it
// puts the removed text into Qt's events before they go out.

#include <QObject>
#include <QPointer>
#include <QString>

class QPlainTextEdit;
class QTextDocument;

class RemovedTextEvents : public QObject {
  Q_OBJECT

 public:
  explicit RemovedTextEvents(QPlainTextEdit& editor);
  ~RemovedTextEvents() override;

  // The text the editor held before its change now being reported; empty
  // when not known (no screen reader listened at the time).
  QString RemovedText(int position, int length) const;
  // Takes a copy of the text while a screen reader listens, and drops it
  // while none does.
  void Resynchronise();
  // Follows the changes of the document the editor shows now, in place of
  // the one it showed before.
  void FollowDocument();

 private:
  void Follow(int position, int removed, int added);

  QPointer<QPlainTextEdit> editor_;
  QPointer<QTextDocument> document_;  // the one whose changes are followed
  bool following_ = false;
  QString copy_;
};
