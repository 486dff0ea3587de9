#include "package/PasswordAttempts.h"

#include "package/PresentationPackage.h"

namespace velmorax {
namespace {

// The first `limit` characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && count++ == limit) return text.substr(0, i);
  }
  return text;
}

}  // namespace

PasswordOutcome PromptPresentationPassword(PresentationPackage& presentation, bool allowDefault,
                                           const AskPassword& ask) {
  const SecurityHeader& header = presentation.Security();
  if (!header.PassProtected) return PasswordOutcome::Accepted;

  if (allowDefault && header.hasDefaultPassword &&
      presentation.VerifyPassword(header.LicensingInfo + header.DefaultPassword)) {
    return PasswordOutcome::Accepted;
  }
  for (std::int64_t tryCount = 2;; ++tryCount) {
    const std::optional<std::string> typed = ask();
    if (!typed) return PasswordOutcome::Cancelled;
    const std::string candidate =
        header.LicensingInfo + FirstCharacters(*typed, kMaxTypedPasswordLength);
    if (presentation.VerifyPassword(candidate)) return PasswordOutcome::Accepted;
    if (header.PassRetries != -1 && tryCount > header.PassRetries) {
      return PasswordOutcome::Incorrect;
    }
  }
}

}  // namespace velmorax
