// Starts Ondrel: reads the command line, then runs the units' start-up steps, the application, the
// main window and its message loop; the shut-down steps run in reverse order as the objects go out
// of scope.
#include <QApplication>
#include <cstdio>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "converter/window/form1.h"
#include "converter/window/start_messages.h"
#include "program_units.h"

namespace {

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

  converter::HoldStartMessages();
  QApplication application(argc, argv);
  converter::ReleaseStartMessages();
  converter::TForm1 form;
  converter::Form1 = &form;
  form.show();
  return application.exec();
}
