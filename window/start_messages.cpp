#include "ondrel/window/start_messages.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace ondrel::window {
namespace {

struct HeldMessage {
  QtMsgType Type;
  QByteArray File, Function, Category;
  int Line;
  QString Text;
};

QList<HeldMessage> held_messages;
QtMessageHandler qt_message_handler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held_messages.append(
        {type, context.file, context.function, context.category, context.line, text});
    return;
  }
  // The platform plugin's own warning says best why it failed ("could not connect to display :1").
  QString reason = text.section(QLatin1Char('\n'), 0, 0);
  for (const HeldMessage& message : held_messages) {
    if ((message.Type == QtWarningMsg || message.Type == QtCriticalMsg) &&
        message.Category.startsWith("qt.qpa.")) {
      reason = message.Text;
      break;
    }
  }
  std::fprintf(stderr, "ondrel: cannot show the window: %s\n", qPrintable(reason));
  std::fflush(stderr);
  std::_Exit(1);  // the application is half built; nothing of it may run down
}

}  // namespace

void HoldStartMessages() {
  qt_message_handler = qInstallMessageHandler(HoldMessage);
}

void ReleaseStartMessages() {
  qInstallMessageHandler(qt_message_handler);
  // A context without a file or function (a release build of Qt) keeps it null.
  const auto name = [](const QByteArray& bytes) { return bytes.isNull() ? nullptr : bytes.data(); };
  for (const HeldMessage& message : held_messages) {
    const QMessageLogContext context(name(message.File), message.Line, name(message.Function),
                                     name(message.Category));
    qt_message_handler(message.Type, context, message.Text);
  }
  held_messages.clear();
}

}  // namespace ondrel::window
