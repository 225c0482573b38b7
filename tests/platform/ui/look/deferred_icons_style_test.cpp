/*
 * Checks that DeferredIconsStyle answers the tool-bar extension arrows without asking its base
 * style. It fetches the picture once, on the first render, and it must look the same as the base
 * style's in both normal and disabled mode. Other pictures, such as the message-box warning, go to
 * the base style at once. CountingStyle counts each request that reaches the base.
 */
#include "platform/ui/look/deferred_icons_style.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The application's own style, counting the pictures asked of it.
class CountingStyle : public QProxyStyle {
 public:
  // Wraps the built-in Fusion style, so the reference pictures come from a fixed style rather than
  // the desktop's own.
  CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                     const QWidget* widget) const override {
    ++asked;
    return QProxyStyle::standardIcon(picture, option, widget);
  }
  // Mutable so the const override can count. The tests read it to see when, and how often, the
  // base style was asked.
  mutable int asked = 0;
};

QImage Image(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIconsStyle, ToolBarArrowIsFetchedAtItsFirstPaintAndLooksTheSame) {
  struct Case {
    const char* name;
    QStyle::StandardPixmap picture;
    Qt::LayoutDirection direction;
  };
  const Case cases[] = {
      {"horizontal", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
      {"horizontal, right to left", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
      {"vertical", QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight},
  };
  for (const Case& c : cases) {
    // Created with new because DeferredIconsStyle takes it as its base style, and QProxyStyle then
    // owns that base.
    auto* base = new CountingStyle;
    DeferredIconsStyle style(base);
    QStyleOption option;
    option.direction = c.direction;
    const QIcon deferred = style.standardIcon(c.picture, &option);
    EXPECT_EQ(base->asked, 0) << c.name;

    // Calls the QProxyStyle version directly, so this reference fetch skips the counter and does
    // not change asked.
    const QIcon direct = base->QProxyStyle::standardIcon(c.picture, &option);
    EXPECT_FALSE(Image(direct).isNull()) << c.name;
    EXPECT_EQ(Image(deferred), Image(direct)) << c.name;
    EXPECT_EQ(Image(deferred, QIcon::Disabled), Image(direct, QIcon::Disabled)) << c.name;
    // The icon was rendered in both normal and disabled mode, yet the count is one: the fetched
    // picture is kept and reused.
    EXPECT_EQ(base->asked, 1) << c.name << ": fetched once, then kept";
  }
}

TEST(DeferredIconsStyle, OtherPicturesComeFromTheStyleAtOnce) {
  auto* base = new CountingStyle;
  DeferredIconsStyle style(base);
  const QIcon icon = style.standardIcon(QStyle::SP_MessageBoxWarning);
  EXPECT_EQ(base->asked, 1);
  EXPECT_EQ(Image(icon), Image(base->QProxyStyle::standardIcon(QStyle::SP_MessageBoxWarning)));
}

}  // namespace
