// After a message box the focus is back where the user was typing, with the
// real boxes of the program.
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/dialogs/find_replace_dialog_field.h"
#include "support/ui/main_window_fixture.h"
#include "support/ui/when_modal.h"

namespace {

class BoxFocusTest : public MainWindowTest {
 protected:
  void SetUp() override { modalUi = &real; }

  // The next message box is closed with OK once it shows; its text is kept.
  void CloseNextBox() {
    WhenModal<QMessageBox>([this](QMessageBox& box) {
      boxTexts.push_back(box.text());
      box.button(QMessageBox::Ok)->click();
    });
  }

  static bool FocusComesTo(QWidget* widget) {
    return QTest::qWaitFor([widget] {
      return QApplication::focusWidget() == widget &&
             QApplication::activeWindow() == widget->window();
    });
  }

  LocalTextField* FindField(QDialog* dialog) const {
    return dialog->findChild<LocalTextField*>("FindField");
  }

  QtModalUi real;
  std::vector<QString> boxTexts;
};

TEST_F(BoxFocusTest, BoxesFromTheFindAndReplaceDialogsGiveTheFocusBackToTheFindField) {
  WriteBytes("doc.txt", "one two\r\n");
  TForm_Main& form = Start({Path("doc.txt")});
  const struct {
    QDialog* dialog;
    QAction* opener;
    const char* button;
    QString box;
  } cases[] = {
      {&TheFindDialog(), form.TBtn_Find, "FindNextButton",
       QStringLiteral("検索文字列 \"zzz\" を見つけられませんでした。")},
      {&TheReplaceDialog(), form.TBtn_Replace, "ReplaceAllButton",
       QStringLiteral("0 個の文字列を置換しました。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    boxTexts.clear();
    c.opener->trigger();
    LocalTextField* field = FindField(c.dialog);
    ASSERT_TRUE(FocusComesTo(field));
    QTest::keyClicks(field, QStringLiteral("zzz"));
    CloseNextBox();
    // A click moves the focus to the button before the box comes up.
    QTest::mouseClick(c.dialog->findChild<QPushButton*>(c.button), Qt::LeftButton);
    EXPECT_EQ(boxTexts, std::vector<QString>{c.box});
    EXPECT_TRUE(FocusComesTo(field));
    EXPECT_EQ(field->selectedText(), QStringLiteral("zzz"));
    // So select-all and paste meant for the field stay in the field.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("pasted"));
    EXPECT_EQ(EditorText(), QStringLiteral("one two\n"));
    c.dialog->reject();
  }
}

TEST_F(BoxFocusTest, BoxFromTheMainWindowGivesTheFocusBackToTheEditor) {
  WriteBytes("doc.txt", "one two\r\n");
  TForm_Main& form = Start({Path("doc.txt")});
  form.TBtn_Find->trigger();
  LocalTextField* field = FindField(&TheFindDialog());
  ASSERT_TRUE(FocusComesTo(field));
  QTest::keyClicks(field, QStringLiteral("two"));
  QTest::mouseClick(TheFindDialog().findChild<QPushButton*>("FindNextButton"), Qt::LeftButton);
  TheFindDialog().reject();
  form.activateWindow();
  ASSERT_TRUE(FocusComesTo(form.REdit_Main));

  CloseNextBox();
  QTest::keyClick(form.REdit_Main, Qt::Key_F3);  // no further "two"
  ASSERT_EQ(boxTexts.size(), 1u);
  EXPECT_TRUE(FocusComesTo(form.REdit_Main));
}

// Save As over an existing file: after the dialog's overwrite question is
// answered "Yes", keys go to the editor again.
TEST_F(BoxFocusTest, SaveAsOverAFileGivesTheFocusBackToTheEditor) {
  WriteBytes("other.txt", "old\r\n");
  TForm_Main& form = Start();
  Type(QStringLiteral("new"));
  WhenModal<QFileDialog>([this](QFileDialog& dialog) {
    WhenModal<QMessageBox>(
        [](QMessageBox& question) { question.button(QMessageBox::Yes)->click(); });
    dialog.selectFile(Path("other.txt"));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  form.TBtn_SaveNew->trigger();
  EXPECT_EQ(ReadBytes("other.txt"), QByteArray("new\r\n"));
  EXPECT_TRUE(FocusComesTo(form.REdit_Main));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("!"));
  EXPECT_EQ(EditorText(), QStringLiteral("new!"));
}

}  // namespace
