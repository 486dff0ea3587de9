// The container: signatures, compression, declared lengths and the movie header.
#include <gtest/gtest.h>

#include "flash/swf/SwfContainer.h"
#include "tests/swf/SwfFixtures.h"

namespace velmorax::swf {
namespace {

using testing::Bytes;

// Builds a two-frame movie on an 8000x6000-twip stage. Its rate 0x1E80 is 8.8 fixed point: 0x1E =
// 30 plus 0x80/256 = 0.5. The 300 zero bytes of the DoAction make the zlib and LZMA files smaller
// than the plain one.
Bytes SampleMovie(Compression compression, std::uint8_t version = 13) {
  SwfWriter writer(version, Rect{0, 8000, 0, 6000}, 0x1E80, 2);  // 30.5 fps
  writer.Tag(tag::SetBackgroundColor, Bytes{0x10, 0x20, 0x30});
  writer.ShowFrame();
  const Bytes action(300, 0x00);  // a long tag that compresses well
  writer.Tag(tag::DoAction, action);
  writer.ShowFrame();
  writer.End();
  return writer.Finish(compression);
}

TEST(SwfContainer, EveryCompressionReadsTheSameMovie) {
  const Bytes plain = SampleMovie(Compression::None);
  const Container reference = OpenContainer(plain);
  ASSERT_TRUE(reference.error.empty()) << reference.error;
  for (const Compression compression : {Compression::None, Compression::Zlib, Compression::Lzma}) {
    SCOPED_TRACE(static_cast<int>(compression));
    const Bytes file = SampleMovie(compression);
    if (compression != Compression::None) {
      EXPECT_LT(file.size(), plain.size());
    }
    const Container c = OpenContainer(file);
    ASSERT_TRUE(c.error.empty()) << c.error;
    EXPECT_TRUE(c.warnings.empty());
    EXPECT_EQ(c.header.compression, compression);
    EXPECT_EQ(c.header.version, 13);
    // The declared length is the uncompressed size under every compression, so it equals the plain
    // file's size. Body and tag offset must match too.
    EXPECT_EQ(c.header.fileLength, plain.size());
    EXPECT_EQ(c.header.frameSize, (Rect{0, 8000, 0, 6000}));
    EXPECT_EQ(c.header.frameRate, 0x1E80);
    EXPECT_DOUBLE_EQ(c.header.framesPerSecond(), 30.5);
    EXPECT_EQ(c.header.frameCount, 2);
    EXPECT_EQ(c.body, reference.body);
    EXPECT_EQ(c.tagsOffset, reference.tagsOffset);
  }
}

// Overwrites bytes 4 to 7, the declared file length, low byte first, so 7 becomes 07 00 00 00.
Bytes WithLength(Bytes file, std::uint32_t length) {
  for (int i = 0; i < 4; ++i)
    file[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  return file;
}

TEST(SwfContainer, UnreadableFilesAreErrors) {
  const Bytes plain = SampleMovie(Compression::None);
  const Bytes zlib = SampleMovie(Compression::Zlib);
  const Bytes lzma = SampleMovie(Compression::Lzma);
  Bytes badSignature = plain;
  badSignature[0] = 'X';
  Bytes lowercase = plain;
  lowercase[1] = 'w';
  struct Case {
    const char* name;
    Bytes file;
    const char* error;
  };
  // Length 7 is below the 8-byte file header, and 12 leaves only four bytes after it, too few for
  // the movie header. The 4 GiB case uses a zlib file, so the limit applies to compressed files as
  // well.
  const std::vector<Case> cases = {
      {"empty", {}, "shorter than the SWF header"},
      {"truncated file header", Bytes(plain.begin(), plain.begin() + 5),
       "shorter than the SWF header"},
      {"bad signature", badSignature, "bad signature"},
      {"signature case", lowercase, "bad signature"},
      {"declared length below the header", WithLength(plain, 7), "shorter than the SWF header"},
      {"declared length beyond the limit", WithLength(plain, kMaxMovieLength + 1),
       "exceeds the limit"},
      {"declared length of 4 GiB", WithLength(zlib, 0xFFFFFFFF), "exceeds the limit"},
      {"movie header cut inside the frame rect", Bytes(plain.begin(), plain.begin() + 10),
       "movie header truncated"},
      {"declared length leaves no movie header", WithLength(plain, 12), "movie header truncated"},
      {"zlib stream that is not zlib",
       WithLength(Bytes{'C', 'W', 'S', 6, 0, 0, 0, 0, 1, 2, 3, 4, 5}, 100),
       "movie header truncated"},
      {"LZMA header cut short", Bytes(lzma.begin(), lzma.begin() + 14), "LZMA header truncated"},
      {"zlib data cut after two bytes", Bytes(zlib.begin(), zlib.begin() + 10),
       "movie header truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Container container = OpenContainer(c.file);
    // Errors are matched by substring, so only the key phrase has to appear.
    EXPECT_NE(container.error.find(c.error), std::string::npos) << container.error;
  }
}

TEST(SwfContainer, ShortDataIsReadAsFarAsItGoesWithAWarning) {
  const Bytes plain = SampleMovie(Compression::None);
  struct Case {
    const char* name;
    Bytes file;
  };
  const std::vector<Case> cases = {
      {"plain file longer than it is",
       WithLength(plain, static_cast<std::uint32_t>(plain.size() + 1000))},
      {"plain file cut", Bytes(plain.begin(), plain.end() - 20)},
      {"zlib stream cut",
       [] {
         Bytes f = SampleMovie(Compression::Zlib);
         // Keeps the first 17 bytes and half of the rest. For example, a 117-byte file becomes 117
         // - 50 = 67 bytes.
         f.resize(f.size() - (f.size() - 17) / 2);
         return f;
       }()},
      {"LZMA stream cut",
       [] {
         Bytes f = SampleMovie(Compression::Lzma);
         f.resize(f.size() - (f.size() - 17) / 2);
         return f;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Container container = OpenContainer(c.file);
    EXPECT_TRUE(container.error.empty()) << container.error;
    // The body plus the 8-byte file header falls short of the declared length. frameCount is still
    // read, so the cut data is used rather than rejected.
    EXPECT_LT(container.body.size() + 8, container.header.fileLength);
    EXPECT_EQ(container.header.frameCount, 2);
    bool warned = false;
    for (const auto& w : container.warnings)
      warned = warned || w.find("movie data ends after") != std::string::npos;
    EXPECT_TRUE(warned);
  }
}

TEST(SwfContainer, DecompressesNoMoreThanTheDeclaredLength) {
  const Bytes plain = SampleMovie(Compression::None);
  for (const Compression compression : {Compression::Zlib, Compression::Lzma}) {
    SCOPED_TRACE(static_cast<int>(compression));
    // Declares 100 bytes fewer than the real uncompressed size. The body must stop at that length
    // minus the 8-byte header and equal the start of the plain body, with no error.
    const auto shorter = static_cast<std::uint32_t>(plain.size() - 100);
    const Container c = OpenContainer(WithLength(SampleMovie(compression), shorter));
    ASSERT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.body.size(), shorter - 8u);
    EXPECT_TRUE(std::equal(c.body.begin(), c.body.end(), plain.begin() + 8));
  }
}

TEST(SwfContainer, CompressionOlderThanItsVersionIsAWarning) {
  // Zlib at version 5 and LZMA at version 12 are each accepted with exactly one warning, which
  // names the first version that allows them.
  const Container zlib = OpenContainer(SampleMovie(Compression::Zlib, 5));
  const Container lzma = OpenContainer(SampleMovie(Compression::Lzma, 12));
  EXPECT_TRUE(zlib.error.empty());
  EXPECT_TRUE(lzma.error.empty());
  ASSERT_EQ(zlib.warnings.size(), 1u);
  ASSERT_EQ(lzma.warnings.size(), 1u);
  EXPECT_NE(zlib.warnings[0].find("before version 6"), std::string::npos);
  EXPECT_NE(lzma.warnings[0].find("before version 13"), std::string::npos);
}

}  // namespace
}  // namespace velmorax::swf
