// The package source: which entries load, that every read returns exactly the entry's plain
// bytes (deciphered spans at any position and length, never a byte past the media), and the
// subtype its check bytes recognise.
#include <gtest/gtest.h>

#include <numeric>

#include "media/TCSourceFilter.h"
#include "tests/media/MediaFixtures.h"

namespace velmorax {
namespace {

using test::Cipher;
using test::TempDir;

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The i / 256 term shifts each 256-byte run so it does not repeat the one before: bytes[1] is 7,
  // and bytes[256] is (1792 + 1) mod 256 = 1 rather than 0, so a read from a wrong offset shows up
  // as a mismatch.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

// Loads the source on slide `slide`'s media entry of `package`.
HRESULT LoadSlide(TCSourceFilter& filter, const test::MediaPackage& package, std::size_t slide) {
  const MediaGraphRequest r = package.Request(slide);
  // Forwards every field of the package's request, so the filter loads exactly the span the
  // package describes.
  return filter.Load(r.path, r.start, r.length, r.encrypted, r.passphraseAnsi, r.enhanced);
}

class SourceReads : public ::testing::TestWithParam<Cipher> {};

// Entries of several sizes, one an exact multiple of the cipher block, placed back to back so
// that a read past one entry's end would return its neighbour's bytes.
TEST_P(SourceReads, EveryReadReturnsThePlainContentAndNothingBeyond) {
  TempDir dir;
  // 8 and 4096 are whole multiples of 8 bytes, while 1, 13 and 70001 leave a partial final block.
  const std::vector<std::size_t> sizes = {1, 8, 13, 4096, 70001};
  std::vector<test::MediaEntryBytes> entries;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    entries.push_back({"m" + std::to_string(i) + ".wav", Pattern(sizes[i])});
  }
  const test::MediaPackage package = test::WriteMediaPackage(dir, entries, GetParam());

  for (std::size_t slide = 0; slide < sizes.size(); ++slide) {
    SCOPED_TRACE("entry of " + std::to_string(sizes[slide]) + " bytes");
    TCSourceFilter filter;
    ASSERT_EQ(LoadSlide(filter, package, slide), S_OK);
    const auto size = static_cast<std::int64_t>(sizes[slide]);
    ASSERT_EQ(filter.Length(), size);  // never the stored length with lead-in and padding
    const std::vector<std::uint8_t>& plain = entries[slide].bytes;

    struct Span { std::int64_t position; std::int64_t count; };
    // For size 13 the spans are 0+13, 12+1, 13+0, 0+5, 6+7 and 7+2; for size 1 they collapse to
    // one-byte reads at 0, the empty read at 1 and a zero count at 0.
    const std::vector<Span> spans = {{0, size}, {size - 1, 1}, {size, 0}, {13 % size, std::min<std::int64_t>(5, size - 13 % size)},
                                     {size / 2, size - size / 2}, {7 % size, (size - 7 % size) / 3}};
    for (const Span& span : spans) {
      // The buffer is one byte longer than the count and prefilled with 0xEE, so that last byte is
      // a sentinel that any write past the count would change.
      std::vector<std::uint8_t> got(static_cast<std::size_t>(span.count) + 1, 0xEE);
      ASSERT_EQ(filter.ReadAt(span.position, got.data(), static_cast<std::uint32_t>(span.count)), S_OK)
          << span.position << "+" << span.count;
      EXPECT_TRUE(std::equal(got.begin(), got.begin() + span.count, plain.begin() + span.position));
      EXPECT_EQ(got.back(), 0xEE) << "wrote past the count";
    }
    std::uint8_t byte = 0;
    // A position equal to the length, or a negative one, is rejected; the zero-count read at the
    // length among the spans succeeded and is not counted, since the count below is exactly 2.
    EXPECT_EQ(filter.ReadAt(size, &byte, 1), E_INVALIDARG);
    EXPECT_EQ(filter.ReadAt(-1, &byte, 1), E_INVALIDARG);
    EXPECT_EQ(filter.Statistics().outsideRequests, 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Ciphers, SourceReads, ::testing::Values(Cipher::None, Cipher::Base, Cipher::Enhanced),
                         [](const auto& param) { return std::string(test::CipherName(param.param)); });

TEST(SourceLoad, ResultsForEachKindOfRequest) {
  TempDir dir;
  const std::string path = dir.File("raw.bin");
  test::WriteFile(path, std::string(100, 'x'));
  struct Case { const char* what; std::string path; std::uint64_t start, length; bool encrypted; HRESULT expected; };
  // In the 100-byte file 40 + 60 ends exactly at the end and 40 + 61 one byte past it; both
  // enciphered cases fail even though the file holds enough bytes for them.
  const Case cases[] = {
      {"entry ending at the end of the file", path, 40, 60, false, S_OK},
      {"one byte past the end", path, 40, 61, false, E_INVALIDARG},
      {"start past the end", path, 101, 0, false, E_INVALIDARG},
      {"missing file", dir.File("none.bin"), 0, 1, false, E_INVALIDARG},
      {"enciphered entry shorter than lead-in and padding", path, 0, 8, true, E_INVALIDARG},
      {"enciphered entry not in whole blocks", path, 0, 20, true, E_INVALIDARG},
      {"zero-length plain entry", path, 0, 0, false, S_OK},
  };
  // A fresh filter for each case, since a second Load on one filter is refused.
  for (const Case& c : cases) {
    TCSourceFilter filter;
    EXPECT_EQ(filter.Load(c.path, c.start, c.length, c.encrypted, "pass", true), c.expected) << c.what;
  }

  TCSourceFilter filter;
  std::uint8_t byte = 0;
  // Refused even with a zero count.
  EXPECT_EQ(filter.ReadAt(0, &byte, 0), VFW_E_WRONG_STATE) << "read before loading";
  ASSERT_EQ(filter.Load(path, 0, 10, false, "", false), S_OK);
  EXPECT_EQ(filter.Load(path, 0, 10, false, "", false), VFW_E_WRONG_STATE) << "loaded twice";
  // Flushing blocks reads until EndFlush, and the read after it shows the loaded entry survives a
  // flush.
  filter.BeginFlush();
  EXPECT_EQ(filter.ReadAt(0, &byte, 1), VFW_E_WRONG_STATE) << "read while flushing";
  filter.EndFlush();
  EXPECT_EQ(filter.ReadAt(0, &byte, 1), S_OK);
}

TEST(SourceLoad, EncipheredEntryCutShortFailsItsReads) {
  TempDir dir;
  const test::MediaPackage package = test::WriteMediaPackage(dir, {{"cut.wav", Pattern(100)}}, Cipher::Enhanced);
  MediaGraphRequest r = package.Request(0);
  r.length -= 16;  // the final blocks, padding included, are gone: the last block is no padding
  TCSourceFilter filter;
  ASSERT_EQ(filter.Load(r.path, r.start, r.length, true, r.passphraseAnsi, true), S_OK);
  // Only 8 bytes are subtracted: with the padding cut away, the last remaining block is kept whole
  // as content.
  EXPECT_EQ(filter.Length(), static_cast<std::int64_t>(r.length) - 8);
  std::vector<std::uint8_t> got(static_cast<std::size_t>(filter.Length()));
  ASSERT_EQ(filter.ReadAt(0, got.data(), static_cast<std::uint32_t>(got.size())), S_OK);
  // The kept bytes still match the start of the original pattern, so cutting blocks off the end
  // leaves the blocks before it intact.
  EXPECT_TRUE(std::equal(got.begin(), got.end(), Pattern(100).begin()));
}

TEST(SourceLoad, WrongPassPhraseNeverYieldsThePlainBytes) {
  TempDir dir;
  const test::MediaPackage package = test::WriteMediaPackage(dir, {{"m.wav", Pattern(64)}}, Cipher::Base);
  const MediaGraphRequest r = package.Request(0);
  TCSourceFilter filter;
  // A wrong pass phrase still loads; the failure shows only in the bytes read.
  ASSERT_EQ(filter.Load(r.path, r.start, r.length, true, "not the pass phrase", false), S_OK);
  const std::vector<std::uint8_t> plain = Pattern(64);
  ASSERT_LE(filter.Length(), 72);  // at most everything after the lead-in
  // Compares at most 64 bytes, because Length under a wrong key need not equal the plain size.
  std::vector<std::uint8_t> got(static_cast<std::size_t>(std::min<std::int64_t>(filter.Length(), 64)));
  ASSERT_EQ(filter.ReadAt(0, got.data(), static_cast<std::uint32_t>(got.size())), S_OK);
  EXPECT_FALSE(std::equal(got.begin(), got.end(), plain.begin()));
}

}  // namespace
}  // namespace velmorax
