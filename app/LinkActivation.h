#pragma once
// Following a slide's or the branding's link address.
#include <string>

namespace velmorax {

class PlayerUi;

// True when the address, lower-cased, is one of the player's own sites, which open without
// asking.
bool IsTrustedLink(const std::string& url);

// Opens the address with the system's handler: trusted addresses at once, any other only after
// the viewer confirms the site. An empty address does nothing.
void ActivateLink(const std::string& url, PlayerUi& ui);

}  // namespace velmorax
