/*
 * These tests check QtModalUi's boxes: the title, icon, text, buttons and answer of each, plus the
 * full-stop rule of ErrorBoxText tested on its own. Each test registers a WhenModal handler before
 * making the call that shows a box. That call does not return until the box closes, so the handler
 * inspects the box and answers it. A box left unanswered would keep the call from returning.
 */
#include "platform/ui/dialogs/qt_modal_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "support/ui/message_box_text.h"
#include "support/ui/when_modal.h"

namespace {

// A full stop is added when the last character sorts after it. "/" (0x2F) follows "." (0x2E) and
// gets one, while "-" (0x2D), a space and a line break come before it and do not. Empty text stays
// empty.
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

TEST(QtModalUi, TheProgramsOwnBoxIsModalUntilItCloses) {
  QDialog box;
  bool modal = false;
  WhenModal<QDialog>([&modal](QDialog& shown) {
    // Checked while the box is shown: it must both be modal and be the application's active modal
    // widget.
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
    // The box shows the text through ErrorBoxText, so a full stop follows the final 。.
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
  // A static fallback lets the helper return a reference after recording the failure, so the
  // calling test goes on.
  static QPushButton none;
  return none;
}

QList<QPushButton*> ButtonsLeftToRight(QMessageBox& box) {
  QList<QPushButton*> buttons;
  for (QAbstractButton* button : box.buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) buttons << push;
  // Sorted by x position mapped into the box, so the check follows the order on screen rather than
  // the order of buttons().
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
    // Called only for its check: a missing button records a failure.
    ButtonNamed(box, "いいえ(&N)");
    ButtonNamed(box, "キャンセル");
    // Return activates the default button, which is why the answer below is Yes.
    QTest::keyClick(&box, Qt::Key_Return);
  });
  EXPECT_EQ(QtModalUi().AskSaveBeforeClose(nullptr, "保存しますか？"), ModalUi::CloseAnswer::Yes);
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
  // Markup, an entity and a bracket must all appear as typed. In the error box each text also
  // gains "." because its last character, such as ">" (0x3E), "]" or ";", follows the full stop.
  const QString texts[] = {"<b>notes</b>", "&lt;br&gt;", "a<br>b", "<i>[*]"};
  for (const auto& box : boxes) {
    for (const QString& text : texts) {
      ShownText shown;
      // A fresh handler is registered for every box that is shown.
      WhenModal<QMessageBox>([&shown](QMessageBox& shownBox) { shown = ReadAndClose(shownBox); });
      box.show(text);
      EXPECT_EQ(shown.text, text + box.suffix) << box.name;
      EXPECT_TRUE(shown.plain) << box.name << " " << text.toStdString();
    }
  }
}

// Escape and the window's close both count as Cancel, the same as the Cancel button.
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

}  // namespace
