#pragma once
// The text fields of the find and replace dialogs: one line of local text of
// at most 255 bytes. Whatever is typed, pasted or dropped is cut at its first
// line break, has each character the local code page lacks replaced as the
// conversion to local text replaces it, and is shortened to fit the limit.
// Paste takes the clipboard's plain text only; the right-click menu is the
// program's own, in Japanese.

#include <QLineEdit>
#include <string>
#include <string_view>

class LocalTextField : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kMaxBytes = 255;

  explicit LocalTextField(QWidget* parent = nullptr);

  std::string LocalText() const;
  void SetLocalText(std::string_view local);

  // Inserts the clipboard's plain text, if it holds any, as typed text.
  void PastePlainText();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void KeepWithinLimits(const QString& edited);

  QString accepted_;  // the text after the last edit, already within limits
};
