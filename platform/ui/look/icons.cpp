#include "platform/ui/look/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/ui/look/readable_colour.h"
#include "platform/ui/look/rendered_pictures.h"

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

// The grounds a picture stands on under `palette`: the window colour of
// the tool bar and the menu bar, and the base colour menus are drawn from.
std::array<QColor, 2> PictureGrounds(const QPalette& palette) {
  return {palette.color(QPalette::Window), palette.color(QPalette::Base)};
}

// `drawn` as it shows on those grounds: a picture that hardly stands out
// from one of them (a dark drawing on a dark palette) has its faint colours
// moved away from that ground until it does; one that stands out is kept.
// Styles draw their bars a shade off those colours (Fusion's tool bar a
// little lighter than the window): a picture is made to stand out from the
// colours themselves by a little more than it must from the bar.
constexpr double kPictureContrastAimed = kPictureContrast + 0.3;

QPixmap ReadableOnGrounds(const QPixmap& drawn, const std::array<QColor, 2>& grounds) {
  QImage image = drawn.toImage().convertToFormat(QImage::Format_ARGB32);
  for (const QColor& ground : grounds) {
    MakeReadableOn({std::span(reinterpret_cast<std::uint32_t*>(image.bits()),
                              static_cast<std::size_t>(image.width()) * image.height()),
                    image.width(), image.height()},
                   ToRgb(ground), kPictureContrastAimed);
  }
  QPixmap readable = QPixmap::fromImage(std::move(image));
  readable.setDevicePixelRatio(drawn.devicePixelRatio());
  return readable;
}

// Draws one SVG picture at exactly the size asked for, in device pixels: Qt
// asks for the logical size times the screen's device ratio, so the pictures
// stay sharp at any ratio, fractional ones included. The sizes shown on
// screens of ratio 1 and 2 were drawn by the build; any other size is drawn
// when first needed. Either way, each size is kept once made for the
// palette's grounds it was made readable on.
class SvgIconEngine final : public QIconEngine {
 public:
  explicit SvgIconEngine(QString resource) : resource_(std::move(resource)) {}

  QIconEngine* clone() const override { return new SvgIconEngine(*this); }
  QString key() const override { return QStringLiteral("QuillmereSvg"); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize square = actualSize(size, mode, state);
    if (square.isEmpty()) return {};
    const QPalette palette = QApplication::palette();
    const std::array<QColor, 2> grounds = PictureGrounds(palette);
    const Key key{square.width(), mode, grounds[0].rgb(), grounds[1].rgb()};
    if (const auto found = rendered_.constFind(key); found != rendered_.constEnd()) return *found;
    QPixmap drawn = DrawnByTheBuild(square.width());
    if (drawn.isNull()) drawn = DrawnFromSvg(square);
    drawn = ReadableOnGrounds(drawn, grounds);
    if (mode != QIcon::Normal) {
      QStyleOption option;
      option.palette = palette;
      drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }
    rendered_.insert(key, drawn);
    return drawn;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    const QSize logical = actualSize(rect.size(), mode, state);
    painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, logical, rect),
                        drawn);
  }

 private:
  // The picture drawn from its SVG at this size by Qt's SVG icon engine, a
  // plugin loaded only when first needed, so a start that shows only the
  // pictures drawn by the build never loads the SVG library.
  QPixmap DrawnFromSvg(const QSize& square) {
    if (svg_.isNull()) svg_ = QIcon(resource_);
    QPixmap drawn = svg_.pixmap(square, 1.0);
    drawn.setDevicePixelRatio(1.0);
    return drawn;
  }

  // The picture at this size as the build drew it, or a null pixmap.
  QPixmap DrawnByTheBuild(int side) const {
    for (const RenderedPicture& picture : RenderedPictures()) {
      if (picture.side != side || resource_ != QLatin1StringView(picture.resource)) continue;
      const QImage image(reinterpret_cast<const uchar*>(picture.pixels), side, side,
                         QImage::Format_ARGB32_Premultiplied);
      return QPixmap::fromImage(image);
    }
    return {};
  }

  // A picture made: its side, mode and the grounds it is readable on.
  using Key = std::tuple<int, QIcon::Mode, QRgb, QRgb>;

  QString resource_;
  QIcon svg_;
  QMap<Key, QPixmap> rendered_;
};

QIcon RenderSvg(const char* resource) {
  static const bool registered = (RegisterResources(), true);
  Q_UNUSED(registered);
  return QIcon(new SvgIconEngine(QString::fromLatin1(resource)));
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
