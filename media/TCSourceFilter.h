#pragma once
// The package source: serves one media entry of a package file as a random-access byte stream,
// deciphering it on the fly when the package enciphers media. It never reads the entry into
// memory as a whole. Reads are positioned, so the demultiplexer's and the type finder's
// streaming threads may read at the same time.
//
// In an enciphered entry the plain byte at position p is carried by stored byte p + 8 (the
// first 8-byte block is a lead-in), and the stored entry ends with the padding of its final
// cipher block. The entry offers exactly its plain content: the stored length minus the lead-in
// and minus that padding.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "media/CheckBytes.h"
#include "media/MediaReader.h"
#include "package/PackageCipher.h"
#include "package/PackageFile.h"

namespace velmorax {

// What the readers asked of the entry, for verification and benchmarks.
struct SourceReadStatistics {
  std::uint64_t reads = 0;
  std::uint64_t bytes = 0;
  std::uint64_t outsideRequests = 0;  // reads that asked for bytes outside the entry
};

class TCSourceFilter final : public MediaReader {
 public:
  TCSourceFilter() = default;
  TCSourceFilter(const TCSourceFilter&) = delete;
  TCSourceFilter& operator=(const TCSourceFilter&) = delete;

  // Opens the package file and recognises the entry's subtype. VFW_E_WRONG_STATE when already
  // loaded; E_INVALIDARG when the file cannot be opened, the entry extends past its end, or an
  // enciphered entry is too short to hold a lead-in and a padded block.
  HRESULT Load(const std::string& path, std::uint64_t entryStart, std::uint64_t entryLength,
               bool mediaEncrypted, std::string_view passphraseAnsi, bool enhancedEncryption);

  // E_INVALIDARG for a read outside the entry, a short read or a failed decryption;
  // VFW_E_WRONG_STATE before Load or while flushing.
  HRESULT ReadAt(std::int64_t position, std::uint8_t* buffer, std::uint32_t count) override;
  std::int64_t Length() const override { return length_; }

  const MediaSubtype& Subtype() const { return subtype_; }

  // Between BeginFlush and EndFlush reads are refused, so a reader blocked on us returns at once.
  void BeginFlush() { flushing_ = true; }
  void EndFlush() { flushing_ = false; }

  SourceReadStatistics Statistics() const;

 private:
  HRESULT ReadPlain(std::int64_t filePosition, std::uint8_t* buffer, std::uint32_t count) const;
  HRESULT ReadEnciphered(std::int64_t position, std::uint8_t* buffer, std::uint32_t count) const;
  std::optional<std::uint8_t> FinalPaddingLength() const;

  std::optional<PackageFile> file_;
  std::uint64_t entryStart_ = 0;
  std::uint64_t storedLength_ = 0;
  std::int64_t length_ = 0;
  bool mediaEncrypted_ = false;
  std::unique_ptr<PackageCipher> cipher_;  // key derived once at Load
  MediaSubtype subtype_;
  std::atomic<bool> flushing_{false};
  std::atomic<std::uint64_t> reads_{0};
  std::atomic<std::uint64_t> bytes_{0};
  std::atomic<std::uint64_t> outsideRequests_{0};
};

}  // namespace velmorax
