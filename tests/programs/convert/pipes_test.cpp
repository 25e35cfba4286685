// ondrel-convert between pipes, as a Unix filter must behave there: a program that writes one
// value and waits gets its answer at once; a reader gone away ends the run by SIGPIPE, silently,
// and with SIGPIPE ignored a write that fails (that reader, a full disk) ends the run at once with
// one line on standard error and status 1, the rest of the input left unread; messages and
// answers on one pipe keep their order, and standard error is written a block at a time. Every
// wait is bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kProgram = ONDREL_CONVERT;
constexpr auto kPatience = std::chrono::seconds(10);

// The program with its standard input on a pipe the test writes to and its standard error on
// a pipe the test reads, or on `errTo` when one is given; standard output goes to `out`.
struct Running {
  pid_t pid = -1;
  int in = -1;   // the program's standard input
  int err = -1;  // the program's standard error, when the test made it
};

Running Start(int out, bool ignoreSigpipe, int errTo = -1, const char* mode = "--step=16") {
  int in[2], err[2] = {-1, errTo};
  EXPECT_EQ(pipe(in), 0);
  if (errTo < 0) {
    EXPECT_EQ(pipe(err), 0);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);  // kept across exec
    dup2(in[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(in[1]);
    if (err[0] >= 0) close(err[0]);
    execl(kProgram.c_str(), kProgram.c_str(), mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  if (errTo < 0) close(err[1]);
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

// The wait status, or -1 when the program has not ended within the patience (it is then
// killed).
int AwaitStatus(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    poll(nullptr, 0, 10);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// The exit status; -2 when the program ended by a signal, -1 when it had to be killed.
int AwaitExit(pid_t pid) {
  const int status = AwaitStatus(pid);
  if (status == -1) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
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

// As other filters do, the program ends by SIGPIPE when its reader has gone away, and says
// nothing.
TEST(Pipes, AClosedReaderEndsTheRunBySigpipe) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);
  const Running p = Start(out[1], false);
  close(out[1]);
  ASSERT_EQ(write(p.in, "0.5\n", 4), 4);
  const int status = AwaitStatus(p.pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
  EXPECT_EQ(Drain(p.err), "");
  close(p.in);
  close(p.err);
}

// Standard output and standard error on one pipe, as 2>&1 makes them: the message for a line
// comes before its empty answer and after the answers that were awaited before it.
TEST(Pipes, AMessageComesBeforeTheAnswersAfterItsFault) {
  int both[2];
  ASSERT_EQ(pipe(both), 0);
  const Running p = Start(both[1], false, both[1]);
  close(both[1]);
  std::string got;
  ASSERT_EQ(write(p.in, "0.5\n", 4), 4);
  EXPECT_EQ(AwaitText(both[0], "\n", got), "1/2\n");
  ASSERT_EQ(write(p.in, "x\n", 2), 2);
  EXPECT_EQ(AwaitText(both[0], "'\n\n", got), "1/2\n2:1: unexpected character 'x'\n\n");
  ASSERT_EQ(write(p.in, "0.25\n", 5), 5);
  EXPECT_EQ(AwaitText(both[0], "1/4\n", got), "1/2\n2:1: unexpected character 'x'\n\n1/4\n");
  close(p.in);
  EXPECT_EQ(AwaitExit(p.pid), 1);
  close(both[0]);
}

// With --sum nothing is answered before the end, and still a fault's message is written before
// the program waits for more.
TEST(Pipes, WithSumAMessageIsWrittenBeforeAWait) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const Running p = Start(out[1], false, -1, "--sum");
  close(out[1]);
  std::string got;
  ASSERT_EQ(write(p.in, "0.5\nx\n", 6), 6);
  EXPECT_EQ(AwaitText(p.err, "\n", got), "2:1: unexpected character 'x'\n");
  close(p.in);
  EXPECT_EQ(AwaitExit(p.pid), 1);
  EXPECT_EQ(Drain(out[0]), "");
  close(out[0]);
  close(p.err);
}

// Standard input from a file: the whole run is one batch, written in blocks.
Running StartOnFile(const std::string& input, int out, int err) {
  FILE* file = tmpfile();
  EXPECT_NE(file, nullptr);
  EXPECT_EQ(fwrite(input.data(), 1, input.size(), file), input.size());
  fflush(file);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fileno(file), STDIN_FILENO);
    lseek(STDIN_FILENO, 0, SEEK_SET);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(kProgram.c_str(), kProgram.c_str(), "--step=16", static_cast<char*>(nullptr));
    _exit(127);
  }
  fclose(file);
  return {pid, -1, -1};
}

// In a batch too, however the blocks fall, no answer to a line after a fault comes before the
// fault's message.
TEST(Pipes, InABatchNoMessageComesAfterTheAnswersAfterItsFault) {
  std::string input;
  constexpr int kLines = 200000;
  for (int line = 1; line <= kLines; ++line) input += line % 997 == 0 ? "x\n" : "0.5\n";
  int both[2];
  ASSERT_EQ(pipe(both), 0);
  const Running p = StartOnFile(input, both[1], both[1]);
  close(both[1]);
  const std::string got = Drain(both[0]);
  close(both[0]);
  EXPECT_EQ(AwaitExit(p.pid), 1);
  int answers = 0, messages = 0;
  for (std::size_t at = 0; at < got.size();) {
    const std::size_t end = got.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = got.substr(at, end - at);
    at = end + 1;
    if (line == "1/2" || line.empty()) {
      ++answers;
      continue;
    }
    ++messages;
    int number = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d:1: unexpected character 'x'", &number), 1) << line;
    EXPECT_LT(answers, number) << "the message for line " << number << " came after " << answers
                               << " answers";
  }
  EXPECT_EQ(answers, kLines);
  EXPECT_EQ(messages, kLines / 997);
}

// Standard error on a socket that keeps each write a packet of its own: a hundred thousand
// faults are written in blocks of 64 KiB, not one write each.
TEST(Pipes, ManyFaultsAreWrittenInBlocks) {
  constexpr int kLines = 100000;
  std::string input;
  for (int line = 0; line < kLines; ++line) input += "x\n";
  int err[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, err), 0);
  const int room = 1 << 20;  // a packet can be no larger than the sender's buffer
  ASSERT_EQ(setsockopt(err[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room), 0);
  const int null = open("/dev/null", O_WRONLY);
  ASSERT_GE(null, 0);
  const Running p = StartOnFile(input, null, err[1]);
  close(null);
  close(err[1]);
  std::vector<char> packet(1 << 20);
  std::size_t writes = 0, bytes = 0, lines = 0;
  for (ssize_t n; (n = recv(err[0], packet.data(), packet.size(), 0)) > 0;) {
    ++writes;
    bytes += static_cast<std::size_t>(n);
    for (ssize_t i = 0; i < n; ++i) lines += packet[static_cast<std::size_t>(i)] == '\n';
  }
  close(err[0]);
  EXPECT_EQ(AwaitExit(p.pid), 1);
  EXPECT_EQ(lines, static_cast<std::size_t>(kLines));
  EXPECT_LE(writes, bytes / (1 << 16) + 1) << bytes << " bytes";
}

}  // namespace
