#pragma once
// The password and hide-level prompts of the player, asked through PlayerUi with the player's
// own captions and messages.
#include <cstddef>
#include <cstdint>

#include "package/PasswordAttempts.h"

namespace velmorax {

class PlayerUi;
class Presentation;
class PresentationPackage;

// The presentation password rounds (stored default password first, then the viewer's attempts
// as PassRetries allows) with the presentation password dialog.
PasswordOutcome PromptPresentationPassword(PresentationPackage& presentation, PlayerUi& ui);

// Asks for a locked slide's password. True at once when the slide is not protected, already
// unlocked, or out of range. Otherwise the dialog is shown until the typed text (cut to the
// entry's 127 characters) equals the slide's password, which unlocks the slide, or the viewer
// cancels, or the attempts run out: PassRetries n >= 1 allows n attempts, 0 one, -1 no limit.
bool PromptSlidePassword(Presentation& presentation, std::size_t index, bool topmost, PlayerUi& ui);

// Asks once for the hide-level password when the presentation has hide levels and returns the
// level it unlocks (0 without hide levels, for a wrong password, or when cancelled). The level is
// stored in the presentation; removing the slides above it is left to the caller.
std::int32_t PromptHideLevel(Presentation& presentation, PlayerUi& ui);

// The same dialogs as single questions, for the start-up steps that take an AskPassword.
AskPassword PresentationPasswordAsker(PlayerUi& ui);
AskPassword HideLevelAsker(PlayerUi& ui);

}  // namespace velmorax
