/*
 * Runs a program in a child process and hands back what it wrote and how it ended. Both forms of
 * RunProgram lead to Run, which stores the input in a temporary file, ties the child's three
 * standard streams to such files, waits for the child, and only then reads its output.
 * EnvironmentWithout makes a list that fits the form taking an environment.
 */
#include "ondrel/test_support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace ondrel::test_support {
namespace {

// A temporary file, removed again when it goes out of scope. Files rather than pipes, so that a
// program that writes much before it reads cannot stall on a full pipe.
struct TempFile {
  std::string path;
  int fd;
  TempFile() {
    char name[] = "/tmp/ondrel-test-XXXXXX";
    fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    path = name;
  }
  ~TempFile() {
    close(fd);
    unlink(path.c_str());
  }
  std::string Contents() const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

ProgramRun Run(const std::string& path, const std::vector<std::string>& args,
               const std::string& input, char* const* envp) {
  TempFile in, out, err;
  if (write(in.fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("cannot write the input");
  }
  // The child shares this descriptor's offset, which the write left at the end; without the rewind
  // it would read an empty input.
  lseek(in.fd, 0, SEEK_SET);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in.fd, STDIN_FILENO);
    dup2(out.fd, STDOUT_FILENO);
    dup2(err.fd, STDERR_FILENO);
    execve(path.c_str(), argv.data(), envp);
    // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, and the caller sees status 127.
    _exit(127);
  }
  int wstatus = 0;
  ProgramRun run;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
    run.status = WEXITSTATUS(wstatus);
  }
  // Contents opens the file anew by its path, so it reads from the start wherever the child left
  // the shared offset.
  run.out = out.Contents();
  run.err = err.Contents();
  return run;
}

}  // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input) {
  return Run(path, args, input, environ);
}

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input, const std::vector<std::string>& environment) {
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  return Run(path, args, input, envp.data());
}

std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> names) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry = *variable;
    const std::string_view name = entry.substr(0, entry.find('='));
    // Whole names are compared, so leaving out HOME does not drop HOMEPATH.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      environment.emplace_back(entry);
    }
  }
  return environment;
}

}  // namespace ondrel::test_support
