/*
 * Turns the decrypted header text into a SecurityHeader, filling a local copy so that `header` is
 * replaced only when parsing succeeds.
 */
#include "package/SecurityHeader.h"

#include "package/XmlValues.h"

namespace velmorax {

HRESULT ParseSecurityHeader(std::string_view xmlText, SecurityHeader& header) {
  pugi::xml_document document;
  if (!LoadXmlDocument(document, xmlText)) return E_FAIL;
  // The XPath search takes the first SECURITYHEADER element anywhere in the document, not only the
  // root.
  const pugi::xml_node root = document.select_node("//SECURITYHEADER").node();
  if (!root) return E_FAIL;

  SecurityHeader read;
  const auto passProtected = ElementValue(root, "PassProtected");
  if (!passProtected) return E_FAIL;
  read.PassProtected = ParsePackageBool(*passProtected);
  ReadText(root, "LicensingInfo", read.LicensingInfo);
  // Values missing from the document keep the struct's defaults, e.g. PassRetries stays -1 (no
  // limit).
  ReadLong(root, "PassRetries", read.PassRetries);
  ReadText(root, "PasswordCheck", read.PasswordCheck);
  ReadText(root, "DefaultPassword", read.DefaultPassword);
  // An empty DefaultPassword element has no child node, so it reads as no default password.
  read.hasDefaultPassword = !read.DefaultPassword.empty();

  // For an unprotected presentation, the Encrypt flags and EnhancedEncryption stay false whatever
  // the document holds.
  if (read.PassProtected) {
    ReadBool(root, "EncryptMetaData", read.EncryptMetaData);
    ReadBool(root, "EncryptCatalogPlaylist", read.EncryptCatalogPlaylist);
    ReadBool(root, "EncryptSlideImages", read.EncryptSlideImages);
    ReadBool(root, "EncryptThumbnailImages", read.EncryptThumbnailImages);
    ReadBool(root, "EncryptBrandingImages", read.EncryptBrandingImages);
    ReadBool(root, "EncryptMediaFiles", read.EncryptMediaFiles);
    ReadBool(root, "EnhancedEncryption", read.EnhancedEncryption);
  }
  header = std::move(read);
  return S_OK;
}

}  // namespace velmorax
