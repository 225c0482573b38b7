#pragma once
// Unit Version: the About box, with the product name, the version, and the
// release date with the maker's name. A new box is made for every showing.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;

class TFormVersion : public QDialog {
  Q_OBJECT

 public:
  explicit TFormVersion(QWidget* parent = nullptr);

  // Set by the caller before the box is shown.
  QString VersionText;  // shown in Label_Version
  QString MessageText;  // shown in Memo_Message; lines separated by CR LF

  QLabel* Panel1;
  QLabel* Label_Version;
  QTextEdit* Memo_Message;
  QPushButton* BitBtn1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void BitBtn1Click();
};

class ModalUi;

// Makes a new box with the two texts, shows it modally through `ui` and
// releases it.
void ShowVersionBox(ModalUi& ui, QWidget* parent, const QString& versionText,
                    const QString& messageText);
