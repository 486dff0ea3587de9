#pragma once
// What a portable presentation file carries so that it runs on a machine with nothing but the C
// library: the player, every shared library it and its plugins load (found with the system's
// loader, `ldd`), the Qt plugins it may pick (platforms, image formats, GL integration), the
// GStreamer plugins its media layer builds graphs from, GStreamer's plugin scanner, and fonts.
// The machine's own C library, loader, X11/Wayland client libraries and GL stay the machine's.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/portable/RuntimeArchive.h"

namespace velmorax::pack {

// Where a library (by its file name) comes from on the machine that runs a portable file: the C
// library and its loader are always the machine's; the X11/Wayland client libraries, xkbcommon
// and the GL dispatch libraries are the machine's when it has them (a desktop always does) and
// otherwise come from the archive's fallback folder, so the file also starts on a bare system;
// everything else comes from the archive.
enum class LibrarySource { Machine, MachineOrFallback, Archive };
LibrarySource SourceOfLibrary(const std::string& soname);

// The GStreamer elements the media layer builds graphs from, and the native decoders and
// demultiplexers of the formats it plays; their plugins are always carried.
const std::vector<const char*>& PortableMediaElements();
// The decoders that come from libav (Windows Media, H.264, AAC, ...). Their plugin pulls in
// libav and its whole codec tree, about two thirds of the runtime, so it is carried only for
// presentations that may need it.
const std::vector<const char*>& PortableLibavElements();

// Whether files of these names (catalog entries, by extension) may need a libav decoder: true
// unless every one is a picture, a Flash movie, a lock picture (no extension) or audio that
// GStreamer decodes natively (MP3, WAV, Ogg, FLAC) or WebM video (VP8/VP9).
bool MayNeedLibav(const std::vector<std::string>& entryNames);

// Gathers the runtime around `playerImage` (the stripped player; `playerPath` is the file it came
// from, whose dependencies are listed). Missing optional parts (a plugin this machine lacks) are
// reported in `warnings`.
bool CollectPortableRuntime(const std::vector<std::uint8_t>& playerImage, const std::string& playerPath,
                            bool withLibav, std::vector<portable::RuntimeFile>& files,
                            std::vector<std::string>& warnings, std::string& error);

// What the front of a portable file holds, for `inspect`.
struct PortableSummary {
  std::uint64_t launcherLength = 0;  // the archive starts here
  std::uint64_t archiveLength = 0;
  std::string hash;
  bool intact = false;  // the archive matches its hash and reads completely
  std::string problem;  // why not
  std::uint64_t files = 0;
  std::uint64_t unpackedBytes = 0;
  std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> folders;  // top folder → files, bytes
};

// Nothing when `path` is not a portable file (no launcher with a filled-in locator at its start).
std::optional<PortableSummary> ReadPortableSummary(const std::string& path);

// "velmorax-launcher" in the folder of the running packer.
std::string InstalledLauncherPath();

// The front of a portable file: the launcher (its locator filled in) and the compressed runtime
// archive. The package follows it, with positions counted from the start of the whole file.
bool MakePortablePrefix(const std::vector<std::uint8_t>& playerImage, const std::string& playerPath, bool withLibav,
                        int compressionLevel, std::vector<std::uint8_t>& prefix, std::vector<std::string>& warnings,
                        std::string& error);

}  // namespace velmorax::pack
