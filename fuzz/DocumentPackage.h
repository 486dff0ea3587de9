#pragma once
// How fuzz_package_documents turns an input into a package, shared with the regression test.
//
// Input layout: one settings byte, then up to four parts separated by "\n--\n":
//   directory document, security header document, metadata document, catalog document.
// The packer writes a real package around them, so the parts reach the XML readers behind the
// encryption. A missing or empty directory, header or catalog part means the generated
// document; an empty metadata part means a package without metadata. Tokens let a part refer to
// what the packer generated, so positions stay right while the rest of the document mutates:
//   @GEN@            the generated document
//   @E<k>.POS@ / @E<k>.LEN@   startpos / length of the generated table's k-th ENTRY (k = 0..9);
//                    directory order: SECURITYHEADER, METADATA, CATALOGPLAYLIST, CRC
//   @CHECK@          (header only) the generated PasswordCheck text
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "fuzz/OpenSequence.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax::fuzz {

inline constexpr std::string_view kPartSeparator = "\n--\n";

// The settings byte.
enum SettingsBits : std::uint8_t {
  kProtected = 1u << 0,
  kEncryptMetaData = 1u << 1,
  kEncryptCatalog = 1u << 2,
  kEnhanced = 1u << 3,
  kDefaultPassword = 1u << 4,  // the stored default password is the right one
  kOtherPassword = 1u << 5,    // the package's password is not the one typed
  // bits 6-7: PassRetries -1, 0, 1 or 2
};

struct DocumentParts {
  std::uint8_t settings = 0;
  std::string directory;
  std::string securityHeader;
  std::string metadata;
  std::string catalog;
};

inline DocumentParts SplitDocumentInput(std::span<const std::uint8_t> input) {
  DocumentParts parts;
  if (input.empty()) return parts;
  parts.settings = input[0];
  std::string_view rest(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1);
  std::string* const fields[] = {&parts.directory, &parts.securityHeader, &parts.metadata,
                                 &parts.catalog};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t end = i == 3 ? std::string_view::npos : rest.find(kPartSeparator);
    *fields[i] = std::string(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + kPartSeparator.size());
  }
  return parts;
}

inline std::string JoinDocumentInput(const DocumentParts& parts) {
  std::string input(1, static_cast<char>(parts.settings));
  input += parts.directory;
  input += kPartSeparator;
  input += parts.securityHeader;
  input += kPartSeparator;
  input += parts.metadata;
  input += kPartSeparator;
  input += parts.catalog;
  return input;
}

// Each token is expanded at most this often, so that a small input cannot grow into a huge
// package.
inline constexpr int kMaxExpansions = 8;

inline void ReplaceAll(std::string& text, std::string_view token, std::string_view with) {
  int done = 0;
  for (std::size_t at = text.find(token); at != std::string::npos && done < kMaxExpansions;
       at = text.find(token, at + with.size()), ++done) {
    text.replace(at, token.size(), with);
  }
}

// Fills `part` in from the generated table document `generated`.
inline std::string ExpandTableTokens(const std::string& part, const std::string& generated) {
  if (part.empty()) return generated;
  std::string text = part;
  if (text.find('@') == std::string::npos) return text;
  pugi::xml_document document;
  if (document.load_buffer(generated.data(), generated.size())) {
    int k = 0;
    for (const pugi::xml_node entry : document.document_element().children("ENTRY")) {
      if (k > 9) break;
      const std::string prefix = "@E" + std::to_string(k) + ".";
      ReplaceAll(text, prefix + "POS@", entry.attribute("startpos").value());
      ReplaceAll(text, prefix + "LEN@", entry.attribute("length").value());
      ++k;
    }
  }
  ReplaceAll(text, "@GEN@", generated);
  return text;
}

inline std::string ExpandHeaderTokens(const std::string& part, const std::string& generated) {
  if (part.empty()) return generated;
  std::string text = part;
  if (text.find('@') == std::string::npos) return text;
  pugi::xml_document document;
  if (document.load_buffer(generated.data(), generated.size())) {
    ReplaceAll(text, "@CHECK@",
               document.child("SECURITYHEADER").child_value("PasswordCheck"));
  }
  ReplaceAll(text, "@GEN@", generated);
  return text;
}

inline pack::PackageContents DocumentContents(const DocumentParts& parts) {
  pack::PackageContents contents;
  pack::SecuritySettings& security = contents.security;
  const std::uint8_t s = parts.settings;
  security.PassProtected = (s & kProtected) != 0;
  security.Password = (s & kOtherPassword) != 0 ? "not-the-typed-one" : kTypedPassword;
  security.LicensingInfo = kLicensingInfo;
  static constexpr std::int32_t kRetries[] = {-1, 0, 1, 2};
  security.PassRetries = kRetries[s >> 6];
  security.DefaultPassword = (s & kDefaultPassword) != 0 ? security.Password : std::string();
  security.EncryptMetaData = (s & kEncryptMetaData) != 0;
  security.EncryptCatalogPlaylist = (s & kEncryptCatalog) != 0;
  security.EncryptSlideImages = true;
  security.EncryptMediaFiles = true;
  security.EnhancedEncryption = (s & kEnhanced) != 0;

  contents.metadataDocument = parts.metadata;
  contents.files.push_back({"Slides\\slide1.jpg", "", "", std::vector<std::uint8_t>(40, 0x4a), true});
  contents.files.push_back({"Media\\clip.wmv", "", "", std::vector<std::uint8_t>(23, 0x57), false});

  contents.editDirectory = [directory = parts.directory](std::string generated) {
    return ExpandTableTokens(directory, generated);
  };
  contents.editSecurityHeader = [header = parts.securityHeader](std::string generated) {
    return ExpandHeaderTokens(header, generated);
  };
  contents.editCatalog = [catalog = parts.catalog](std::string generated) {
    return ExpandTableTokens(catalog, generated);
  };
  return contents;
}

// The package bytes for a fuzz input; empty when the packer refuses it.
inline std::string DocumentPackageBytes(std::span<const std::uint8_t> input) {
  std::ostringstream out;
  std::string error;
  if (!pack::WritePackage(DocumentContents(SplitDocumentInput(input)), out, 0, error)) return {};
  return out.str();
}

}  // namespace velmorax::fuzz
