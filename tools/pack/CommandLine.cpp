/*
 * Splits arguments into positionals, repeatable valued options and flags, as an OptionSpec allows.
 * Value gives the last of a repeated option and All gives every one in order.
 */
#include "tools/pack/CommandLine.h"

namespace velmorax::pack {

std::optional<std::string> CommandLine::Value(const std::string& option) const {
  const auto found = values.find(option);
  if (found == values.end() || found->second.empty()) return std::nullopt;
  return found->second.back();
}

std::vector<std::string> CommandLine::All(const std::string& option) const {
  const auto found = values.find(option);
  return found == values.end() ? std::vector<std::string>{} : found->second;
}

bool ParseCommandLine(const std::vector<std::string>& args, const OptionSpec& spec,
                      CommandLine& parsed, std::string& error) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and anything after "--" are positionals.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.positionals.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (spec.flags.count(arg)) {
      parsed.flags.insert(arg);
    } else if (spec.withValue.count(arg)) {
      if (i + 1 == args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      // The next argument is taken as the value even when it begins with '-'.
      parsed.values[arg].push_back(args[++i]);
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace velmorax::pack
