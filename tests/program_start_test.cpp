// Runs the built program with no display at all: what it prints, where, and how it ends, before
// any window could be shown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program that uses it.
extern char** environ;

namespace {

struct Outcome {
  // Stays -1 when the program could not be started or was ended by a signal. No case expects -1,
  // so neither can pass for an exit.
  int Status = -1;
  std::string Out, Err;
};

// Also closes the file, so the caller must not use it afterwards. The rewind is needed because the
// child wrote through a duplicate of the same descriptor and left the shared position at the end.
std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// The test's own environment, without anything that names a display or a platform, plus extra.
Outcome RunProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string entry = *variable;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
        name != "XDG_SESSION_TYPE" && name != "XDG_RUNTIME_DIR")
      environment.push_back(entry);
  }
  // Added after the filtering, so a case can put back a name that was just removed, as the one
  // with WAYLAND_DISPLAY does.
  environment.insert(environment.end(), extra.begin(), extra.end());

  std::vector<std::string> words{ONDREL_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These hold pointers into the strings of words and environment. Both vectors must be complete
  // by now and stay untouched until posix_spawn has returned, or the pointers would dangle.
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  for (std::string& entry : environment) envp.push_back(entry.data());
  // posix_spawn finds the end of either list by its null pointer.
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  // With files instead of pipes the child can write any amount while nobody reads, so waiting for
  // it first cannot deadlock.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);
  Outcome run;
  pid_t pid = 0;
  // posix_spawn takes argv[0] as a path and does not search PATH.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.Status = WEXITSTATUS(status);
  run.Out = ReadAll(out);
  run.Err = ReadAll(err);
  return run;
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
  const Outcome run = RunProgram(c.Arguments, c.Environment);
  EXPECT_EQ(run.Status, c.Status) << run.Err;
  EXPECT_EQ(run.Out.substr(0, c.Out.size()), c.Out) << run.Out;
  // An empty prefix matches any output, so the comparison above says nothing when c.Out is empty.
  // This line then requires that nothing was printed.
  EXPECT_EQ(run.Out.empty(), c.Out.empty()) << run.Out;
  EXPECT_EQ(run.Err.substr(0, c.Err.size()), c.Err) << run.Err;
  if (c.Err.empty()) {
    EXPECT_EQ(run.Err, "");
  } else {
    // The first newline must also be the last character, which means exactly one complete line.
    // Empty output would pass here, since npos equals 0 - 1 in size_t, but the prefix check above
    // has failed by then.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "more than one line: " << run.Err;
  }
}

const std::string kUsage = "Usage: ondrel [OPTION]...\n";
const std::string kVersion = "ondrel " ONDREL_VERSION "\n";
const std::string kNoDisplay = "ondrel: no display to show the window on ";
// The missing platform plugin case compares no further than this, so the reason that follows is
// left open.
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
