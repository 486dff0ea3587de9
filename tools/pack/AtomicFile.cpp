/*
 * Puts output files in place only when complete. The temporary is the target name plus ".tmp-" and
 * the process id, so separate processes writing the same target use different temporaries. The
 * rename in Commit replaces any existing target. The two free functions copy and read whole files
 * in binary mode.
 */
#include "tools/pack/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <iterator>
#include <cstdio>
#include <filesystem>

namespace velmorax::pack {

AtomicFile::AtomicFile(std::string targetPath) : targetPath_(std::move(targetPath)) {
  tempPath_ = targetPath_ + ".tmp-" + std::to_string(::getpid());
  stream_.open(tempPath_, std::ios::binary | std::ios::trunc);
}

AtomicFile::~AtomicFile() {
  if (!committed_) {
    stream_.close();
    std::remove(tempPath_.c_str());
  }
}

bool AtomicFile::Commit() {
  stream_.flush();
  const bool good = stream_.good();
  stream_.close();
  // Closing can itself fail to write buffered data; fail() after close() catches that case.
  if (!good || stream_.fail() || std::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
    std::remove(tempPath_.c_str());
    return false;
  }
  committed_ = true;
  return true;
}

bool AtomicFile::MarkExecutable() const {
  return ::chmod(targetPath_.c_str(), 0755) == 0;
}

bool AppendFile(const std::string& path, std::ostream& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::array<char, 1 << 16> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // gcount covers the last, partial chunk. Reaching the end of the file stops the loop, and
    // success needs eof rather than a read error.
    out.write(buffer.data(), in.gcount());
  }
  return in.eof() && out.good();
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file is expected here, so only a bad stream counts as failure.
  return !in.bad();
}

}  // namespace velmorax::pack
