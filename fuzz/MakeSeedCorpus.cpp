// Writes the seed corpora of both fuzz targets:
//   <out>/fuzz_open_package/       whole packages, one for every protection setting
//   <out>/fuzz_package_documents/  settings byte + documents (see DocumentPackage.h)
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/DocumentPackage.h"
#include "fuzz/OpenSequence.h"
#include "tools/pack/PackageWriter.h"

namespace {

using velmorax::pack::CatalogFile;
using velmorax::pack::PackageContents;
namespace fuzz = velmorax::fuzz;

// Names the same slide and media files that Contents adds to the catalog, so the metadata's
// references resolve; the document seeds reuse it as their metadata part.
constexpr char kMetadata[] =
    "<METADATA><Project><Title>Seed</Title></Project><Slides><Slide>"
    "<FileName>Slides\\slide1.jpg</FileName><MediaFileName>Media\\clip.wmv</MediaFileName>"
    "<Title>Caf\xC3\xA9 \xE2\x82\xAC</Title></Slide></Slides></METADATA>";

// Byte i is seed + 7*i truncated to eight bits, so the bytes wrap instead of overflowing: with
// seed 1, bytes 0 to 2 are 1, 8 and 15, and byte 37 is 260 mod 256 = 4.
std::vector<std::uint8_t> Pattern(std::size_t length, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

// One flag, encryptDocuments, sets both metadata and catalog encryption; slide images and media
// files are enciphered in every variant.
PackageContents Contents(bool passProtected, bool enhanced, bool encryptDocuments) {
  PackageContents contents;
  auto& s = contents.security;
  s.PassProtected = passProtected;
  s.Password = fuzz::kTypedPassword;
  s.LicensingInfo = fuzz::kLicensingInfo;
  s.EnhancedEncryption = enhanced;
  s.EncryptMetaData = encryptDocuments;
  s.EncryptCatalogPlaylist = encryptDocuments;
  s.EncryptSlideImages = true;
  s.EncryptMediaFiles = true;
  contents.metadataDocument = kMetadata;
  contents.files.push_back({"Slides\\slide1.jpg", "", "", Pattern(61, 1), true});
  contents.files.push_back({"Media\\clip.wmv", "", "", Pattern(130, 9), true});
  contents.files.push_back({"brand.bmp", "", "", Pattern(16, 3), false});
  return contents;
}

// Returns the stream state after the write, so a file that could not be opened or written reports
// false.
bool Save(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// Writes prefixLength filler bytes first and passes the same length to WritePackage, so the
// package starts at that offset inside the file; with 37, the first 37 bytes are 'P'. When the
// packer refuses, the error goes to stderr and no file is written.
bool SavePackage(const std::filesystem::path& path, const PackageContents& contents,
                 std::int64_t prefixLength = 0) {
  std::ostringstream out;
  out << std::string(static_cast<std::size_t>(prefixLength), 'P');
  std::string error;
  if (!velmorax::pack::WritePackage(contents, out, prefixLength, error)) {
    std::cerr << path << ": " << error << "\n";
    return false;
  }
  return Save(path, out.str());
}

// Every save is attempted even after one fails, because each result is folded into ok with &=.
bool WritePackageSeeds(const std::filesystem::path& dir) {
  bool ok = true;
  ok &= SavePackage(dir / "unprotected.vmx", Contents(false, false, false));
  PackageContents noMetadata = Contents(false, false, false);
  noMetadata.metadataDocument.clear();
  ok &= SavePackage(dir / "unprotected-no-metadata.vmx", noMetadata);
  ok &= SavePackage(dir / "unprotected-behind-player-image.vmx", Contents(false, false, false), 37);
  ok &= SavePackage(dir / "protected-base.vmx", Contents(true, false, false));
  ok &= SavePackage(dir / "protected-enhanced.vmx", Contents(true, true, false));
  ok &= SavePackage(dir / "protected-base-encrypted-documents.vmx", Contents(true, false, true));
  ok &= SavePackage(dir / "protected-enhanced-encrypted-documents.vmx", Contents(true, true, true));
  // Password and DefaultPassword are the same value and differ from kTypedPassword, so only the
  // stored default can open this package.
  PackageContents withDefault = Contents(true, true, true);
  withDefault.security.Password = "stored-default";
  withDefault.security.DefaultPassword = "stored-default";
  ok &= SavePackage(dir / "protected-default-password.vmx", withDefault);
  // The same contents are saved twice: the second save changes only PassRetries, from one retry to
  // -1; the password never matches the typed one.
  PackageContents wrong = Contents(true, false, true);
  wrong.security.Password = "another";
  wrong.security.PassRetries = 1;
  ok &= SavePackage(dir / "protected-other-password-one-retry.vmx", wrong);
  wrong.security.PassRetries = -1;
  ok &= SavePackage(dir / "protected-other-password-no-limit.vmx", wrong);
  return ok;
}

// Writes fuzz inputs for fuzz_package_documents rather than packages; the fuzz target runs the
// packer on each input.
bool WriteDocumentSeeds(const std::filesystem::path& dir) {
  using fuzz::DocumentParts;
  // The k in each @Ek@ token follows the generated directory order, so each entry gets its own
  // generated position and length.
  const std::string directory =
      "<FATTABLE>"
      "<ENTRY name=\"SECURITYHEADER\" startpos=\"@E0.POS@\" length=\"@E0.LEN@\" type=\"\"/>"
      "<ENTRY name=\"METADATA\" startpos=\"@E1.POS@\" length=\"@E1.LEN@\" type=\"\"/>"
      "<ENTRY name=\"CATALOGPLAYLIST\" startpos=\"@E2.POS@\" length=\"@E2.LEN@\" type=\"\"/>"
      "<ENTRY name=\"CRC\" startpos=\"@E3.POS@\" length=\"@E3.LEN@\" type=\"\"/>"
      "</FATTABLE>";
  const std::string header =
      "<SECURITYHEADER><PassProtected>True</PassProtected><LicensingInfo>VX-7781-</LicensingInfo>"
      "<PassRetries>-1</PassRetries><PasswordCheck>@CHECK@</PasswordCheck><DefaultPassword/>"
      "<EncryptMetaData>True</EncryptMetaData><EncryptCatalogPlaylist>True</EncryptCatalogPlaylist>"
      "<EncryptSlideImages>True</EncryptSlideImages><EncryptThumbnailImages>False"
      "</EncryptThumbnailImages><EncryptBrandingImages>False</EncryptBrandingImages>"
      "<EncryptMediaFiles>True</EncryptMediaFiles><EnhancedEncryption>False</EnhancedEncryption>"
      "</SECURITYHEADER>";
  const std::string unprotectedHeader =
      "<?xml version=\"1.0\"?><SECURITYHEADER><PassProtected>False</PassProtected>"
      "<LicensingInfo/><PassRetries>3</PassRetries><PasswordCheck/></SECURITYHEADER>";
  // Here the tokens are filled from the generated catalog, so E0 and E1 are the catalog's first
  // two entries, not directory entries.
  const std::string catalog =
      "<CATALOGPLAYLIST>"
      "<ENTRY name=\"Slides\\slide1.jpg\" startpos=\"@E0.POS@\" length=\"@E0.LEN@\" type=\".jpg\"/>"
      "<ENTRY name=\"Media\\clip.wmv\" startpos=\"@E1.POS@\" length=\"@E1.LEN@\" type=\".wmv\"/>"
      "</CATALOGPLAYLIST>";
  const std::string metadataWithEntities =
      "<!DOCTYPE METADATA><METADATA a='&amp;&#x20AC;'><![CDATA[x]]><!-- c --><?pi x?>"
      "<Slides><Slide><Title>&lt;one&gt;</Title></Slide></Slides></METADATA>";

  struct Seed {
    const char* name;
    DocumentParts parts;
  };
  using namespace fuzz;
  // An empty directory, header or catalog part means the generated document, and an empty metadata
  // part means no metadata. The top two settings bits index {-1, 0, 1, 2}: 2u << 6 gives index 2,
  // one retry, and 3u << 6 gives index 3, two retries.
  const Seed seeds[] = {
      {"generated-unprotected", {0, "", "", kMetadata, ""}},
      {"generated-protected", {kProtected, "", "", kMetadata, ""}},
      {"generated-protected-encrypted-enhanced",
       {kProtected | kEncryptMetaData | kEncryptCatalog | kEnhanced, "", "", kMetadata, ""}},
      {"generated-default-password",
       {kProtected | kEncryptMetaData | kDefaultPassword | kOtherPassword, "", "", kMetadata, ""}},
      {"generated-other-password-one-retry",
       {static_cast<std::uint8_t>(kProtected | kOtherPassword | (2u << 6)), "", "", "", ""}},
      {"generated-other-password-two-retries",
       {static_cast<std::uint8_t>(kProtected | kOtherPassword | (3u << 6)), "", "", "", ""}},
      {"literal-tables-protected",
       {kProtected | kEncryptMetaData | kEncryptCatalog, directory, header, kMetadata, catalog}},
      {"literal-tables-unprotected", {0, directory, unprotectedHeader, metadataWithEntities, catalog}},
      {"wrapped-generated",
       {kProtected, "<?xml version=\"1.0\"?>@GEN@", "<!-- h -->@GEN@", kMetadata,
        "@GEN@<!-- tail -->"}},
  };
  bool ok = true;
  // Saves the joined form: the settings byte, then the four parts separated by kPartSeparator.
  for (const Seed& seed : seeds) ok &= Save(dir / seed.name, JoinDocumentInput(seed.parts));
  return ok;
}

}  // namespace

// Exits with 2 on wrong usage and 1 when any seed fails. The && skips the document seeds when a
// package seed fails, though every package seed is still attempted.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_DIRECTORY\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Both target directories are created first, since Save only opens files and creates no
  // directories.
  std::filesystem::create_directories(out / "fuzz_open_package");
  std::filesystem::create_directories(out / "fuzz_package_documents");
  const bool ok = WritePackageSeeds(out / "fuzz_open_package") &&
                  WriteDocumentSeeds(out / "fuzz_package_documents");
  return ok ? 0 : 1;
}
