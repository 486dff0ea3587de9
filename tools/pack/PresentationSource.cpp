/*
 * Turns a PresentationSource XML description into PackageContents. It checks the root and METADATA
 * elements and reads the optional Security block into the contents' settings. It then rewrites a
 * detached copy of METADATA, digesting hide-level passwords and Base64-encoding notes, and saves
 * that copy as the metadata document text. The text is read back through the metadata reader, so
 * the files collected are the ones that reader finds, and the two lock pictures are appended last.
 * SourceReader resolves names against the description's folder and shares the caller's warnings
 * and error. Security must be read before CollectFiles and AddLockImage, which use its encryption
 * flags.
 */
#include "tools/pack/PresentationSource.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "package/AnsiText.h"
#include "package/Base64.h"
#include "package/Crc32.h"
#include "package/XmlValues.h"
#include "model/MetadataReader.h"
#include "tools/pack/AtomicFile.h"
#include "tools/pack/EntryRoles.h"
#include "tools/pack/LockImages.h"

namespace velmorax::pack {
namespace {

namespace fs = std::filesystem;

// Holds references to the caller's warnings and error strings, so it must not outlive them; every
// method that fails stores a one-line reason through Fail and returns false.
struct SourceReader {
  fs::path baseDirectory;
  std::string descriptionPath;
  std::vector<std::string>& warnings;
  std::string& error;

  bool Fail(const std::string& reason) {
    error = reason;
    return false;
  }

  // Source paths may be written with Windows separators; they name files on this machine.
  fs::path Resolve(const std::string& name) const {
    // Backslashes become slashes, so "media\clip.wmv" resolves to baseDirectory/"media/clip.wmv";
    // an absolute name replaces baseDirectory, because filesystem operator/ returns an absolute
    // right operand as it is.
    std::string path = name;
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    return baseDirectory / path;
  }

  bool ReadFileBytes(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    // Directories are refused before any read is attempted.
    return !fs::is_directory(path) && ReadWholeFile(path.string(), bytes);
  }

  bool ReadBool(const pugi::xml_node& parent, const char* name, bool& field) {
    const auto value = ElementValue(parent, name);
    // An absent element keeps the field's current value and is not an error; only the exact
    // spellings True and False pass, so "true" or "1" fails.
    if (!value) return true;
    if (*value != "True" && *value != "False") {
      return Fail(descriptionPath + ": Security/" + name + " must be True or False, not '" +
                  *value + "'");
    }
    field = *value == "True";
    return true;
  }

  bool ReadSecurity(const pugi::xml_node& node, SecuritySettings& security, std::string& lockFull,
                    std::string& lockThumb) {
    if (!node) return true;
    // The && chain stops at the first invalid boolean, so its message is the one left in error and
    // later settings stay unread.
    bool ok = ReadBool(node, "PassProtected", security.PassProtected) &&
              ReadBool(node, "EncryptMetaData", security.EncryptMetaData) &&
              ReadBool(node, "EncryptCatalogPlaylist", security.EncryptCatalogPlaylist) &&
              ReadBool(node, "EncryptSlideImages", security.EncryptSlideImages) &&
              ReadBool(node, "EncryptThumbnailImages", security.EncryptThumbnailImages) &&
              ReadBool(node, "EncryptBrandingImages", security.EncryptBrandingImages) &&
              ReadBool(node, "EncryptMediaFiles", security.EncryptMediaFiles) &&
              ReadBool(node, "EnhancedEncryption", security.EnhancedEncryption);
    if (!ok) return false;
    ReadText(node, "Password", security.Password);
    ReadText(node, "LicensingInfo", security.LicensingInfo);
    ReadText(node, "DefaultPassword", security.DefaultPassword);
    ReadText(node, "LockFullImage", lockFull);
    ReadText(node, "LockThumbImage", lockThumb);
    if (const auto retries = ElementValue(node, "PassRetries")) {
      std::istringstream in(*retries);
      // The whole text must parse as one integer of at least -1: "3" passes, "3x" and "3 " fail
      // the eof test, and "-2" fails the range check.
      if (!(in >> security.PassRetries) || !in.eof() || security.PassRetries < -1) {
        return Fail(descriptionPath + ": Security/PassRetries must be -1 or a count, not '" +
                    *retries + "'");
      }
    }
    const bool anyEncrypt = security.EncryptMetaData || security.EncryptCatalogPlaylist ||
                            security.EncryptSlideImages || security.EncryptThumbnailImages ||
                            security.EncryptBrandingImages || security.EncryptMediaFiles;
    // Inconsistent settings only warn; the package still builds with them as given.
    if (!security.PassProtected && anyEncrypt) {
      warnings.push_back("the Encrypt settings apply only to a password-protected presentation; "
                         "nothing but the directory is enciphered");
    }
    if (security.PassProtected && security.EncryptThumbnailImages != security.EncryptBrandingImages) {
      warnings.push_back("EncryptThumbnailImages and EncryptBrandingImages differ: the lock "
                         "thumbnail is stored for thumbnails and will not show as the branding "
                         "image of a locked slide");
    }
    return true;
  }

  // Replaces plain hide-level passwords by the digest the player compares.
  void DigestHideLevelPasswords(pugi::xml_document& metadata) {
    for (const pugi::xpath_node& node : metadata.select_nodes("//HideLevels/HideLevel/Password")) {
      pugi::xml_node password = node.node();
      // Each password is converted to ANSI before the CRC is taken, so the digest matches the
      // bytes of the ANSI form, not of the UTF-8 text.
      const std::string digest = Crc32Text(Utf8ToAnsi(password.text().get()));
      password.text().set(digest.c_str());
    }
  }

  bool EncodeNotes(pugi::xml_document& metadata) {
    for (const pugi::xpath_node& node : metadata.select_nodes("//Slides/Slide/Notes")) {
      pugi::xml_node notes = node.node();
      std::vector<std::uint8_t> bytes;
      // A file attribute takes precedence over inline text; it is removed afterwards, so the saved
      // element holds only the Base64 text. An empty inline Notes element encodes zero bytes.
      if (pugi::xml_attribute file = notes.attribute("file")) {
        const fs::path path = Resolve(file.value());
        if (!ReadFileBytes(path, bytes)) {
          return Fail(descriptionPath + ": notes file '" + std::string(file.value()) +
                      "' cannot be read (" + path.string() + ")");
        }
        notes.remove_attribute(file);
      } else {
        const std::string ansi = Utf8ToAnsi(notes.text().get());
        bytes.assign(ansi.begin(), ansi.end());
      }
      notes.text().set(Base64Encode(bytes).c_str());
    }
    return true;
  }

  bool CollectFiles(const PresentationModel& metadata, PackageContents& contents) {
    // Each catalog name is stored once. A later use of the same name is accepted silently when its
    // encryption matches the first use, and rejected when it differs, because one stored entry
    // cannot be enciphered both ways.
    std::map<std::string, std::pair<EntryKind, bool>> stored;  // name -> first kind, encrypted
    SecurityHeader header;
    header.EncryptSlideImages = contents.security.EncryptSlideImages;
    header.EncryptThumbnailImages = contents.security.EncryptThumbnailImages;
    header.EncryptBrandingImages = contents.security.EncryptBrandingImages;
    header.EncryptMediaFiles = contents.security.EncryptMediaFiles;
    const bool protectedPackage = contents.security.PassProtected;

    for (const EntryUse& use : CatalogEntryUses(metadata)) {
      // Encryption flags count only in a password-protected package; otherwise every file is
      // stored plain.
      const bool encrypt = protectedPackage && IsEncrypted(use.kind, header);
      // A slideNumber of 0 marks a project-level use, such as branding, rather than a slide's.
      const std::string where = use.slideNumber == 0
                                    ? std::string("the project's ") + use.element
                                    : "slide " + std::to_string(use.slideNumber) + " " + use.element;
      if (const auto found = stored.find(use.name); found != stored.end()) {
        if (found->second.second != encrypt) {
          return Fail(descriptionPath + ": '" + use.name + "' is used as a " +
                      EntryKindName(found->second.first) + " and as a " + EntryKindName(use.kind) +
                      ", which are enciphered differently; give each use its own file");
        }
        continue;
      }
      const fs::path path = Resolve(use.name);
      if (!fs::is_regular_file(path)) {
        return Fail(descriptionPath + ": " + where + " names '" + use.name +
                    "', which is not a file (" + path.string() + ")");
      }
      stored.emplace(use.name, std::make_pair(use.kind, encrypt));
      // Files are appended in order of first use; the name as written becomes the entry name, and
      // the resolved path is where the bytes are read from.
      contents.files.push_back({use.name, {}, path.string(), {}, encrypt});
    }
    return true;
  }

  bool AddLockImage(LockPicture which, const std::string& sourceName, bool encrypt,
                    PackageContents& contents) {
    std::string path;
    // An empty name skips the file check and is passed on as an empty path.
    if (!sourceName.empty()) {
      path = Resolve(sourceName).string();
      if (!fs::is_regular_file(path)) {
        return Fail(descriptionPath + ": lock picture '" + sourceName + "' is not a file (" + path + ")");
      }
    }
    contents.files.push_back(LockImageFile(which, path, encrypt && contents.security.PassProtected));
    return true;
  }
};

std::size_t LineOf(const std::string& path, std::ptrdiff_t offset) {
  std::ifstream in(path, std::ios::binary);
  std::size_t line = 1;
  char c = 0;
  for (std::ptrdiff_t i = 0; i < offset && in.get(c); ++i) {
    if (c == '\n') ++line;
  }
  return line;
}

}  // namespace

bool LoadPresentationSource(const std::string& descriptionPath, PackageContents& contents,
                            std::vector<std::string>& warnings, std::string& error) {
  if (!fs::is_regular_file(descriptionPath)) {
    error = "'" + descriptionPath + "' is not a file";
    return false;
  }
  pugi::xml_document source;
  const pugi::xml_parse_result parsed = source.load_file(descriptionPath.c_str());
  if (!parsed) {
    error = descriptionPath + ":" + std::to_string(LineOf(descriptionPath, parsed.offset)) +
            ": not a well-formed description (" + parsed.description() + ")";
    return false;
  }
  const pugi::xml_node root = source.child("PresentationSource");
  if (!root) {
    error = descriptionPath + ": the root element must be PresentationSource";
    return false;
  }
  const pugi::xml_node metadataNode = root.child("METADATA");
  if (!metadataNode) {
    error = descriptionPath + ": PresentationSource has no METADATA element";
    return false;
  }

  // Caller's contents are reset only here, so failures before this point leave them untouched,
  // while later failures leave them partly filled.
  SourceReader reader{fs::absolute(descriptionPath).parent_path(), descriptionPath, warnings, error};
  contents = PackageContents{};
  std::string lockFull;
  std::string lockThumb;
  if (!reader.ReadSecurity(root.child("Security"), contents.security, lockFull, lockThumb)) {
    return false;
  }

  pugi::xml_document metadata;
  // A copy is taken so that the rewrites never touch the source tree and the saved text has
  // METADATA as its root.
  metadata.append_copy(metadataNode);
  reader.DigestHideLevelPasswords(metadata);
  if (!reader.EncodeNotes(metadata)) return false;
  std::ostringstream text;
  metadata.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  contents.metadataDocument = text.str();

  // The files to store are the ones the player will look for: read the document as it does.
  PresentationModel model;
  // Reading back the rewritten text makes file collection depend on what the metadata reader
  // accepts, not on a separate walk of the XML.
  if (Failed(ReadMetadataDocument(contents.metadataDocument, model))) {
    error = descriptionPath + ": the METADATA element cannot be read";
    return false;
  }
  if (!reader.CollectFiles(model, contents)) return false;
  const SecuritySettings& security = contents.security;
  // The full lock picture follows EncryptSlideImages and the thumbnail follows
  // EncryptThumbnailImages; if the full picture fails, the thumbnail is not attempted.
  if (!reader.AddLockImage(LockPicture::Full, lockFull, security.EncryptSlideImages, contents) ||
      !reader.AddLockImage(LockPicture::Thumb, lockThumb, security.EncryptThumbnailImages, contents)) {
    return false;
  }
  return true;
}

}  // namespace velmorax::pack
