#pragma once
// An output file that appears under its name only when it is complete: data goes to a
// temporary file beside the target, which Commit renames into place. Destroying an uncommitted
// file removes the temporary, so a failed run leaves nothing half-written.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace velmorax::pack {

class AtomicFile {
 public:
  explicit AtomicFile(std::string targetPath);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool IsOpen() const { return stream_.is_open(); }
  std::ofstream& Stream() { return stream_; }
  std::int64_t Written() { return static_cast<std::int64_t>(stream_.tellp()); }

  // Flushes, closes and renames; false (with the temporary removed) when any write failed.
  bool Commit();
  // Makes the committed file executable, as a bundled player must be.
  bool MarkExecutable() const;

 private:
  std::string targetPath_;
  std::string tempPath_;
  std::ofstream stream_;
  bool committed_ = false;
};

// Copies a whole file into `out`; false when it cannot be read.
bool AppendFile(const std::string& path, std::ostream& out);

// Reads a whole file; false when it cannot be opened or a read fails.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace velmorax::pack
