#pragma once
// The application's style, unchanged but for when it fetches the tool bar's
// overflow arrow: at the arrow's first paint instead of when the tool bar is
// built. Fetching that picture reads a small PNG through the image reader,
// which loads every image format plugin first; the arrow shows only when the
// window is too narrow for the tool bar, so a start need not pay for it.

#include <QProxyStyle>

class DeferredIconsStyle : public QProxyStyle {
 public:
  // Wraps `base`, or the application's default style when it is null; takes
  // ownership of `base`. The style must outlive the pictures it hands out.
  explicit DeferredIconsStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap picture, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
