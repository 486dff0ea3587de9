#pragma once
// Finding a slide by its key words.
#include <cstddef>
#include <optional>

#include "app/PlayerUi.h"

namespace velmorax {

class Presentation;

// The nearest slide after (searching down) or before (searching up) `current` whose KeyWords
// contain the query text. Slides without key words never match; an empty query matches any
// slide that has key words. Without matchCase both texts are compared lower-cased (Unicode
// rules). The search stops at either end of the list, without wrapping around, and never
// returns `current` itself; nullopt when nothing matches or `current` is not a slide.
std::optional<std::size_t> FindSlide(const Presentation& presentation, std::size_t current,
                                     const PlayerUi::FindQuery& query);

// Shows the find dialog and searches from `current`; nullopt when cancelled or not found.
std::optional<std::size_t> ShowFindDialog(const Presentation& presentation, std::size_t current,
                                          PlayerUi& ui);

}  // namespace velmorax
