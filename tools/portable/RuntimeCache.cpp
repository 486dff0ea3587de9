/*
 * Keeps unpacked runtimes in <root>/runtime-<hash> folders, where a stamp file holding the hash
 * marks a folder as complete. FindOrUnpackRuntime returns a stamped folder at once. Otherwise it
 * unpacks into a uniquely named .tmp- sibling, writes the stamp after every file and renames the
 * sibling into place; the rename replaces the path in one step, so other launchers never see half
 * a tree under the final name. Launchers that lose the race, or fail, delete their own temporary
 * trees with RemoveTree. MakeFolders and PrivateTempRoot prepare a root for the cache, and
 * ReadyRuntimeFolder performs only the stamp check.
 */
#include "tools/portable/RuntimeCache.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>

#include "tools/portable/RuntimeArchive.h"

namespace velmorax::portable {
namespace {

std::string Reason(const std::string& what, const std::string& path) {
  // Reads errno when it is called, so callers use it straight after the call that failed.
  return what + " " + path + ": " + std::strerror(errno);
}

// A name no other launcher picks: pid plus random bits (the clock when the kernel has none).
std::string UniqueSuffix() {
  std::uint64_t random = 0;
  // Falls back to the monotonic clock whenever getrandom returns fewer than 8 bytes, which
  // includes an EAGAIN failure under GRND_NONBLOCK. The fallback mixes nanoseconds with seconds
  // shifted left by 30.
  if (getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    random = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30);
  }
  char text[48];
  // Pid 4321 gives "4321-" followed by 16 hex digits. The 48-byte buffer fits any long pid plus
  // those 17 characters.
  std::snprintf(text, sizeof text, "%ld-%016llx", static_cast<long>(getpid()),
                static_cast<unsigned long long>(random));
  return text;
}

bool StampMatches(const std::string& folder, const std::string& hash) {
  struct stat info {};
  // lstat, so a symlink under the runtime folder's name is never treated as a cache folder.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  // O_NOFOLLOW refuses a stamp that is a symlink.
  const int fd = open((folder + "/" + kStampName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char content[64];
  const ssize_t got = read(fd, content, sizeof content);
  close(fd);
  // The stamp must equal hash exactly, with no trailing newline. One read of at most 64 bytes is
  // taken, and an empty or unreadable stamp never matches.
  return got >= 0 && std::string(content, static_cast<std::size_t>(got)) == hash;
}

void RemoveTree(const std::string& path) {
  // Errors are ignored, so entries that cannot be removed stay behind. FTW_DEPTH visits children
  // before their folder, so each folder is empty when removed. FTW_PHYS removes symlinks
  // themselves and never walks into their targets. 16 is the most descriptors nftw may hold open.
  nftw(
      path.c_str(),
      [](const char* name, const struct stat*, int, FTW*) {
        remove(name);
        return 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = write(fd, data, size);
    // An interrupted write is retried. A write of zero bytes counts as a failure so the loop
    // cannot spin forever.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

bool WriteNewFile(const std::string& path, const std::uint8_t* data, std::size_t size, mode_t mode,
                  std::string& error) {
  // O_EXCL fails when the path already exists, so no entry overwrites another. The file starts at
  // 0600 and gets its real mode from fchmod only after its contents are written; fchmod ignores
  // the umask.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Reason("cannot create", path);
    return false;
  }
  bool ok = WriteAll(fd, data, size) && fchmod(fd, mode) == 0;
  if (!ok) error = Reason("cannot write", path);
  // A failing close can report a delayed write error. It is recorded only when nothing failed
  // before, keeping the first message.
  if (close(fd) != 0 && ok) {
    error = Reason("cannot write", path);
    ok = false;
  }
  return ok;
}

// Unpacks into the empty folder `dir`. `damaged` tells a bad archive from a failed write.
bool Unpack(std::span<const std::uint8_t> archive, const std::string& dir, bool& damaged, std::string& error) {
  // Folders already tried. A prefix shared by many entries costs only one mkdir, and EEXIST is
  // still accepted.
  std::set<std::string> made;
  bool writeFailed = false;
  const bool ok = ReadRuntimeArchive(
      archive,
      [&](RuntimeFile&& file, std::string& why) {
        // The reader has refused any path below another entry, so every parent is a real folder.
        for (std::size_t slash = file.path.find('/'); slash != std::string::npos;
             slash = file.path.find('/', slash + 1)) {
          const std::string folder = dir + "/" + file.path.substr(0, slash);
          if (made.insert(folder).second && mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            why = Reason("cannot create", folder);
            writeFailed = true;
            return false;
          }
        }
        const std::string path = dir + "/" + file.path;
        if (file.symlink) {
          const std::string target(file.bytes.begin(), file.bytes.end());
          // The target comes from the entry's bytes and is created as given.
          if (symlink(target.c_str(), path.c_str()) != 0) {
            why = Reason("cannot create", path);
            writeFailed = true;
            return false;
          }
          return true;
        }
        // Permission bits only: nothing unpacked is set-user-ID, set-group-ID or sticky.
        writeFailed = !WriteNewFile(path, file.bytes.data(), file.bytes.size(), file.mode & 0777, why);
        return !writeFailed;
      },
      error);
  // A refusal with no write failure came from the reader, so the archive is damaged. A write
  // failure means the disk or root is at fault instead.
  damaged = !ok && !writeFailed;
  return ok;
}

}  // namespace

bool MakeFolders(const std::string& path, std::string& error) {
  // The search starts at index 1 so a leading '/' does not give an empty first prefix. "/a/b"
  // tries "/a" then "/a/b", and "a/b" tries "a" then "a/b".
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0) {
      const int failure = errno;
      struct stat info {};
      // An existing prefix passes only if stat, which follows symlinks, shows a folder. An
      // existing non-folder is reported as ENOTDIR.
      if (failure != EEXIST || stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        errno = failure == EEXIST ? ENOTDIR : failure;
        error = Reason("cannot create", prefix);
        return false;
      }
    }
    if (slash == std::string::npos) return true;
  }
}

// Uses the effective uid, so each user gets a separate folder under the same tmp.
std::string PrivateTempRootPath(const std::string& tmp) { return tmp + "/velmorax-" + std::to_string(geteuid()); }

bool PrivateTempRoot(const std::string& tmp, std::string& root, std::string& error) {
  root = PrivateTempRootPath(tmp);
  if (mkdir(root.c_str(), 0700) == 0) {
    // mkdir's 0700 is reduced by the umask; chmod sets it exactly.
    if (chmod(root.c_str(), 0700) == 0) return true;  // whatever the umask took away
    error = Reason("cannot set the mode of", root);
    return false;
  }
  if (errno != EEXIST) {
    error = Reason("cannot create", root);
    return false;
  }
  struct stat info {};
  if (lstat(root.c_str(), &info) != 0) {
    error = Reason("cannot examine", root);
    return false;
  }
  // Refused when it is not a real folder (lstat sees symlinks as such), belongs to another user,
  // or is writable by group or others (mode & 022). In any of those cases someone else could
  // change its contents.
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 022) != 0) {
    error = root + " is not a private folder of this user; refusing to use it";
    return false;
  }
  return true;
}

std::string ReadyRuntimeFolder(const std::string& root, const std::string& hash) {
  const std::string folder = root + "/runtime-" + hash;
  return StampMatches(folder, hash) ? folder : std::string();
}

CacheResult FindOrUnpackRuntime(const std::string& root, const std::string& hash,
                                std::span<const std::uint8_t> archive) {
  CacheResult result;
  const std::string folder = root + "/runtime-" + hash;
  // Warm path: a stamped folder is used without reading the archive.
  if (StampMatches(folder, hash)) {
    result.outcome = CacheOutcome::kReady;
    result.folder = folder;
    return result;
  }

  // The unique suffix keeps concurrent launchers with the same hash out of each other's temp
  // folders. Being a sibling under root, it is renamed within one filesystem.
  const std::string temp = root + "/.tmp-" + hash + "-" + UniqueSuffix();
  if (mkdir(temp.c_str(), 0700) != 0) {
    result.error = Reason("cannot create", temp);
    return result;
  }
  bool damaged = false;
  // The stamp is written only after Unpack succeeds, so only complete trees carry it. A failed
  // stamp write leaves damaged false and yields kUnusable.
  if (!Unpack(archive, temp, damaged, result.error) ||
      !WriteNewFile(temp + "/" + kStampName, reinterpret_cast<const std::uint8_t*>(hash.data()), hash.size(),
                    0644, result.error)) {
    RemoveTree(temp);
    result.outcome = damaged ? CacheOutcome::kDamaged : CacheOutcome::kUnusable;
    return result;
  }

  // A folder already in place without the right stamp (left by hand, or not ours) is moved aside
  // and removed; a complete one that won the race is used instead of ours.
  int failure = 0;
  // Up to 4 tries. Each rename that fails because folder is occupied either finds a stamped winner
  // and uses it, or moves the occupant aside and tries again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (rename(temp.c_str(), folder.c_str()) == 0) {
      result.outcome = CacheOutcome::kReady;
      result.folder = folder;
      return result;
    }
    failure = errno;
    // EEXIST, ENOTEMPTY and ENOTDIR mean something already sits at folder. Any other error ends
    // the loop.
    if (failure != EEXIST && failure != ENOTEMPTY && failure != ENOTDIR) break;
    if (StampMatches(folder, hash)) {
      RemoveTree(temp);
      result.outcome = CacheOutcome::kReady;
      result.folder = folder;
      return result;
    }
    const std::string aside = root + "/.old-" + hash + "-" + UniqueSuffix();
    // The occupant is removed under a fresh name, so folder is free for the next rename at once.
    // If this rename fails, the next try meets the same occupant again.
    if (rename(folder.c_str(), aside.c_str()) == 0) RemoveTree(aside);
  }
  // Restores the last rename error, which RemoveTree and the stamp checks may have overwritten.
  errno = failure;
  result.error = Reason("cannot move the unpacked player to", folder);
  RemoveTree(temp);
  return result;
}

}  // namespace velmorax::portable
