#pragma once
// What `velmorax-pack inspect` reports about a package.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Presentation.h"
#include "package/ResultCodes.h"

namespace velmorax::pack {

// Starts the presentation as the player does, with its prompts answered from the command line:
// each of `passwords` is one typed presentation password (running out of them counts as
// cancelling the dialog), and `hidePassword` is what the viewer types at the hide-level prompt
// (none: the prompt is cancelled).
StartupResult OpenWithPasswords(Presentation& presentation, const std::vector<std::string>& passwords,
                                const std::optional<std::string>& hidePassword = std::nullopt);

const char* StartupResultName(StartupResult result);

// The report. `allSlides` is the slide list as read, before the hide-level filter.
nlohmann::json InspectionJson(const Presentation& presentation, StartupResult result,
                              const std::vector<Slide>& allSlides);
void PrintInspection(std::ostream& out, const Presentation& presentation, StartupResult result,
                     const std::vector<Slide>& allSlides);

}  // namespace velmorax::pack
