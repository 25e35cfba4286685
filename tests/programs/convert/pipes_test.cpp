// ondrel-convert between pipes, as a Unix filter must behave there: a program that writes one
// value and waits gets its answer at once, and a write that fails (a reader gone away, a full
// disk) ends the run at once with one line on standard error and status 1, the rest of the
// input left unread. Every wait is bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

const std::string kProgram = ONDREL_CONVERT;
constexpr auto kPatience = std::chrono::seconds(10);

// The program with its standard input on a pipe the test writes to and its standard error on
// a pipe the test reads; standard output goes to `out`.
struct Running {
  pid_t pid = -1;
  int in = -1;   // the program's standard input
  int err = -1;  // the program's standard error
};

Running Start(int out, bool ignoreSigpipe) {
  int in[2], err[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    if (ignoreSigpipe) signal(SIGPIPE, SIG_IGN);  // kept across exec
    dup2(in[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(in[1]);
    close(err[0]);
    execl(kProgram.c_str(), kProgram.c_str(), "--step=16", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(err[1]);
  return {pid, in[1], err[0]};
}

// Reads `fd` until `text` has come or the patience is spent; what came.
std::string AwaitText(int fd, const std::string& text, std::string& got) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

// The exit status, or -1 when the program has not ended within the patience (it is then
// killed).
int AwaitExit(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    poll(nullptr, 0, 10);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// Everything left on `fd` up to its end.
std::string Drain(int fd) {
  std::string got;
  AwaitText(fd, std::string(1, '\0'), got);  // a byte never written: reads to the end
  return got;
}

// A coprocess: one value written, its answer awaited, and again, over the same two pipes.
TEST(Pipes, ACoprocessGetsEachAnswerAtOnce) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const Running p = Start(out[1], false);
  close(out[1]);
  std::string got;
  ASSERT_EQ(write(p.in, "0.3\n", 4), 4);
  EXPECT_EQ(AwaitText(out[0], "\n", got), "5/16\n");
  ASSERT_EQ(write(p.in, "12.7mm\n", 7), 7);
  EXPECT_EQ(AwaitText(out[0], "1/2\n", got), "5/16\n1/2\n");
  close(p.in);
  EXPECT_EQ(AwaitExit(p.pid), 0);
  close(out[0]);
  close(p.err);
}

// Input that never ends: only stopping at the first failed write lets the program end.
void ExpectStopsAtTheFailedWrite(int out, bool ignoreSigpipe) {
  const Running p = Start(out, ignoreSigpipe);
  close(out);
  const std::string lines = "0.5\n0.25\n";
  ASSERT_EQ(write(p.in, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  EXPECT_EQ(AwaitExit(p.pid), 1);
  const std::string err = Drain(p.err);
  EXPECT_EQ(err.rfind("ondrel-convert: cannot write the answers: ", 0), 0u) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  close(p.in);
  close(p.err);
}

TEST(Pipes, AClosedReaderWithSigpipeIgnoredEndsTheRun) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);
  ExpectStopsAtTheFailedWrite(out[1], true);
}

TEST(Pipes, AFullDiskEndsTheRun) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  ExpectStopsAtTheFailedWrite(full, false);
}

}  // namespace
