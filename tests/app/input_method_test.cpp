// Typing through an input method: only committed text changes the document.
#include <QInputMethodEvent>

#include "support/ui/main_window_fixture.h"

namespace {

using InputMethodTest = MainWindowTest;

// Builds one event with `preedit` as the uncommitted reading and no attributes, plus `commit` as
// the text to insert. It is delivered synchronously. Two empty strings end the composition with
// nothing inserted.
void SendInputMethod(QWidget* editor, const QString& preedit, const QString& commit) {
  QInputMethodEvent event(preedit, {});
  event.setCommitString(commit);
  QApplication::sendEvent(editor, &event);
}

TEST_F(InputMethodTest, ACancelledCompositionLeavesTheDocumentUnmodified) {
  TForm_Main& form = Start();
  // Each reading below is only preedit text, so none of them may set the modified flag.
  ASSERT_FALSE(form.Modified());
  for (const QString& reading : {QStringLiteral("け"), QStringLiteral("けい"),
                                 QStringLiteral("けいり"), QStringLiteral("経理")}) {
    SendInputMethod(form.REdit_Main, reading, {});
  }
  SendInputMethod(form.REdit_Main, {}, {});  // Esc in the input method
  EXPECT_FALSE(form.Modified());
  // The modified panel shows a single space while the document is unmodified.
  EXPECT_EQ(Panel(TForm_Main::kModifiedPanel), QStringLiteral(" "));
  EXPECT_EQ(EditorText(), QString());

  SendInputMethod(form.REdit_Main, QStringLiteral("けいり"), {});
  // Only this commit, ending the composition, puts text in the document and marks it modified.
  SendInputMethod(form.REdit_Main, {}, QStringLiteral("経理"));
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(EditorText(), QStringLiteral("経理"));
}

}  // namespace
