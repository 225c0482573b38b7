#include "platform/ui/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>
#include <stdexcept>

// The pictures live in the UI library's resources; a static library needs
// them registered by hand before the first use.
static void RegisterResources() {
  Q_INIT_RESOURCE(resources);
}

namespace {

constexpr std::array kMainImages = {
    ":/icons/exit.svg",    ":/icons/new.svg",     ":/icons/open.svg",
    ":/icons/save.svg",    ":/icons/save_as.svg", ":/icons/find.svg",
    ":/icons/replace.svg", ":/icons/font.svg",    ":/icons/help.svg",
};

constexpr std::array kEditImages = {
    ":/icons/cut.svg",    ":/icons/copy.svg", ":/icons/paste.svg",
    ":/icons/delete.svg", ":/icons/find.svg", ":/icons/replace.svg",
};

// Rendered once per size so the icon stays sharp on high-density screens
// without an image format plugin.
QIcon RenderSvg(const char* resource) {
  static const bool registered = (RegisterResources(), true);
  Q_UNUSED(registered);
  QSvgRenderer renderer{QString::fromLatin1(resource)};
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

template <std::size_t N>
QIcon ImageAt(const std::array<const char*, N>& images, int index, const char* listName) {
  if (index < 0 || static_cast<std::size_t>(index) >= N)
    throw std::out_of_range(std::string(listName) + ": no picture " + std::to_string(index));
  return RenderSvg(images[static_cast<std::size_t>(index)]);
}

}  // namespace

QIcon MainImage(int index) {
  return ImageAt(kMainImages, index, "ImageList_Main");
}

QIcon EditImage(int index) {
  return ImageAt(kEditImages, index, "ImageList_Edit");
}

QIcon AppIcon() {
  return RenderSvg(":/icons/app.svg");
}
