// Preloaded into a started Ondrel: once its window is on screen, prints what the window shows and
// ends the program through its own message loop, so a check can read the first answer of a
// program that takes no command line.
#include <dlfcn.h>

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSet>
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

// Every file the process has mapped, the program and this probe left out: the libraries, plugins
// and data the running program needed, for a check of what the package must depend on.
void ReportMappedFiles() {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&ReportMappedFiles), &self);
  const QString probe = QFileInfo(QString::fromLocal8Bit(self.dli_fname)).canonicalFilePath();
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return;
  QSet<QString> seen;
  QStringList files;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf('/');
    if (slash < 0) continue;
    const QString path = QFileInfo(QString::fromLocal8Bit(line.mid(slash))).canonicalFilePath();
    if (path.isEmpty() || path == probe || path == program || seen.contains(path)) continue;
    seen.insert(path);
    files << path;
  }
  files.sort();
  for (const QString& path : files) std::printf("mapped: %s\n", qPrintable(path));
  std::fflush(stdout);
}

void Watch() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    if (QWidget* window = ShownWindow()) {
      timer->stop();
      Report(window);
      ReportMappedFiles();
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
