#pragma once
// The velmorax-pack commands. Each takes the arguments after its name and returns the process
// exit status; errors are reported on standard error as one line.
#include <string>
#include <vector>

namespace velmorax::pack {

int RunBuild(const std::vector<std::string>& args);
int RunBundle(const std::vector<std::string>& args);
int RunInspect(const std::vector<std::string>& args);
int RunExtract(const std::vector<std::string>& args);
int RunVerify(const std::vector<std::string>& args);

}  // namespace velmorax::pack
