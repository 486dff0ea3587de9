/*
 * Wraps one read-only file descriptor whose size is recorded once, at Open. ReadAt and
 * ReadExactlyAt use pread, so readers never move a shared file offset. A move hands the descriptor
 * over and sets the source's to -1, so only one object ever closes it.
 */
#include "package/PackageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace velmorax {

std::optional<PackageFile> PackageFile::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Directories, pipes and other non-regular files are refused, so Size comes from a regular
  // file's st_size. The descriptor is closed here because no PackageFile owns it yet.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  return PackageFile(fd, static_cast<std::int64_t>(info.st_size));
}

PackageFile::PackageFile(PackageFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

PackageFile& PackageFile::operator=(PackageFile&& other) noexcept {
  if (this != &other) {
    // Closes the descriptor this object held before taking the other's; the self-check keeps a
    // self-move from closing its own descriptor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

PackageFile::~PackageFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t PackageFile::ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) const {
  // Positions outside [0, Size()) return 0 without calling pread.
  if (position < 0 || position >= size_) return 0;
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::pread(fd_, buffer.data() + done, buffer.size() - done,
                                static_cast<off_t>(position) + static_cast<off_t>(done));
    // An interrupted call is retried; any other error, or end of file, stops the loop and returns
    // the count read so far.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool PackageFile::ReadExactlyAt(std::int64_t position, std::span<std::uint8_t> buffer) const {
  // Checks the whole range against the recorded size in unsigned 64-bit arithmetic, so a large
  // buffer cannot overflow the sum; e.g. size 100 and position 90 pass with a 10-byte buffer and
  // fail with 11.
  if (position < 0 || static_cast<std::uint64_t>(position) + buffer.size() >
                          static_cast<std::uint64_t>(size_)) {
    return false;
  }
  return ReadAt(position, buffer) == buffer.size();
}

}  // namespace velmorax
