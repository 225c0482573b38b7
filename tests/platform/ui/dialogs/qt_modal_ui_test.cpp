#include "platform/ui/dialogs/qt_modal_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "support/ui/when_modal.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopAfterCharactersThatSortAfterIt) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"abc", "abc."},
      {"done.", "done."},
      {"ends with a space ", "ends with a space "},
      {"question?", "question?."},
      {"path/", "path/."},
      {"dash-", "dash-"},
      {"書き込めません。", "書き込めません。."},
      {"'x' は整数ではありません", "'x' は整数ではありません."},
      {"line\r\n", "line\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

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

TEST(QtModalUi, TheProgramsOwnBoxIsModalUntilItCloses) {
  QDialog box;
  bool modal = false;
  WhenModal<QDialog>([&modal](QDialog& shown) {
    modal = shown.isModal() && QApplication::activeModalWidget() == &shown;
    shown.accept();
  });
  QtModalUi().ExecuteDialog(box);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(box.isVisible());
}

TEST(QtModalUi, ErrorBoxHasTheTitleStopIconOkAndTheFullStop) {
  WhenModal<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "Quillmere");
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.text(), "保存できません。.");
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->click();
  });
  QtModalUi().ShowError(nullptr, "保存できません。");
}

TEST(QtModalUi, MessageHasTheTitleNoIconAndOk) {
  WhenModal<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "Quillmere");
    EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box.text(), "見つかりません");
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->click();
  });
  QtModalUi().ShowMessage(nullptr, "見つかりません");
}

// The box's button showing `text`; it fails the test when there is none.
QPushButton& ButtonNamed(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons())
    if (auto* push = qobject_cast<QPushButton*>(button); push && push->text() == text) return *push;
  ADD_FAILURE() << "no button " << text.toStdString();
  static QPushButton none;
  return none;
}

QList<QPushButton*> ButtonsLeftToRight(QMessageBox& box) {
  QList<QPushButton*> buttons;
  for (QAbstractButton* button : box.buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) buttons << push;
  std::sort(buttons.begin(), buttons.end(), [&box](QPushButton* a, QPushButton* b) {
    return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
  });
  return buttons;
}

TEST(QtModalUi, CloseQuestionOffersYesNoCancelWithYesAsDefault) {
  WhenModal<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "確認");
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    EXPECT_EQ(box.text(), "保存しますか？");
    const QList<QPushButton*> buttons = ButtonsLeftToRight(box);
    ASSERT_EQ(buttons.size(), 3);
    // In this order where the desktop orders buttons as Windows does; GNOME's
    // theme puts them in GNOME's order.
    if (box.style()->styleHint(QStyle::SH_DialogButtonLayout) == QDialogButtonBox::WinLayout) {
      EXPECT_EQ(buttons[0]->text(), "はい(&Y)");
      EXPECT_EQ(buttons[1]->text(), "いいえ(&N)");
      EXPECT_EQ(buttons[2]->text(), "キャンセル");
    }
    EXPECT_EQ(box.defaultButton(), &ButtonNamed(box, "はい(&Y)"));
    ButtonNamed(box, "いいえ(&N)");
    ButtonNamed(box, "キャンセル");
    QTest::keyClick(&box, Qt::Key_Return);
  });
  EXPECT_EQ(QtModalUi().AskSaveBeforeClose(nullptr, "保存しますか？"), ModalUi::CloseAnswer::Yes);
}

// The text as the box's label shows it, and whether that is plain text.
struct ShownText {
  QString text;
  bool plain = false;
};

ShownText ReadAndClose(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  ShownText shown;
  if (label != nullptr) shown = {label->text(), label->textFormat() == Qt::PlainText};
  box.reject();
  return shown;
}

TEST(QtModalUi, EveryBoxShowsItsTextAsPlainText) {
  const struct {
    const char* name;
    std::function<void(const QString&)> show;
    QString suffix;
  } boxes[] = {
      {"error box", [](const QString& text) { QtModalUi().ShowError(nullptr, text); }, "."},
      {"message", [](const QString& text) { QtModalUi().ShowMessage(nullptr, text); }, ""},
      {"close question", [](const QString& text) { QtModalUi().AskSaveBeforeClose(nullptr, text); },
       ""},
      {"yes-no question", [](const QString& text) { QtModalUi().AskYesNo(nullptr, text); }, ""},
  };
  const QString texts[] = {"<b>notes</b>", "&lt;br&gt;", "a<br>b", "<i>[*]"};
  for (const auto& box : boxes) {
    for (const QString& text : texts) {
      ShownText shown;
      WhenModal<QMessageBox>([&shown](QMessageBox& shownBox) { shown = ReadAndClose(shownBox); });
      box.show(text);
      EXPECT_EQ(shown.text, text + box.suffix) << box.name;
      EXPECT_TRUE(shown.plain) << box.name << " " << text.toStdString();
    }
  }
}

TEST(QtModalUi, CloseQuestionAnswers) {
  const struct {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    ModalUi::CloseAnswer expected;
  } cases[] = {
      {"no", [](QMessageBox& box) { ButtonNamed(box, "いいえ(&N)").click(); },
       ModalUi::CloseAnswer::No},
      {"cancel", [](QMessageBox& box) { ButtonNamed(box, "キャンセル").click(); },
       ModalUi::CloseAnswer::Cancel},
      {"escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
       ModalUi::CloseAnswer::Cancel},
      {"close box", [](QMessageBox& box) { box.close(); }, ModalUi::CloseAnswer::Cancel},
  };
  for (const auto& c : cases) {
    WhenModal<QMessageBox>(c.answer);
    EXPECT_EQ(QtModalUi().AskSaveBeforeClose(nullptr, "?"), c.expected) << c.name;
  }
}

// What the dialog's Open or Save button does.
void Accept(QFileDialog& dialog) {
  static_cast<QDialog&>(dialog).accept();
}

class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogRequest Request(const QString& fileName = {}) const {
    return {"ファイルを開く",
            {"DTD ファイル (*.dtd)", "JavaScript ファイル (*.js)", "XUL ファイル (*.xul)",
             "テキストファイル (*.txt)", "すべてのファイル (*.*)"},
            "dtd",
            folder.path(),
            fileName};
  }
  QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
  void Touch(const QString& name) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
  for (const QString name : {"report.dtd", "report.js", "report.xul", "report.txt"}) Touch(name);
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
    dialog.selectFile(Path("<b>missing/new.dtd"));
    Accept(dialog);
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
  });
  EXPECT_EQ(QtModalUi().GetSaveFileName(nullptr, Request()), std::nullopt);
  EXPECT_TRUE(warning.text.startsWith(Path("<b>missing") + "\nパスが存在しません"))
      << warning.text.toStdString();
  EXPECT_TRUE(warning.plain);
}

}  // namespace
