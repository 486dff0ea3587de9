#pragma once
// The load steps of starting the player, without its windows: open the package, settle the
// presentation password, read the protected model, choose the hide level and drop the slides
// above it.
#include "package/PasswordAttempts.h"
#include "package/ResultCodes.h"

namespace velmorax {

class Presentation;

// Loaded, CannotLoad, IncorrectPassword, Cancelled, or NoSlides when no slide is left for the
// viewer's hide level.
StartupResult StartPresentation(Presentation& presentation, const AskPassword& askPresentationPassword,
                                const AskPassword& askHideLevelPassword);

}  // namespace velmorax
