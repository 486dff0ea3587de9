#pragma once
// Writes packages in the layout the player reads:
//   [player image] "lumvext4" media... STX directory EOT SECURITYHEADER METADATA CATALOGPLAYLIST
//   CRC STX "A,B" EOT N
// where A is the position of the magic's last byte (catalog base), B the directory's STX and N
// the length of the trailer block.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace velmorax::pack {

inline constexpr char kBodyMagic[] = "lumvext4";
inline constexpr char kLockFullName[] = "CompulsoryData\\Image\\lockfull";
inline constexpr char kLockThumbName[] = "CompulsoryData\\Image\\lockthumb";

struct SecuritySettings {
  bool PassProtected = false;
  std::string Password;  // the presentation password (UTF-8)
  std::string LicensingInfo;
  std::int32_t PassRetries = -1;
  std::string DefaultPassword;
  bool EncryptMetaData = false;
  bool EncryptCatalogPlaylist = false;
  bool EncryptSlideImages = false;
  bool EncryptThumbnailImages = false;
  bool EncryptBrandingImages = false;
  bool EncryptMediaFiles = false;
  bool EnhancedEncryption = false;

  std::string ContentPassphrase() const { return LicensingInfo + Password; }
};

// One catalog entry: its bytes come from `sourcePath`, or from `bytes` when no path is given.
struct CatalogFile {
  std::string name;
  std::string type;  // stored entry type; derived from the name when empty
  std::string sourcePath;
  std::vector<std::uint8_t> bytes;
  bool encrypt = false;
};

using TextEdit = std::function<std::string(std::string)>;

struct PackageContents {
  SecuritySettings security;
  std::string metadataDocument;  // empty: the METADATA entry has no text
  std::vector<CatalogFile> files;
  // Rewrite a generated document before it is stored (tests use these to make damaged packages).
  TextEdit editSecurityHeader;
  TextEdit editDirectory;
  TextEdit editCatalog;
};

// Called as each catalog file is stored: (index, count, name, bytes).
using WriteProgress = std::function<void(std::size_t, std::size_t, const std::string&, std::int64_t)>;

// The security header document for the settings (PasswordCheck enciphered from the password).
std::string SecurityHeaderDocument(const SecuritySettings& settings);

// The entry type stored for a name: its extension with the dot, as written ("" without one).
std::string EntryTypeOf(const std::string& name);

// Appends the package to `out`, whose first `prefixLength` bytes are the player image (0 for a
// standalone package). On failure returns false with a one-line reason.
bool WritePackage(const PackageContents& contents, std::ostream& out, std::int64_t prefixLength,
                  std::string& error, const WriteProgress& progress = {});

// Writes `contents` as a standalone package file, atomically.
bool WritePackageFile(const PackageContents& contents, const std::string& outputPath,
                      std::string& error);

// Rewrites the trailer of a standalone package for `prefixLength` bytes of player image in
// front of it, copying everything else unchanged.
bool AppendPackageWithOffset(const std::string& packagePath, std::ostream& out,
                             std::int64_t prefixLength, std::string& error);

}  // namespace velmorax::pack
