/*
 * Turns an opened presentation into the `inspect` report, either as a JSON object or as aligned
 * text. OpenWithPasswords starts the presentation through StartPresentation with two callbacks:
 * one hands out the command-line passwords in order, the other returns the hide-level answer.
 * InspectionJson and PrintInspection both report the package positions, security header, checksum,
 * directory and catalog, then hand over to AddModelJson or PrintModel for the model. AddModelJson
 * reads the "result" key back out of the object, so InspectionJson must put that key in before
 * calling it.
 */
#include "tools/pack/Inspection.h"

#include <iomanip>

#include "model/StartPresentation.h"
#include "tools/pack/ModelJson.h"

namespace velmorax::pack {
namespace {

// Builds one object per entry, in table order, with name, startpos, length and type; an empty
// table gives an empty JSON array, not null.
nlohmann::json TableJson(const EntryTable& table) {
  nlohmann::json entries = nlohmann::json::array();
  for (const PackageEntry& entry : table) {
    entries.push_back({{"name", entry.name},
                       {"startpos", entry.startpos},
                       {"length", entry.length},
                       {"type", entry.type}});
  }
  return entries;
}

// Copies every header field under its own name, so the JSON carries the DefaultPassword value
// itself, while PrintInspection only says whether one is set.
nlohmann::json SecurityJson(const SecurityHeader& header) {
  return {{"PassProtected", header.PassProtected},
          {"LicensingInfo", header.LicensingInfo},
          {"PassRetries", header.PassRetries},
          {"PasswordCheck", header.PasswordCheck},
          {"DefaultPassword", header.DefaultPassword},
          {"hasDefaultPassword", header.hasDefaultPassword},
          {"EncryptMetaData", header.EncryptMetaData},
          {"EncryptCatalogPlaylist", header.EncryptCatalogPlaylist},
          {"EncryptSlideImages", header.EncryptSlideImages},
          {"EncryptThumbnailImages", header.EncryptThumbnailImages},
          {"EncryptBrandingImages", header.EncryptBrandingImages},
          {"EncryptMediaFiles", header.EncryptMediaFiles},
          {"EnhancedEncryption", header.EnhancedEncryption}};
}

// Pads names to 36 columns and startpos to 10, printing startpos in fixed notation with no
// fractional digits; an empty type prints as "-". std::left, std::fixed and the precision stay set
// on `out` after this returns.
void PrintTable(std::ostream& out, const char* title, const EntryTable& table) {
  out << title << " (" << table.size() << " entries)\n";
  for (const PackageEntry& entry : table) {
    out << "  " << std::left << std::setw(36) << entry.name << " startpos " << std::setw(10)
        << std::fixed << std::setprecision(0) << entry.startpos << " length " << std::setw(9)
        << entry.length << " type " << (entry.type.empty() ? "-" : entry.type) << "\n";
  }
}

}  // namespace

StartupResult OpenWithPasswords(Presentation& presentation, const std::vector<std::string>& passwords,
                                const std::optional<std::string>& hidePassword) {
  // Counts the passwords handed out so far. Each call to the first callback returns the next
  // password, then nullopt once all are used: with {"a","b"} the calls give "a", "b", then
  // nullopt, which counts as cancelling the dialog.
  std::size_t next = 0;
  return StartPresentation(
      presentation,
      [&]() -> std::optional<std::string> {
        if (next == passwords.size()) return std::nullopt;
        return passwords[next++];
      },
      [&]() { return hidePassword; });
}

// Covers each enumerator listed here; any other value, such as an out-of-range integer cast to
// StartupResult, falls through to "unknown".
const char* StartupResultName(StartupResult result) {
  switch (result) {
    case StartupResult::Loaded: return "loaded";
    case StartupResult::CannotLoad: return "cannot load";
    case StartupResult::IncorrectPassword: return "incorrect password";
    case StartupResult::Cancelled: return "cancelled";
    case StartupResult::SkinFailed: return "skin failed";
    case StartupResult::NoUserName: return "no user name";
    case StartupResult::NoSlides: return "no slides";
  }
  return "unknown";
}

nlohmann::json InspectionJson(const Presentation& presentation, StartupResult result,
                              const std::vector<Slide>& allSlides) {
  // A, B and D are the package base, directory position and directory data base. "result" is
  // stored as an int, and AddModelJson later reads it back to decide whether to fill
  // visibleSlides, so it has to be in place before AddModelJson is called.
  nlohmann::json json = {{"path", presentation.Path()},
                         {"result", static_cast<int>(result)},
                         {"resultName", StartupResultName(result)},
                         {"A", presentation.PackageBase()},
                         {"B", presentation.DirectoryPosition()},
                         {"D", presentation.DirectoryDataBase()},
                         {"SecurityHeader", SecurityJson(presentation.Security())},
                         {"CRC", presentation.Checksum()},
                         {"directory", TableJson(presentation.Directory())},
                         {"catalog", TableJson(presentation.Catalog())}};
  AddModelJson(json, presentation, allSlides);
  return json;
}

void PrintInspection(std::ostream& out, const Presentation& presentation, StartupResult result,
                     const std::vector<Slide>& allSlides) {
  const SecurityHeader& header = presentation.Security();
  // Makes the security flags print as true/false. Like std::fixed and setprecision(0) further
  // down, it stays set on `out` after the call.
  out << std::boolalpha;
  out << "package   " << presentation.Path() << "\n"
      << "result    " << static_cast<int>(result) << " (" << StartupResultName(result) << ")\n"
      << "positions A " << presentation.PackageBase() << ", B "
      << presentation.DirectoryPosition() << ", D " << std::fixed << std::setprecision(0)
      << presentation.DirectoryDataBase() << "\n"
      << "CRC       " << presentation.Checksum() << "\n"
      << "security  PassProtected " << header.PassProtected << ", PassRetries "
      << header.PassRetries << ", LicensingInfo '" << header.LicensingInfo << "'"
      << ", DefaultPassword " << (header.hasDefaultPassword ? "set" : "none") << "\n"
      << "          EnhancedEncryption " << header.EnhancedEncryption << ", Encrypt: MetaData "
      << header.EncryptMetaData << ", CatalogPlaylist " << header.EncryptCatalogPlaylist
      << ", SlideImages " << header.EncryptSlideImages << ", ThumbnailImages "
      << header.EncryptThumbnailImages << ", BrandingImages " << header.EncryptBrandingImages
      << ", MediaFiles " << header.EncryptMediaFiles << "\n";
  PrintTable(out, "directory", presentation.Directory());
  PrintTable(out, "catalog", presentation.Catalog());
  // The model section comes last, after both tables, and lists the slides left after the
  // hide-level filter.
  PrintModel(out, presentation, allSlides);
}

}  // namespace velmorax::pack
