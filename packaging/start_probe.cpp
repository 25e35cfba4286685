// Preloaded into a started Ondrel: once its window is on screen, prints what the window shows and
// ends the program through its own message loop, so a check can read the first answer of a
// program that takes no command line.
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

QWidget* ShownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed() &&
        widget->isActiveWindow())
      return widget;
  }
  return nullptr;
}

// The labels' texts and a digest of the rendered pixels: two runs that print the same lines
// showed the same window.
void Report(QWidget* window) {
  std::printf("window: %s %dx%d\n", qPrintable(window->windowTitle()), window->width(),
              window->height());
  for (const QLabel* label : window->findChildren<QLabel*>())
    std::printf("label %s: %s\n", qPrintable(label->objectName()), qPrintable(label->text()));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  window->grab().save(&buffer, "PNG");
  std::printf("pixels: %s\n",
              QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().constData());
  std::fflush(stdout);
}

void Watch() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    if (QWidget* window = ShownWindow()) {
      timer->stop();
      Report(window);
      window->close();
    }
  });
  timer->start(20);
}

// Runs inside the application object's constructor, before any window exists; the watch starts
// once the message loop runs.
void Arm() {
  QMetaObject::invokeMethod(qApp, &Watch, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Arm)
