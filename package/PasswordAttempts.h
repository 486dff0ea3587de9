#pragma once
// The presentation password rounds: the stored default password first (not counted), then the
// viewer's typed attempts, limited by the header's PassRetries. How the viewer is asked (a
// dialog, or passwords given on a command line) is up to the caller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velmorax {

class PresentationPackage;

enum class PasswordOutcome { Accepted, Incorrect, Cancelled };

// Asks for one typed password; nullopt when the viewer cancels.
using AskPassword = std::function<std::optional<std::string>()>;

// The most characters the viewer can type into the password entry.
inline constexpr std::size_t kMaxTypedPasswordLength = 127;

// An unprotected presentation is accepted without asking. Otherwise every candidate is
// LicensingInfo followed by the password; PassRetries n >= 1 allows n typed attempts, 0 one,
// and -1 no limit.
PasswordOutcome PromptPresentationPassword(PresentationPackage& presentation, bool allowDefault,
                                           const AskPassword& ask);

}  // namespace velmorax
