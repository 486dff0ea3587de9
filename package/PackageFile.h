#pragma once
// Read-only access to a package file with positioned reads, so that any number of readers
// (the user interface, media streaming threads) can use the same file without sharing a file
// position. Each reader opens the file by path for the duration of one operation.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velmorax {

class PackageFile {
 public:
  static std::optional<PackageFile> Open(const std::string& path);

  PackageFile(PackageFile&& other) noexcept;
  PackageFile& operator=(PackageFile&& other) noexcept;
  PackageFile(const PackageFile&) = delete;
  PackageFile& operator=(const PackageFile&) = delete;
  ~PackageFile();

  std::int64_t Size() const { return size_; }

  // Reads up to buffer.size() bytes at an absolute position; returns the number read (0 at or
  // past the end, or on an error).
  std::size_t ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) const;

  // Reads exactly buffer.size() bytes or fails.
  bool ReadExactlyAt(std::int64_t position, std::span<std::uint8_t> buffer) const;

 private:
  PackageFile(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  std::int64_t size_ = 0;
};

}  // namespace velmorax
