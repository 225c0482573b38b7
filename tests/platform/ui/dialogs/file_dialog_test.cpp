#include "platform/ui/dialogs/file_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "platform/core/files/file_descriptor.h"
#include "platform/ui/dialogs/qt_modal_ui.h"
#include "support/ui/message_box_text.h"
#include "support/ui/when_modal.h"

namespace {

TEST(QtNameFilter, ShowsTheEntryAndMatchesEveryFileForStarDotStar) {
  const struct {
    const char* entry;
    const char* filter;
  } cases[] = {
      {"DTD ファイル (*.dtd)", "DTD ファイル (*.dtd) (*.dtd)"},
      {"すべてのファイル (*.*)", "すべてのファイル (*.*) (*)"},
      {"Sources (*.js *.xul)", "Sources (*.js *.xul) (*.js *.xul)"},
      {"no patterns", "no patterns"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QtNameFilter(QString::fromUtf8(c.entry)), QString::fromUtf8(c.filter)) << c.entry;
}

// What the dialog's Open or Save button does.
void Accept(QFileDialog& dialog) {
  static_cast<QDialog&>(dialog).accept();
}

class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogRequest Request(const std::string& fileName = {}) const {
    return {"ファイルを開く",
            {"DTD ファイル (*.dtd)", "JavaScript ファイル (*.js)", "XUL ファイル (*.xul)",
             "テキストファイル (*.txt)", "すべてのファイル (*.*)"},
            "dtd",
            QFile::encodeName(folder.path()).toStdString(),
            fileName};
  }
  // The path of `name` in the folder, as the file system's bytes.
  std::string Path(const std::string& name) const {
    return QFile::encodeName(folder.path()).toStdString() + "/" + name;
  }
  // Makes an empty file of that name, which need not be UTF-8.
  void Touch(const std::string& name) const {
    const FileDescriptor file(::open(Path(name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(file.valid()) << name;
  }

  QTemporaryDir folder;
};

// Chooses the file type in row `row` of the dialog's list of types, as a
// person does with the keyboard.
void ChooseType(QFileDialog& dialog, int row) {
  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  types->setFocus();
  while (types->currentIndex() < row) QTest::keyClick(types, Qt::Key_Down);
  ASSERT_EQ(types->currentIndex(), row);
}

// Types `name` into the dialog's name field and presses Enter. The keys go
// to the field itself, so the list of completions the field offers, which
// would take them from a person's keyboard and pass them on, is closed.
void TypeNameAndEnter(QFileDialog& dialog, const QString& name) {
  auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(field, nullptr);
  const auto closeCompletions = [] {
    if (QWidget* completions = QApplication::activePopupWidget()) completions->close();
  };
  closeCompletions();
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, name);
  closeCompletions();
  QTest::keyClick(field, Qt::Key_Return);
}

// A name typed without an extension gets the one of the type chosen, and
// the DTD one under every file; the dialogs open on the DTD type.
TEST_F(FileDialogTest, ATypedNameGetsTheExtensionOfTheChosenType) {
  const struct {
    int type;
    const char* saved;
  } cases[] = {
      {-1, "report.dtd"}, {0, "report.dtd"}, {1, "report.js"},
      {2, "report.xul"},  {3, "report.txt"}, {4, "report.dtd"},
  };
  for (const auto& c : cases) {
    WhenModal<QFileDialog>([&c](QFileDialog& dialog) {
      if (c.type >= 0) ChooseType(dialog, c.type);
      TypeNameAndEnter(dialog, "report");
    });
    EXPECT_EQ(QtModalUi().GetSaveFileName(nullptr, Request()), Path(c.saved)) << c.type;
  }
  for (const char* name : {"report.dtd", "report.js", "report.xul", "report.txt"}) Touch(name);
  for (const auto& c : cases) {
    WhenModal<QFileDialog>([&c](QFileDialog& dialog) {
      if (c.type >= 0) ChooseType(dialog, c.type);
      TypeNameAndEnter(dialog, "report");
    });
    EXPECT_EQ(QtModalUi().GetOpenFileName(nullptr, Request()), Path(c.saved)) << c.type;
  }
}

// In the open dialog a name typed without an extension that names a file
// as typed opens that file; one that names none still gets the extension.
TEST_F(FileDialogTest, OpenTakesATypedNameThatExistsAsTyped) {
  Touch("-reverse");
  Touch("notes.dtd");
  const struct {
    const char* typed;
    const char* opened;
  } cases[] = {{"-reverse", "-reverse"}, {"notes", "notes.dtd"}};
  for (const auto& c : cases) {
    WhenModal<QFileDialog>([&c](QFileDialog& dialog) { TypeNameAndEnter(dialog, c.typed); });
    EXPECT_EQ(QtModalUi().GetOpenFileName(nullptr, Request()), Path(c.opened)) << c.typed;
  }
}

// A name that names a folder enters it, and names typed there get the
// extension again.
TEST_F(FileDialogTest, ATypedFolderNameEntersTheFolder) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
  Touch("sub/notes.dtd");
  const auto enterSubThenType = [](const QString& name) {
    WhenModal<QFileDialog>([name](QFileDialog& dialog) {
      TypeNameAndEnter(dialog, "sub");
      EXPECT_TRUE(dialog.isVisible());
      TypeNameAndEnter(dialog, name);
    });
  };
  enterSubThenType("report");
  EXPECT_EQ(QtModalUi().GetSaveFileName(nullptr, Request()), Path("sub/report.dtd"));
  enterSubThenType("notes");
  EXPECT_EQ(QtModalUi().GetOpenFileName(nullptr, Request()), Path("sub/notes.dtd"));
}

// Qt shows neither a name nor a folder that is not UTF-8: the dialogs are
// given the document's folder and name as their bytes and still open and
// save that document, asking before replacing it as for any file.
TEST_F(FileDialogTest, ADocumentWhosePathIsNotUtf8OpensAndSavesThroughTheDialogs) {
  ASSERT_EQ(::mkdir(Path("dir\xE9").c_str(), 0700), 0);
  Touch("dir\xE9/caf\xE9.txt");
  Touch("dir\xE9/plain.dtd");
  const std::string document = Path("dir\xE9/caf\xE9.txt");
  FileDialogRequest request = Request(document);
  request.folder = Path("dir\xE9");
  enum class Replace { kNotAsked, kYes, kNo };
  const struct {
    const char* what;
    bool save;
    const char* typed;
    Replace replace;
    std::optional<std::string> chosen;
  } cases[] = {
      {"save over it", true, "", Replace::kYes, document},
      {"save over it, declined", true, "", Replace::kNo, std::nullopt},
      {"save a new name beside it", true, "new", Replace::kNotAsked, Path("dir\xE9/new.dtd")},
      {"open it", false, "", Replace::kNotAsked, document},
  };
  for (const auto& c : cases) {
    QString question;
    WhenModal<QFileDialog>([&c, &question](QFileDialog& dialog) {
      // The document's folder, not the one above it, with its name.
      auto* files = dialog.findChild<QTreeView*>("treeView");
      EXPECT_TRUE(QTest::qWaitFor([files] {
        const QModelIndex root = files->rootIndex();
        return files->model()->rowCount(root) == 1 &&
               files->model()->index(0, 0, root).data().toString() == "plain.dtd";
      })) << c.what;
      EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), "caf\uFFFD.txt") << c.what;
      if (c.replace != Replace::kNotAsked) {
        WhenModal<QMessageBox>([&c, &question](QMessageBox& box) {
          question = box.text();
          box.button(c.replace == Replace::kYes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
      }
      if (*c.typed != 0) {
        TypeNameAndEnter(dialog, c.typed);
      } else {
        QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
      }
      if (c.replace == Replace::kNo) {
        EXPECT_TRUE(dialog.isVisible()) << c.what;
        dialog.reject();
      }
    });
    EXPECT_EQ(c.save ? QtModalUi().GetSaveFileName(nullptr, request)
                     : QtModalUi().GetOpenFileName(nullptr, request),
              c.chosen)
        << c.what;
    if (c.replace != Replace::kNotAsked) {
      EXPECT_TRUE(question.startsWith("caf\\xE9.txt")) << question.toStdString();
    }
  }
}

// The name the dialog is given for a folder that is not UTF-8 lasts only as
// long as the dialog: the next dialog without a folder of its own opens on
// the nearest folder above it, and the folders visited hold no such name.
TEST_F(FileDialogTest, AFolderNotUtf8IsRememberedAsTheFolderAboveIt) {
  ASSERT_EQ(::mkdir(Path("dir\xE9").c_str(), 0700), 0);
  FileDialogRequest request = Request();
  request.folder = Path("dir\xE9");
  WhenModal<QFileDialog>([](QFileDialog& dialog) {
    EXPECT_TRUE(dialog.directory().absolutePath().startsWith("/proc/self/fd/"));
    dialog.reject();
  });
  EXPECT_EQ(QtModalUi().GetOpenFileName(nullptr, request), std::nullopt);
  request.folder.clear();
  WhenModal<QFileDialog>([this](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.path().toStdString());
    for (const QString& visited : dialog.history())
      EXPECT_FALSE(visited.startsWith("/proc/self/fd")) << visited.toStdString();
    dialog.reject();
  });
  EXPECT_EQ(QtModalUi().GetSaveFileName(nullptr, request), std::nullopt);
}

TEST_F(FileDialogTest, OpenDialogShowsTheRequestAndReturnsTheChosenFile) {
  Touch("a.dtd");
  WhenModal<QFileDialog>([this](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "ファイルを開く");
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(QDir(dialog.directory()), QDir(folder.path()));
    EXPECT_EQ(dialog.defaultSuffix(), "dtd");
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 5);
    EXPECT_EQ(types->currentText(), "DTD ファイル (*.dtd)");
    EXPECT_EQ(types->itemText(4), "すべてのファイル (*.*)");
    dialog.selectFile("a.dtd");
    Accept(dialog);
  });
  EXPECT_EQ(QtModalUi().GetOpenFileName(nullptr, Request()), Path("a.dtd"));
}

TEST_F(FileDialogTest, CancelGivesNothing) {
  WhenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(QtModalUi().GetOpenFileName(nullptr, Request()), std::nullopt);
}

TEST_F(FileDialogTest, SaveDialogStartsOnTheName) {
  WhenModal<QFileDialog>([](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    EXPECT_TRUE(dialog.selectedFiles().first().endsWith("/start.dtd"));
    Accept(dialog);
  });
  EXPECT_EQ(QtModalUi().GetSaveFileName(nullptr, Request("start.dtd")), Path("start.dtd"));
}

TEST_F(FileDialogTest, SaveDialogAsksBeforeOverwriting) {
  Touch("old.dtd");
  bool asked = false;
  WhenModal<QFileDialog>([&asked](QFileDialog& dialog) {
    WhenModal<QMessageBox>([&asked](QMessageBox& question) {
      asked = true;
      question.button(QMessageBox::No)->click();
    });
    dialog.selectFile("old.dtd");
    Accept(dialog);  // refused: the dialog stays open
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
  });
  EXPECT_EQ(QtModalUi().GetSaveFileName(nullptr, Request()), std::nullopt);
  EXPECT_TRUE(asked);
}

TEST_F(FileDialogTest, SaveDialogRefusesAMissingFolder) {
  ShownText warning;
  WhenModal<QFileDialog>([this, &warning](QFileDialog& dialog) {
    WhenModal<QMessageBox>([&warning](QMessageBox& box) { warning = ReadAndClose(box); });
    dialog.selectFile(folder.filePath("<b>missing/new.dtd"));
    Accept(dialog);
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
  });
  EXPECT_EQ(QtModalUi().GetSaveFileName(nullptr, Request()), std::nullopt);
  EXPECT_TRUE(warning.text.startsWith(folder.filePath("<b>missing") + "\nパスが存在しません"))
      << warning.text.toStdString();
  EXPECT_TRUE(warning.plain);
}

}  // namespace
