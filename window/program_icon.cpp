#include "ondrel/window/program_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <optional>
#include <utility>

// The resource lives in a static library, so nothing registers it until it is asked for; the
// macro must be used outside any namespace.
static void RegisterIconResource() {
  Q_INIT_RESOURCE(ondrel_icons);
}

namespace ondrel::window {
namespace {

struct Rendering {
  QString path;
  QSize size;
};

// Qt's own icon of the renderings decodes every one of them when a file is added, to learn its
// size: a quarter of a megabyte of pixels at each start, though only a window system that shows
// window icons asks for them (X11 takes every size once the window is shown; offscreen and
// Wayland take none). This icon knows the sizes from the build, makes Qt's icon the first time a
// picture is wanted and from then on answers as that icon does.
class RenderingsIconEngine : public QIconEngine {
 public:
  explicit RenderingsIconEngine(QList<Rendering> renderings) : renderings_(std::move(renderings)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal ratio =
        device != nullptr ? device->devicePixelRatio() : qGuiApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }

  // At a ratio of 1 Qt's icon takes the size as given: the ratio is this icon's caller's to
  // apply, once.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, 1.0, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmap(size, mode, state).size();
  }

  // Qt's icon holds every rendering for the normal mode and the off state.
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    if (loaded_) return loaded_->availableSizes(mode, state);
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off) {
      for (const Rendering& rendering : renderings_) sizes.push_back(rendering.size);
    }
    return sizes;
  }

  bool isNull() override { return renderings_.isEmpty(); }
  QString key() const override { return QStringLiteral("OndrelRenderings"); }
  QIconEngine* clone() const override { return new RenderingsIconEngine(*this); }

 private:
  const QIcon& Loaded() {
    if (!loaded_) {
      loaded_.emplace();
      for (const Rendering& rendering : renderings_) loaded_->addFile(rendering.path);
    }
    return *loaded_;
  }

  QList<Rendering> renderings_;
  std::optional<QIcon> loaded_;
};

}  // namespace

QIcon ProgramIcon() {
  RegisterIconResource();
  // One rendering a size, so that no size is scaled from another; the build renders them into
  // the icon theme's folders, named by size.
  static constexpr int kSizes[] = {ONDREL_ICON_SIZES};
  QList<Rendering> renderings;
  for (const int size : kSizes) {
    renderings.push_back(
        {QStringLiteral(":/icons/%1x%1/apps/ondrel.png").arg(size), QSize(size, size)});
  }
  return QIcon(new RenderingsIconEngine(std::move(renderings)));
}

}  // namespace ondrel::window
