/*
 * Runs the startup steps in a fixed order: open the package, settle the password, then read the
 * protected model. Each failure maps to one result.
 */
#include "package/OpenForViewing.h"

#include "package/PresentationPackage.h"

namespace velmorax {

StartupResult OpenForViewing(PresentationPackage& presentation, const AskPassword& ask) {
  if (Failed(presentation.OpenPackage())) return StartupResult::CannotLoad;
  switch (PromptPresentationPassword(presentation, true, ask)) {
    case PasswordOutcome::Incorrect: return StartupResult::IncorrectPassword;
    case PasswordOutcome::Cancelled: return StartupResult::Cancelled;
    case PasswordOutcome::Accepted: break;
  }
  // This is reached only after the password is accepted. A failure here reports CannotLoad, the
  // same result as a failed open.
  if (Failed(presentation.LoadProtectedModel())) return StartupResult::CannotLoad;
  return StartupResult::Loaded;
}

}  // namespace velmorax
