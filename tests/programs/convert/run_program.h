// Runs a program as a process with given arguments and standard input, and collects its
// standard output, standard error and exit status.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when it did not exit normally
};

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input);
