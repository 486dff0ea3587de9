#pragma once
// The security header: whether the presentation asks for a password and which kinds of
// content are enciphered.
#include <cstdint>
#include <string>
#include <string_view>

#include "package/ResultCodes.h"

namespace velmorax {

// The fixed pass phrase of the directory block and the security header.
inline constexpr std::string_view kFixedPassphrase = "ostraMIRE_Velmorax";
// The word whose enciphered form, PasswordCheck, verifies a presentation password.
inline constexpr std::string_view kPasswordCheckWord = "KORAL";

struct SecurityHeader {
  bool PassProtected = false;
  std::string LicensingInfo;  // joined in front of every presentation password
  std::int32_t PassRetries = -1;
  std::string PasswordCheck;
  std::string contentPassphrase;  // LicensingInfo + the accepted password
  std::string DefaultPassword;
  bool hasDefaultPassword = false;
  bool EncryptMetaData = false;
  bool EncryptCatalogPlaylist = false;
  bool EncryptSlideImages = false;
  bool EncryptThumbnailImages = false;
  bool EncryptBrandingImages = false;
  bool EncryptMediaFiles = false;
  bool EnhancedEncryption = false;
};

// Reads the header document (the decrypted SECURITYHEADER text). Fails when the document does
// not parse, has no SECURITYHEADER element or no PassProtected value. The Encrypt flags and
// EnhancedEncryption are read only for a protected presentation.
HRESULT ParseSecurityHeader(std::string_view xmlText, SecurityHeader& header);

}  // namespace velmorax
