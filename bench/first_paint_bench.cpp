// Ondrel's way to its first painted answer beside a bare Qt window's way to its first paint, each
// a whole process started anew, timed by the CPU time the process used (user and system). Run
// with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so that the two
// alternate and share the machine's moods.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The programs stand in the folder of this one.
std::string Beside(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// The CPU seconds one run of `program` takes, or a negative number when it did not end well.
double RunOnce(const std::string& program) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void FirstPaint(benchmark::State& state, const char* name) {
  const std::string program = Beside(name);
  for (auto _ : state) {
    const double seconds = RunOnce(program);
    if (seconds < 0) {
      state.SkipWithError((program + " did not paint and end well").c_str());
      break;
    }
    state.SetIterationTime(seconds);
  }
}

BENCHMARK_CAPTURE(FirstPaint, Ondrel, "ondrel_first_paint")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPaint, BareWindow, "bare_first_paint")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
