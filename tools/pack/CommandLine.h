#pragma once
// Command-line parsing for velmorax-pack: a command, positional arguments and options.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmorax::pack {

struct OptionSpec {
  std::set<std::string> withValue;  // e.g. "-o", "--player", "--password"
  std::set<std::string> flags;      // e.g. "--json"
};

struct CommandLine {
  std::vector<std::string> positionals;
  std::map<std::string, std::vector<std::string>> values;
  std::set<std::string> flags;

  bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
  std::optional<std::string> Value(const std::string& option) const;
  std::vector<std::string> All(const std::string& option) const;
};

// Parses `args` (after the command name). Returns false with a one-line reason for an unknown
// option or a missing value.
bool ParseCommandLine(const std::vector<std::string>& args, const OptionSpec& spec,
                      CommandLine& parsed, std::string& error);

}  // namespace velmorax::pack
