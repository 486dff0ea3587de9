#pragma once
// Password prompts answered from a list, as a viewer would type them; running out of answers
// cancels the prompt.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "package/PasswordAttempts.h"

namespace velmorax::test {

inline AskPassword Typed(std::vector<std::string> answers) {
  auto remaining = std::make_shared<std::vector<std::string>>(std::move(answers));
  auto next = std::make_shared<std::size_t>(0);
  return [remaining, next]() -> std::optional<std::string> {
    if (*next == remaining->size()) return std::nullopt;
    return (*remaining)[(*next)++];
  };
}

}  // namespace velmorax::test
