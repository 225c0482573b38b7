// Paths and search texts are shown exactly as written, never as markup.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QWindow>

#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/dialogs/find_replace_dialog_field.h"
#include "platform/ui/panels/elided_label.h"
#include "support/ui/main_window_fixture.h"
#include "support/ui/when_modal.h"

namespace {

// Names that Qt would take as markup or as the caption's modified mark.
const QString kNames[] = {
    QStringLiteral("<b>notes.txt"), QStringLiteral("&lt;br&gt;.txt"),
    QStringLiteral("a<br>b"),       QStringLiteral("*"),
    QStringLiteral("[*].txt"),      QStringLiteral("x[*][*]y"),
    QStringLiteral("&amp; <i>"),
};

// Uses the real Qt dialogs instead of scripted answers, so actual message boxes appear and their
// labels can be read.
class LiteralTextTest : public MainWindowTest {
 protected:
  // Points the fixture's modal UI at `real` before any test calls Start.
  void SetUp() override { modalUi = &real; }

  // The text of the next message box as it shows, with its format.
  void ReadNextBox() {
    // The handler is registered before the action that opens the box; the box is modal and would
    // otherwise block the test. It reads Qt's own label of the box.
    WhenModal<QMessageBox>([this](QMessageBox& box) {
      auto* label = box.findChild<QLabel*>("qt_msgbox_label");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      boxTexts.push_back(label->text());
      // Pressing Ok closes the box, so the call that opened it returns.
      box.button(QMessageBox::Ok)->click();
    });
  }

  QtModalUi real;
  std::vector<QString> boxTexts;
};

TEST_F(LiteralTextTest, FileNamesShowAsTheyAreInCaptionPathPanelToolTipAndErrorBox) {
  TForm_Main& form = Start();
  auto* pathPanel = form.StatusPanels[3];
  for (const QString& name : kNames) {
    SCOPED_TRACE(name.toStdString());
    WriteBytes(name, "text\r\n");
    form.OpenFile(FilePath(name));
    // The window handle's title is the caption after Qt's "[*]" placeholder handling. A literal
    // "[*]" in a name must therefore survive there unchanged.
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Quillmere - [") + name + "]");
    EXPECT_EQ(pathPanel->textFormat(), Qt::PlainText);
    // The path panel text is the full path after one leading space.
    EXPECT_EQ(pathPanel->text(), QStringLiteral(" ") + Path(name));
    QTextDocument tip;
    tip.setHtml(pathPanel->toolTip());
    EXPECT_EQ(tip.toPlainText(), Path(name));

    const QString broken = name + QStringLiteral(".bad");
    // This byte is not valid UTF-8, so loading the file fails with the error box.
    WriteBytes(broken, "\xff\r\n");
    boxTexts.clear();
    ReadNextBox();
    // Dropping the file goes through the drop handler. Because `boxTexts` was cleared first, only
    // this drop's box is counted.
    form.WMDropFiles({QUrl::fromLocalFile(Path(broken))});
    EXPECT_EQ(boxTexts,
              std::vector<QString>{QStringLiteral("ファイル ") + Path(broken) +
                                   QStringLiteral(" は UTF-8 のテキストとして読み込めません.")});
  }
}

TEST_F(LiteralTextTest, NotFoundBoxShowsTheFindTextAsTyped) {
  TForm_Main& form = Start();
  form.TBtn_Find->trigger();
  auto* field = TheFindDialog().findChild<LocalTextField*>("FindField");
  const QString texts[] = {QStringLiteral("&lt;br&gt;"), QStringLiteral("<b>x</b>"),
                           QStringLiteral("a<br>b")};
  for (const QString& text : texts) {
    field->setText(text);
    ReadNextBox();
    // The window holds an empty document, so every search fails and opens one not-found box.
    QTest::mouseClick(TheFindDialog().findChild<QPushButton*>("FindNextButton"), Qt::LeftButton);
  }
  ASSERT_EQ(boxTexts.size(), std::size(texts));
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(boxTexts[i], QStringLiteral("検索文字列 \"") + texts[i] +
                               QStringLiteral("\" を見つけられませんでした。"));
  }
}

}  // namespace
