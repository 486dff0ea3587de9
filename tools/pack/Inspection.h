#pragma once
// What `velmorax-pack inspect` reports about a package.
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "package/OpenForViewing.h"
#include "package/Presentation.h"

namespace velmorax::pack {

// Opens the package as the player starts up, with the password dialog replaced by `passwords`:
// each is one typed attempt, and running out of them counts as cancelling the dialog.
StartupResult OpenWithPasswords(Presentation& presentation, const std::vector<std::string>& passwords);

const char* StartupResultName(StartupResult result);

nlohmann::json InspectionJson(const Presentation& presentation, StartupResult result);
void PrintInspection(std::ostream& out, const Presentation& presentation, StartupResult result);

}  // namespace velmorax::pack
