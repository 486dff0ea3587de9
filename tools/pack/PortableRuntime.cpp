/*
 * Assembles the front of a portable presentation file and reads it back for inspection.
 * CollectPortableRuntime gathers the player image, Qt and GStreamer plugins, the GStreamer
 * scanner, fonts and the shared libraries `ldd` reports for each carried binary into one list of
 * archive files. MakePortablePrefix packs that list into a runtime archive, fills the launcher's
 * locator with the archive's offset, length and hash, and appends the archive. ReadPortableSummary
 * follows the same locator back: it finds it in the launcher's first bytes, checks the archive's
 * bounds and hash, and tallies the unpacked files by top-level folder.
 */
#include "tools/pack/PortableRuntime.h"

#include <gst/gst.h>

#include <QLibraryInfo>
#include <QString>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "media/MediaGraph.h"
#include "tools/pack/AtomicFile.h"
#include "tools/pack/PackageWriter.h"
#include "tools/pack/ShippedPlayer.h"

#pragma GCC diagnostic ignored "-Wold-style-cast"  // GLib's type macros expand to C casts

namespace velmorax::pack {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  ReadWholeFile(path.string(), bytes);
  return bytes;
}

// Each quote inside becomes '\'' (close, escaped quote, reopen), so it's.so reaches the shell as
// 'it'\''s.so'.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The libraries `file` needs, as the system's loader resolves them: name → path.
bool ListDependencies(const fs::path& file, std::map<std::string, fs::path>& libraries, std::string& error) {
  // Standard error goes into the same pipe, and a nonzero exit status from pclose fails the whole
  // collection.
  FILE* pipe = ::popen(("ldd " + ShellQuote(file.string()) + " 2>&1").c_str(), "r");
  if (!pipe) {
    error = "cannot run ldd";
    return false;
  }
  std::string output;
  std::array<char, 4096> chunk{};
  while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) output += chunk.data();
  const int status = ::pclose(pipe);
  if (status != 0) {
    error = "ldd cannot list the libraries of '" + file.string() + "'";
    return false;
  }
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name, arrow, path;
    // Only lines of the form "name => path" are used and other lines are skipped. A "=> not found"
    // line puts the word "not" in the path position.
    if (!(words >> name >> arrow >> path) || arrow != "=>") continue;
    if (path == "not") {
      error = "'" + file.string() + "' needs " + name + ", which this machine does not have";
      return false;
    }
    // emplace keeps the first path seen for a name, so a library listed by several binaries is
    // recorded once, from its earliest listing.
    libraries.emplace(name, path);
  }
  return true;
}

// The whole source file is read into memory and stored under the archive-relative path with the
// given Unix mode.
void AddFile(std::vector<portable::RuntimeFile>& files, const std::string& path, const fs::path& source,
             std::uint32_t mode) {
  portable::RuntimeFile file;
  file.path = path;
  file.mode = mode;
  file.bytes = ReadAll(source);
  files.push_back(std::move(file));
}

// Every .so file in three folders under Qt's configured plugin path is taken. A folder that cannot
// be listed adds a warning, and the other folders are still searched.
std::vector<fs::path> QtPlugins(std::vector<std::string>& warnings) {
  const fs::path root = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  std::vector<fs::path> plugins;
  for (const char* folder : {"platforms", "imageformats", "xcbglintegrations"}) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder, error)) {
      if (entry.path().extension() == ".so") plugins.push_back(entry.path());
    }
    if (error) warnings.push_back("no Qt " + std::string(folder) + " plugins in " + (root / folder).string());
  }
  return plugins;
}

std::vector<fs::path> GStreamerPlugins(bool withLibav, std::vector<std::string>& warnings) {
  // Runs before any element factory is looked up.
  EnsureMediaFramework();
  // A set, because several elements can come from one plugin file; the returned paths are in
  // sorted order.
  std::set<fs::path> plugins;
  std::vector<const char*> elements = PortableMediaElements();
  // Both ends of the range come from the same static vector.
  if (withLibav) elements.insert(elements.end(), PortableLibavElements().begin(), PortableLibavElements().end());
  for (const char* name : elements) {
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory) {
      warnings.push_back(std::string("GStreamer element '") + name + "' is not installed; its formats will not play");
      continue;
    }
    // The factory and the plugin are both released once the plugin's file name has been copied
    // into the set. A plugin without a file name is skipped.
    if (GstPlugin* plugin = gst_plugin_feature_get_plugin(GST_PLUGIN_FEATURE(factory))) {
      if (const gchar* filename = gst_plugin_get_filename(plugin)) plugins.insert(filename);
      gst_object_unref(plugin);
    }
    gst_object_unref(factory);
  }
  return {plugins.begin(), plugins.end()};
}

// The font files the skin's faces resolve to on this machine, and a configuration that finds them
// beside itself.
void AddFonts(std::vector<portable::RuntimeFile>& files, std::vector<std::string>& warnings) {
  // Each of the four fixed paths that is missing is skipped, and a warning is added only when none
  // is found.
  const char* fonts[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};
  int found = 0;
  for (const char* font : fonts) {
    if (!fs::exists(font)) continue;
    AddFile(files, "fonts/" + fs::path(font).filename().string(), font, 0644);
    ++found;
  }
  if (found == 0) warnings.push_back("no DejaVu or Liberation fonts found: text falls back to the machine's fonts");
  // fontconfig looks for fonts in the configuration's own folder and caches under the XDG cache
  // folder. Arial maps to Liberation Sans and sans-serif to DejaVu Sans.
  const std::string config =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
      "  <dir prefix=\"relative\">.</dir>\n  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
      "  <alias><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>\n"
      "  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>\n"
      "</fontconfig>\n";
  portable::RuntimeFile file;
  file.path = "fonts/fonts.conf";
  file.bytes.assign(config.begin(), config.end());
  files.push_back(std::move(file));
}

}  // namespace

LibrarySource SourceOfLibrary(const std::string& soname) {
  // Matching is by prefix and case-sensitive. "libc.so.6" is the machine's, while "libcrypto.so.3"
  // does not start with "libc.so" and goes into the archive.
  const auto startsWithAny = [&soname](std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
      if (soname.rfind(prefix, 0) == 0) return true;
    }
    return false;
  };
  // The C library group is tested first. After that, "libX11.so.6" and "libxcb-shm.so.0" fall into
  // the fallback group through the prefixes "libX" and "libxcb".
  if (startsWithAny({"libc.so", "libm.so", "libpthread.so", "libdl.so", "librt.so", "libresolv.so", "ld-linux",
                     "linux-vdso", "libutil.so", "libanl.so"})) {
    return LibrarySource::Machine;
  }
  if (startsWithAny({"libGL.so", "libGLX", "libEGL", "libGLdispatch", "libOpenGL", "libgbm", "libdrm",
                     "libX", "libxcb", "libxkbcommon", "libwayland", "libbsd.so", "libmd.so"})) {
    return LibrarySource::MachineOrFallback;
  }
  return LibrarySource::Archive;
}

const std::vector<const char*>& PortableMediaElements() {
  // Built once on the first call; every caller shares the same vector.
  static const std::vector<const char*> elements = {
      // the graph's own elements
      "queue", "typefind", "decodebin", "appsink", "videoconvert", "audioconvert", "audioresample", "volume",
      "capsfilter", "fakesink", "fakeaudiosink", "pulsesink",
      // demultiplexers and parsers of the formats the source recognises
      "asfdemux", "qtdemux", "avidemux", "wavparse", "id3demux", "mpegaudioparse", "oggdemux", "matroskademux",
      "flacparse", "h264parse", "aacparse",
      // native decoders
      "mpg123audiodec", "flacdec", "vorbisdec", "opusdec", "theoradec", "vp8dec", "vp9dec", "jpegdec"};
  return elements;
}

const std::vector<const char*>& PortableLibavElements() {
  static const std::vector<const char*> elements = {"avdec_wmv2", "avdec_wmav2", "avdec_h264", "avdec_aac"};
  return elements;
}

bool MayNeedLibav(const std::vector<std::string>& entryNames) {
  // The empty string stands for entries with no extension, such as the lock pictures.
  static const std::set<std::string> kWithoutLibav = {
      "",     ".jpg", ".jpeg", ".png", ".gif",  ".bmp", ".swf",  ".mp3",
      ".wav", ".ogg", ".oga",  ".ogv", ".flac", ".opus", ".webm"};
  for (const std::string& name : entryNames) {
    std::string extension = EntryTypeOf(name);
    // Lowercasing makes "clip.MP4" give ".mp4", which is not in the set, so the result is true. An
    // empty list gives false.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!kWithoutLibav.count(extension)) return true;
  }
  return false;
}

bool CollectPortableRuntime(const std::vector<std::uint8_t>& playerImage, const std::string& playerPath,
                            bool withLibav, std::vector<portable::RuntimeFile>& files,
                            std::vector<std::string>& warnings, std::string& error) {
  // Earlier contents of files are discarded, and the player always comes first and is stored
  // executable.
  files.clear();
  portable::RuntimeFile player;
  player.path = "bin/velmorax-player";
  player.mode = 0755;
  player.bytes = playerImage;
  files.push_back(std::move(player));

  std::map<std::string, fs::path> libraries;
  // Every listed binary adds to one map, so a library shared by the player and its plugins is
  // stored once.
  if (!ListDependencies(playerPath, libraries, error)) return false;
  for (const fs::path& plugin : QtPlugins(warnings)) {
    // A Qt plugin keeps its folder, for example plugins/platforms/libqxcb.so.
    const std::string folder = plugin.parent_path().filename().string();
    AddFile(files, "plugins/" + folder + "/" + plugin.filename().string(), plugin, 0644);
    if (!ListDependencies(plugin, libraries, error)) return false;
  }
  const std::vector<fs::path> gstPlugins = GStreamerPlugins(withLibav, warnings);
  for (const fs::path& plugin : gstPlugins) {
    AddFile(files, "gstreamer-1.0/" + plugin.filename().string(), plugin, 0644);
    if (!ListDependencies(plugin, libraries, error)) return false;
  }
  // GStreamer scans plugins in a helper process when it can find one.
  if (!gstPlugins.empty()) {
    // The scanner is looked for relative to the first plugin in sorted order. For
    // /usr/lib/x86_64-linux-gnu/gstreamer-1.0/libgstcoreelements.so this is
    // /usr/lib/x86_64-linux-gnu/gstreamer1.0/gstreamer-1.0/gst-plugin-scanner. If it is absent,
    // nothing is added and no warning is given.
    const fs::path scanner = gstPlugins.front().parent_path().parent_path() / "gstreamer1.0" / "gstreamer-1.0" /
                             "gst-plugin-scanner";
    if (fs::exists(scanner)) {
      AddFile(files, "libexec/gst-plugin-scanner", scanner, 0755);
      if (!ListDependencies(scanner, libraries, error)) return false;
    }
  }
  // Libraries are added in soname order, and the machine's own are left out. The rest are stored
  // under their soname, holding the bytes of the file the path resolves to through any symlinks.
  for (const auto& [name, path] : libraries) {
    switch (SourceOfLibrary(name)) {
      case LibrarySource::Machine: break;
      case LibrarySource::MachineOrFallback: AddFile(files, "lib/fallback/" + name, fs::canonical(path), 0644); break;
      case LibrarySource::Archive: AddFile(files, "lib/" + name, fs::canonical(path), 0644); break;
    }
  }
  AddFonts(files, warnings);
  return true;
}

std::optional<PortableSummary> ReadPortableSummary(const std::string& path) {
  // The locator sits in the launcher's data, well inside its first few megabytes.
  constexpr std::size_t kSearch = 8u << 20;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> head(kSearch);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (head.size() < 4 || std::string_view(head.data(), 4) != "\x7f" "ELF") return std::nullopt;
  const std::string_view view(head.data(), head.size());
  const std::size_t at = view.find(std::string_view(portable::kLocatorMagic, sizeof portable::kLocatorMagic));
  // The whole locator must lie inside the bytes read before it is copied out.
  if (at == std::string_view::npos || at + sizeof(portable::PortableLocator) > view.size()) return std::nullopt;
  portable::PortableLocator locator;
  std::memcpy(&locator, head.data() + at, sizeof locator);
  if (locator.archiveLength == 0) return std::nullopt;  // a launcher that was never filled in

  PortableSummary summary;
  // The archive offset equals the launcher's length because MakePortablePrefix puts the archive
  // directly after the launcher.
  summary.launcherLength = locator.archiveOffset;
  summary.archiveLength = locator.archiveLength;
  summary.hash.assign(locator.archiveHash, strnlen(locator.archiveHash, sizeof locator.archiveHash));
  std::error_code sizeError;
  const std::uint64_t size = fs::file_size(path, sizeError);
  // The offset is compared with the size before the subtraction, so the subtraction cannot wrap.
  // Example: size 10,000, offset 9,000 and length 2,000 fail because 2,000 exceeds 1,000. The
  // summary is returned with intact still false.
  if (sizeError || locator.archiveOffset > size || locator.archiveLength > size - locator.archiveOffset) {
    summary.problem = "the archive reaches past the end of the file";
    return summary;
  }
  std::vector<std::uint8_t> archive(locator.archiveLength);
  // A file shorter than the search window leaves the stream at end of file with its fail state
  // set, so the state is cleared before seeking.
  in.clear();
  in.seekg(static_cast<std::streamoff>(locator.archiveOffset));
  in.read(reinterpret_cast<char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  // On a mismatch the summary keeps intact false and counts no files.
  if (portable::ArchiveHash(archive) != summary.hash) {
    summary.problem = "the archive does not match its hash";
    return summary;
  }
  std::string error;
  const bool read = portable::ReadRuntimeArchive(
      archive,
      [&summary](portable::RuntimeFile&& file, std::string&) {
        // The top folder is the text before the first slash, or the whole path when there is none,
        // so lib/fallback/libX11.so.6 counts under lib.
        const std::string folder = file.path.substr(0, file.path.find('/'));
        auto& [count, bytes] = summary.folders[folder];
        ++count;
        bytes += file.bytes.size();
        ++summary.files;
        summary.unpackedBytes += file.bytes.size();
        return true;
      },
      error);
  // intact is true only when the hash matched and the reader succeeded; otherwise the reader's
  // error becomes the problem.
  summary.intact = read;
  if (!read) summary.problem = error;
  return summary;
}

std::string InstalledLauncherPath() { return InstalledBesidePacker("velmorax-launcher"); }

bool MakePortablePrefix(const std::vector<std::uint8_t>& playerImage, const std::string& playerPath, bool withLibav,
                        int compressionLevel, std::vector<std::uint8_t>& prefix, std::vector<std::string>& warnings,
                        std::string& error) {
  const std::string launcherPath = InstalledLauncherPath();
  if (!fs::is_regular_file(launcherPath)) {
    error = "no launcher is installed beside velmorax-pack ('" + launcherPath + "')";
    return false;
  }
  std::vector<portable::RuntimeFile> files;
  if (!CollectPortableRuntime(playerImage, playerPath, withLibav, files, warnings, error)) return false;
  std::vector<std::uint8_t> archive;
  try {
    // Archive writing reports failure by throwing, and the exception becomes the one-line error.
    archive = portable::WriteRuntimeArchive(files, compressionLevel);
  } catch (const std::exception& failure) {
    error = std::string("cannot make the runtime archive: ") + failure.what();
    return false;
  }
  prefix = ReadAll(launcherPath);
  // The launcher's own length is the archive offset, so the archive appended next starts exactly
  // where the locator says, with the length and hash of those same bytes.
  if (!portable::PatchLocator(prefix, prefix.size(), archive.size(), portable::ArchiveHash(archive), error)) {
    error = "the launcher '" + launcherPath + "' cannot carry an archive: " + error;
    return false;
  }
  prefix.insert(prefix.end(), archive.begin(), archive.end());
  return true;
}

}  // namespace velmorax::pack
