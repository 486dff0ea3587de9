// Subtype recognition by check bytes: the value grammar, the matching rules, and what the
// built-in table makes of real media files and of garbage.
#include <gtest/gtest.h>

#include <cstring>

#include "media/CheckBytes.h"
#include "media/TCSourceFilter.h"
#include "tests/media/MediaFixtures.h"

namespace velmorax {
namespace {

// An in-memory MediaReader over a fixed byte vector, so matching can be tested on exact bytes
// without files.
class BytesReader final : public MediaReader {
 public:
  explicit BytesReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  HRESULT ReadAt(std::int64_t position, std::uint8_t* buffer, std::uint32_t count) override {
    // A read starting before 0 or ending past Length fails with E_INVALIDARG and copies nothing.
    // On 14 bytes, position 12 with count 4 ends at 16 and is refused.
    if (position < 0 || position + count > Length()) return E_INVALIDARG;
    std::memcpy(buffer, bytes_.data() + position, count);
    return S_OK;
  }
  std::int64_t Length() const override { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::vector<std::uint8_t> bytes_;
};

TEST(CheckBytesValue, Grammar) {
  struct Case { const char* value; bool valid; std::size_t groups; };
  // Each group has four comma-separated fields: offset, length, mask (may be empty) and hex value.
  // Spaces are ignored, and one bad group makes the whole value invalid.
  const Case cases[] = {
      {"0, 4, , 52494646", true, 1},
      {" 0 ,4,,52494646 , 8, 4, FFFFFFFF, 41564920", true, 2},
      {"-4,2,F0f0,a0B0", true, 1},
      {"0, 4, , 524946", false, 0},      // fewer bytes than the length
      {"0, 2, FF, 5249", false, 0},      // mask of another length
      {"0, 1, , 5G", false, 0},          // not hexadecimal
      {"0, 1, , 5", false, 0},           // odd digit count
      {"x, 1, , 52", false, 0},          // offset not a number
      {"0, 4, , 52494646, 8", false, 0}, // incomplete group
  };
  for (const Case& c : cases) {
    const auto groups = ParseCheckBytesValue(c.value);
    EXPECT_EQ(groups.has_value(), c.valid) << c.value;
    if (groups) {
      EXPECT_EQ(groups->size(), c.groups) << c.value;
    }
  }
  const auto masked = ParseCheckBytesValue("-4,2,F0f0,a0B0");
  ASSERT_TRUE(masked);
  EXPECT_EQ((*masked)[0].offset, -4);
  // Hex digits of either case are accepted: "F0f0" gives two 0xF0 bytes.
  EXPECT_EQ((*masked)[0].mask, (std::vector<std::uint8_t>{0xF0, 0xF0}));
}

TEST(CheckBytesValue, MatchingRules) {
  // 14 bytes: RIFF, four zeros, WAVE, then 0xAB 0xCD at positions 12 and 13.
  BytesReader reader({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0xAB, 0xCD});
  struct Case { const char* value; bool matches; };
  const Case cases[] = {
      {"0,4,,52494646,8,4,,57415645", true},   // every group matches
      {"0,4,,52494646,8,4,,41564920", false},  // the second group does not
      {"-2,2,,ABCD", true},                    // negative offsets count from the end
      {"-2,2,F0F0,A0C0", true},                // masked bits only
      {"-15,1,,52", false},                    // before the start
      {"12,4,,ABCD0000", false},               // reaches past the end
  };
  for (const Case& c : cases) {
    // Every value here is valid grammar, so dereferencing the parse result is sound.
    EXPECT_EQ(CheckBytesMatch(*ParseCheckBytesValue(c.value), reader), c.matches) << c.value;
  }
}

TEST(CheckBytesTable, RecognisesRealFilesAndLeavesGarbageToThePipeline) {
  struct Case { const char* file; const char* caps; };
  const Case cases[] = {
      {"clip.wmv", "video/x-ms-asf"}, {"tone.wma", "video/x-ms-asf"}, {"tone.wav", "audio/x-wav"},
      {"clip.mp4", "video/quicktime"}, {"tone.mp3", "application/x-id3"},
  };
  for (const Case& c : cases) {
    BytesReader reader(test::FileBytes(test::MediaFile(c.file)));
    EXPECT_EQ(DetectMediaSubtype(reader, BuiltInCheckBytesTable()).caps, c.caps) << c.file;
  }
  // 4096 bytes of 0x11 match no table entry, and an empty reader gives no match either.
  BytesReader garbage(std::vector<std::uint8_t>(4096, 0x11));
  EXPECT_FALSE(DetectMediaSubtype(garbage, BuiltInCheckBytesTable()).Known());
  BytesReader empty({});
  EXPECT_FALSE(DetectMediaSubtype(empty, BuiltInCheckBytesTable()).Known());
  // Four bytes starting 0xFF 0xFB are enough to be taken as MPEG-1 audio.
  BytesReader frameSync({0xFF, 0xFB, 0x90, 0x00});
  EXPECT_EQ(DetectMediaSubtype(frameSync, BuiltInCheckBytesTable()).caps, "audio/mpeg, mpegversion=(int)1");
}

TEST(CheckBytesTable, SourceRecognisesTheDecipheredBytes) {
  test::TempDir dir;
  const test::MediaPackage package =
      test::WriteMediaPackage(dir, {{"clip.wmv", test::FileBytes(test::MediaFile("clip.wmv"))}}, test::Cipher::Enhanced);
  const MediaGraphRequest r = package.Request(0);
  TCSourceFilter filter;
  // The clip is stored with the enhanced cipher. The expected subtype is the same one the plain
  // clip yields, so detection ran on deciphered bytes.
  ASSERT_EQ(filter.Load(r.path, r.start, r.length, true, r.passphraseAnsi, true), S_OK);
  EXPECT_EQ(filter.Subtype().subtype, "{6B6D0801-9ADA-11D0-A520-00A0D10129C0}");
}

}  // namespace
}  // namespace velmorax
