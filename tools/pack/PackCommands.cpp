/*
 * Implements the build, bundle, inspect, verify and extract subcommands of velmorax-pack, each
 * returning the process exit status. Build and bundle write an optional front (the stripped
 * player, or launcher and runtime archive around it) through an AtomicFile, then append the
 * package after it, passing out.Written(); the file is committed last and then marked executable.
 * Inspect and verify open the package with the command-line passwords as the player would, and
 * extract writes one catalog or directory entry to a file, deciphered when it is enciphered. Bad
 * arguments exit with 64; other failures use 1, 2, 3, 9 or the start-up result.
 */
#include "tools/pack/PackCommands.h"

#include <filesystem>
#include <iostream>

#include "model/MetadataReader.h"
#include "package/ContentCrypto.h"
#include "package/SecurityHeader.h"
#include "tools/pack/AtomicFile.h"
#include "tools/pack/CommandLine.h"
#include "tools/pack/EntryRoles.h"
#include "tools/pack/FromPictures.h"
#include "tools/pack/Inspection.h"
#include "tools/pack/PackageWriter.h"
#include "tools/pack/PortableRuntime.h"
#include "tools/pack/PresentationSource.h"
#include "tools/pack/ShippedPlayer.h"
#include "tools/pack/Verification.h"

namespace velmorax::pack {
namespace {

constexpr int kUsageError = 64;  // bad arguments, as distinct from the start-up results

// Prints the message to stderr and returns `status`, so a caller can report and exit in one
// `return Error(...)`; the status is 1 unless given.
int Error(const std::string& message, int status = 1) {
  std::cerr << "velmorax-pack: " << message << "\n";
  return status;
}

// On top of option parsing, requires exactly `positionals` positional arguments; on a wrong count
// the error becomes the usage line.
bool Parse(const std::vector<std::string>& args, const OptionSpec& spec, std::size_t positionals,
           const char* usage, CommandLine& parsed, std::string& error) {
  if (!ParseCommandLine(args, spec, parsed, error)) return false;
  if (parsed.positionals.size() != positionals) {
    error = std::string("usage: ") + usage;
    return false;
  }
  return true;
}

bool ParseCount(const std::string& text, std::int32_t& value) {
  // Accepts only 1 to 9 decimal digits, so the largest value, 999999999, fits in int32 and stoi
  // cannot throw. Signs, spaces and an empty string are rejected, "007" gives 7, and "0" is
  // accepted.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::stoi(text);
  return true;
}

bool CheckReadable(const std::string& path, std::string& error) {
  // A missing path and a directory both fail here, with the same message.
  if (!std::filesystem::is_regular_file(path)) {
    error = "'" + path + "' does not exist or is not a file";
    return false;
  }
  return true;
}

// The player to put in front of the package, stripped; reports why it cannot be had.
bool ShipPlayer(const std::optional<std::string>& given, std::vector<std::uint8_t>& image) {
  std::vector<std::string> warnings;
  std::string error;
  const bool loaded = LoadShippedPlayer(given, image, warnings, error);
  // Warnings are printed even when loading succeeds; a failure prints its error, but only the bool
  // reaches the caller.
  for (const std::string& warning : warnings) std::cerr << "velmorax-pack: warning: " << warning << "\n";
  if (!loaded) Error(error);
  return loaded;
}

// What goes in front of the package: nothing, the stripped player, or (portable) the launcher and
// the runtime archive around the stripped player. `--portable` ships the installed player unless
// one is named, and carries libav only when the package's entries (`entryNames`; unknown when
// absent) may need it.
bool MakeFrontOfFile(const CommandLine& cl, bool playerByDefault, bool quiet,
                     const std::optional<std::vector<std::string>>& entryNames, std::vector<std::uint8_t>& front) {
  const bool portable = cl.Has("--portable");
  const auto player = cl.Value("--player");
  front.clear();
  // Nothing goes in front unless --player or --portable is given or the caller asks for a player
  // by default, which bundle does and build does not.
  if (!player && !portable && !playerByDefault) return true;
  std::vector<std::uint8_t> image;
  if (!ShipPlayer(player, image)) return false;
  if (!portable) {
    front = std::move(image);
    return true;
  }
  // The default level is 19, and only 1 to 19 is accepted: "0" and "20" both exit with 64.
  std::int32_t level = 19;
  if (const auto text = cl.Value("--compression-level")) {
    if (!ParseCount(*text, level) || level < 1 || level > 19) {
      Error("--compression-level takes 1 to 19, not '" + *text + "'", kUsageError);
      return false;
    }
  }
  // When the entry names are unknown, libav is always included; otherwise MayNeedLibav decides
  // from the names.
  const bool withLibav = !entryNames || MayNeedLibav(*entryNames);
  if (!quiet) {
    std::cerr << "collecting and compressing the portable runtime (level " << level << ", "
              << (withLibav ? "with" : "without") << " libav decoders)...\n";
  }
  std::vector<std::string> warnings;
  std::string error;
  const bool made =
      MakePortablePrefix(image, player ? *player : InstalledPlayerPath(), withLibav, level, front, warnings, error);
  for (const std::string& warning : warnings) std::cerr << "velmorax-pack: warning: " << warning << "\n";
  if (!made) Error(error);
  return made;
}

// "problem" is null when the summary holds no problem text; each folder maps to its file count
// (first) and byte count (second).
nlohmann::json PortableJson(const PortableSummary& summary) {
  nlohmann::json folders = nlohmann::json::object();
  for (const auto& [name, counts] : summary.folders) {
    folders[name] = {{"files", counts.first}, {"bytes", counts.second}};
  }
  return {{"launcher_length", summary.launcherLength}, {"archive_length", summary.archiveLength},
          {"hash", summary.hash}, {"intact", summary.intact},
          {"problem", summary.problem.empty() ? nlohmann::json(nullptr) : nlohmann::json(summary.problem)},
          {"files", summary.files}, {"unpacked_bytes", summary.unpackedBytes}, {"folders", folders}};
}

void PrintPortable(std::ostream& out, const std::optional<PortableSummary>& summary) {
  if (!summary) {
    out << "portable  no\n";
    return;
  }
  out << "portable  yes: launcher " << summary->launcherLength << " bytes, runtime archive " << summary->archiveLength
      << " bytes (" << summary->hash << ")\n";
  // A damaged archive stops the report here, so no file counts are printed.
  if (!summary->intact) {
    out << "          damaged: " << summary->problem << "\n";
    return;
  }
  out << "          " << summary->files << " files, " << summary->unpackedBytes << " bytes unpacked:";
  for (const auto& [name, counts] : summary->folders) out << " " << name << " " << counts.first << " (" << counts.second << ")";
  out << "\n";
}

// Opens a package for reading its entries; reports why it cannot be used.
int OpenForReading(Presentation& presentation, const std::vector<std::string>& passwords) {
  // Only Loaded gives 0. CannotLoad exits with 1, IncorrectPassword with 2, and every other result
  // with 3.
  const StartupResult result = OpenWithPasswords(presentation, passwords);
  switch (result) {
    case StartupResult::Loaded: return 0;
    case StartupResult::CannotLoad:
      return Error("'" + presentation.Path() + "' does not hold a readable package", 1);
    case StartupResult::IncorrectPassword: return Error("incorrect password", 2);
    default: return Error("a password is needed (--password)", 3);
  }
}

// A directory text entry, deciphered the way the player reads it.
bool DirectoryText(const Presentation& presentation, const std::string& name, std::string& text) {
  // Handles four directory names. METADATA and CRC come from the presentation's already-read
  // state, CATALOGPLAYLIST is deciphered only when the header says it is enciphered, and
  // SECURITYHEADER is always deciphered with the fixed passphrase and lead-in length. Any other
  // name returns false, which extract reports as a missing entry.
  const SecurityHeader& header = presentation.Security();
  if (name == "METADATA") {
    text = presentation.MetadataDocument();
  } else if (name == "CATALOGPLAYLIST") {
    return Succeeded(presentation.ReadContentText(name, header.EncryptCatalogPlaylist, text));
  } else if (name == "SECURITYHEADER") {
    return Succeeded(DecryptText(presentation.ReadTextEntry(name), kFixedPassphrase, true,
                                 kLeadInLength, text));
  } else if (name == "CRC") {
    text = presentation.Checksum();
  } else {
    return false;
  }
  return true;
}

bool WriteOutput(const std::string& path, const void* data, std::size_t size, std::string& error) {
  // Creation and commit failures get different messages; success is decided by Commit after the
  // bytes are written.
  AtomicFile out(path);
  if (!out.IsOpen()) {
    error = "cannot create '" + path + "'";
    return false;
  }
  out.Stream().write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.Commit()) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
  constexpr const char* usage =
      "velmorax-pack build (SOURCE.xml | --from-pictures DIR [--title T] [--duration MS]) "
      "-o OUTPUT [--player EXE] [--portable [--compression-level N]] [--quiet]";
  CommandLine cl;
  std::string error;
  // The first group are options that take a value, the second are flags.
  if (!ParseCommandLine(args,
                        {{"-o", "--player", "--from-pictures", "--title", "--duration", "--compression-level"},
                         {"--quiet", "--portable"}},
                        cl, error)) {
    return Error(error, kUsageError);
  }
  const auto pictures = cl.Value("--from-pictures");
  // Without --from-pictures there must be exactly one positional argument (the source XML); with
  // it, there must be none.
  if (cl.positionals.size() != (pictures ? 0u : 1u)) return Error(std::string("usage: ") + usage, kUsageError);
  const auto output = cl.Value("-o");
  if (!output) return Error(std::string("no output file (-o); usage: ") + usage, kUsageError);
  PackageContents contents;
  if (pictures) {
    PictureFolderOptions options;
    // An empty title is passed on as it is; LoadPictureFolder then uses the folder's name.
    options.title = cl.Value("--title").value_or("");
    if (const auto duration = cl.Value("--duration")) {
      // Milliseconds go through ParseCount, so "1.5" or "-1" exits with 64.
      if (!ParseCount(*duration, options.durationMs)) {
        return Error("--duration takes milliseconds, not '" + *duration + "'", kUsageError);
      }
    }
    if (!LoadPictureFolder(*pictures, options, contents, error)) return Error(error);
  } else {
    std::vector<std::string> warnings;
    if (!LoadPresentationSource(cl.positionals[0], contents, warnings, error)) return Error(error);
    for (const std::string& warning : warnings) std::cerr << "velmorax-pack: warning: " << warning << "\n";
  }

  const bool quiet = cl.Has("--quiet");
  std::vector<std::string> entryNames;
  // The catalog names let MakeFrontOfFile judge whether the portable runtime needs libav.
  for (const CatalogFile& file : contents.files) entryNames.push_back(file.name);
  std::vector<std::uint8_t> front;
  if (!MakeFrontOfFile(cl, false, quiet, entryNames, front)) return 1;
  AtomicFile out(*output);
  if (!out.IsOpen()) return Error("cannot create '" + *output + "'");
  // The front, possibly empty, is written before the package, and WritePackage is given
  // out.Written() taken after it.
  out.Stream().write(reinterpret_cast<const char*>(front.data()), static_cast<std::streamsize>(front.size()));
  const WriteProgress progress = [quiet](std::size_t index, std::size_t count,
                                         const std::string& name, std::int64_t bytes) {
    // The progress line shows a 1-based index, for example "[3/12] name (4096 bytes)".
    if (!quiet) {
      std::cerr << "  [" << index + 1 << "/" << count << "] " << name << " (" << bytes
                << " bytes)\n";
    }
  };
  if (!WritePackage(contents, out.Stream(), out.Written(), error, progress)) return Error(error);
  if (!out.Commit()) return Error("cannot write '" + *output + "'");
  // Only a file with a player in front is marked executable; a bare package is not.
  if (!front.empty() && !out.MarkExecutable()) return Error("cannot make '" + *output + "' executable");
  if (!quiet) {
    std::cerr << "wrote " << *output << " (" << contents.files.size() << " catalog entries, "
              << std::filesystem::file_size(*output) << " bytes)\n";
  }
  return 0;
}

int RunBundle(const std::vector<std::string>& args) {
  constexpr const char* usage =
      "velmorax-pack bundle PACKAGE [--player EXE] [--portable [--compression-level N]] -o OUTPUT";
  CommandLine cl;
  std::string error;
  // Bundle takes one positional (the package) and ships a player by default, so the output always
  // has something in front.
  if (!Parse(args, {{"-o", "--player", "--compression-level"}, {"--portable"}}, 1, usage, cl, error)) {
    return Error(error, kUsageError);
  }
  const auto output = cl.Value("-o");
  if (!output) return Error(std::string("usage: ") + usage, kUsageError);
  if (!CheckReadable(cl.positionals[0], error)) return Error(error);
  // The catalog tells which decoders the presentation may need, when it opens without asking.
  std::optional<std::vector<std::string>> entryNames;
  if (cl.Has("--portable")) {
    Presentation presentation(cl.positionals[0]);
    // Opened with no passwords. If the package asks for one or cannot be read, entryNames stays
    // empty and the portable runtime carries libav.
    if (OpenWithPasswords(presentation, {}) == StartupResult::Loaded) {
      entryNames.emplace();
      for (const PackageEntry& entry : presentation.Catalog()) entryNames->push_back(entry.name);
    }
  }
  std::vector<std::uint8_t> front;
  if (!MakeFrontOfFile(cl, true, false, entryNames, front)) return 1;
  AtomicFile out(*output);
  if (!out.IsOpen()) return Error("cannot create '" + *output + "'");
  out.Stream().write(reinterpret_cast<const char*>(front.data()), static_cast<std::streamsize>(front.size()));
  // The existing package is copied in after the front, with out.Written() passed along with it.
  if (!AppendPackageWithOffset(cl.positionals[0], out.Stream(), out.Written(), error)) {
    return Error(error);
  }
  if (!out.Commit()) return Error("cannot write '" + *output + "'");
  if (!out.MarkExecutable()) return Error("cannot make '" + *output + "' executable");
  return 0;
}

// A package opened by `inspect` or `verify` as the player starts up, with the command line's
// passwords, and the slides as the package holds them (before the hide-level filter).
struct OpenedPackage {
  // The parsed command line, kept for the subcommand's own flags such as --json.
  CommandLine cl;
  // Empty until the arguments and file have passed the checks, then built in place from the file
  // path.
  std::optional<Presentation> presentation;
  StartupResult result = StartupResult::CannotLoad;
  // Filled from the metadata document whatever the start-up result, so it also holds slides the
  // hide level keeps from the viewer.
  PresentationModel asRead;
};

// The exit status when the arguments or the file are unusable; nothing when `opened` is ready.
std::optional<int> OpenAsThePlayerDoes(const std::vector<std::string>& args, const char* usage, OpenedPackage& opened) {
  std::string error;
  if (!Parse(args, {{"--password", "--hide-password"}, {"--json"}}, 1, usage, opened.cl, error)) {
    return Error(error, kUsageError);
  }
  // Checking runs in order: the arguments, the file, then start-up. The first two exit early,
  // while a failed start-up still leaves `opened` filled for the report.
  if (!CheckReadable(opened.cl.positionals[0], error)) return Error(error);
  Presentation& presentation = opened.presentation.emplace(opened.cl.positionals[0]);
  // Every repeated --password is passed, in command-line order; a missing --hide-password cancels
  // the hide-level prompt.
  opened.result = OpenWithPasswords(presentation, opened.cl.All("--password"), opened.cl.Value("--hide-password"));
  ReadMetadataDocument(presentation.MetadataDocument(), opened.asRead);
  return std::nullopt;
}

int RunInspect(const std::vector<std::string>& args) {
  OpenedPackage opened;
  if (const auto status = OpenAsThePlayerDoes(
          args, "velmorax-pack inspect FILE [--password P]... [--hide-password H] [--json]", opened)) {
    return *status;
  }
  const CommandLine& cl = opened.cl;
  const Presentation& presentation = *opened.presentation;
  const StartupResult result = opened.result;
  const PresentationModel& asRead = opened.asRead;
  // No summary means the file is not a portable bundle, which is reported as "portable no" or
  // null.
  const std::optional<PortableSummary> portable = ReadPortableSummary(cl.positionals[0]);
  if (cl.Has("--json")) {
    nlohmann::json json = InspectionJson(presentation, result, asRead.slides);
    json["portable"] = portable ? PortableJson(*portable) : nlohmann::json(nullptr);
    std::cout << json.dump(2) << "\n";
  } else {
    PrintPortable(std::cout, portable);
    PrintInspection(std::cout, presentation, result, asRead.slides);
  }
  // The exit status is the start-up result's integer value, so scripts can tell the results apart.
  return static_cast<int>(result);
}

int RunVerify(const std::vector<std::string>& args) {
  OpenedPackage opened;
  if (const auto status = OpenAsThePlayerDoes(
          args, "velmorax-pack verify FILE [--password P]... [--hide-password H] [--json]", opened)) {
    return *status;
  }
  const CommandLine& cl = opened.cl;
  const Presentation& presentation = *opened.presentation;
  const StartupResult result = opened.result;
  // When start-up fails, the report holds only the path and result; on Loaded it is replaced as a
  // whole by VerifyPresentation's report.
  VerificationReport report;
  report.path = presentation.Path();
  report.result = result;
  if (result == StartupResult::Loaded) report = VerifyPresentation(presentation, opened.asRead.slides);
  // JSON is printed for any result, but text only for a loaded package; for the other results the
  // error message below is all that is shown.
  if (cl.Has("--json")) {
    std::cout << VerificationJson(report).dump(2) << "\n";
  } else if (result == StartupResult::Loaded) {
    PrintVerification(std::cout, report);
  }
  switch (result) {
    // Loaded exits with 0 or 1 depending on the checks, CannotLoad with 1, IncorrectPassword with
    // 2, NoSlides with 9, and any other result with its own integer value.
    case StartupResult::Loaded: return report.Ok() ? 0 : 1;
    case StartupResult::CannotLoad:
      return Error("'" + presentation.Path() + "' does not hold a readable package", 1);
    case StartupResult::IncorrectPassword: return Error("incorrect password", 2);
    case StartupResult::NoSlides: return Error("no slide is left for the hide level", 9);
    default: return Error("a password is needed (--password)", static_cast<int>(result));
  }
}

int RunExtract(const std::vector<std::string>& args) {
  constexpr const char* usage = "velmorax-pack extract FILE NAME -o OUTPUT [--password P]...";
  CommandLine cl;
  std::string error;
  // Two positionals are needed, FILE and NAME; --password may repeat.
  if (!Parse(args, {{"-o", "--password"}, {}}, 2, usage, cl, error)) {
    return Error(error, kUsageError);
  }
  const auto output = cl.Value("-o");
  if (!output) return Error(std::string("no output file (-o); usage: ") + usage, kUsageError);
  if (!CheckReadable(cl.positionals[0], error)) return Error(error);
  Presentation presentation(cl.positionals[0]);
  if (const int status = OpenForReading(presentation, cl.All("--password")); status != 0) {
    return status;
  }

  const std::string& name = cl.positionals[1];
  // Catalog entries are searched first; only a name missing from the catalog falls back to the
  // directory text entries.
  PackageEntry entry = FindEntry(presentation.Catalog(), name);
  if (!entry.Exists()) {
    std::string text;
    if (!DirectoryText(presentation, name, text)) {
      return Error("the package has no entry named '" + name + "'");
    }
    return WriteOutput(*output, text.data(), text.size(), error) ? 0 : Error(error);
  }

  // Every slide as read names its files, including those the hide level keeps from the viewer.
  PresentationModel asRead;
  ReadMetadataDocument(presentation.MetadataDocument(), asRead);
  EntryKind kind = EntryKind::SlideImage;
  // The kind starts as SlideImage and is overwritten when a slide or the project names the entry.
  const bool used = KindOfEntry(CatalogEntryUses(asRead), name, kind);
  // Only an entry that the model names, and whose kind the security header marks as enciphered, is
  // deciphered; any other entry is written out as stored.
  const bool decrypt = used && IsEncrypted(kind, presentation.Security());
  std::vector<std::uint8_t> bytes;
  if (Failed(presentation.LoadEntryBytes(entry, decrypt, bytes))) {
    return Error("cannot read entry '" + name + "'");
  }
  // The packer pads enciphered content to whole cipher blocks; the padding tells its length.
  if (decrypt) StripBlockPadding(bytes);
  return WriteOutput(*output, bytes.data(), bytes.size(), error) ? 0 : Error(error);
}

}  // namespace velmorax::pack
