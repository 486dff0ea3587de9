/*
 * Runs the password rounds against PresentationPackage::VerifyPassword, which, when it accepts a
 * candidate, also stores it as the content pass phrase.
 */
#include "package/PasswordAttempts.h"

#include "package/AnsiText.h"
#include "package/PresentationPackage.h"

namespace velmorax {

PasswordOutcome PromptPresentationPassword(PresentationPackage& presentation, bool allowDefault,
                                           const AskPassword& ask) {
  const SecurityHeader& header = presentation.Security();
  if (!header.PassProtected) return PasswordOutcome::Accepted;

  if (allowDefault && header.hasDefaultPassword &&
      presentation.VerifyPassword(header.LicensingInfo + header.DefaultPassword)) {
    return PasswordOutcome::Accepted;
  }
  // tryCount starts at 2 and is checked after each failed attempt, so PassRetries 3 ends the
  // rounds after the third typed password (4 > 3), while 0 or 1 ends them after the first.
  for (std::int64_t tryCount = 2;; ++tryCount) {
    const std::optional<std::string> typed = ask();
    if (!typed) return PasswordOutcome::Cancelled;
    // The typed text is cut to kMaxTypedPasswordLength characters before LicensingInfo is put in
    // front of it.
    const std::string candidate =
        header.LicensingInfo + FirstCharacters(*typed, kMaxTypedPasswordLength);
    if (presentation.VerifyPassword(candidate)) return PasswordOutcome::Accepted;
    if (header.PassRetries != -1 && tryCount > header.PassRetries) {
      return PasswordOutcome::Incorrect;
    }
  }
}

}  // namespace velmorax
