#pragma once
// The start-up sequence the fuzz targets run on every package, shared with the regression test
// that replays their findings: open the package the way the player starts, with the password
// dialog answered once by a fixed password and then cancelled, then read every table entry back.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Presentation.h"
#include "package/OpenForViewing.h"
#include "package/PackageEntry.h"
#include "package/PresentationPackage.h"

namespace velmorax::fuzz {

// The password typed into the dialog, and the one the seed packages are protected with.
inline constexpr char kTypedPassword[] = "fuzz-Passw0rd";
inline constexpr char kLicensingInfo[] = "VX-7781-";

// Reading back every entry of a large made-up catalog would make each input slow without
// reaching new code: only the first entries are read, and decryption stops after a budget.
inline constexpr std::size_t kMaxEntriesRead = 64;
inline constexpr std::int64_t kDecryptBudget = 1 << 20;

struct OpenOutcome {
  StartupResult result = StartupResult::CannotLoad;
  // Empty when every read agreed with the tables and the file; otherwise what disagreed.
  std::string inconsistency;
};

inline std::int64_t FileSizeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

// Reads one entry (whose startpos is already absolute) plain and, when its length allows,
// deciphered, and checks the sizes against the entry and the file.
inline void ReadBack(const PresentationPackage& presentation, const PackageEntry& entry,
                     std::int64_t fileSize, std::int64_t& decryptBudget, std::string& problem) {
  std::vector<std::uint8_t> bytes;
  const HRESULT plain = presentation.ReadEntryBytes(entry, false, bytes);
  const std::int64_t position = entry.AbsolutePosition(0.0);
  if (Succeeded(plain)) {
    if (static_cast<std::int64_t>(bytes.size()) != entry.length) {
      problem = "plain read of '" + entry.name + "' returned a different length";
    } else if (position < 0 || position + entry.length > fileSize) {
      problem = "plain read of '" + entry.name + "' succeeded outside the file";
    }
  } else if (!bytes.empty()) {
    problem = "failed plain read of '" + entry.name + "' left bytes behind";
  }
  if (!problem.empty() || entry.length < 0 || entry.length > decryptBudget) return;
  decryptBudget -= entry.length;
  const HRESULT deciphered = presentation.ReadEntryBytes(entry, true, bytes);
  if (Succeeded(deciphered)) {
    // The lead-in is dropped, the padding stays.
    if (Failed(plain) || entry.length % 8 != 0 ||
        static_cast<std::int64_t>(bytes.size()) != entry.length - 8) {
      problem = "deciphered read of '" + entry.name + "' has an impossible length";
    }
  } else if (!bytes.empty()) {
    problem = "failed deciphered read of '" + entry.name + "' left bytes behind";
  }
}

// Looks up and reads every directory and catalog entry the presentation holds.
inline std::string TouchTables(const PresentationPackage& presentation) {
  const std::int64_t fileSize = FileSizeOf(presentation.Path());
  std::int64_t decryptBudget = kDecryptBudget;
  std::string problem;

  const EntryTable& directory = presentation.Directory();
  for (std::size_t i = 0; i < directory.size() && i < kMaxEntriesRead && problem.empty(); ++i) {
    const PackageEntry found = FindEntry(directory, directory[i].name);
    if (found.name != directory[i].name) problem = "directory lookup returned another name";
    (void)presentation.ReadTextEntry(directory[i].name);
  }

  const EntryTable& catalog = presentation.Catalog();
  for (std::size_t i = 0; i < catalog.size() && i < kMaxEntriesRead && problem.empty(); ++i) {
    PackageEntry absolute = FindEntry(catalog, catalog[i].name);
    if (absolute.name != catalog[i].name) {
      problem = "catalog lookup returned another name";
      break;
    }
    absolute.startpos += static_cast<double>(presentation.PackageBase());
    ReadBack(presentation, absolute, fileSize, decryptBudget, problem);
  }
  return problem;
}

// Chooses a hide level and reads every slide's pictures and entries the way the player shows
// them, over the model the metadata gave.
inline std::string TouchSlides(Presentation& presentation) {
  presentation.RemoveSlidesAboveLevel(
      presentation.ChooseHideLevel([] { return std::optional<std::string>(kTypedPassword); }));
  std::string problem;
  for (std::size_t i = 0; i < presentation.SlideCount() && i < kMaxEntriesRead; ++i) {
    PictureBytes picture;
    bool projectBranding = false;
    std::vector<std::uint8_t> bytes;
    for (const bool thumbnail : {false, true}) {
      if (Succeeded(presentation.GetSlideImage(i, thumbnail, picture)) && picture &&
          static_cast<std::int64_t>(picture->size()) > FileSizeOf(presentation.Path())) {
        problem = "a slide picture is larger than the package";
      }
    }
    (void)presentation.GetBrandingImage(i, picture, projectBranding);
    (void)presentation.IsFlashSlide(i);
    (void)presentation.ReadSlideFileBytes(i, bytes);
    // A slide without a media name has no media, even when the catalog holds an unnamed entry.
    const std::string& mediaName = presentation.Slides()[i].MediaFileName;
    const bool inCatalog = !mediaName.empty() && FindEntry(presentation.Catalog(), mediaName).Exists();
    if (presentation.GetSlideMediaEntry(i, true).Exists() != inCatalog) {
      problem = "media entry lookup disagrees with the catalog";
    }
  }
  return problem;
}

// Opens the package at `path` as the player starts up: the default password first, then
// kTypedPassword typed once, then the dialog is cancelled.
inline OpenOutcome RunOpenSequence(const std::string& path) {
  Presentation presentation(path);
  int asked = 0;
  const AskPassword ask = [&asked]() -> std::optional<std::string> {
    if (asked++ > 0) return std::nullopt;
    return std::string(kTypedPassword);
  };
  OpenOutcome outcome;
  outcome.result = OpenForViewing(presentation, ask);
  outcome.inconsistency = TouchTables(presentation);
  if (outcome.inconsistency.empty() && outcome.result == StartupResult::Loaded) {
    outcome.inconsistency = TouchSlides(presentation);
  }
  if (outcome.inconsistency.empty() && outcome.result == StartupResult::Loaded) {
    // What a loaded presentation always has.
    if (presentation.Checksum().empty()) outcome.inconsistency = "loaded without a checksum";
    if (presentation.Catalog().empty()) outcome.inconsistency = "loaded without a catalog";
    if (!FindEntry(presentation.Directory(), "CRC").Exists()) {
      outcome.inconsistency = "loaded without a CRC entry";
    }
  }
  return outcome;
}

// Regression files are named "<result>--<description>"; these are the result words.
inline constexpr std::string_view kResultSeparator = "--";

inline const char* ResultWord(StartupResult result) {
  switch (result) {
    case StartupResult::Loaded: return "loaded";
    case StartupResult::CannotLoad: return "cannot-load";
    case StartupResult::IncorrectPassword: return "incorrect-password";
    case StartupResult::Cancelled: return "cancelled";
    default: return "other";
  }
}

// The result a regression file's name records, or nullopt when the name records none.
inline std::optional<StartupResult> ExpectedResultOf(std::string_view fileName) {
  const std::size_t separator = fileName.find(kResultSeparator);
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string_view word = fileName.substr(0, separator);
  for (StartupResult result : {StartupResult::Loaded, StartupResult::CannotLoad,
                               StartupResult::IncorrectPassword, StartupResult::Cancelled}) {
    if (word == ResultWord(result)) return result;
  }
  return std::nullopt;
}

}  // namespace velmorax::fuzz
