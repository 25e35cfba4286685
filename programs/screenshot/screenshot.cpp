// Saves pictures of the real main window into a folder: as it starts and after a fraction solve
// of an example (screenshot-start.png, screenshot-fraction.png), or with --dark, as it starts
// under GTK's dark Adwaita theme (screenshot-dark.png). On an X server (scripts/screenshot starts
// one) each picture is the screen's own, the window manager's frame included; on any other Qt
// platform it is the window's client area as the window paints it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "ondrel/program_units.h"
#include "ondrel/window/form1.h"
#include "ondrel/window/list_box.h"
#include "ondrel/window/radio_group.h"

namespace {

// How long the window manager may take to frame the window.
constexpr int kFramedWithinMs = 10000;

bool OnX11() {
  return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// What the screen shows of the window and its frame.
QPixmap Picture(QWidget& window) {
  window.repaint();
  if (!OnX11()) return window.grab();
  const QRect frame = window.frameGeometry();
  return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (Picture(window).save(path, "PNG")) {
    std::printf("%s\n", qPrintable(path));
    return true;
  }
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// On X, the window is pictured once the window manager has framed it and it stands centred.
bool Framed(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr || !handle->isExposed()) return false;
  if (!OnX11()) return true;
  const QPoint offset =
      window.frameGeometry().center() - window.screen()->availableGeometry().center();
  return !handle->frameMargins().isNull() && offset.manhattanLength() <= 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool dark = argc > 2 && std::strcmp(argv[2], "--dark") == 0;
  if (dark) {
    // Read by Qt's GTK platform theme when the application starts.
    qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    qputenv("GTK_THEME", "Adwaita:dark");
  }
  const ondrel::programs::ProgramUnits units;

  QApplication application(argc, argv);
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  ondrel::window::TForm1 form;
  ondrel::window::Form1 = &form;
  form.show();
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&poll, &QTimer::timeout, &form, [&] {
    if (!Framed(form) && waited.elapsed() < kFramedWithinMs) return;
    poll.stop();
    if (dark) {
      application.exit(Save(form, folder, QStringLiteral("screenshot-dark.png")) ? 0 : 1);
      return;
    }
    bool saved = Save(form, folder, QStringLiteral("screenshot-start.png"));
    // "Fraction (denominator up to specified max)", then the example 3.063829787.
    form.RadioGroup2->Item(1)->click();
    form.ListBox1->setCurrentRow(2);
    form.ListBox1Click(form.ListBox1);
    saved = Save(form, folder, QStringLiteral("screenshot-fraction.png")) && saved;
    application.exit(saved ? 0 : 1);
  });
  poll.start(20);
  return application.exec();
}
