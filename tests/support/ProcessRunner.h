#pragma once
// Runs one of the project's programs the way a script does and collects what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace velmorax::test {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// `environment` holds NAME=value settings put in front of the command.
inline ToolRun RunProcess(const std::string& binary, const std::vector<std::string>& args, const TempDir& dir,
                          const std::vector<std::string>& environment = {}) {
  std::string command;
  for (const std::string& setting : environment) command += setting + " ";
  command += Quote(binary);
  for (const std::string& arg : args) command += " " + Quote(arg);
  const std::string errPath = dir.File("stderr.txt");
  command += " 2>" + Quote(errPath);
  ToolRun run{};
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace velmorax::test
