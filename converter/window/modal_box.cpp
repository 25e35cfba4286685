#include "converter/window/modal_box.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "converter/window/app_title.h"

namespace converter {
namespace {

// Qt centres a box over its parent window; ours stand in the middle of the screen.
class CentredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) return;
    const QRect frame = frameGeometry();
    move(shown->availableGeometry().center() - frame.center() + pos());
  }
};

}  // namespace

void ShowModalBox(QMessageBox::Icon icon, const QString& text) {
  CentredBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
  box.exec();
}

}  // namespace converter
