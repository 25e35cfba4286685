// Runs a program as a process with given arguments, standard input and environment, and
// collects its standard output, standard error and exit status, for tests of whole programs.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::test_support {

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when it did not exit normally
};

// Runs `path` with the test's own environment.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input);

// Runs `path` with exactly `environment`, "NAME=value" entries.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input, const std::vector<std::string>& environment);

// The test's own environment without the variables named.
std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> names);

}  // namespace ondrel::test_support
