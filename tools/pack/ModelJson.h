#pragma once
// The presentation model in inspection reports, every field under its own name.
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Presentation.h"

namespace velmorax::pack {

nlohmann::json SlideJson(const Slide& slide);

// Adds Project, Company, Author, PlayerConfiguration, HideLevels, level, Slides (as read, before
// the hide-level filter) and visibleSlides (indexes into Slides, with titles) to `json`.
void AddModelJson(nlohmann::json& json, const Presentation& presentation,
                  const std::vector<Slide>& allSlides);

void PrintModel(std::ostream& out, const Presentation& presentation,
                const std::vector<Slide>& allSlides);

}  // namespace velmorax::pack
