#pragma once
// From the command line to a running player: which package to open, and what to tell the viewer
// when it cannot be shown.
#include <string>
#include <vector>

namespace velmorax {

// The package path: the command-line text (the arguments joined by blanks) with every double
// quote removed; without arguments, the player's own executable. `fromCommandLine` tells which.
std::string ChoosePackagePath(const std::vector<std::string>& arguments, const std::string& ownExecutable,
                              bool& fromCommandLine);

// The message a start-up result shows ("" for none).
std::string StartupMessage(int result, bool fromCommandLine, const std::string& path);

}  // namespace velmorax
