// Writing runtime archives and filling in a launcher's locator: the packer's half, kept out of the
// launcher (which would otherwise carry zstd's compressor).
#include <zstd.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <thread>

#include "tools/portable/RuntimeArchive.h"

namespace velmorax::portable {
namespace {

// Feeds bytes through one streaming zstd frame into a growing buffer.
class FrameWriter {
 public:
  // Each writer makes exactly one frame. The pledged size goes into the frame header, and zstd
  // fails the frame if a different number of bytes arrives before ZSTD_e_end. WriteRuntimeArchive
  // must therefore count exactly the bytes it later feeds in.
  FrameWriter(int level, std::uint64_t contentSize) : ctx_(ZSTD_createCCtx(), &ZSTD_freeCCtx) {
    if (!ctx_) throw std::runtime_error("zstd: out of memory");
    Check(ZSTD_CCtx_setParameter(ctx_.get(), ZSTD_c_compressionLevel, level));
    // The frame carries a content checksum, so a decoder can detect damaged archive bytes.
    Check(ZSTD_CCtx_setParameter(ctx_.get(), ZSTD_c_checksumFlag, 1));
    Check(ZSTD_CCtx_setPledgedSrcSize(ctx_.get(), contentSize));
    // Worker threads where the library has them. With at least one worker the frame does not
    // depend on how many there are, so equal runtimes packed on any machine share one hash (and
    // one cache folder). Each worker at level 19 needs about 80 MB.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    // The result is not passed to Check. A zstd library without worker support then compresses on
    // the calling thread instead of throwing.
    ZSTD_CCtx_setParameter(ctx_.get(), ZSTD_c_nbWorkers, static_cast<int>(threads));
  }

  void Add(const void* data, std::size_t size) { Run(data, size, ZSTD_e_continue); }

  template <typename T>
  void AddLittleEndian(T value) {
    std::uint8_t bytes[sizeof(T)];
    // Stores the least significant byte first: a std::uint16_t 0x0102 is written as 02 01. T must
    // be an integer type, since the bytes are taken by shifting value.
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Add(bytes, sizeof bytes);
  }

  // Call this once and last. It flushes the frame's end and moves the buffer out, so the writer is
  // spent afterwards.
  std::vector<std::uint8_t> Finish() {
    Run(nullptr, 0, ZSTD_e_end);
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  static std::size_t Check(std::size_t result) {
    if (ZSTD_isError(result)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(result));
    return result;
  }

  void Run(const void* data, std::size_t size, ZSTD_EndDirective mode) {
    ZSTD_inBuffer in{data, size, 0};
    while (true) {
      // Keeps at least ZSTD_CStreamOutSize() bytes free before each call. Each growth adds four
      // such blocks plus half of what is already used. Starting from empty, the buffer becomes 4
      // blocks; with 1 MB used it becomes 1.5 MB plus 4 blocks.
      if (out_.size() - used_ < ZSTD_CStreamOutSize()) out_.resize(used_ + 4 * ZSTD_CStreamOutSize() + used_ / 2);
      ZSTD_outBuffer out{out_.data() + used_, out_.size() - used_, 0};
      const std::size_t remaining = Check(ZSTD_compressStream2(ctx_.get(), &out, &in, mode));
      used_ += out.pos;
      // With ZSTD_e_continue the call is done once all input is consumed, and zstd may keep output
      // buffered for later calls. With ZSTD_e_end it loops until zstd reports nothing left to
      // flush.
      if (mode == ZSTD_e_end ? remaining == 0 : in.pos == in.size) return;
    }
  }

  std::unique_ptr<ZSTD_CCtx, std::size_t (*)(ZSTD_CCtx*)> ctx_;
  std::vector<std::uint8_t> out_;
  std::size_t used_ = 0;
};

[[noreturn]] void Refuse(const std::string& reason) { throw std::invalid_argument("runtime archive: " + reason); }

}  // namespace

// Every entry is checked before anything is compressed, so a bad entry throws invalid_argument and
// produces no output. zstd failures throw runtime_error from FrameWriter.
std::vector<std::uint8_t> WriteRuntimeArchive(const std::vector<RuntimeFile>& files, int zstdLevel) {
  if (files.size() > UINT32_MAX) Refuse("too many files");
  // Starts with the header written below: 4 magic bytes, kArchiveVersion and a 4-byte count. The
  // 12 matches only while kArchiveVersion is 4 bytes wide; otherwise the pledged size is wrong.
  std::uint64_t contentSize = 12;
  RuntimePathLedger ledger;
  for (const RuntimeFile& file : files) {
    if (const std::string why = CheckRuntimePath(file.path); !why.empty()) Refuse(why);
    if (file.path.size() > UINT16_MAX) Refuse("path too long: \"" + file.path.substr(0, 80) + "...\"");
    if (file.mode > 07777) Refuse("mode of \"" + file.path + "\" has bits beyond 07777");
    if (file.symlink) {
      const std::string why = CheckLinkTarget(file.path, std::string(file.bytes.begin(), file.bytes.end()));
      if (!why.empty()) Refuse(why);
    }
    // A non-empty reason from the ledger, which has seen all earlier paths, aborts the whole
    // archive.
    if (const std::string why = ledger.Add(file.path); !why.empty()) Refuse(why);
    // Per entry: a 2-byte path length, the path, a 4-byte mode, a 1-byte kind, an 8-byte size,
    // then the bytes. A 10-byte path with 100 bytes of content adds 125.
    contentSize += 2 + file.path.size() + 4 + 1 + 8 + file.bytes.size();
  }
  // This runs before the writer is created, so an oversized set never starts compressing.
  if (contentSize > kMaxDecompressedSize) Refuse("more than " + std::to_string(kMaxDecompressedSize) + " bytes");

  FrameWriter writer(zstdLevel, contentSize);
  writer.Add(kArchiveMagic, 4);
  writer.AddLittleEndian(kArchiveVersion);
  writer.AddLittleEndian(static_cast<std::uint32_t>(files.size()));
  for (const RuntimeFile& file : files) {
    writer.AddLittleEndian(static_cast<std::uint16_t>(file.path.size()));
    writer.Add(file.path.data(), file.path.size());
    // The mode is written in sizeof(file.mode) bytes, which the 4 counted above assume.
    writer.AddLittleEndian(file.mode);
    const RuntimeFileKind kind = file.symlink ? RuntimeFileKind::kSymlink : RuntimeFileKind::kRegular;
    writer.AddLittleEndian(static_cast<std::uint8_t>(kind));
    writer.AddLittleEndian(static_cast<std::uint64_t>(file.bytes.size()));
    writer.Add(file.bytes.data(), file.bytes.size());
  }
  return writer.Finish();
}

// Patches the launcher image in place. Every check comes before the first write, so on false
// launcherBytes is unchanged and error says why.
bool PatchLocator(std::vector<std::uint8_t>& launcherBytes, std::uint64_t offset, std::uint64_t length,
                  const std::string& hash, std::string& error) {
  if (hash.size() != 32 || !std::all_of(hash.begin(), hash.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      })) {
    error = "archive hash must be 32 lower-case hex digits";
    return false;
  }
  // The magic with its terminating NUL, as the launcher's data holds it.
  const auto* magic = reinterpret_cast<const std::uint8_t*>(kLocatorMagic);
  const auto* magicEnd = magic + sizeof kLocatorMagic;
  std::size_t found = 0;
  auto at = launcherBytes.end();
  // Counts every match, overlapping ones included, by searching again one byte past each hit.
  // Exactly one match is required, so a stray copy of the magic is never patched in place of the
  // real locator.
  for (auto it = std::search(launcherBytes.begin(), launcherBytes.end(), magic, magicEnd); it != launcherBytes.end();
       it = std::search(it + 1, launcherBytes.end(), magic, magicEnd)) {
    ++found;
    at = it;
  }
  if (found != 1) {
    error = found == 0 ? "the launcher holds no locator" : "the launcher holds more than one locator";
    return false;
  }
  const std::size_t start = static_cast<std::size_t>(at - launcherBytes.begin());
  // The whole PortableLocator must fit between the magic and the end of the image, because the
  // struct is laid out starting at the magic.
  if (launcherBytes.size() - start < sizeof(PortableLocator)) {
    error = "the launcher's locator is cut off";
    return false;
  }
  std::uint8_t* locator = launcherBytes.data() + start;
  // Writes offset and length byte by byte, least significant first, so the stored order does not
  // depend on the host. The positions come from offsetof, counted from the magic's first byte.
  for (std::size_t i = 0; i < 8; ++i) {
    locator[offsetof(PortableLocator, archiveOffset) + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    locator[offsetof(PortableLocator, archiveLength) + i] = static_cast<std::uint8_t>(length >> (8 * i));
  }
  std::copy(hash.begin(), hash.end(), locator + offsetof(PortableLocator, archiveHash));
  // Puts a NUL right after the 32 digits, so the hash field must hold at least 33 bytes.
  locator[offsetof(PortableLocator, archiveHash) + hash.size()] = 0;
  return true;
}

}  // namespace velmorax::portable
