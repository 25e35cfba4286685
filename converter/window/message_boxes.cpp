#include "converter/window/message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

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

void ShowModalBox(QMessageBox::Icon icon, const std::string& text) {
  CentredBox box(icon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok);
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
  // By the frame's size: its place is not yet known while the window is being shown.
  const QSize frame = window.frameGeometry().size();
  window.move(screen->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void ShowMessage(const std::string& text) {
  ShowModalBox(QMessageBox::NoIcon, text);
}

void ShowErrorReport(const std::string& message) {
  const bool addStop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
  ShowModalBox(QMessageBox::Critical, addStop ? message + '.' : message);
}

}  // namespace converter
