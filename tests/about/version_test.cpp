/*
 * Tests the version box TFormVersion and ShowVersionBox. The fixture sets VersionText and
 * MessageText, shows the box and waits until it is exposed. The fixture tests then check the fixed
 * design: object names, geometry and fonts, the message split into centred lines, texts fitting
 * without clipping, focus and a read-only memo. The free tests go through ScriptedModalUi, whose
 * queued dialogActions receive each shown dialog and drive it. ui.dialogs is checked afterwards
 * for the names of the boxes shown.
 */
#include "about/version.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "support/ui/qstring_printer.h"
#include "support/ui/scripted_modal_ui.h"

namespace {

const QString kVersion = QStringLiteral("Version 1.02.00");
// The CRLF pairs make three memo blocks with an empty middle one. The memo's plain text then uses
// "\n", as checked further down.
const QString kMessage = QStringLiteral("2003.04.03\r\n\r\nFarrowgate");

class VersionBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.VersionText = kVersion;
    box.MessageText = kMessage;
    box.show();
    // Asserting here stops the test when the window never maps, since the geometry, focus and
    // mouse checks need it on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  }

  TFormVersion box;
};

// The family is streamed into each following check, so a failure names the font it concerns.
void ExpectFont(const QFont& font, const QString& family, int pixels, bool bold, bool italic) {
  EXPECT_EQ(font.family(), family);
  EXPECT_EQ(font.pixelSize(), pixels) << family.toStdString();
  EXPECT_EQ(font.bold(), bold) << family.toStdString();
  EXPECT_EQ(font.italic(), italic) << family.toStdString();
}

TEST_F(VersionBoxTest, LayoutFollowsTheFormDesign) {
  EXPECT_EQ(box.objectName(), "FormVersion");
  EXPECT_EQ(box.windowTitle(), "バージョン情報");
  EXPECT_EQ(box.size(), QSize(303, 324));
  // Equal minimum and maximum sizes mean the box cannot be resized.
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                    Qt::WindowContextHelpButtonHint));
  EXPECT_FALSE(box.windowIcon().isNull());
  ExpectFont(box.font(), "ＭＳ 明朝", 13, false, false);

  const struct {
    const char* name;
    QRect geometry;
  } components[] = {
      {"Panel1", QRect(45, 30, 211, 56)},
      {"Label_Version", QRect(5, 110, 291, 13)},
      {"Memo_Message", QRect(25, 145, 246, 121)},
      {"BitBtn1", QRect(105, 290, 91, 26)},
  };
  // Each widget is found by object name, so renaming a component fails here before its geometry is
  // compared.
  for (const auto& c : components) {
    auto* widget = box.findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
  }

  EXPECT_EQ(box.Panel1->text(), "Quillmere");
  EXPECT_EQ(box.Panel1->frameShape(), QFrame::Box);
  EXPECT_EQ(box.Panel1->frameShadow(), QFrame::Sunken);
  ExpectFont(box.Panel1->font(), "Times New Roman", 32, true, false);
  ExpectFont(box.Label_Version->font(), "ＭＳ ゴシック", 15, false, false);
  EXPECT_TRUE(box.Label_Version->alignment() & Qt::AlignHCenter);
  ExpectFont(box.Memo_Message->font(), "Times New Roman", 21, true, true);
  EXPECT_EQ(box.BitBtn1->text(), "OK");
  EXPECT_FALSE(box.BitBtn1->icon().isNull());
}

TEST_F(VersionBoxTest, ShowsTheTextsCentredWithTheMessageAsLines) {
  EXPECT_EQ(box.Label_Version->text(), kVersion);
  const QTextDocument& memo = *box.Memo_Message->document();
  ASSERT_EQ(memo.blockCount(), 3);
  EXPECT_EQ(memo.findBlockByNumber(0).text(), "2003.04.03");
  EXPECT_EQ(memo.findBlockByNumber(1).text(), "");
  EXPECT_EQ(memo.findBlockByNumber(2).text(), "Farrowgate");
  EXPECT_EQ(memo.defaultTextOption().alignment(), Qt::AlignHCenter);
}

// The box has a fixed layout in logical pixels; at a high device ratio its
// fonts must still fit it (the suite runs again with QT_SCALE_FACTOR=2).
TEST_F(VersionBoxTest, TextsFitTheFixedLayoutWithoutClipping) {
  // contentsRect excludes the sunken box frame, so the text must fit inside the frame.
  const QFontMetrics panel = box.Panel1->fontMetrics();
  EXPECT_LE(panel.horizontalAdvance(box.Panel1->text()), box.Panel1->contentsRect().width());
  EXPECT_LE(panel.height(), box.Panel1->contentsRect().height());
  // The label is 13 pixels high for a 15-pixel font by design; its width must hold the line.
  EXPECT_LE(box.Label_Version->fontMetrics().horizontalAdvance(kVersion),
            box.Label_Version->width());

  QTextDocument& memo = *box.Memo_Message->document();
  const QSize viewport = box.Memo_Message->viewport()->size();
  EXPECT_LE(memo.idealWidth(), viewport.width());
  EXPECT_LE(memo.size().height(), viewport.height());
  // Block count alone would not catch wrapping. Three layout lines means none of the three blocks
  // wrapped.
  EXPECT_EQ(memo.lineCount(), 3) << "a memo line wrapped";

  EXPECT_LE(box.BitBtn1->sizeHint().width(), box.BitBtn1->width());
  EXPECT_LE(box.BitBtn1->sizeHint().height(), box.BitBtn1->height());
  // childrenRect must lie inside the box, so no widget is cut off by the fixed size.
  EXPECT_TRUE(box.rect().contains(box.childrenRect()));
}

TEST_F(VersionBoxTest, OnlyOkTakesTheFocusAndIsTheDefault) {
  EXPECT_EQ(box.focusWidget(), box.BitBtn1);
  EXPECT_TRUE(box.BitBtn1->isDefault());
  EXPECT_EQ(box.Memo_Message->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(box.Panel1->focusPolicy(), Qt::NoFocus);
  // Tab has nowhere else to go because the memo and panel take no focus.
  QTest::keyClick(&box, Qt::Key_Tab);
  EXPECT_EQ(box.focusWidget(), box.BitBtn1);
}

TEST_F(VersionBoxTest, MemoTextCanBeSelectedButNotChanged) {
  QTextEdit& memo = *box.Memo_Message;
  EXPECT_TRUE(memo.isReadOnly());
  const QTextCursor lineThree(memo.document()->findBlockByNumber(2));
  // cursorRect at the start of block 3 is the caret before its first letter. Moving 20 pixels
  // right puts the double-click inside the word.
  const QPoint onFarrowgate = memo.cursorRect(lineThree).center() + QPoint(20, 0);
  QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, onFarrowgate);
  EXPECT_EQ(memo.textCursor().selectedText(), "Farrowgate");

  QTest::keyClicks(&memo, "xyz");
  QTest::keyClick(&memo, Qt::Key_Delete);
  // Typing and Delete must leave the text exactly as loaded, with its "\n" separators.
  EXPECT_EQ(memo.toPlainText(), "2003.04.03\n\nFarrowgate");
}

TEST(VersionBox, ShownThroughTheModalInterfaceCentredAndClosedByEnter) {
  ScriptedModalUi ui;
  bool acted = false;
  ui.dialogActions.push_back([&acted](QDialog& shown) {
    acted = true;
    auto& box = dynamic_cast<TFormVersion&>(shown);
    EXPECT_EQ(box.Label_Version->text(), kVersion);
    // Wayland's compositor alone places windows.
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
      const QRect screen = box.screen()->availableGeometry();
      // A tolerance of 2 pixels allows for rounding when the box is centred on the available
      // geometry.
      EXPECT_LE((box.frameGeometry().center() - screen.center()).manhattanLength(), 2);
    }
    // Return presses the default button, OK, which hides the box.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
  });
  ShowVersionBox(ui, nullptr, kVersion, kMessage);
  EXPECT_TRUE(acted);
  EXPECT_EQ(ui.dialogs, std::vector<QString>{"FormVersion"});
}

TEST(VersionBox, EveryShowingIsAFreshBoxReleasedAfterwards) {
  QWidget owner;
  ScriptedModalUi ui;
  QPointer<TFormVersion> first;
  ui.dialogActions.push_back([&first](QDialog& shown) {
    auto& box = dynamic_cast<TFormVersion&>(shown);
    first = &box;
    // Changing the first box's memo lets the second showing prove it starts from fresh text.
    box.Memo_Message->setPlainText("changed in the first box");
    box.BitBtn1->click();
  });
  ShowVersionBox(ui, &owner, kVersion, kMessage);
  // This runs the pending deleteLater deletions. The QPointer turns null only if the box was
  // actually destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(owner.findChildren<TFormVersion*>().isEmpty());

  QString secondMemo;
  ui.dialogActions.push_back([&secondMemo, &owner](QDialog& shown) {
    // Exactly one box exists during the second showing, so the first one did not linger.
    EXPECT_EQ(owner.findChildren<TFormVersion*>().size(), 1);
    secondMemo = dynamic_cast<TFormVersion&>(shown).Memo_Message->toPlainText();
    // This closes through the close box rather than OK, covering the other way out.
    shown.close();  // the close box
  });
  ShowVersionBox(ui, &owner, kVersion, kMessage);
  EXPECT_EQ(secondMemo, "2003.04.03\n\nFarrowgate");
}

}  // namespace
