// The program's command line, read before any window or display exists: its own options (--help,
// --version), Qt's options passed through untouched, and whether there is a display to show the
// window on. Qt-free, so that --help works where Qt could not start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ondrel::programs {

enum class CommandAction {
  Run,         // start the window; Qt reads its own options from the same arguments
  Help,        // print Text to standard output and exit 0
  Version,     // print Text to standard output and exit 0
  UsageError,  // print Text, one line, to standard error and exit 2
};

struct CommandLine {
  CommandAction Action = CommandAction::Run;
  std::string Text{};
  std::string Platform{};  // the value of Qt's -platform option, empty when not given
  std::string Display{};   // the value of Qt's -display option, empty when not given
};

// Reads the arguments after the program's name, in order: the first of --help, --version or a
// fault decides; Qt's options, with their values, are recognised and left for Qt.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments);

// What Qt looks at to choose a platform and reach its display.
struct DisplayEnvironment {
  std::string QtPlatform{};      // QT_QPA_PLATFORM
  std::string X11Display{};      // DISPLAY
  std::string WaylandDisplay{};  // WAYLAND_DISPLAY
  std::string SessionType{};     // XDG_SESSION_TYPE
  bool WaylandSocket = false;    // the socket a Wayland client would connect to is there
};

// The process's own environment, read once.
DisplayEnvironment ReadDisplayEnvironment();

// The platform plugins Qt will try, in its order: -platform, else QT_QPA_PLATFORM, else the
// Wayland when WAYLAND_DISPLAY is set or the session is a Wayland one, with X11 after it.
std::vector<std::string> PlatformsToTry(const CommandLine& command,
                                        const DisplayEnvironment& environment);

// One line saying why no window can be shown, when every platform Qt will try needs a display
// and none is named or there; empty when a platform may start (offscreen, or a display that is
// named). Whether a named display can really be opened is found out by Qt itself.
std::string MissingDisplay(const CommandLine& command, const DisplayEnvironment& environment);

}  // namespace ondrel::programs
