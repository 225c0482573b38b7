// Qt's own dialogs speak Japanese whatever the locale (the suite runs under
// C.UTF-8 and ja_JP.UTF-8) once the program's Japanese is installed, and open
// wide enough to show every column and place whole.
#include "platform/ui/desktop/qt_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "platform/ui/dialogs/font_dialog.h"
#include "platform/ui/dialogs/qt_modal_ui.h"
#include "support/ui/qstring_printer.h"
#include "support/ui/when_modal.h"

namespace {

// The texts a person reads in `dialog`: its title, labels, buttons, group
// titles and the choices of its fixed lists, access keys removed. What the
// user types or names (file and folder names, a font's name) is not among
// them, nor the font dialog's specimen.
QStringList Captions(QWidget& dialog) {
  QStringList captions{dialog.windowTitle()};
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->isVisible() && label->objectName() != "FontSample") captions << label->text();
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->isVisible()) captions << button->text();
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
    if (group->isVisible()) captions << group->title();
  for (QComboBox* list : dialog.findChildren<QComboBox*>())
    if (list->isVisible() && !list->isEditable() && list->objectName() != "lookInCombo")
      captions << list->currentText();
  for (QString& caption : captions) caption.remove(QLatin1Char('&'));
  captions.removeAll(QString());
  return captions;
}

// The texts of a file dialog's list beyond the names, its column titles and
// the places of its side bar that are not named after their folders.
QStringList FileListTexts(QFileDialog& dialog) {
  QStringList texts;
  auto* files = dialog.findChild<QTreeView*>("treeView");
  auto* sideBar = dialog.findChild<QListView*>("sidebar");
  if (!files || !sideBar) return {QStringLiteral("<no file list>")};
  const QAbstractItemModel& model = *files->model();
  for (int column = 0; column < model.columnCount(files->rootIndex()); ++column)
    texts << model.headerData(column, Qt::Horizontal).toString();
  for (int row = 0; row < model.rowCount(files->rootIndex()); ++row)
    for (int column = 1; column < model.columnCount(files->rootIndex()); ++column)
      texts << model.index(row, column, files->rootIndex()).data().toString();
  const QList<QUrl> places = dialog.sidebarUrls();
  for (int row = 0; row < sideBar->model()->rowCount(); ++row) {
    const QString place = sideBar->model()->index(row, 0).data().toString();
    if (row >= places.size() || place != QFileInfo(places[row].toLocalFile()).fileName())
      texts << place;
  }
  texts.removeAll(QString());
  return texts;
}

// The texts that hold an English word: two or more Latin letters in a row,
// apart from what Japanese writes so too: "OK", the units of data sizes and
// the names of file formats.
QStringList EnglishTexts(const QStringList& texts) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  static const QStringList kept = {"OK", "KiB", "MiB", "GiB", "DTD", "JavaScript"};
  QStringList english;
  for (const QString& text : texts) {
    for (const QRegularExpressionMatch& match : word.globalMatch(text))
      if (!kept.contains(match.captured())) english << text;
  }
  english.removeDuplicates();
  return english;
}

// Runs `act` once the file dialog shows the folder it opened on, its
// columns and side bar fitted.
void WhenFolderShown(std::function<void(QFileDialog&)> act) {
  WhenModal<QFileDialog>([act](QFileDialog& dialog) {
    auto* files = dialog.findChild<QTreeView*>("treeView");
    const bool shown =
        QTest::qWaitFor([&] { return files && files->model()->rowCount(files->rootIndex()) == 4; });
    QTest::qWait(50);  // the fitting runs after the folder's files arrive
    EXPECT_TRUE(shown) << "the dialog's folder never showed its files";
    act(dialog);
    dialog.reject();
  });
}

class QtJapaneseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InstallQtJapanese(qtTranslation, supplement));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("フォルダ")));
    const struct {
      const char* name;
      qint64 size;
    } files[] = {{"readme.txt", 100}, {"schema.dtd", 5000}, {"script.js", 3'000'000}};
    for (const auto& file : files) {
      QFile created(folder.filePath(QString::fromUtf8(file.name)));
      ASSERT_TRUE(created.open(QIODevice::WriteOnly));
      ASSERT_TRUE(created.resize(file.size));
    }
    request.filters = {QStringLiteral("テキストファイル (*.*)")};
    request.folder = QFile::encodeName(folder.path()).toStdString();
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  QTranslator qtTranslation;  // removed from the application again with the test
  QTranslator supplement;
  QTemporaryDir folder;
  FileDialogRequest request;
};

// Qt's キャンセル, with its access key where the desktop's theme gives its
// standard buttons one (GNOME's).
const QRegularExpression kCancel(QStringLiteral("^キャンセル(\\(C\\))?$"));

// No column and no place of the side bar is cut: each is as wide as its
// contents, and the columns fit the list without scrolling.
void ExpectNothingCut(QFileDialog& dialog) {
  auto* files = dialog.findChild<QTreeView*>("treeView");
  auto* sideBar = dialog.findChild<QListView*>("sidebar");
  ASSERT_TRUE(files && sideBar);
  const QAbstractItemView& view = *files;
  for (int column = 1; column < files->model()->columnCount(files->rootIndex()); ++column) {
    EXPECT_GE(files->header()->sectionSize(column), view.sizeHintForColumn(column)) << column;
    EXPECT_GE(files->header()->sectionSize(column), files->header()->sectionSizeHint(column))
        << column;
  }
  EXPECT_LE(files->header()->length(), files->viewport()->width());
  EXPECT_LE(sideBar->sizeHintForColumn(0), sideBar->viewport()->width());
}

TEST_F(QtJapaneseTest, OpenAndSaveDialogsAreJapaneseAndShowEverythingWhole) {
  for (const bool save : {false, true}) {
    QStringList texts;
    QStringList details;
    WhenFolderShown([&](QFileDialog& dialog) {
      texts = Captions(dialog) + FileListTexts(dialog);
      // Sizes and dates as Japanese writes them.
      const QAbstractItemModel& model = *dialog.findChild<QTreeView*>("treeView")->model();
      const QModelIndex root = dialog.findChild<QTreeView*>("treeView")->rootIndex();
      for (int row = 0; row < model.rowCount(root); ++row)
        details << model.index(row, 0, root).data().toString() + " " +
                       model.index(row, 1, root).data().toString() + " " +
                       model.index(row, 2, root).data().toString();
      ExpectNothingCut(dialog);
    });
    request.title = save ? QStringLiteral("名前を付けて保存") : QStringLiteral("ファイルを開く");
    EXPECT_FALSE(save ? QtModalUi().GetSaveFileName(nullptr, request)
                      : QtModalUi().GetOpenFileName(nullptr, request));
    EXPECT_GE(texts.indexOf(kCancel), 0) << texts.join(" | ").toStdString();
    EXPECT_EQ(EnglishTexts(texts), QStringList()) << (save ? "save" : "open");
    details.sort();
    EXPECT_EQ(details,
              QStringList({"readme.txt 100 バイト 平文テキストドキュメント",
                           "schema.dtd 4.88 KiB DTD ファイル",
                           "script.js 2.86 MiB JavaScript プログラム", "フォルダ  フォルダ"}))
        << (save ? "save" : "open");
  }
}

TEST_F(QtJapaneseTest, FontDialogAndItsColourPickerAreJapanese) {
  QStringList fontTexts;
  QStringList colourTexts;
  WhenModal<FontDialog>([&](FontDialog& fonts) {
    fontTexts = Captions(fonts);
    WhenModal<QColorDialog>([&](QColorDialog& colours) {
      colourTexts = Captions(colours);
      colours.reject();
      fonts.reject();
    });
    fonts.findChild<QPushButton*>("FontColor")->click();
  });
  TFont font;
  EXPECT_FALSE(QtModalUi().ChooseFont(nullptr, font));
  EXPECT_GE(colourTexts.indexOf(kCancel), 0) << colourTexts.join(" | ").toStdString();
  EXPECT_TRUE(colourTexts.contains(QStringLiteral("カラーコード(H):")))
      << colourTexts.join(" | ").toStdString();
  EXPECT_EQ(EnglishTexts(fontTexts), QStringList());
  EXPECT_EQ(EnglishTexts(colourTexts), QStringList());
}

}  // namespace
