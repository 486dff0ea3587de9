#pragma once
// The file the fuzz targets hand to the package reader, which opens packages by path: one
// memory-backed file per process, rewritten for every input and opened as /proc/self/fd/N.
// Also watches for file descriptors the reader leaves open.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmorax::fuzz {

class PackageFileSink {
 public:
  PackageFileSink() : fd_(::memfd_create("velmorax-fuzz-package", MFD_CLOEXEC)) {
    if (fd_ < 0) {
      std::perror("memfd_create");
      std::abort();
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
    lowestFreeFd_ = LowestFreeFd();
  }
  PackageFileSink(const PackageFileSink&) = delete;
  PackageFileSink& operator=(const PackageFileSink&) = delete;
  ~PackageFileSink() { ::close(fd_); }

  // Replaces the file's contents.
  const std::string& Write(const void* data, std::size_t size) {
    if (::ftruncate(fd_, 0) != 0) std::abort();
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t wrote = ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(done));
      if (wrote <= 0) std::abort();
      done += static_cast<std::size_t>(wrote);
    }
    return path_;
  }

  // Takes the descriptors open now as the baseline (the fuzzer's own leak check may keep one
  // open between inputs).
  void ResetDescriptorBaseline() { lowestFreeFd_ = LowestFreeFd(); }

  // Aborts when a descriptor opened while reading the input is still open: the lowest free
  // descriptor number only rises when one is left behind.
  void CheckNoDescriptorLeft() const {
    const int now = LowestFreeFd();
    if (now > lowestFreeFd_) {
      std::fprintf(stderr, "file descriptor %d left open by the package reader\n", now - 1);
      std::abort();
    }
  }

 private:
  static int LowestFreeFd() {
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0) std::abort();
    ::close(probe);
    return probe;
  }

  int fd_;
  std::string path_;
  int lowestFreeFd_ = -1;
};

}  // namespace velmorax::fuzz
