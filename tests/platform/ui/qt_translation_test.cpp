// Qt's own dialogs speak Japanese once Qt's translation is installed.
#include "platform/ui/qt_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include "platform/ui/font_dialog.h"
#include "platform/ui/qt_modal_ui.h"
#include "support/ui/qstring_printer.h"
#include "support/ui/when_modal.h"

namespace {

// The visible captions of a dialog's labels and buttons, access keys removed.
QStringList Captions(QWidget& dialog) {
  // Collects the visible labels first, then the visible buttons, and skips those with no text.
  QStringList captions;
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) captions << label->text();
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->isVisible() && !button->text().isEmpty()) captions << button->text();
  // Every '&' is removed, so an access-key marker does not split a word or spoil a comparison.
  for (QString& caption : captions) caption.remove(QLatin1Char('&'));
  return captions;
}

// An English word in a caption: two or more Latin letters in a row, apart
// from the abbreviations a Japanese caption keeps.
QStringList EnglishCaptions(const QStringList& captions) {
  // Static, so the pattern and the list of kept abbreviations are built only once for all calls.
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  static const QStringList kept = {QStringLiteral("OK"), QStringLiteral("HTML")};
  QStringList english;
  for (const QString& caption : captions) {
    // A caption is added once for each English match; the duplicates are removed afterwards.
    // Matches of only OK or HTML do not count.
    for (const QRegularExpressionMatch& match : word.globalMatch(caption))
      if (!kept.contains(match.captured())) english << caption;
  }
  english.removeDuplicates();
  return english;
}

class QtJapaneseTest : public ::testing::Test {
 protected:
  // Stops the test at once if Qt's Japanese translation cannot be installed, since every check
  // below depends on it.
  void SetUp() override { ASSERT_TRUE(InstallQtJapanese(translator)); }
  QTranslator translator;  // removed from the application again with the test
};

TEST_F(QtJapaneseTest, OpenDialogButtonsAndLabelsAreJapanese) {
  QTemporaryDir folder;
  QStringList captions;
  // The callback reads the captions while the dialog is open, then rejects it, so the call below
  // returns with no file chosen.
  WhenModal<QFileDialog>([&captions](QFileDialog& dialog) {
    captions = Captions(dialog);
    dialog.reject();
  });
  FileDialogRequest request;
  request.title = QStringLiteral("ファイルを開く");
  request.filters = {QStringLiteral("テキストファイル (*.txt)")};
  // An empty temporary folder keeps the dialog's contents independent of the machine's files.
  request.folder = folder.path();
  EXPECT_FALSE(QtModalUi().GetOpenFileName(nullptr, request));
  EXPECT_TRUE(captions.contains(QStringLiteral("キャンセル")))
      << captions.join(" | ").toStdString();
  EXPECT_EQ(EnglishCaptions(captions), QStringList());
}

TEST_F(QtJapaneseTest, ColourPickerOfTheFontDialogIsJapanese) {
  QStringList captions;
  WhenModal<FontDialog>([&captions](FontDialog& fonts) {
    // The colour dialog opens from within the font dialog, and both are rejected, so ChooseFont
    // returns false.
    WhenModal<QColorDialog>([&captions, &fonts](QColorDialog& colours) {
      captions = Captions(colours);
      colours.reject();
      fonts.reject();
    });
    // Opens the colour picker through the font dialog's button named "FontColor".
    fonts.findChild<QPushButton*>("FontColor")->click();
  });
  TFont font;
  EXPECT_FALSE(QtModalUi().ChooseFont(nullptr, font));
  EXPECT_TRUE(captions.contains(QStringLiteral("キャンセル")))
      << captions.join(" | ").toStdString();
  EXPECT_EQ(EnglishCaptions(captions), QStringList());
}

}  // namespace
