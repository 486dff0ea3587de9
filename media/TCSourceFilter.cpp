#include "media/TCSourceFilter.h"

#include <cstring>
#include <vector>

#include "package/ContentCrypto.h"
#include "package/Rc2.h"

namespace velmorax {
namespace {

constexpr auto kBlock = static_cast<std::int64_t>(Rc2::kBlockSize);

std::int64_t RoundUpToBlock(std::int64_t value) { return (value + kBlock - 1) / kBlock * kBlock; }

}  // namespace

HRESULT TCSourceFilter::Load(const std::string& path, std::uint64_t entryStart, std::uint64_t entryLength,
                             bool mediaEncrypted, std::string_view passphraseAnsi, bool enhancedEncryption) {
  if (file_) return VFW_E_WRONG_STATE;
  std::optional<PackageFile> file = PackageFile::Open(path);
  if (!file) return E_INVALIDARG;
  const auto fileSize = static_cast<std::uint64_t>(file->Size());
  if (entryStart > fileSize || entryLength > fileSize - entryStart) return E_INVALIDARG;

  entryStart_ = entryStart;
  storedLength_ = entryLength;
  mediaEncrypted_ = mediaEncrypted;
  file_ = std::move(file);
  length_ = static_cast<std::int64_t>(entryLength);
  if (mediaEncrypted_) {
    cipher_ = std::make_unique<PackageCipher>(passphraseAnsi, enhancedEncryption);
    // The smallest enciphered entry is the lead-in block and one padding block.
    if (storedLength_ < 2 * kBlock || storedLength_ % kBlock != 0) {
      file_.reset();
      return E_INVALIDARG;
    }
    // Entries written without padding (or with a damaged final block) offer everything after
    // the lead-in, which is what a reader of such entries has always seen.
    const std::optional<std::uint8_t> padding = FinalPaddingLength();
    length_ = static_cast<std::int64_t>(storedLength_) - kBlock - (padding ? *padding : 0);
  }
  subtype_ = DetectMediaSubtype(*this, BuiltInCheckBytesTable());
  reads_ = 0;
  bytes_ = 0;
  outsideRequests_ = 0;
  return S_OK;
}

std::optional<std::uint8_t> TCSourceFilter::FinalPaddingLength() const {
  // The last two stored blocks: the first only serves as the chaining value of the second.
  std::uint8_t tail[2 * kBlock];
  if (!file_->ReadExactlyAt(static_cast<std::int64_t>(entryStart_ + storedLength_) - 2 * kBlock, tail)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> plain;
  if (Failed(DecryptBytes(tail, *cipher_, kBlock, false, plain)) || plain.size() != kBlock) return std::nullopt;
  const std::uint8_t padding = plain.back();
  if (padding < 1 || padding > kBlock) return std::nullopt;
  for (std::size_t i = kBlock - padding; i < kBlock; ++i) {
    if (plain[i] != padding) return std::nullopt;
  }
  return padding;
}

HRESULT TCSourceFilter::ReadAt(std::int64_t position, std::uint8_t* buffer, std::uint32_t count) {
  if (position < 0 || position > length_ || count > length_ - position) {
    ++outsideRequests_;
    return E_INVALIDARG;
  }
  if (!file_ || flushing_) return VFW_E_WRONG_STATE;
  ++reads_;
  bytes_ += count;
  if (count == 0) return S_OK;
  return mediaEncrypted_ ? ReadEnciphered(position, buffer, count)
                         : ReadPlain(static_cast<std::int64_t>(entryStart_) + position, buffer, count);
}

HRESULT TCSourceFilter::ReadPlain(std::int64_t filePosition, std::uint8_t* buffer, std::uint32_t count) const {
  return file_->ReadExactlyAt(filePosition, {buffer, count}) ? S_OK : E_INVALIDARG;
}

HRESULT TCSourceFilter::ReadEnciphered(std::int64_t position, std::uint8_t* buffer, std::uint32_t count) const {
  // Decipher from the block boundary at or below the position; the span's first block only
  // provides the chaining value and the lead-in, so the span reaches one block further.
  const std::int64_t lead = position % kBlock;
  const std::int64_t span = RoundUpToBlock(lead + count + kBlock);
  std::vector<std::uint8_t> stored(static_cast<std::size_t>(span), 0);
  if (!file_->ReadExactlyAt(static_cast<std::int64_t>(entryStart_) + position - lead, stored)) return E_INVALIDARG;
  std::vector<std::uint8_t> plain;
  if (Failed(DecryptBytes(stored, *cipher_, static_cast<std::size_t>(lead + kBlock), false, plain)) ||
      plain.size() < count) {
    return E_INVALIDARG;
  }
  std::memcpy(buffer, plain.data(), count);
  return S_OK;
}

SourceReadStatistics TCSourceFilter::Statistics() const {
  return {reads_.load(), bytes_.load(), outsideRequests_.load()};
}

}  // namespace velmorax
