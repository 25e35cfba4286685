/*
 * Checks in-process, from tables, what the program decides from its arguments before any window
 * exists. ReadCommandLine turns the arguments into an action with either a text to print or the
 * platform and display options to keep. The first table checks that result alone; the second
 * passes a command that runs, with a described environment, on to PlatformsToTry and
 * MissingDisplay. The environment is plain data in each case, so the results do not depend on the
 * session the tests run in.
 */
#include "ondrel/command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ondrel::programs {
namespace {

// One command line and what must come of it. The views point at string literals, which outlive
// every test. Platform and Display default to empty and are compared for Run only, so a Run case
// that leaves them out demands that nothing was kept: {"-style", "fusion"} must leave both empty.
struct ReadCase {
  const char* Name;
  std::vector<std::string_view> Arguments;
  CommandAction Action;
  std::string Text;  // the whole text for errors and the version, a prefix for the help
  std::string Platform = "";
  std::string Display = "";
};

// Holds no state; it exists to tie the table to the test. Both tables use the prefix Table, which
// is possible because their fixtures differ.
class ReadCommandLineTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCommandLineTest, DecidesAndKeepsQtsOptions) {
  const ReadCase& c = GetParam();
  const CommandLine command = ReadCommandLine(c.Arguments);
  EXPECT_EQ(command.Action, c.Action);
  // Cuts the text to the expected length before comparing, so for the help only the usage line has
  // to match. An expected text that is empty, as in the Run cases, matches anything. substr stops
  // at the end of a shorter text, which then fails the comparison instead of throwing.
  EXPECT_EQ(command.Text.substr(0, c.Text.size()), c.Text) << command.Text;
  if (c.Action == CommandAction::Run) {
    EXPECT_EQ(command.Platform, c.Platform);
    EXPECT_EQ(command.Display, c.Display);
  }
}

// The literals are joined by the compiler, so ONDREL_VERSION has to be defined as a quoted string.
const std::string kVersion = "ondrel " ONDREL_VERSION "\n";
const std::string kUsage = "Usage: ondrel [OPTION]...\n";
// Ends every usage error in the table, newline included; a change of this wording is made here
// once.
const std::string kSeeHelp = " (see 'ondrel --help')\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ReadCommandLineTest, testing::Values(
    ReadCase{"NoArgumentsRuns", {}, CommandAction::Run, ""},
    ReadCase{"Help", {"--help"}, CommandAction::Help, kUsage},
    ReadCase{"ShortHelp", {"-h"}, CommandAction::Help, kUsage},
    ReadCase{"Version", {"--version"}, CommandAction::Version, kVersion},
    ReadCase{"HelpAfterQtOptions", {"-style", "fusion", "--help"}, CommandAction::Help, kUsage},
    ReadCase{"FirstOfHelpAndVersionWins", {"--version", "--help"}, CommandAction::Version,
             kVersion},
    ReadCase{"UnknownLongOption", {"--frobnicate"}, CommandAction::UsageError,
             "ondrel: unknown option '--frobnicate'" + kSeeHelp},
    ReadCase{"UnknownShortOption", {"-x"}, CommandAction::UsageError,
             "ondrel: unknown option '-x'" + kSeeHelp},
    ReadCase{"FaultBeforeHelpDecides", {"--frobnicate", "--help"}, CommandAction::UsageError,
             "ondrel: unknown option '--frobnicate'" + kSeeHelp},
    ReadCase{"HelpTakesNoValue", {"--help=all"}, CommandAction::UsageError,
             "ondrel: unknown option '--help=all'" + kSeeHelp},
    ReadCase{"ProgramTakesNoArguments", {"27/64"}, CommandAction::UsageError,
             "ondrel: unexpected argument '27/64'" + kSeeHelp},
    ReadCase{"LoneDashIsAnArgument", {"-"}, CommandAction::UsageError,
             "ondrel: unexpected argument '-'" + kSeeHelp},
    ReadCase{"NothingAfterTheEndOfOptions", {"--", "--help"}, CommandAction::UsageError,
             "ondrel: unexpected argument '--help'" + kSeeHelp},
    ReadCase{"EndOfOptionsAlone", {"--"}, CommandAction::Run, ""},
    ReadCase{"QtValueMissing", {"-style"}, CommandAction::UsageError,
             "ondrel: option '-style' needs a value" + kSeeHelp},
    ReadCase{"QtStyle", {"-style", "fusion"}, CommandAction::Run, ""},
    ReadCase{"QtStyleJoined", {"-style=fusion"}, CommandAction::Run, ""},
    ReadCase{"QtStyleTwoDashes", {"--style", "fusion"}, CommandAction::Run, ""},
    ReadCase{"QtValueLooksLikeAnOption", {"-qwindowtitle", "--help"}, CommandAction::Run, ""},
    ReadCase{"QtFlags", {"-reverse", "-nograb", "--widgetcount"}, CommandAction::Run, ""},
    ReadCase{"JoinedOnlyWhereQtReadsIt", {"-platform=offscreen"}, CommandAction::UsageError,
             "ondrel: unknown option '-platform=offscreen'" + kSeeHelp},
    ReadCase{"PlatformKept", {"-platform", "offscreen"}, CommandAction::Run, "", "offscreen"},
    ReadCase{"LastPlatformKept", {"-platform", "xcb", "--platform", "offscreen"},
             CommandAction::Run, "", "offscreen"},
    ReadCase{"DisplayKept", {"-display", ":1", "-geometry", "+0+0"}, CommandAction::Run, "", "",
             ":1"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });
// clang-format on

TEST(HelpText, FitsATerminalAndEndsInANewline) {
  const std::string help = ReadCommandLine({"--help"}).Text;
  // An assertion that stops the test, because back() on an empty string is undefined.
  ASSERT_FALSE(help.empty());
  // The loop below measures only lines closed by a newline, so without this check an unterminated
  // last line would go unmeasured.
  EXPECT_EQ(help.back(), '\n');
  std::size_t start = 0;
  // start is the first character of a line and end its newline, so end - start is the width
  // without the newline. For "Usage: ondrel [OPTION]...\n" end is 25, the width is 25 and the next
  // start is 26. In the step, start must move before the search that uses it. The width is counted
  // in bytes, so a character outside ASCII counts more than once.
  for (std::size_t end = help.find('\n'); end != std::string::npos;
       start = end + 1, end = help.find('\n', start))
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

// Platforms is compared as a vector, so the order of trying counts as well as the names. Fields of
// Environment that a case does not name keep their defaults, and those it names must follow the
// order of their declaration, as designated initializers require.
struct DisplayCase {
  const char* Name;
  std::vector<std::string_view> Arguments;
  DisplayEnvironment Environment;
  std::vector<std::string> Platforms;
  std::string Missing;  // empty: a platform may start
};

class DisplayTest : public testing::TestWithParam<DisplayCase> {};

// The same command and environment go to both functions, so each case also fixes how their answers
// fit together. With SessionType "wayland" and nothing else, the list is wayland, then xcb, and
// the message names both missing variables. Add X11Display ":0" and the list stays the same, but
// the message is empty, since xcb alone is enough.
TEST_P(DisplayTest, FindsThePlatformsAndTheirDisplay) {
  const DisplayCase& c = GetParam();
  const CommandLine command = ReadCommandLine(c.Arguments);
  // Stops here if a case's arguments do not lead to Run, as the checks below concern only a
  // command that goes on to open a window.
  ASSERT_EQ(command.Action, CommandAction::Run);
  EXPECT_EQ(PlatformsToTry(command, c.Environment), c.Platforms);
  // Compared whole, unlike the texts of the first table, so the final newline counts too.
  EXPECT_EQ(MissingDisplay(command, c.Environment), c.Missing);
}

// Expected where xcb is the only platform tried, so Wayland goes unmentioned, even when a default
// socket exists.
const std::string kNoX11 = "ondrel: no display to show the window on (DISPLAY is not set)\n";
// Expected where a Wayland platform and xcb are both tried and neither variable is set. When
// WAYLAND_DISPLAY names a compositor that does not listen, the message carries that name, so that
// case spells out its own text.
const std::string kNoDisplay =
    "ondrel: no display to show the window on (neither WAYLAND_DISPLAY nor DISPLAY is set)\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DisplayTest, testing::Values(
    DisplayCase{"NothingAtAll", {}, {}, {"xcb"}, kNoX11},
    DisplayCase{"X11Display", {}, {.X11Display = ":0"}, {"xcb"}, ""},
    DisplayCase{"DisplayOption", {"-display", ":1"}, {}, {"xcb"}, ""},
    DisplayCase{"OffscreenFromTheEnvironment", {}, {.QtPlatform = "offscreen"}, {"offscreen"}, ""},
    DisplayCase{"PlatformOptionBeforeTheEnvironment", {"-platform", "xcb"},
                {.QtPlatform = "offscreen"}, {"xcb"}, kNoX11},
    DisplayCase{"PluginArgumentsDropped", {}, {.QtPlatform = "offscreen:size=800x600"},
                {"offscreen"}, ""},
    DisplayCase{"WaylandSession", {}, {.SessionType = "wayland"}, {"wayland", "xcb"}, kNoDisplay},
    DisplayCase{"WaylandSessionWithItsDisplay", {},
                {.WaylandDisplay = "wayland-1", .SessionType = "wayland", .WaylandSocket = true},
                {"wayland", "xcb"}, ""},
    DisplayCase{"WaylandSessionWithXWaylandOnly", {},
                {.X11Display = ":0", .SessionType = "wayland"}, {"wayland", "xcb"}, ""},
    DisplayCase{"WaylandSessionWithTheDefaultSocket", {},
                {.SessionType = "wayland", .WaylandSocket = true}, {"wayland", "xcb"}, ""},
    DisplayCase{"CompositorNamedOutsideASession", {},
                {.WaylandDisplay = "wayland-1", .WaylandSocket = true}, {"wayland", "xcb"}, ""},
    DisplayCase{"CompositorNamedButNotThere", {}, {.WaylandDisplay = "wayland-9"},
                {"wayland", "xcb"}, "ondrel: no display to show the window on "
                                    "(no compositor listens on wayland-9, DISPLAY is not set)\n"},
    DisplayCase{"CompositorNotThereButXWayland", {},
                {.X11Display = ":0", .WaylandDisplay = "wayland-9"}, {"wayland", "xcb"}, ""},
    DisplayCase{"DefaultSocketAloneIsNotTried", {}, {.WaylandSocket = true}, {"xcb"}, kNoX11},
    DisplayCase{"WaylandPlatformNamed", {},
                {.QtPlatform = "wayland", .WaylandDisplay = "wayland-1", .WaylandSocket = true},
                {"wayland"}, ""},
    DisplayCase{"WaylandPlatformNamedWithoutACompositor", {}, {.QtPlatform = "wayland"},
                {"wayland"},
                "ondrel: no display to show the window on (WAYLAND_DISPLAY is not set)\n"},
    DisplayCase{"ListFallsBackToOffscreen", {}, {.QtPlatform = "wayland;offscreen"},
                {"wayland", "offscreen"}, ""},
    DisplayCase{"ListOfDisplayPlatforms", {}, {.QtPlatform = "wayland-egl;xcb"},
                {"wayland-egl", "xcb"}, kNoDisplay}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace
}  // namespace ondrel::programs
