// The About command: the tool button and the menu item each show a new box
// with the program's version and release texts, released once closed.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "about/version.h"
#include "support/ui/main_window_fixture.h"

namespace {

class AboutCommandTest : public MainWindowTest {};

TEST_F(AboutCommandTest, ToolButtonAndMenuItemShowTheBoxWithTheVersionTexts) {
  TForm_Main& form = Start();
  for (QAction* command : {form.TBtn_Version, form.MMenu_Info_Version}) {
    QString version;
    QString message;
    ui.dialogActions.push_back([&version, &message](QDialog& shown) {
      auto& box = dynamic_cast<TFormVersion&>(shown);
      version = box.Label_Version->text();
      message = box.Memo_Message->toPlainText();
      box.BitBtn1->click();
    });
    command->trigger();
    EXPECT_EQ(version, "Version 1.02.00") << command->objectName().toStdString();
    EXPECT_EQ(message, "2003.04.03\n\nFarrowgate") << command->objectName().toStdString();
  }
  EXPECT_EQ(ui.dialogs, (std::vector<QString>{"FormVersion", "FormVersion"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.findChildren<TFormVersion*>().isEmpty());
}

}  // namespace
