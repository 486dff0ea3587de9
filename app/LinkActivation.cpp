/*
 * Opens link addresses through PlayerUi. The viewer is asked first unless the whole address,
 * lower-cased, equals one of the kTrustedLinks entries.
 */
#include "app/LinkActivation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/PlayerUi.h"
#include "app/StringTable.h"

namespace velmorax {
namespace {

constexpr std::array<std::string_view, 2> kTrustedLinks = {
    "https://velmorax.example/",
    "http://velmorax.example/",
};

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    // Only ASCII letters change; every other byte, including parts of UTF-8 sequences, passes
    // through unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

bool IsTrustedLink(const std::string& url) {
  const std::string lower = AsciiLower(url);
  // The whole address must match, so any path or query after the site name leads to the question.
  return std::find(kTrustedLinks.begin(), kTrustedLinks.end(), lower) != kTrustedLinks.end();
}

void ActivateLink(const std::string& url, PlayerUi& ui) {
  if (url.empty()) return;
  if (!IsTrustedLink(url) &&
      !ui.AskYesNo(LoadString(IDS_LINK_CAPTION), FormatString(LoadString(IDS_LINK_QUESTION), url),
                   PlayerUi::Icon::Question)) {
    return;
  }
  ui.OpenUrl(url);
}

}  // namespace velmorax
