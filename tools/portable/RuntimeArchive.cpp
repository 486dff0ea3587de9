// Reading runtime archives, and the path rules reading and writing share. The launcher compiles
// this file and not the writer, so it carries only zstd's decompressor.
#include "tools/portable/RuntimeArchive.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "package/Md5.h"

namespace velmorax::portable {
namespace {

// Empty components are kept, so "a//b" gives {"a", "", "b"}, "a/" gives {"a", ""} and "" gives
// {""}; callers reject empty parts, which catches doubled, leading and trailing slashes. The views
// point into `path`, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// Decompressed bytes of one zstd frame, pulled on demand through a small buffer.
class FrameReader {
 public:
  // in_ points into `compressed` without copying it, so that span must outlive the reader; the
  // output buffer has zstd's recommended streaming size.
  explicit FrameReader(std::span<const std::uint8_t> compressed)
      : ctx_(ZSTD_createDCtx(), &ZSTD_freeDCtx), in_{compressed.data(), compressed.size(), 0},
        buffer_(ZSTD_DStreamOutSize()) {}

  // Checks the frame header before anything is decompressed.
  bool Start(std::string& error) {
    // ctx_ is null when ZSTD_createDCtx could not allocate a context.
    if (!ctx_) return Fail(error, "out of memory");
    // A standard frame (ZSTD_MAGICNUMBER, little-endian), not a skippable or legacy one.
    if (in_.size < 4 || std::memcmp(in_.src, "\x28\xb5\x2f\xfd", 4) != 0) {
      return Fail(error, "not a zstd frame");
    }
    // A header may leave the size unknown; the limit is then enforced only by the running count in
    // Refill.
    const unsigned long long declared = ZSTD_getFrameContentSize(in_.src, in_.size);
    if (declared == ZSTD_CONTENTSIZE_ERROR) return Fail(error, "bad zstd frame header");
    if (declared != ZSTD_CONTENTSIZE_UNKNOWN && declared > kMaxDecompressedSize) {
      return Fail(error, "unpacks to more than " + std::to_string(kMaxDecompressedSize) + " bytes");
    }
    return true;
  }

  std::uint64_t Produced() const { return produced_; }

  // Fills exactly `count` bytes or fails; a Refill that yields no output means the input ran out,
  // which is reported as truncation.
  bool Read(void* out, std::size_t count, std::string& error) {
    auto* dst = static_cast<std::uint8_t*>(out);
    while (count > 0) {
      if (pos_ == end_ && !Refill(error)) return false;
      if (pos_ == end_) return Fail(error, "archive is truncated");
      const std::size_t take = std::min(count, end_ - pos_);
      std::memcpy(dst, buffer_.data() + pos_, take);
      pos_ += take;
      dst += take;
      count -= take;
    }
    return true;
  }

  // After the last record: the frame must end here, with nothing after it.
  bool Finish(std::string& error) {
    // Decoded bytes still buffered mean the data holds more than the records described.
    if (pos_ != end_) return Fail(error, "unexpected bytes after the last entry");
    // Each pass decodes further: any output is extra data, and no output without the frame ending
    // means the input ended mid-frame.
    while (!frameDone_) {
      if (!Refill(error)) return false;
      if (pos_ != end_) return Fail(error, "unexpected bytes after the last entry");
      if (!frameDone_) return Fail(error, "archive is truncated");
    }
    // Compressed bytes left after the frame's end, such as a second frame, are refused too.
    if (in_.pos != in_.size) return Fail(error, "unexpected bytes after the zstd frame");
    return true;
  }

 private:
  static bool Fail(std::string& error, const std::string& reason) {
    error = reason;
    return false;
  }

  // Decompresses until some output appears, the frame ends or the input runs out.
  bool Refill(std::string& error) {
    // The buffer has been fully consumed by the time Refill is called, so it restarts empty.
    pos_ = end_ = 0;
    while (!frameDone_) {
      ZSTD_outBuffer out{buffer_.data(), buffer_.size(), 0};
      const std::size_t before = in_.pos;
      const std::size_t result = ZSTD_decompressStream(ctx_.get(), &out, &in_);
      if (ZSTD_isError(result)) return Fail(error, std::string("corrupt zstd data: ") + ZSTD_getErrorName(result));
      // A result of 0 means the frame is fully decoded and flushed.
      if (result == 0) frameDone_ = true;
      produced_ += out.pos;
      // produced_ accumulates across every refill, so the limit caps the whole frame even when its
      // header declares no size.
      if (produced_ > kMaxDecompressedSize) {
        return Fail(error, "unpacks to more than " + std::to_string(kMaxDecompressedSize) + " bytes");
      }
      end_ = out.pos;
      if (out.pos > 0) return true;
      // Returning with an empty buffer lets Read report truncation and Finish report an unfinished
      // frame.
      if (!frameDone_ && in_.pos == before) return true;  // no progress: the input ran out
    }
    return true;
  }

  std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> ctx_;
  ZSTD_inBuffer in_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t produced_ = 0;
  bool frameDone_ = false;
};

// Assembles the value from the last byte down, so for a u32 the bytes 01 02 00 00 give 0x0201 =
// 513.
template <typename T>
bool ReadLittleEndian(FrameReader& reader, T& value, std::string& error) {
  std::uint8_t bytes[sizeof(T)];
  if (!reader.Read(bytes, sizeof bytes, error)) return false;
  value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[i]);
  return true;
}

}  // namespace

std::string RuntimePathLedger::Add(const std::string& path) {
  // A path matching an earlier path's folder is refused here too, e.g. "lib" after "lib/a.so".
  if (entries_.count(path) != 0 || folders_.count(path) != 0) return "\"" + path + "\" is listed twice";
  // Every prefix ending before a '/' is checked and recorded, so "lib/qt/x.so" checks "lib" and
  // then "lib/qt".
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (entries_.count(folder) != 0) return "\"" + path + "\" lies below the entry \"" + folder + "\"";
    folders_.insert(folder);
  }
  entries_.insert(path);
  return {};
}

std::string CheckRuntimePath(const std::string& path) {
  if (path.empty()) return "empty path";
  if (path.find('\0') != std::string::npos) return "path contains a NUL byte";
  if (path.front() == '/') return "absolute path \"" + path + "\"";
  for (const std::string_view part : SplitPath(path)) {
    if (part.empty() || part == "." || part == "..") return "unsafe path \"" + path + "\"";
  }
  // Only the exact top-level name is reserved; "lib/.velmorax-runtime" passes.
  if (path == kStampName) return "reserved path \"" + path + "\"";
  return {};
}

std::string CheckLinkTarget(const std::string& path, const std::string& target) {
  const std::string why = "link \"" + path + "\" -> \"" + target + "\"";
  if (target.empty()) return "empty target of link \"" + path + "\"";
  if (target.find('\0') != std::string::npos) return why + ": target contains a NUL byte";
  if (target.front() == '/') return why + ": absolute target";
  // "lib/a.so" splits into two parts, so the link has one folder above it.
  const std::size_t depth = SplitPath(path).size() - 1;  // folders above the link
  std::size_t climbs = 0;
  bool named = false;
  for (const std::string_view part : SplitPath(target)) {
    if (part.empty() || part == ".") return why + ": unsafe target";
    if (part == "..") {
      if (named) return why + ": \"..\" after a name";
      // For a link "lib/qt/x" (depth 2), "../../bin/p" climbs 2 and passes, while "../../../x"
      // fails at its third "..".
      if (++climbs > depth) return why + ": target leaves the runtime folder";
    } else {
      named = true;
    }
  }
  // A target made only of climbs, such as "..", would name a folder rather than a file.
  if (!named) return why + ": target is a folder above the link";
  return {};
}

bool ReadRuntimeArchive(std::span<const std::uint8_t> compressed, const RuntimeFileSink& onFile,
                        std::string& error) {
  FrameReader reader(compressed);
  // The order is fixed: the frame header, then magic, version and count, then each record, then
  // Finish.
  if (!reader.Start(error)) return false;
  char magic[4];
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  if (!reader.Read(magic, sizeof magic, error)) return false;
  if (std::memcmp(magic, kArchiveMagic, sizeof magic) != 0) {
    error = "not a runtime archive (bad magic)";
    return false;
  }
  if (!ReadLittleEndian(reader, version, error)) return false;
  if (version != kArchiveVersion) {
    error = "unsupported runtime archive version " + std::to_string(version);
    return false;
  }
  if (!ReadLittleEndian(reader, count, error)) return false;

  RuntimePathLedger ledger;
  // count only bounds the loop; a count too large for the data fails on the first record that
  // cannot be read.
  for (std::uint32_t index = 0; index < count; ++index) {
    std::uint16_t pathLength = 0;
    if (!ReadLittleEndian(reader, pathLength, error)) return false;
    RuntimeFile file;
    file.path.resize(pathLength);
    if (!reader.Read(file.path.data(), pathLength, error)) return false;
    std::uint8_t kind = 0;
    std::uint64_t size = 0;
    if (!ReadLittleEndian(reader, file.mode, error) || !ReadLittleEndian(reader, kind, error) ||
        !ReadLittleEndian(reader, size, error)) {
      return false;
    }
    // Path, mode, kind and size are all validated after the whole record header is read and before
    // any content is.
    if (error = CheckRuntimePath(file.path); !error.empty()) return false;
    // Rejects file-type bits, so e.g. 0100644 fails while 0755 passes.
    if (file.mode > 07777) {
      error = "bad mode " + std::to_string(file.mode) + " of \"" + file.path + "\"";
      return false;
    }
    if (kind > static_cast<std::uint8_t>(RuntimeFileKind::kSymlink)) {
      error = "unknown kind " + std::to_string(kind) + " of \"" + file.path + "\"";
      return false;
    }
    // Written as a subtraction so that a huge size cannot overflow; Produced() never exceeds the
    // limit because Refill fails first, so it cannot underflow either. It counts buffered bytes
    // not yet read, so the bound is conservative.
    if (size > kMaxDecompressedSize - reader.Produced()) {
      error = "size of \"" + file.path + "\" exceeds the archive";
      return false;
    }
    // Ledger entries are added only for paths that passed CheckRuntimePath.
    if (error = ledger.Add(file.path); !error.empty()) return false;
    file.symlink = kind == static_cast<std::uint8_t>(RuntimeFileKind::kSymlink);
    // Grown as bytes arrive, so a bogus size costs no more memory than the data behind it.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    for (std::uint64_t done = 0; done < size;) {
      const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size - done));
      file.bytes.resize(static_cast<std::size_t>(done) + take);
      if (!reader.Read(file.bytes.data() + done, take, error)) return false;
      done += take;
    }
    if (file.symlink) {
      // A link's target is known only after its bytes are read, so it is checked here, before the
      // file is handed over.
      if (error = CheckLinkTarget(file.path, std::string(file.bytes.begin(), file.bytes.end())); !error.empty()) {
        return false;
      }
    }
    // A false return from the sink ends the read with the sink's own error.
    if (!onFile(std::move(file), error)) return false;
  }
  // Only after all `count` records does Finish refuse leftover decoded bytes or compressed bytes.
  return reader.Finish(error);
}

bool ReadRuntimeArchive(std::span<const std::uint8_t> compressed, std::vector<RuntimeFile>& files,
                        std::string& error) {
  // After a failure, `files` holds every file read before it.
  files.clear();
  return ReadRuntimeArchive(
      compressed,
      [&files](RuntimeFile&& file, std::string&) {
        files.push_back(std::move(file));
        return true;
      },
      error);
}

// The 16-byte MD5 digest becomes 32 characters, high nibble first, so the byte 0xa7 becomes "a7".
std::string ArchiveHash(std::span<const std::uint8_t> compressed) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : Md5(compressed)) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace velmorax::portable
