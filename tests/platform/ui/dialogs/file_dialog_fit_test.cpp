// The file dialogs' columns follow what they show: after the folder opens,
// after the file type changes and after moving to another folder, no column
// is cut and no width is left empty. Run at scale 1 and again at scale 2.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "platform/ui/dialogs/qt_modal_ui.h"
#include "support/ui/when_modal.h"

namespace {

class FileDialogFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    const struct {
      const char* name;
      qint64 size;
    } files[] = {
        {"schema.dtd", 10},
        // Listed only under every file: a wider size than any other.
        {"archive-of-the-quarter.dat", 120'000'000},
        {"sub/a-file-whose-name-is-a-good-deal-longer-than-the-others.js", 3'000'000},
    };
    for (const auto& file : files) {
      QFile created(QDir(folder.path()).filePath(file.name));
      ASSERT_TRUE(created.open(QIODevice::WriteOnly));
      ASSERT_TRUE(created.resize(file.size));
    }
  }

  FileDialogRequest Request() const {
    return {"ファイルを開く",
            {"DTD ファイル (*.dtd)", "JavaScript ファイル (*.js)", "すべてのファイル (*.*)"},
            "dtd",
            QFile::encodeName(folder.path()).toStdString(),
            {}};
  }

  QTemporaryDir folder;
};

QTreeView& FileList(QFileDialog& dialog) {
  return *dialog.findChild<QTreeView*>("treeView");
}

// The names the list shows, once it shows `count` of them.
bool ShowsRows(QFileDialog& dialog, int count) {
  QTreeView& files = FileList(dialog);
  return files.model()->rowCount(files.rootIndex()) == count;
}

// Each shown column at least as wide as its widest text and its title, and
// the columns together as wide as the list: nothing cut, nothing empty.
// Wider only in a dialog as wide as its screen, which then scrolls them.
// Empty when so, else what is not.
std::string Misfits(QFileDialog& dialog) {
  QTreeView& files = FileList(dialog);
  const QAbstractItemView& view = files;
  QHeaderView& header = *files.header();
  std::string misfits;
  for (int column = 0; column < header.count(); ++column) {
    if (header.isSectionHidden(column)) continue;
    const int wanted = std::max(view.sizeHintForColumn(column), header.sectionSizeHint(column));
    if (header.sectionSize(column) < wanted)
      misfits += " column " + std::to_string(column) + " is " +
                 std::to_string(header.sectionSize(column)) + " of " + std::to_string(wanted);
  }
  const bool asWideAsTheScreen =
      dialog.frameGeometry().width() >= dialog.screen()->availableGeometry().width();
  if (header.length() < files.viewport()->width() ||
      (header.length() > files.viewport()->width() && !asWideAsTheScreen))
    misfits += " columns " + std::to_string(header.length()) + " in a list of " +
               std::to_string(files.viewport()->width());
  return misfits;
}

// Waits for the list to show `rows` names fitted; a test failure naming
// `when` otherwise.
void ExpectFittedWith(QFileDialog& dialog, int rows, const char* when) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsRows(dialog, rows); })) << when;
  (void)QTest::qWaitFor([&] { return Misfits(dialog).empty(); });
  EXPECT_EQ(Misfits(dialog), "") << when;
}

TEST_F(FileDialogFitTest, ColumnsFitAfterEveryChangeOfFolderOrType) {
  WhenModal<QFileDialog>([](QFileDialog& dialog) {
    ExpectFittedWith(dialog, 2, "opened");  // sub, schema.dtd

    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    ExpectFittedWith(dialog, 3, "every file");  // sub, the .dat and the .dtd

    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    name->setFocus();
    QTest::keyClicks(name, "sub");
    QTest::keyClick(name, Qt::Key_Return);
    ExpectFittedWith(dialog, 1, "in the folder");

    dialog.resize(dialog.width() + 150, dialog.height());
    ExpectFittedWith(dialog, 1, "made wider");
    dialog.reject();
  });
  QtModalUi().GetOpenFileName(nullptr, Request());
}

}  // namespace
