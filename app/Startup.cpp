/*
 * Turns command-line arguments into the package path and maps start-up result codes to the text
 * the viewer sees.
 */
#include "app/Startup.h"

#include <algorithm>

#include "app/StringTable.h"
#include "package/ResultCodes.h"

namespace velmorax {

std::string ChoosePackagePath(const std::vector<std::string>& arguments, const std::string& ownExecutable,
                              bool& fromCommandLine) {
  std::string text;
  for (const std::string& argument : arguments) {
    // Arguments are joined with one blank, so "a" and "b.pkg" give "a b.pkg". Arguments that are
    // all empty count as none, while an argument of only quotes gives an empty path that still
    // counts as from the command line.
    if (!text.empty()) text += ' ';
    text += argument;
  }
  fromCommandLine = !text.empty();
  if (!fromCommandLine) return ownExecutable;
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return text;
}

std::string StartupMessage(int result, bool fromCommandLine, const std::string& path) {
  switch (static_cast<StartupResult>(result)) {
    case StartupResult::CannotLoad:
      return fromCommandLine ? FormatString(LoadString(IDS_LOAD_FAILED), path) : LoadString(IDS_NO_EMBEDDED);
    case StartupResult::IncorrectPassword: return LoadString(IDS_INCORRECT_PASSWORD);
    case StartupResult::SkinFailed: return LoadString(IDS_INIT_FAILED);
    case StartupResult::NoUserName: return LoadString(IDS_NEED_USER_NAME);
    case StartupResult::NoSlides: return LoadString(IDS_NO_SLIDES);
    // Every result not listed has no message.
    default: return {};
  }
}

}  // namespace velmorax
