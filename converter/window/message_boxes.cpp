#include "converter/window/message_boxes.h"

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

namespace converter {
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

// Under a window manager the frame's size is known only once the window is mapped, which is
// after Qt's show event: the first centring goes by the window alone, and this one-shot filter
// centres it again, by its real frame, when the window is first exposed. Later moves are the
// user's.
class CentreWhenExposed : public QObject {
 public:
  CentreWhenExposed(QWidget& window, QWindow& handle) : QObject(&handle), window_(&window) {
    handle.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      if (window_) CentreOnScreen(*window_);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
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
  CentredBox box(icon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok);
  MakeRoomForTheCaption(box);
  box.exec();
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
  // By the frame's size, as far as the platform knows it yet; move() places the frame.
  QWindow* handle = window.windowHandle();
  const QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
  const QSize frame = window.size().grownBy(margins);
  const QRect area = screen->availableGeometry();
  window.move(area.x() + (area.width() - frame.width()) / 2,
              area.y() + (area.height() - frame.height()) / 2);
  if (handle != nullptr && !handle->isExposed() &&
      handle->findChild<CentreWhenExposed*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
    new CentreWhenExposed(window, *handle);
}

void ShowMessage(const std::string& text) {
  ShowModalBox(QMessageBox::NoIcon, text);
}

void ShowErrorReport(const std::string& message) {
  const bool addStop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
  ShowModalBox(QMessageBox::Critical, addStop ? message + '.' : message);
}

}  // namespace converter
