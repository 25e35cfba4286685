#include "converter/window/modal_box.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "converter/window/app_title.h"
#include "converter/window/error_report.h"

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
  // Handlers that run while the box is open report their own errors.
  const OutermostHandler outermost;
  CentredBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
  box.exec();
}

}  // namespace converter
