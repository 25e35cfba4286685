// Starts Ondrel: reads the command line, then runs the units' start-up steps, the application, the
// main window and its message loop; the shut-down steps run in reverse order as the objects go out
// of scope.
#include <QApplication>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "converter/window/form1.h"
#include "program_units.h"

namespace {

// Qt ends the program with abort() when no platform plugin starts, as when DISPLAY names a server
// that is not running. While the application is built, Qt's messages are held back: such an end
// becomes one line and exit status 1, and after a good start the held messages go out as usual.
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

void ReleaseMessages() {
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

// Help and version go to standard output, which may be a closed pipe or a full disk.
int PrintAnswer(const std::string& text) {
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const converter::CommandLine command =
      converter::ReadCommandLine(std::vector<std::string_view>(argv + (argc > 0), argv + argc));
  if (command.Action == converter::CommandAction::Help ||
      command.Action == converter::CommandAction::Version)
    return PrintAnswer(command.Text);
  if (command.Action == converter::CommandAction::UsageError) {
    std::fputs(command.Text.c_str(), stderr);
    return 2;
  }
  const std::string missing =
      converter::MissingDisplay(command, converter::ReadDisplayEnvironment());
  if (!missing.empty()) {
    std::fputs(missing.c_str(), stderr);
    return 1;
  }

  const converter::ProgramUnits units;

  qt_message_handler = qInstallMessageHandler(HoldMessage);
  QApplication application(argc, argv);
  ReleaseMessages();
  converter::TForm1 form;
  converter::Form1 = &form;
  form.show();
  return application.exec();
}
