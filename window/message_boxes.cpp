#include "ondrel/window/message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWidget>
#include <QWindow>

#include "ondrel/window/form1.h"

namespace ondrel::window {
namespace {

// Qt centres a box over its parent window; ours stand in the middle of the screen.
class CentredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
  }
};

// Under a window manager the frame's size is known only once the window is mapped and framed,
// which is after Qt's show event and may be after the window is first exposed: the first
// centring goes by what is known, and this filter centres the window again each time the frame
// it knows has changed, until a frame is known. Moves that leave the frame as it is are the
// user's, and are left alone.
class CentreWhenFramed : public QObject {
 public:
  CentreWhenFramed(QWidget& window, QWindow& handle)
      : QObject(&handle), window_(&window), centredFor_(handle.frameMargins()) {
    handle.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize) return false;
    auto* handle = static_cast<QWindow*>(watched);
    const QMargins margins = handle->frameMargins();
    if (!handle->isExposed() || margins == centredFor_ || window_.isNull()) return false;
    centredFor_ = margins;
    CentreOnScreen(*window_);
    if (!margins.isNull()) deleteLater();
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QMargins centredFor_;
};

// Wide enough that the window manager shows the caption whole: its title bar holds an icon, the
// caption and a close button, each padded, in a font of its own, commonly bold and no larger
// than ours. Twice the caption in our bold font, and eight of its lines' height for the icon,
// the button and the padding, leave room for it.
void MakeRoomForTheCaption(QMessageBox& box) {
  QFont bold = box.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int room = 2 * metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void ShowModalBox(QMessageBox::Icon icon, const std::string& text) {
  // The box belongs to the main window, so that a compositor that places windows itself, as
  // Wayland's do, puts it over the window and keeps it there. Should the window go while the box
  // is open, the box goes with it.
  const QPointer<CentredBox> box = new CentredBox(
      icon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok, Form1);
  MakeRoomForTheCaption(*box);
  box->exec();
  delete box.data();
}

}  // namespace

QString ApplicationTitle() {
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return name.left(1) + name.mid(1).toLower();
}

void CentreOnScreen(QWidget& window) {
  // A widget has a screen while the program has one; there is none to centre on without.
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  // By the frame as far as the platform knows it yet. The window is placed by its client area,
  // which the platform places exactly; placing the frame would depend on whether the platform
  // already knows the frame when it hands the position on.
  QWindow* handle = window.windowHandle();
  const QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
  const QSize frame = window.size().grownBy(margins);
  const QRect area = screen->availableGeometry();
  const QPoint frameTopLeft(area.x() + (area.width() - frame.width()) / 2,
                            area.y() + (area.height() - frame.height()) / 2);
  window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window.size()));
  if (handle != nullptr && margins.isNull() &&
      handle->findChild<CentreWhenFramed*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
    new CentreWhenFramed(window, *handle);
}

void ShowMessage(const std::string& text) {
  ShowModalBox(QMessageBox::NoIcon, text);
}

void ShowErrorReport(const std::string& message) {
  const bool addStop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
  ShowModalBox(QMessageBox::Critical, addStop ? message + '.' : message);
}

}  // namespace ondrel::window
