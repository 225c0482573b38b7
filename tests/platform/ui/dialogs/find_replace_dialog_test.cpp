/*
 * These tests drive the find and replace dialogs and their LocalTextField inputs through real
 * widget events: mouse clicks, key presses and input-method commits, each aimed at a widget found
 * by its object name. A ReportLog connects to each dialog's Find and Replace signals and records
 * the find text, replace text and options at the moment of emission, so the tests can see what the
 * dialog had stored before it reported. The dialog tests call Execute before any input, so the
 * events reach widgets that are shown. The tests cover the starting state, the flag each button
 * sets, what closing keeps, the tab order, and the byte limit and code-page conversion of the
 * fields.
 */
#include "platform/ui/dialogs/find_replace_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/dialogs/find_replace_dialog_field.h"
#include "support/core/local_literal.h"
#include "support/ui/qstring_printer.h"

namespace {

// The options present in every expected value. Each case ORs onto them the flag of the button
// pressed, and frMatchCase only while the box is checked; after Cancel with the box clear, Options
// equals kHidden alone.
constexpr TFindOptions kHidden = frDown | frHideWholeWord | frHideUpDown;

template <class Widget>
Widget* Child(QWidget& dialog, const char* name) {
  // A missing widget adds a non-fatal failure that names it, and the result is returned unchanged.
  auto* child = dialog.findChild<Widget*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void Click(QWidget& dialog, const char* button) {
  QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Types as a person would: ASCII key by key, anything else as an input
// method commits it.
void TypeInto(QWidget* field, const QString& text) {
  for (QChar c : text) {
    // Characters below 0x80 have a matching Latin-1 key; 表 or ｂ takes the other branch, where
    // toLatin1 gives no key.
    if (c.unicode() < 0x80) {
      QTest::keyClick(field, c.toLatin1());
    } else {
      // An event that carries only a commit string inserts the character as an input method would
      // when it finishes composing.
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(field, &commit);
    }
  }
}

void Type(QWidget& dialog, const char* field, const QString& text) {
  TypeInto(Child<LocalTextField>(dialog, field), text);
}

// This is the text the field currently holds, which can differ from the dialog's stored FindText
// until a button is pressed.
std::string FieldText(QWidget& dialog, const char* field) {
  return Child<LocalTextField>(dialog, field)->text().toStdString();
}

// What a dialog held at the moment it emitted a signal.
struct Report {
  std::string signal;
  std::string findText;
  std::string replaceText;
  TFindOptions options;
};

// The lambdas capture the log and the dialog by reference, so both must outlive every emission;
// each test keeps them as locals in one scope. The accessors are read inside the slot, so a report
// shows the state at emission.
class ReportLog {
 public:
  explicit ReportLog(FindDialog& dialog) {
    QObject::connect(&dialog, &FindDialog::Find, [this, &dialog] {
      reports.push_back({"Find", dialog.FindText(), "", dialog.Options()});
    });
  }
  explicit ReportLog(ReplaceDialog& dialog) {
    QObject::connect(&dialog, &ReplaceDialog::Find, [this, &dialog] {
      reports.push_back({"Find", dialog.FindText(), dialog.ReplaceText(), dialog.Options()});
    });
    QObject::connect(&dialog, &ReplaceDialog::Replace, [this, &dialog] {
      reports.push_back({"Replace", dialog.FindText(), dialog.ReplaceText(), dialog.Options()});
    });
  }
  std::vector<Report> reports;
};

TEST(FindReplaceDialogs, StartEmptyWithMatchCaseOn) {
  FindDialog find;
  ReplaceDialog replace;
  // Both dialogs start with frMatchCase set, and the replace dialog also starts with frReplaceAll.
  EXPECT_EQ(find.Options().toInt(), (kHidden | frFindNext | frMatchCase).toInt());
  EXPECT_EQ(replace.Options().toInt(), (kHidden | frFindNext | frMatchCase | frReplaceAll).toInt());
  EXPECT_EQ(find.FindText(), "");
  EXPECT_EQ(replace.FindText(), "");
  EXPECT_EQ(replace.ReplaceText(), "");

  find.Execute();
  replace.Execute();
  EXPECT_TRUE(find.isVisible());
  EXPECT_TRUE(replace.isVisible());
  EXPECT_FALSE(find.isModal());
  EXPECT_EQ(find.windowTitle(), "検索");
  EXPECT_EQ(replace.windowTitle(), "置換");
  EXPECT_TRUE(Child<QCheckBox>(find, "MatchCaseBox")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(replace, "MatchCaseBox")->isChecked());
}

TEST(FindReplaceDialogs, FindNextStoresTextAndOptionsBeforeReporting) {
  FindDialog dialog;
  ReportLog log(dialog);
  dialog.Execute();
  Type(dialog, "FindField", "表abc");
  Click(dialog, "FindNextButton");
  // Clearing the box and then pressing Return in the field sends a second Find without
  // frMatchCase. The options are read from the box at each press, and Return acts as Find Next.
  QTest::mouseClick(Child<QCheckBox>(dialog, "MatchCaseBox"), Qt::LeftButton);
  QTest::keyClick(Child<LocalTextField>(dialog, "FindField"), Qt::Key_Return);

  ASSERT_EQ(log.reports.size(), 2u);
  EXPECT_EQ(log.reports[0].signal, "Find");
  EXPECT_EQ(log.reports[0].findText, Local(u"表abc"));
  EXPECT_EQ(log.reports[0].options.toInt(), (kHidden | frFindNext | frMatchCase).toInt());
  EXPECT_EQ(log.reports[1].findText, Local(u"表abc"));
  EXPECT_EQ(log.reports[1].options.toInt(), (kHidden | frFindNext).toInt());
}

TEST(FindReplaceDialogs, EachReplaceDialogButtonReportsItsOwnFlag) {
  struct Case {
    const char* button;
    const char* signal;
    TFindOption flag;
  };
  // ReplaceButton comes again after ReplaceAllButton. It still reports frReplace alone, so a press
  // replaces the previous flag rather than adding to it.
  const Case cases[] = {
      {"FindNextButton", "Find", frFindNext},
      {"ReplaceButton", "Replace", frReplace},
      {"ReplaceAllButton", "Replace", frReplaceAll},
      {"ReplaceButton", "Replace", frReplace},
  };
  ReplaceDialog dialog;
  ReportLog log(dialog);
  dialog.Execute();
  Type(dialog, "FindField", "a");
  Type(dialog, "ReplaceField", "ｂ");
  for (const Case& c : cases) {
    // Cleared each round, so each case sees only the reports from its own press.
    log.reports.clear();
    Click(dialog, c.button);
    ASSERT_EQ(log.reports.size(), 1u) << c.button;
    EXPECT_EQ(log.reports[0].signal, c.signal) << c.button;
    EXPECT_EQ(log.reports[0].findText, "a");
    EXPECT_EQ(log.reports[0].replaceText, Local(u"ｂ"));
    EXPECT_EQ(log.reports[0].options.toInt(), (kHidden | frMatchCase | c.flag).toInt()) << c.button;
  }
}

// Closing rebuilds Options from the box alone; texts last until the next
// press, and a reopened dialog shows them, not what was typed after it.
TEST(FindReplaceDialogs, ClosingKeepsTextsAndRebuildsOptions) {
  ReplaceDialog dialog;
  dialog.Execute();
  Type(dialog, "FindField", "abc");
  Type(dialog, "ReplaceField", "xyz");
  Click(dialog, "ReplaceAllButton");
  QTest::mouseClick(Child<QCheckBox>(dialog, "MatchCaseBox"), Qt::LeftButton);
  // Typed after the last press, so "def" is neither stored nor shown again on reopening.
  Type(dialog, "FindField", "def");
  Click(dialog, "CancelButton");

  EXPECT_FALSE(dialog.isVisible());
  // The box was cleared before Cancel, so frMatchCase is gone. frReplaceAll from the earlier press
  // is gone too, because closing rebuilds the options.
  EXPECT_EQ(dialog.Options().toInt(), kHidden.toInt());
  EXPECT_EQ(dialog.FindText(), "abc");
  EXPECT_EQ(dialog.ReplaceText(), "xyz");

  dialog.Execute();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(FieldText(dialog, "FindField"), "abc");
  EXPECT_EQ(FieldText(dialog, "ReplaceField"), "xyz");
  EXPECT_FALSE(Child<QCheckBox>(dialog, "MatchCaseBox")->isChecked());

  QTest::mouseClick(Child<QCheckBox>(dialog, "MatchCaseBox"), Qt::LeftButton);
  // Escape closes the dialog the same way as Cancel, and this time the checked box puts
  // frMatchCase back.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.Options().toInt(), (kHidden | frMatchCase).toInt());
}

TEST(FindReplaceDialogs, ExecuteOnAShownDialogKeepsItsFields) {
  FindDialog dialog;
  dialog.Execute();
  Type(dialog, "FindField", "ab");
  dialog.Execute();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(FieldText(dialog, "FindField"), "ab");
  // The stored text stays empty because no button was pressed; a second Execute neither clears the
  // field nor copies its text.
  EXPECT_EQ(dialog.FindText(), "");
}

// Tab follows the layout: the fields top to bottom, the check box, then the
// buttons top to bottom, and back to the find field.
TEST(FindReplaceDialogs, TabFollowsTheLayout) {
  FindDialog find;
  ReplaceDialog replace;
  const struct {
    FindReplaceDialogBase* dialog;
    std::vector<QString> order;
  } cases[] = {
      {&find, {"MatchCaseBox", "FindNextButton", "CancelButton", "FindField"}},
      {&replace,
       {"ReplaceField", "MatchCaseBox", "FindNextButton", "ReplaceButton", "ReplaceAllButton",
        "CancelButton", "FindField"}},
  };
  for (const auto& c : cases) {
    c.dialog->Execute();
    // focusWidget gives nothing useful until the window is active, so the loop waits for that
    // before its first Tab.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog));
    std::vector<QString> order;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      // Each Tab is sent to whichever widget holds focus. Both orders end on FindField, so focus
      // starts there and wraps back to it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order, c.order) << c.dialog->windowTitle().toStdString();
    // Hides this dialog so the next one can become the active window.
    c.dialog->reject();
  }
}

// The fields: one line of at most 255 bytes of local text.
TEST(LocalTextField, KeepsOneLineOfLocalTextWithinTheLimit) {
  struct Case {
    const char* name;
    QString before;
    int cursor;
    QString typed;   // typed key by key
    QString pasted;  // then pasted with Ctrl+V
    QString expected;
  };
  // 127 double-byte characters fill 254 bytes and leave room for one byte, so of "bc" only b fits.
  const QString full254 = QString(127, u'あ');
  const Case cases[] = {
      {"typing stops at 255 bytes", "", 0, QString(300, u'a'), "", QString(255, u'a')},
      {"a double-byte character that does not fit", full254, 127, "bc", "", full254 + "b"},
      {"a pasted break cuts the pasted text", "", 0, "", "abc\r\ndef", "abc"},
      {"text after the caret stays", "ab", 1, "", "XY\nZ", "aXYb"},
      {"a paste is cut to the room left", QString(250, u'x') + "yz", 250, "", QString(10, u'0'),
       QString(250, u'x') + "000yz"},
      {"characters the page lacks", "", 0, "a한", "€b", "a??b"},
  };
  for (const Case& c : cases) {
    LocalTextField field;
    field.SetLocalText(ToLocal(c.before));
    field.setCursorPosition(c.cursor);
    TypeInto(&field, c.typed);
    if (!c.pasted.isEmpty()) {
      QGuiApplication::clipboard()->setText(c.pasted);
      QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(field.text().toStdString(), c.expected.toStdString()) << c.name;
    // This bounds the converted local bytes, not the character count shown by text().
    EXPECT_LE(field.LocalText().size(), 255u) << c.name;
  }
}

TEST(LocalTextField, GivesItsTextInTheLocalCodePage) {
  LocalTextField field;
  // Mixes double-byte, half-width, full-width and ASCII characters; the backslash must survive the
  // conversion.
  TypeInto(&field, "表ｱａ\\");
  EXPECT_EQ(field.LocalText(), Local(u"表ｱａ\\"));
}

}  // namespace
