/*
 * Builds password askers that fill a PlayerUi::PasswordRequest from string-table captions and
 * messages. The slide password loop and the hide-level choice run through them.
 */
#include "app/Prompts.h"

#include <string>

#include "app/PlayerUi.h"
#include "app/StringTable.h"
#include "model/Presentation.h"
#include "package/AnsiText.h"

namespace velmorax {
namespace {

// The lambda holds ui by reference, so ui must outlive the returned AskPassword. The strings are
// loaded again on each call.
AskPassword Asker(PlayerUi& ui, int captionId, int messageId, bool topmost) {
  return [&ui, captionId, messageId, topmost]() {
    PlayerUi::PasswordRequest request;
    request.caption = LoadString(captionId);
    request.message = LoadString(messageId);
    request.topmost = topmost;
    return ui.AskPassword(request);
  };
}

}  // namespace

AskPassword PresentationPasswordAsker(PlayerUi& ui) {
  return Asker(ui, IDS_PRESENTATION_PASSWORD_CAPTION, IDS_PRESENTATION_PASSWORD_MESSAGE, false);
}

AskPassword HideLevelAsker(PlayerUi& ui) {
  return Asker(ui, IDS_HIDE_LEVEL_CAPTION, IDS_HIDE_LEVEL_MESSAGE, false);
}

PasswordOutcome PromptPresentationPassword(PresentationPackage& presentation, PlayerUi& ui) {
  return PromptPresentationPassword(presentation, true, PresentationPasswordAsker(ui));
}

bool PromptSlidePassword(Presentation& presentation, std::size_t index, bool topmost, PlayerUi& ui) {
  if (!presentation.SlideNeedsPassword(index)) return true;
  const std::int32_t retries = presentation.Slides()[index].PassRetries;
  const AskPassword ask = Asker(ui, IDS_SLIDE_PASSWORD_CAPTION, IDS_SLIDE_PASSWORD_MESSAGE, topmost);
  // The first dialog counts as attempt 2, so PassRetries 0 and 1 both allow a single attempt.
  for (std::int64_t attempt = 2;; ++attempt) {
    const std::optional<std::string> typed = ask();
    // Cancelling ends the loop at once, however many retries remain.
    if (!typed) return false;
    if (presentation.CheckSlidePassword(index, FirstCharacters(*typed, kMaxTypedPasswordLength))) {
      return true;
    }
    if (retries != -1 && retries < attempt) return false;
  }
}

std::int32_t PromptHideLevel(Presentation& presentation, PlayerUi& ui) {
  return presentation.ChooseHideLevel(HideLevelAsker(ui));
}

}  // namespace velmorax
