/*
 * Runs the viewer's load steps in order: the package open and password through OpenForViewing,
 * then the hide-level prompt and the slide filtering.
 */
#include "model/StartPresentation.h"

#include "model/Presentation.h"
#include "package/OpenForViewing.h"

namespace velmorax {

StartupResult StartPresentation(Presentation& presentation, const AskPassword& askPresentationPassword,
                                const AskPassword& askHideLevelPassword) {
  const StartupResult opened = OpenForViewing(presentation, askPresentationPassword);
  if (opened != StartupResult::Loaded) return opened;
  // Filtering runs only after a successful load, so the count checked next is what remains for the
  // viewer's level.
  presentation.RemoveSlidesAboveLevel(presentation.ChooseHideLevel(askHideLevelPassword));
  return presentation.SlideCount() == 0 ? StartupResult::NoSlides : StartupResult::Loaded;
}

}  // namespace velmorax
