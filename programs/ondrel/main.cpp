// Starts Ondrel: reads the command line, then runs the units' start-up steps, the application, the
// main window and its message loop; the shut-down steps run in reverse order as the objects go out
// of scope.
#include <QApplication>
#include <cstdio>
#include <string_view>
#include <vector>

#include "ondrel/command_line/command_line.h"
#include "ondrel/program_units.h"
#include "ondrel/window/form1.h"
#include "ondrel/window/start_messages.h"

namespace {

// Help and version go to standard output, which may be a closed pipe or a full disk.
int PrintAnswer(const std::string& text) {
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const ondrel::programs::CommandLine command = ondrel::programs::ReadCommandLine(
      std::vector<std::string_view>(argv + (argc > 0), argv + argc));
  if (command.Action == ondrel::programs::CommandAction::Help ||
      command.Action == ondrel::programs::CommandAction::Version)
    return PrintAnswer(command.Text);
  if (command.Action == ondrel::programs::CommandAction::UsageError) {
    std::fputs(command.Text.c_str(), stderr);
    return 2;
  }
  const std::string missing =
      ondrel::programs::MissingDisplay(command, ondrel::programs::ReadDisplayEnvironment());
  if (!missing.empty()) {
    std::fputs(missing.c_str(), stderr);
    return 1;
  }

  const ondrel::programs::ProgramUnits units;

  ondrel::window::HoldStartMessages();
  QApplication application(argc, argv);
  ondrel::window::ReleaseStartMessages();
  ondrel::window::TForm1 form;
  ondrel::window::Form1 = &form;
  form.show();
  return application.exec();
}
