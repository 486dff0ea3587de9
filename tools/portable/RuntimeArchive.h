#pragma once
// The runtime archive of a portable presentation file: the player and everything it loads (shared
// libraries, Qt and GStreamer plugins, fonts) in one zstd frame, placed between the launcher and
// the package.
//
// Decompressed, the frame holds "VMXA", u32 version (1), u32 entry count, then per entry: u16 path
// length, the path, u32 mode (permission bits), u8 kind (0 regular file, 1 symbolic link), u64
// size and that many bytes (the file's content or the link's target). Integers are little-endian.
//
// Paths are relative and '/'-separated, with no empty, "." or ".." component; no path is listed
// twice or lies below another entry (so nothing is ever written through a link), and the stamp
// name ".velmorax-runtime" is reserved for the unpacked folder. A link's target is relative: any
// ".." components come first and climb no higher than the link's own folder, the rest are plain
// names ("libQt6Core.so.6.4.2", "../lib/libfoo.so.1"). With every link staying inside the folder,
// following any chain of them stays inside too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace velmorax::portable {

inline constexpr char kArchiveMagic[] = "VMXA";
inline constexpr std::uint32_t kArchiveVersion = 1;
// The most decompressed bytes a reader accepts, so a small hostile frame cannot fill the disk.
inline constexpr std::uint64_t kMaxDecompressedSize = std::uint64_t{2} << 30;
// The file an unpacked runtime folder holds last, with the archive's hash as its content.
inline constexpr char kStampName[] = ".velmorax-runtime";

enum class RuntimeFileKind : std::uint8_t { kRegular = 0, kSymlink = 1 };

struct RuntimeFile {
  std::string path;
  std::uint32_t mode = 0644;  // permission bits only (at most 07777)
  bool symlink = false;
  std::vector<std::uint8_t> bytes;  // the content, or the link's target
};

// Compresses `files` in the order given into one zstd frame. Throws std::invalid_argument for a
// file the reader would refuse (an unsafe path or link target, a duplicate, mode bits beyond
// 07777), so every archive written reads back.
std::vector<std::uint8_t> WriteRuntimeArchive(const std::vector<RuntimeFile>& files, int zstdLevel = 19);

// Reads an archive strictly, handing over the files one at a time in archive order; memory holds
// one file at once. Fails with a reason in `error` for a frame that is not exactly one complete
// zstd frame, a bad magic or version, a truncated record or trailing bytes, an unsafe path or
// link target, or more than kMaxDecompressedSize bytes. `onFile` may stop the read by returning
// false with its own reason in `error`. Files already handed over before a failure stay handed
// over; callers that write them must discard what they wrote.
using RuntimeFileSink = std::function<bool(RuntimeFile&& file, std::string& error)>;
bool ReadRuntimeArchive(std::span<const std::uint8_t> compressed, const RuntimeFileSink& onFile,
                        std::string& error);
// The same, collecting every file (cleared first).
bool ReadRuntimeArchive(std::span<const std::uint8_t> compressed, std::vector<RuntimeFile>& files,
                        std::string& error);

// The MD5 of the compressed archive as 32 lower-case hex digits: names the cache folder and lets
// the launcher check the bytes it carries.
std::string ArchiveHash(std::span<const std::uint8_t> compressed);

// Checks a path and (for a link) its target against the rules above; empty when acceptable.
std::string CheckRuntimePath(const std::string& path);
std::string CheckLinkTarget(const std::string& path, const std::string& target);

// The paths of one archive so far: Add refuses (with a reason) a path listed before, a path that
// an earlier path lies below, and a path below an earlier entry.
class RuntimePathLedger {
 public:
  std::string Add(const std::string& path);

 private:
  std::set<std::string> entries_;
  std::set<std::string> folders_;  // every proper prefix ending before a '/'
};

// The launcher carries one PortableLocator in its data, with the fields after the magic zeroed;
// making a portable file copies the launcher and fills them in with PatchLocator.
inline constexpr char kLocatorMagic[] = "VELMORAX-PORTABLE-LOC-1";

struct PortableLocator {
  char magic[24];
  std::uint64_t archiveOffset;  // from the start of the portable file
  std::uint64_t archiveLength;
  char archiveHash[33];  // ArchiveHash of the archive, NUL-terminated
};
static_assert(sizeof(kLocatorMagic) == sizeof(PortableLocator::magic));

// Writes offset, length (little-endian) and hash after the magic in a copy of the launcher. Fails
// unless the magic occurs exactly once and `hash` is 32 lower-case hex digits.
bool PatchLocator(std::vector<std::uint8_t>& launcherBytes, std::uint64_t offset, std::uint64_t length,
                  const std::string& hash, std::string& error);

}  // namespace velmorax::portable
