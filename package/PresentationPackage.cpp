/*
 * Opens a package by walking it from its end. The last byte gives the trailer's length, the
 * trailer gives positions A and B, and the block at B is the enciphered directory. Directory
 * entries, positioned from the byte after that block's EOT, locate the security header, checksum,
 * metadata and catalog. Each step in OpenPackage relies on fields the step before it set. For a
 * protected presentation, metadata and catalog wait until VerifyPassword sets the content pass
 * phrase and LoadProtectedModel reads them.
 */
#include "package/PresentationPackage.h"

#include <cmath>
#include <utility>
#include <vector>

#include "package/AnsiText.h"
#include "package/ContentCrypto.h"
#include "package/PackageFile.h"
#include "package/PackageReads.h"
#include "package/XmlValues.h"

namespace velmorax {
namespace {

constexpr char kSecurityHeaderEntry[] = "SECURITYHEADER";
constexpr char kChecksumEntry[] = "CRC";
constexpr char kMetadataEntry[] = "METADATA";
constexpr char kCatalogEntry[] = "CATALOGPLAYLIST";

// Truncates toward zero, so 12.9 gives 12 and -0.5 gives 0; NaN fails both comparisons and gives
// -1.
std::int64_t TruncateToPosition(double value) {
  // Positions beyond what a file can hold, or text that is no number, cannot be used.
  if (!(value > -9.0e18 && value < 9.0e18)) return -1;
  return static_cast<std::int64_t>(std::trunc(value));
}

}  // namespace

void ParseTrailerText(std::string_view text, std::int64_t& packageBase,
                      std::int64_t& directoryPosition) {
  // E.g. "120,4,5" gives base text "120" and directory text "45". Without a comma the whole text
  // is the base, and the empty directory text reads as 0.
  const std::size_t comma = text.find(',');
  std::string baseText(text.substr(0, comma));
  std::string directoryText;
  if (comma != std::string_view::npos) {
    for (char c : text.substr(comma + 1)) {
      if (c != ',') directoryText.push_back(c);
    }
  }
  packageBase = TruncateToPosition(ParseDouble(baseText));
  directoryPosition = TruncateToPosition(ParseDouble(directoryText));
}

PresentationPackage::PresentationPackage(std::string packagePath) : path_(std::move(packagePath)) {}

HRESULT PresentationPackage::OpenPackage() {
  // Runs these four steps in order through member pointers and returns the first failed result
  // unchanged.
  for (HRESULT (PresentationPackage::*step)() : {&PresentationPackage::LocateTrailer, &PresentationPackage::ReadDirectory,
                                          &PresentationPackage::ReadSecurityHeader,
                                          &PresentationPackage::ReadChecksum}) {
    if (const HRESULT hr = (this->*step)(); Failed(hr)) return hr;
  }
  // A protected presentation stops here with S_OK, because its metadata and catalog may need the
  // pass phrase that only VerifyPassword sets.
  if (security_.PassProtected) return S_OK;
  if (const HRESULT hr = ReadMetadata(); Failed(hr)) return hr;
  return ReadCatalog();
}

HRESULT PresentationPackage::LoadProtectedModel() {
  if (!security_.PassProtected) return S_OK;
  if (const HRESULT hr = ReadMetadata(); Failed(hr)) return hr;
  return ReadCatalog();
}

HRESULT PresentationPackage::LocateTrailer() {
  packageBase_ = -1;
  directoryPos_ = -1;
  const auto file = PackageFile::Open(path_);
  if (!file || file->Size() < 1) return E_FAIL;
  std::uint8_t trailerLength = 0;
  // The last byte holds the trailer's length; e.g. a 1000-byte file ending in the byte 20 starts
  // the STX search at 979.
  if (!file->ReadExactlyAt(file->Size() - 1, {&trailerLength, 1})) return E_FAIL;
  const std::int64_t trailerStart = file->Size() - 1 - trailerLength;
  if (trailerStart < 0) return E_FAIL;
  const DelimitedBlock trailer = ScanDelimitedBlock(path_, trailerStart);
  if (trailer.eotPosition < 0) return E_FAIL;
  // ParseTrailerText may leave -1 in either position. ReadDirectory then fails, because a search
  // from -1 finds no block.
  ParseTrailerText(trailer.text, packageBase_, directoryPos_);
  return S_OK;
}

HRESULT PresentationPackage::ReadDirectory() {
  directory_.clear();
  const DelimitedBlock block = ScanDelimitedBlock(path_, directoryPos_);
  // Empty text covers a missing STX or EOT, a negative directory position and an empty block
  // alike.
  if (block.text.empty()) return E_FAIL;
  // Directory startpos values count from the byte after the directory block's closing EOT.
  directoryDataBase_ = static_cast<double>(block.eotPosition + 1);
  std::string document;
  // The directory and the security header use the fixed pass phrase with the enhanced flag set,
  // since EnhancedEncryption is not read until the header itself is.
  if (Failed(DecryptText(block.text, kFixedPassphrase, true, kLeadInLength, document))) {
    return E_FAIL;
  }
  return ParseEntryTable(document, "FATTABLE", directory_);
}

HRESULT PresentationPackage::ReadSecurityHeader() {
  // Needs directory_ and directoryDataBase_, which ReadDirectory sets.
  const std::string text = ReadTextEntry(kSecurityHeaderEntry);
  if (text.empty()) return E_FAIL;
  std::string document;
  if (Failed(DecryptText(text, kFixedPassphrase, true, kLeadInLength, document))) return E_FAIL;
  return ParseSecurityHeader(document, security_);
}

HRESULT PresentationPackage::ReadChecksum() {
  checksum_.clear();
  const PackageEntry entry = FindEntry(directory_, kChecksumEntry);
  if (!entry.Exists()) return E_FAIL;
  const std::int64_t position = entry.AbsolutePosition(directoryDataBase_);
  // The text runs up to the trailer's STX; the entry's length is not used.
  checksum_ = ReadUntilByte(path_, position, kBlockStart);
  // An entry whose first byte is STX reads as empty text and fails, just like a missing entry.
  return checksum_.empty() ? E_FAIL : S_OK;
}

HRESULT PresentationPackage::ReadMetadata() {
  metadataDocument_.clear();
  std::string document;
  if (const HRESULT hr = ReadContentText(kMetadataEntry, security_.EncryptMetaData, document);
      Failed(hr)) {
    return hr;
  }
  // A missing or empty METADATA entry succeeds with metadataDocument_ left empty, and
  // OnMetadataLoaded is not called.
  if (document.empty()) return S_OK;  // no metadata: an empty presentation
  // metadataDocument_ is set only after the override accepts the document, so a failed open leaves
  // it empty.
  if (Failed(OnMetadataLoaded(document))) return E_FAIL;
  metadataDocument_ = std::move(document);
  return S_OK;
}

HRESULT PresentationPackage::OnMetadataLoaded(std::string_view document) {
  pugi::xml_document parsed;
  // LoadXmlDocument also fails a document that has no root element.
  return LoadXmlDocument(parsed, document) ? S_OK : E_FAIL;
}

HRESULT PresentationPackage::ReadCatalog() {
  catalog_.clear();
  std::string document;
  if (const HRESULT hr =
          ReadContentText(kCatalogEntry, security_.EncryptCatalogPlaylist, document);
      Failed(hr)) {
    return hr;
  }
  // Unlike missing metadata, an absent or empty catalog fails here, since empty text does not
  // parse.
  return ParseEntryTable(document, "CATALOGPLAYLIST", catalog_);
}

HRESULT PresentationPackage::ReadContentText(std::string_view name, bool encrypted,
                                      std::string& text) const {
  text = ReadTextEntry(name);
  // Plain or empty text is returned as read; after a failed decryption, text is cleared so no
  // ciphertext reaches the caller.
  if (!encrypted || text.empty()) return S_OK;
  std::string plain;
  if (Failed(DecryptText(text, ContentPassphraseAnsi(), security_.EnhancedEncryption,
                         kLeadInLength, plain))) {
    text.clear();
    return E_FAIL;
  }
  text = std::move(plain);
  return S_OK;
}

bool PresentationPackage::VerifyPassword(std::string_view candidate) {
  std::string word;
  // Both texts are converted to the package's code page before deciphering. contentPassphrase
  // changes only on a match, so a failed attempt keeps the earlier pass phrase.
  const HRESULT hr = DecryptText(Utf8ToAnsi(security_.PasswordCheck), Utf8ToAnsi(candidate),
                                 security_.EnhancedEncryption, kLeadInLength, word);
  if (Failed(hr) || word != kPasswordCheckWord) return false;
  security_.contentPassphrase = std::string(candidate);
  return true;
}

HRESULT PresentationPackage::ReadEntryBytes(const PackageEntry& absoluteEntry, bool decrypt,
                                     std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  if (!absoluteEntry.Exists()) return E_FAIL;
  std::vector<std::uint8_t> stored;
  // A base of 0 uses startpos as it stands, because the caller's entry is already absolute.
  if (!ReadSpan(path_, absoluteEntry.AbsolutePosition(0.0), absoluteEntry.length, stored)) {
    return E_FAIL;
  }
  if (!decrypt) {
    bytes = std::move(stored);
    return S_OK;
  }
  return DecryptBytes(stored, ContentPassphraseAnsi(), security_.EnhancedEncryption,
                      kLeadInLength, false, bytes);
}

std::string PresentationPackage::ReadTextEntry(std::string_view name) const {
  const PackageEntry entry = FindEntry(directory_, name);
  if (!entry.Exists()) return {};
  std::vector<std::uint8_t> bytes;
  // Relative entries are placed from directoryDataBase_; a missing entry or a short read gives
  // empty text, which callers treat as absent.
  if (!ReadSpan(path_, entry.AbsolutePosition(directoryDataBase_), entry.length, bytes)) return {};
  return AnsiToUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string PresentationPackage::ContentPassphraseAnsi() const {
  return Utf8ToAnsi(security_.contentPassphrase);
}

}  // namespace velmorax
