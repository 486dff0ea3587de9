#pragma once
// The package part of starting the player: open the package, settle the presentation password,
// then read what the password protects.
#include "package/PasswordAttempts.h"
#include "package/ResultCodes.h"

namespace velmorax {

class PresentationPackage;

// Loaded, CannotLoad, IncorrectPassword or Cancelled. The default password is tried first.
StartupResult OpenForViewing(PresentationPackage& presentation, const AskPassword& ask);

}  // namespace velmorax
