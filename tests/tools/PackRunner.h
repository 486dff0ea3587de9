#pragma once
// Runs the velmorax-pack binary.
#include <string>
#include <vector>

#include "tests/support/ProcessRunner.h"

namespace velmorax::test {

inline ToolRun Pack(const std::vector<std::string>& args, const TempDir& dir) {
  return RunProcess(VELMORAX_PACK_BINARY, args, dir);
}

}  // namespace velmorax::test
