#include "ondrel/command_line/command_line.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "ondrel/core/option_parser.h"

namespace ondrel::programs {

namespace {

constexpr std::string_view kHelp =
    "Usage: ondrel [OPTION]...\n"
    "Shows a decimal, a fraction or a mixed number as a decimal with the places you\n"
    "choose, as the closest fraction under a denominator limit, or as the nearest\n"
    "1/16, 1/32 or 1/64, in a window.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Qt's own options are passed on to Qt, for example -style NAME, -platform NAME,\n"
    "-display DISPLAY and -reverse.\n"
    "\n"
    "Exit status: 0 once the window is closed, 1 when there is no display to show\n"
    "it on, 2 for a fault in the command line.\n";

// The program's own options first, then Qt's as QGuiApplication, QApplication,
// QCoreApplication and the X11 plugin read them: Qt accepts each of its own with one dash or
// two, and a few of them also as -name=value.
constexpr std::size_t kHelpOption = 0;
constexpr std::size_t kVersionOption = 1;
constexpr std::size_t kPlatformOption = 2;
constexpr std::size_t kDisplayOption = 16;

constexpr core::OptionEntry QtOption(std::string_view name, bool takes_value, bool joined = false) {
  return {.long_name = name, .takes_value = takes_value, .one_dash = true, .joined = joined};
}

constexpr std::array kOptions{
    core::OptionEntry{.long_name = "help", .short_name = 'h'},
    core::OptionEntry{.long_name = "version"},
    QtOption("platform", true),
    QtOption("platformpluginpath", true),
    QtOption("platformtheme", true),
    QtOption("plugin", true),
    QtOption("qwindowgeometry", true),
    QtOption("qwindowicon", true),
    QtOption("qwindowtitle", true),
    QtOption("session", true),
    QtOption("style", true, true),
    QtOption("stylesheet", true, true),
    QtOption("qmljsdebugger", true, true),
    QtOption("geometry", true),
    QtOption("title", true),
    QtOption("icon", true),
    QtOption("display", true),
    QtOption("name", true),
    QtOption("visual", true),
    QtOption("reverse", false),
    QtOption("testability", false),
    QtOption("widgetcount", false),
    QtOption("nograb", false),
    QtOption("dograb", false),
};
static_assert(kOptions[kPlatformOption].long_name == "platform");
static_assert(kOptions[kDisplayOption].long_name == "display");

std::string Quoted(std::string_view text) {
  return std::string("'").append(text).append("'");
}

CommandLine Fault(std::string line) {
  return {CommandAction::UsageError, "ondrel: " + line + " (see 'ondrel --help')\n"};
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine command;
  core::OptionParser parser(kOptions, arguments);
  for (core::ReadArgument read = parser.Next(); read.kind != core::ArgumentKind::End;
       read = parser.Next()) {
    if (read.kind == core::ArgumentKind::Operand)
      return Fault("unexpected argument " + Quoted(read.argument));
    if (read.fault == core::OptionFault::MissingValue)
      return Fault("option " + Quoted(read.argument) + " needs a value");
    // Qt takes -name=value only for the options it reads that way; any other is no option.
    if (read.kind == core::ArgumentKind::Fault)
      return Fault("unknown option " + Quoted(read.argument));
    if (read.option == kHelpOption) return {CommandAction::Help, std::string(kHelp)};
    if (read.option == kVersionOption)
      return {CommandAction::Version, "ondrel " ONDREL_VERSION "\n"};
    if (read.option == kPlatformOption) command.Platform = read.value;
    if (read.option == kDisplayOption) command.Display = read.value;
  }
  return command;
}

DisplayEnvironment ReadDisplayEnvironment() {
  DisplayEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                 Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE")};
  // A Wayland client connects to the socket WAYLAND_DISPLAY names, wayland-0 when it names none,
  // in the run-time folder unless the name is a path: a compositor counts where that socket is.
  const std::filesystem::path socket =
      environment.WaylandDisplay.empty() ? "wayland-0" : environment.WaylandDisplay;
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  std::error_code ignored;
  environment.WaylandSocket =
      socket.is_absolute() ? std::filesystem::exists(socket, ignored)
                           : !runtime.empty() && std::filesystem::exists(runtime / socket, ignored);
  return environment;
}

std::vector<std::string> PlatformsToTry(const CommandLine& command,
                                        const DisplayEnvironment& environment) {
  std::string names = command.Platform;
  if (names.empty()) names = environment.QtPlatform;
  // Qt 6 tries Wayland first wherever a compositor is named or the session says it is one,
  // GNOME's included; XWayland's DISPLAY then serves only when Wayland cannot.
  if (names.empty())
    names = !environment.WaylandDisplay.empty() || environment.SessionType == "wayland"
                ? "wayland;xcb"
                : "xcb";
  // A list is separated by ';'; a plugin's own arguments follow its name after ':'.
  std::vector<std::string> platforms;
  std::size_t start = 0;
  while (start <= names.size()) {
    const std::size_t end = std::min(names.find(';', start), names.size());
    std::string entry = names.substr(start, end - start);
    entry = entry.substr(0, entry.find(':'));
    if (!entry.empty()) platforms.push_back(entry);
    start = end + 1;
  }
  return platforms;
}

std::string MissingDisplay(const CommandLine& command, const DisplayEnvironment& environment) {
  std::vector<std::string> unset;
  std::string absent;  // a compositor that is named but not there
  for (const std::string& platform : PlatformsToTry(command, environment)) {
    std::string variable;
    if (platform == "xcb") {
      if (!command.Display.empty() || !environment.X11Display.empty()) return "";
      variable = "DISPLAY";
    } else if (platform.starts_with("wayland")) {
      if (environment.WaylandSocket) return "";
      if (!environment.WaylandDisplay.empty())
        absent = "no compositor listens on " + environment.WaylandDisplay;
      else
        variable = "WAYLAND_DISPLAY";
    } else {
      return "";  // offscreen, vnc, eglfs and the like draw without a desktop
    }
    if (!variable.empty() && std::ranges::find(unset, variable) == unset.end())
      unset.push_back(variable);
  }
  std::string reason = absent;
  if (!unset.empty()) {
    if (!reason.empty()) reason += ", ";
    reason += unset.size() == 1 ? unset.front() + " is not set"
                                : "neither " + unset.front() + " nor " + unset.back() + " is set";
  }
  if (reason.empty()) return "";
  return "ondrel: no display to show the window on (" + reason + ")\n";
}

}  // namespace ondrel::programs
