// Runs the built program with no display at all: what it prints, where, and how it ends, before
// any window could be shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ondrel/test_support/run_program.h"

namespace {

using ondrel::test_support::ProgramRun;

// The test's own environment, without anything that names a display or a platform, plus extra.
ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& extra) {
  std::vector<std::string> environment = ondrel::test_support::EnvironmentWithout(
      {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"});
  environment.insert(environment.end(), extra.begin(), extra.end());
  return ondrel::test_support::RunProgram(ONDREL_PROGRAM, arguments, "", environment);
}

struct StartCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::vector<std::string> Environment;
  int Status;
  std::string Out;  // a prefix of standard output
  std::string Err;  // a prefix of standard error, which is at most one line
};

class ProgramStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStartTest, AnswersWithoutADisplay) {
  const StartCase& c = GetParam();
  const ProgramRun run = RunProgram(c.Arguments, c.Environment);
  EXPECT_EQ(run.status, c.Status) << run.err;
  EXPECT_EQ(run.out.substr(0, c.Out.size()), c.Out) << run.out;
  EXPECT_EQ(run.out.empty(), c.Out.empty()) << run.out;
  EXPECT_EQ(run.err.substr(0, c.Err.size()), c.Err) << run.err;
  if (c.Err.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line: " << run.err;
  }
}

const std::string kUsage = "Usage: ondrel [OPTION]...\n";
const std::string kVersion = "ondrel " ONDREL_VERSION "\n";
const std::string kNoDisplay = "ondrel: no display to show the window on ";
const std::string kCannotShow = "ondrel: cannot show the window: ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ProgramStartTest, testing::Values(
    StartCase{"Help", {"--help"}, {}, 0, kUsage, ""},
    StartCase{"Version", {"--version"}, {}, 0, kVersion, ""},
    StartCase{"VersionAfterQtOptions", {"-style", "fusion", "-platform", "xcb", "--version"}, {},
              0, kVersion, ""},
    StartCase{"UnknownOption", {"--frobnicate"}, {}, 2, "",
              "ondrel: unknown option '--frobnicate' (see 'ondrel --help')\n"},
    StartCase{"NoDisplay", {}, {}, 1, "", kNoDisplay + "(DISPLAY is not set)\n"},
    StartCase{"NoDisplayInAWaylandSession", {}, {"XDG_SESSION_TYPE=wayland"}, 1, "",
              kNoDisplay + "(neither WAYLAND_DISPLAY nor DISPLAY is set)\n"},
    StartCase{"CompositorThatIsNotThere", {}, {"WAYLAND_DISPLAY=ondrel-test-no-compositor"}, 1,
              "", kNoDisplay + "(no compositor listens on ondrel-test-no-compositor, DISPLAY is "
              "not set)\n"},
    // No X server listens on this display: Qt finds that out, and would abort.
    StartCase{"DisplayThatIsNotThere", {"-platform", "xcb"}, {"DISPLAY=:65000"}, 1, "",
              kCannotShow + "could not connect to display :65000\n"},
    StartCase{"PlatformThatIsNotThere", {"-platform", "nosuchplatform"}, {}, 1, "", kCannotShow}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace
