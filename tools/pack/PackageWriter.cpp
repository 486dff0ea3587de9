/*
 * Builds the package bytes that follow an optional player image: catalog media first, then an
 * enciphered directory, the three stored documents, a checksum text and a trailer with two
 * absolute positions. WritePackage does the work on any stream. WritePackageFile sends it to an
 * atomically replaced file with no prefix. AppendPackageWithOffset copies an existing standalone
 * package and rewrites only its trailer for a prefix. Catalog start positions are counted from the
 * magic's last byte, while the trailer holds positions from the start of the whole stream, so only
 * the trailer depends on the prefix length.
 */
#include "tools/pack/PackageWriter.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

#include "package/AnsiText.h"
#include "package/ContentCrypto.h"
#include "package/Crc32.h"
#include "package/PackageFile.h"
#include "package/PackageReads.h"
#include "package/PresentationPackage.h"
#include "package/SecurityHeader.h"
#include "tools/pack/AtomicFile.h"

namespace velmorax::pack {
namespace {

// Security header flags are written as the words True and False.
const char* BoolText(bool value) { return value ? "True" : "False"; }

// Writes no indentation and no XML declaration, so the result is exactly the text that is
// enciphered and whose length is recorded.
std::string Serialize(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

// XML text whose every character survives storage in the package's code page: characters the
// code page lacks become character references.
std::string AnsiSafeXml(const std::string& xml) {
  // Converting to the code page turns each character it cannot hold into a character reference,
  // and converting back gives UTF-8 that a later conversion to ANSI keeps whole.
  return AnsiToUtf8(Utf8ToAnsi(xml, Unmappable::XmlCharRef));
}

// A document as stored in a directory entry: ANSI text, or Base64 of its ciphertext.
std::string StoredText(const std::string& xml, bool encrypt, std::string_view ansiPassphrase,
                       bool enhanced) {
  const std::string safe = AnsiSafeXml(xml);
  // An enciphered document starts from the UTF-8 safe text, while a plain one is stored as
  // code-page bytes.
  return encrypt ? EncryptText(safe, ansiPassphrase, enhanced) : Utf8ToAnsi(safe);
}

// An empty edit leaves the generated text unchanged.
std::string Apply(const TextEdit& edit, std::string text) {
  return edit ? edit(std::move(text)) : text;
}

// With no source path the entry's in-memory bytes are copied; a read failure names both the path
// and the catalog entry.
bool LoadBytes(const CatalogFile& file, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (file.sourcePath.empty()) {
    bytes = file.bytes;
    return true;
  }
  if (!ReadWholeFile(file.sourcePath, bytes)) {
    error = "cannot read '" + file.sourcePath + "' (catalog entry '" + file.name + "')";
    return false;
  }
  return true;
}

// STX "A,B" EOT, then the block's length as the file's last byte.
std::string TrailerBlock(std::int64_t packageBase, std::int64_t directoryPosition) {
  // Example: base 7 and directory 5000 give STX "7,5000" EOT, which is eight bytes, followed by
  // the byte 8. The length byte counts the block but not itself, so the STX sits at file size
  // minus one minus that byte.
  std::string trailer = static_cast<char>(kBlockStart) + std::to_string(packageBase) + "," +
                        std::to_string(directoryPosition) + static_cast<char>(kBlockEnd);
  trailer.push_back(static_cast<char>(trailer.size()));
  return trailer;
}

struct DirectoryText {
  const char* name;
  std::string stored;
};

// Each start position is the running total of the lengths before it, starting at zero, with CRC
// last. Example: stored lengths 300, 0 and 120 and a checksum length of 10 give start positions 0,
// 300, 300 and 420.
std::string DirectoryDocument(const std::vector<DirectoryText>& texts, std::size_t crcLength) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("FATTABLE");
  std::int64_t position = 0;
  auto add = [&](const char* name, std::size_t length) {
    pugi::xml_node entry = root.append_child("ENTRY");
    entry.append_attribute("name") = name;
    entry.append_attribute("startpos") = std::to_string(position).c_str();
    entry.append_attribute("length") = std::to_string(length).c_str();
    entry.append_attribute("type") = "";
    position += static_cast<std::int64_t>(length);
  };
  for (const DirectoryText& text : texts) add(text.name, text.stored.size());
  add("CRC", crcLength);
  return Serialize(document);
}

}  // namespace

// Only a dot after the last slash or backslash starts an extension, and its case is kept. So
// "media/clip.WMV" gives ".WMV", while "dir.v2/readme" and "Image\lockthumb" give "".
std::string EntryTypeOf(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t separator = name.find_last_of("/\\");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  return name.substr(dot);
}

// PasswordCheck is the check word enciphered with the ANSI form of licensing info followed by the
// password, at the chosen cipher strength. It is empty when the package is not protected.
std::string SecurityHeaderDocument(const SecuritySettings& settings) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("SECURITYHEADER");
  auto add = [&root](const char* name, const std::string& value) {
    root.append_child(name).text().set(value.c_str());
  };
  add("PassProtected", BoolText(settings.PassProtected));
  add("LicensingInfo", settings.LicensingInfo);
  add("PassRetries", std::to_string(settings.PassRetries));
  add("PasswordCheck",
      settings.PassProtected
          ? EncryptText(kPasswordCheckWord, Utf8ToAnsi(settings.ContentPassphrase()),
                        settings.EnhancedEncryption)
          : std::string());
  add("DefaultPassword", settings.DefaultPassword);
  add("EncryptMetaData", BoolText(settings.EncryptMetaData));
  add("EncryptCatalogPlaylist", BoolText(settings.EncryptCatalogPlaylist));
  add("EncryptSlideImages", BoolText(settings.EncryptSlideImages));
  add("EncryptThumbnailImages", BoolText(settings.EncryptThumbnailImages));
  add("EncryptBrandingImages", BoolText(settings.EncryptBrandingImages));
  add("EncryptMediaFiles", BoolText(settings.EncryptMediaFiles));
  add("EnhancedEncryption", BoolText(settings.EnhancedEncryption));
  return Serialize(document);
}

bool WritePackage(const PackageContents& contents, std::ostream& out, std::int64_t prefixLength,
                  std::string& error, const WriteProgress& progress) {
  const SecuritySettings& security = contents.security;
  // Content is enciphered only in a protected package: a reader ignores the flags otherwise.
  const bool protectedPackage = security.PassProtected;
  // This key is shared by every enciphered media entry and by the metadata and catalog documents.
  const std::string contentKey = Utf8ToAnsi(security.ContentPassphrase());
  const bool enhanced = security.EnhancedEncryption;

  std::int64_t position = prefixLength;
  out.write(kBodyMagic, 8);
  position += 8;
  // Example: with a 3000-byte prefix the magic fills bytes 3000 to 3007, so A is 3007 and the
  // first entry's startpos is 1.
  const std::int64_t packageBase = position - 1;  // A: the magic's last byte

  pugi::xml_document catalog;
  pugi::xml_node catalogRoot = catalog.append_child("CATALOGPLAYLIST");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < contents.files.size(); ++i) {
    const CatalogFile& file = contents.files[i];
    if (!LoadBytes(file, bytes, error)) return false;
    // The size limit and the recorded length apply to the stored bytes, so an enciphered entry is
    // measured as ciphertext.
    if (protectedPackage && file.encrypt) bytes = EncryptBytes(bytes, contentKey, enhanced);
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      error = "'" + file.name + "' is larger than a package entry can be (2 GiB)";
      return false;
    }
    // Progress is reported before the entry is written and carries its stored size.
    if (progress) progress(i, contents.files.size(), file.name, static_cast<std::int64_t>(bytes.size()));
    pugi::xml_node entry = catalogRoot.append_child("ENTRY");
    entry.append_attribute("name") = file.name.c_str();
    entry.append_attribute("startpos") = std::to_string(position - packageBase).c_str();
    entry.append_attribute("length") = std::to_string(bytes.size()).c_str();
    // An explicit type wins; otherwise the extension of the name as written is used.
    entry.append_attribute("type") =
        (file.type.empty() ? EntryTypeOf(file.name) : file.type).c_str();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    position += static_cast<std::int64_t>(bytes.size());
  }
  // B is where the directory's STX will be written, right after the last media byte.
  const std::int64_t directoryPosition = position;  // B

  // The security header is always enciphered with the fixed passphrase in enhanced form, whatever
  // the settings. METADATA and CATALOGPLAYLIST follow the package's flags and content key, and an
  // empty metadata document is stored as an empty entry.
  const std::vector<DirectoryText> texts = {
      {"SECURITYHEADER",
       EncryptText(AnsiSafeXml(Apply(contents.editSecurityHeader, SecurityHeaderDocument(security))),
                   kFixedPassphrase, true)},
      {"METADATA", contents.metadataDocument.empty()
                       ? std::string()
                       : StoredText(contents.metadataDocument,
                                    protectedPackage && security.EncryptMetaData, contentKey,
                                    enhanced)},
      {"CATALOGPLAYLIST",
       StoredText(Apply(contents.editCatalog, Serialize(catalog)),
                  protectedPackage && security.EncryptCatalogPlaylist, contentKey, enhanced)},
  };

  // The checksum covers the directory, whose CRC entry records the checksum text's length: find
  // a length (and lead-in) whose checksum text has exactly that length. Readers do not rely on
  // the length, so should the search ever fail, the last attempt stands.
  std::string checked;
  std::string crcText;
  bool consistent = false;
  // The search makes at most 64 random lead-ins times three candidate lengths, 192 tries. Each try
  // rebuilds the directory with the candidate CRC length, wraps it in STX and EOT, appends the
  // stored texts and checksums everything. A new lead-in changes the ciphertext and therefore the
  // checksum.
  for (int attempt = 0; attempt < 64 && !consistent; ++attempt) {
    const LeadIn leadIn = RandomLeadIn();
    for (std::size_t crcLength = 9; crcLength <= 11 && !consistent; ++crcLength) {
      const std::string directory =
          EncryptText(Apply(contents.editDirectory, DirectoryDocument(texts, crcLength)),
                      kFixedPassphrase, true, leadIn);
      checked = static_cast<char>(kBlockStart) + directory + static_cast<char>(kBlockEnd);
      for (const DirectoryText& text : texts) checked += text.stored;
      crcText = Crc32Text(checked);
      consistent = crcText.size() == crcLength;
    }
  }
  // The stream state is checked once, after all writes including the media bytes.
  out << checked << crcText << TrailerBlock(packageBase, directoryPosition);
  if (!out.good()) {
    error = "writing the package failed";
    return false;
  }
  return true;
}

bool WritePackageFile(const PackageContents& contents, const std::string& outputPath,
                      std::string& error) {
  // The file is committed only after WritePackage succeeds with a zero prefix.
  AtomicFile file(outputPath);
  if (!file.IsOpen()) {
    error = "cannot create '" + outputPath + "'";
    return false;
  }
  if (!WritePackage(contents, file.Stream(), 0, error)) return false;
  if (!file.Commit()) {
    error = "cannot write '" + outputPath + "'";
    return false;
  }
  return true;
}

bool AppendPackageWithOffset(const std::string& packagePath, std::ostream& out,
                             std::int64_t prefixLength, std::string& error) {
  PresentationPackage package(packagePath);
  // Reading the trailer and directory confirms the input is a package and supplies its A and B.
  if (Failed(package.LocateTrailer()) || Failed(package.ReadDirectory())) {
    error = "'" + packagePath + "' is not a readable package";
    return false;
  }
  const auto file = PackageFile::Open(packagePath);
  if (!file) {
    error = "cannot read '" + packagePath + "'";
    return false;
  }
  std::uint8_t trailerLength = 0;
  // The last byte gives the trailer's length, so the copy stops at the trailer's STX. Everything
  // before it passes through unchanged in 64 KiB chunks.
  file->ReadExactlyAt(file->Size() - 1, {&trailerLength, 1});
  const std::int64_t trailerStart = file->Size() - 1 - trailerLength;
  std::vector<std::uint8_t> chunk(1 << 16);
  for (std::int64_t at = 0; at < trailerStart;) {
    const auto want = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), trailerStart - at));
    if (!file->ReadExactlyAt(at, {chunk.data(), want})) {
      error = "cannot read '" + packagePath + "'";
      return false;
    }
    out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(want));
    at += static_cast<std::int64_t>(want);
  }
  // Example: A of 7 and B of 5000 with a 3,000,000-byte prefix become 3,000,007 and 3,005,000.
  // Catalog positions are relative to A, so the copied bytes need no change.
  out << TrailerBlock(package.PackageBase() + prefixLength,
                      package.DirectoryPosition() + prefixLength);
  if (!out.good()) {
    error = "writing the package failed";
    return false;
  }
  return true;
}

}  // namespace velmorax::pack
