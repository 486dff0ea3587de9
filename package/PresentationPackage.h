#pragma once
// The presentation as the package holds it: where the package lies in its file, the directory
// and catalog tables, the security header and checksum, and the metadata document. Every read
// opens the package file by path and closes it again; nothing of the file is cached.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "package/PackageEntry.h"
#include "package/ResultCodes.h"
#include "package/SecurityHeader.h"

namespace velmorax {

class PresentationPackage {
 public:
  explicit PresentationPackage(std::string packagePath);
  virtual ~PresentationPackage() = default;

  // Locates the trailer, reads the directory, the security header and the checksum, and, for an
  // unprotected presentation, the metadata and the catalog. Stops at the first failure.
  HRESULT OpenPackage();
  // For a protected presentation, once its password is accepted: reads the metadata and the
  // catalog. Does nothing for an unprotected one.
  HRESULT LoadProtectedModel();

  // The individual steps, in the order OpenPackage runs them.
  HRESULT LocateTrailer();
  HRESULT ReadDirectory();
  HRESULT ReadSecurityHeader();
  HRESULT ReadChecksum();
  HRESULT ReadMetadata();
  HRESULT ReadCatalog();

  // True when `candidate` (LicensingInfo followed by a password, UTF-8) deciphers PasswordCheck
  // to the check word; the candidate then becomes the content pass phrase.
  bool VerifyPassword(std::string_view candidate);

  // The bytes of an entry whose startpos is already absolute, deciphered with the content pass
  // phrase when `decrypt` is set (the 8-byte lead-in dropped, padding kept). E_FAIL for the
  // no-entry result, a short read or a failed decryption.
  HRESULT ReadEntryBytes(const PackageEntry& absoluteEntry, bool decrypt,
                         std::vector<std::uint8_t>& bytes) const;

  // The text of a directory entry (UTF-8), or empty text when it cannot be read.
  std::string ReadTextEntry(std::string_view name) const;
  // Reads a directory text entry and deciphers it with the content pass phrase when `encrypted`.
  HRESULT ReadContentText(std::string_view name, bool encrypted, std::string& text) const;

  const std::string& Path() const { return path_; }
  std::int64_t PackageBase() const { return packageBase_; }         // A
  std::int64_t DirectoryPosition() const { return directoryPos_; }  // B
  double DirectoryDataBase() const { return directoryDataBase_; }   // D
  const EntryTable& Directory() const { return directory_; }
  const EntryTable& Catalog() const { return catalog_; }
  const SecurityHeader& Security() const { return security_; }
  const std::string& Checksum() const { return checksum_; }
  // The decrypted METADATA document; empty when the package carries none.
  const std::string& MetadataDocument() const { return metadataDocument_; }
  // The content pass phrase in the package's code page, as the ciphers take it.
  std::string ContentPassphraseAnsi() const;

 protected:
  // Called with the decrypted metadata document; a document that does not parse fails the open.
  // The base only checks that it parses; the model layer reads its records here, parsing it once.
  virtual HRESULT OnMetadataLoaded(std::string_view document);

 private:
  std::string path_;
  std::int64_t packageBase_ = -1;
  std::int64_t directoryPos_ = -1;
  double directoryDataBase_ = -1.0;
  EntryTable directory_;
  EntryTable catalog_;
  SecurityHeader security_;
  std::string checksum_;
  std::string metadataDocument_;
};

// Reads the trailer text "A,B": the characters before the first comma give A, every later
// character that is not a comma gives B, each read as a decimal number and truncated to a
// 64-bit position (-1 when the number is not a usable position).
void ParseTrailerText(std::string_view text, std::int64_t& packageBase,
                      std::int64_t& directoryPosition);

}  // namespace velmorax
