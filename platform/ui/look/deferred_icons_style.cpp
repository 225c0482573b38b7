/*
 * Hands out the tool bar's two overflow-arrow icons as engines that fetch their picture from the
 * base style only when it is first drawn or measured; every other standard icon comes straight
 * from the proxied style. Each engine holds the base style by reference and a copy of the style
 * option. Its Icon() fetches once, and pixmap, paint and both size queries then forward to that
 * icon.
 */
#include "platform/ui/look/deferred_icons_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>

namespace {

// Asks the style for its picture the first time the picture is needed.
class DeferredStyleIconEngine : public QIconEngine {
 public:
  DeferredStyleIconEngine(const QStyle& style, QStyle::StandardPixmap picture,
                          const QStyleOption& option)
      : style_(style), picture_(picture), option_(option) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }

  // The copy carries fetched_ and icon_, so a clone made after the first fetch does not fetch
  // again.
  QIconEngine* clone() const override { return new DeferredStyleIconEngine(*this); }

 private:
  // The first call of any of the four overrides triggers the fetch; later calls reuse the kept
  // icon.
  const QIcon& Icon() {
    if (!fetched_) {
      icon_ = style_.standardIcon(picture_, &option_);
      fetched_ = true;
    }
    return icon_;
  }

  // A reference: the base style must outlive every icon it hands out.
  const QStyle& style_;
  QStyle::StandardPixmap picture_;
  QStyleOption option_;  // the layout direction and state the picture was asked with
  bool fetched_ = false;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIconsStyle::standardIcon(StandardPixmap picture, const QStyleOption* option,
                                       const QWidget* widget) const {
  if (picture != SP_ToolBarHorizontalExtensionButton &&
      picture != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(picture, option, widget);
  // The option is copied because the caller's may be gone by the first paint; a null option
  // becomes a default one. The widget is not passed on to the deferred fetch.
  QStyleOption copied;
  if (option != nullptr) copied = *option;
  return QIcon(new DeferredStyleIconEngine(*baseStyle(), picture, copied));
}
