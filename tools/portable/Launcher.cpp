// velmorax-launcher: the statically linked start of a portable presentation file,
//
//   [this launcher][runtime archive (RuntimeArchive.h)][presentation package and its trailer]
//
// It needs nothing from the machine but the kernel and a writable folder. It checks the archive it
// carries against the hash in its locator, unpacks it once into
// ${XDG_CACHE_HOME:-$HOME/.cache}/velmorax/runtime-<hash> (or, when that cannot be written,
// ${TMPDIR:-/tmp}/velmorax-<uid>/runtime-<hash>), points the dynamic loader, Qt, fontconfig and
// GStreamer at that folder only, and replaces itself with the unpacked player, which is given the
// portable file's own path and finds the package at its end as usual. Arguments given to the
// launcher go to the player instead of that path.
//
// For tests:
//   VELMORAX_RUNTIME_CACHE=DIR   use DIR as the cache root instead of ~/.cache/velmorax
//   VELMORAX_LAUNCHER_EXEC=PROG  run PROG instead of the unpacked player, with the runtime folder
//                                as an extra first argument
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/portable/RuntimeArchive.h"
#include "tools/portable/RuntimeCache.h"

namespace velmorax::portable {
namespace {

// Filled in when a portable file is made (PatchLocator). Read only through a volatile view, so the
// compiler never folds in these zeroes.
[[gnu::used]] PortableLocator gLocator = {"VELMORAX-PORTABLE-LOC-1", 0, 0, {}};

struct Location {
  std::uint64_t offset;
  std::uint64_t length;
  std::string hash;
};

Location ReadLocator() {
  const volatile PortableLocator& locator = gLocator;
  Location location{locator.archiveOffset, locator.archiveLength, {}};
  for (std::size_t i = 0; i + 1 < sizeof locator.archiveHash && locator.archiveHash[i] != 0; ++i) {
    location.hash += locator.archiveHash[i];
  }
  return location;
}

[[noreturn]] void Damaged(const std::string& reason) {
  std::fprintf(stderr, "velmorax: this presentation file is damaged: %s\n", reason.c_str());
  std::exit(1);
}

// The archive's bytes from the launcher's own file, checked against the locator.
std::vector<std::uint8_t> ReadArchive(int fd, const Location& location) {
  if (location.length == 0 || location.hash.size() != 32) Damaged("it carries no player");
  struct stat info {};
  if (fstat(fd, &info) != 0) Damaged(std::string("cannot examine it: ") + std::strerror(errno));
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  if (location.offset > fileSize || location.length > fileSize - location.offset) {
    Damaged("it is shorter than the player it should carry");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(location.length));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(location.offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Damaged(std::string("cannot read it: ") + std::strerror(errno));
    if (got == 0) Damaged("it is shorter than the player it should carry");
    done += static_cast<std::size_t>(got);
  }
  if (ArchiveHash(bytes) != location.hash) Damaged("the player it carries does not match its checksum");
  return bytes;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Cache roots in the order tried: the user's cache, then a private folder under the temporary one.
std::vector<std::string> CacheRoots() {
  std::vector<std::string> roots;
  if (const std::string forced = Environment("VELMORAX_RUNTIME_CACHE"); !forced.empty()) {
    roots.push_back(forced);
  } else if (const std::string xdg = Environment("XDG_CACHE_HOME"); !xdg.empty() && xdg.front() == '/') {
    roots.push_back(xdg + "/velmorax");
  } else if (const std::string home = Environment("HOME"); !home.empty()) {
    roots.push_back(home + "/.cache/velmorax");
  }
  return roots;
}

std::string TempFolder() {
  const std::string tmp = Environment("TMPDIR");
  return tmp.empty() || tmp.front() != '/' ? std::string("/tmp") : tmp;
}

std::string PrepareRuntime(std::span<const std::uint8_t> archive, const std::string& hash) {
  std::string problems;
  const auto tryRoot = [&](const std::string& root) -> std::string {
    const CacheResult result = FindOrUnpackRuntime(root, hash, archive);
    if (result.outcome == CacheOutcome::kDamaged) Damaged(result.error);
    if (result.outcome == CacheOutcome::kReady) return result.folder;
    problems += (problems.empty() ? "" : "; ") + result.error;
    return {};
  };
  for (const std::string& root : CacheRoots()) {
    std::string error;
    if (!MakeFolders(root, error)) {
      problems += (problems.empty() ? "" : "; ") + error;
      continue;
    }
    if (std::string folder = tryRoot(root); !folder.empty()) return folder;
  }
  const std::string tmp = TempFolder();
  std::string root;
  std::string error;
  if (PrivateTempRoot(tmp, root, error)) {
    if (std::string folder = tryRoot(root); !folder.empty()) return folder;
  } else {
    problems += (problems.empty() ? "" : "; ") + error;
  }
  std::fprintf(stderr, "velmorax: cannot unpack the player: %s\n", problems.c_str());
  std::exit(1);
}

std::string FindReadyRuntime(const std::string& hash) {
  for (const std::string& root : CacheRoots()) {
    if (std::string folder = ReadyRuntimeFolder(root, hash); !folder.empty()) return folder;
  }
  // The fallback root only when an earlier start made it, private to this user: a warm start
  // creates nothing.
  const std::string root = PrivateTempRootPath(TempFolder());
  struct stat info {};
  if (lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
      (info.st_mode & 022) != 0) {
    return {};
  }
  return ReadyRuntimeFolder(root, hash);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Whether the machine has every library of `folder` in its own library folders.
bool MachineHasAll(const std::string& folder) {
  static const char* const kSystemFolders[] = {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64",
                                               "/usr/lib64", "/lib", "/usr/lib"};
  DIR* listing = opendir(folder.c_str());
  if (!listing) return true;
  bool all = true;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool found = false;
    for (const char* system : kSystemFolders) found = found || Exists(std::string(system) + "/" + name);
    all = all && found;
  }
  closedir(listing);
  return all;
}

// Only the runtime folder's libraries and plugins: a system Qt or GStreamer is never picked up.
// The X11 client, xkbcommon and GL dispatch libraries stay the machine's; the archive's copies in
// lib/fallback are used only on a machine that lacks some of them (a bare system or container).
void SetPlayerEnvironment(const std::string& dir) {
  std::string libraries = dir + "/lib";
  if (!MachineHasAll(dir + "/lib/fallback")) libraries += ":" + dir + "/lib/fallback";
  setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
  setenv("QT_PLUGIN_PATH", (dir + "/plugins").c_str(), 1);
  setenv("QT_QPA_FONTDIR", (dir + "/fonts").c_str(), 1);
  if (const std::string fontconfig = dir + "/fonts/fonts.conf"; Exists(fontconfig)) {
    setenv("FONTCONFIG_FILE", fontconfig.c_str(), 1);
  }
  setenv("GST_PLUGIN_SYSTEM_PATH_1_0", (dir + "/gstreamer-1.0").c_str(), 1);
  unsetenv("GST_PLUGIN_PATH_1_0");
  // Without a scanner of our own GStreamer loads plugins in-process rather than a system scanner
  // built against other libraries.
  if (const std::string scanner = dir + "/libexec/gst-plugin-scanner"; Exists(scanner)) {
    setenv("GST_PLUGIN_SCANNER_1_0", scanner.c_str(), 1);
  } else {
    unsetenv("GST_PLUGIN_SCANNER_1_0");
  }
  setenv("GST_REGISTRY_1_0", (dir + "/gstreamer-registry.bin").c_str(), 1);
}

std::string OwnPath() {
  char path[PATH_MAX + 1];
  const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
  if (length <= 0) Damaged(std::string("cannot find its own file: ") + std::strerror(errno));
  return std::string(path, static_cast<std::size_t>(length));
}

int Run(int argc, char** argv) {
  const std::string self = OwnPath();
  const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) Damaged(std::string("cannot open its own file: ") + std::strerror(errno));
  const Location location = ReadLocator();
  // A warm start finds the folder an earlier start unpacked and never reads the archive; the
  // archive's hash is checked whenever it is unpacked.
  std::string dir = FindReadyRuntime(location.hash);
  if (dir.empty()) {
    const std::vector<std::uint8_t> archive = ReadArchive(fd, location);
    dir = PrepareRuntime(archive, location.hash);
  }
  close(fd);

  SetPlayerEnvironment(dir);
  std::string program = dir + "/bin/velmorax-player";
  std::vector<std::string> args{"velmorax-player"};
  if (const std::string substitute = Environment("VELMORAX_LAUNCHER_EXEC"); !substitute.empty()) {
    program = substitute;
    args = {substitute, dir};
  }
  if (argc > 1) {
    args.insert(args.end(), argv + 1, argv + argc);
  } else {
    args.push_back(self);
  }
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  execv(program.c_str(), pointers.data());
  std::fprintf(stderr, "velmorax: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 127;
}

}  // namespace
}  // namespace velmorax::portable

int main(int argc, char** argv) { return velmorax::portable::Run(argc, argv); }
