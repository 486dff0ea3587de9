// The runtime archive: its exact bytes, round trips, the damaged and hostile archives the reader
// refuses, the files the writer refuses, and filling in a launcher's locator.
#include <gtest/gtest.h>
#include <zstd.h>

#include <cstring>
#include <random>
#include <stdexcept>

#include "tests/portable/RawArchive.h"
#include "tools/portable/RuntimeArchive.h"

namespace velmorax::portable {
namespace {

using Raw = test::RawArchive;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A fixed seed gives the same bytes on every run; each byte is the low eight bits of one generator
// output.
std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

// The set covers a regular file holding every byte value three times, links to a sibling and to a
// file two folders up, an empty file, a setuid mode and a file too random to compress.
std::vector<RuntimeFile> SampleFiles() {
  std::vector<std::uint8_t> everyByte(256 * 3);
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<std::uint8_t>(i);
  return {
      {"bin/velmorax-player", 0755, false, Bytes("#!/bin/sh\necho player\n")},
      {"lib/libQt6Core.so.6.4.2", 0644, false, everyByte},
      {"lib/libQt6Core.so.6", 0777, true, Bytes("libQt6Core.so.6.4.2")},
      {"plugins/platforms/libqxcb.so", 0640, true, Bytes("../../lib/libQt6Core.so.6")},
      {"fonts/empty.ttf", 0600, false, {}},
      // Larger than the reader's buffers and its 1 MiB growth step, incompressible.
      {"gstreamer-1.0/libgstbig.so", 0755, false, Noise(2'500'000, 7)},
      {"libexec/gst-plugin-scanner", 04755, false, Bytes("scanner")},
  };
}

// Files are compared in order, so the reader must hand them back in the order they were written.
void ExpectSameFiles(const std::vector<RuntimeFile>& got, const std::vector<RuntimeFile>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].path);
    EXPECT_EQ(got[i].path, want[i].path);
    EXPECT_EQ(got[i].mode, want[i].mode);
    EXPECT_EQ(got[i].symlink, want[i].symlink);
    EXPECT_EQ(got[i].bytes, want[i].bytes);
  }
}

// ZSTD_getFrameContentSize only gives a usable size if the writer records the content size in the
// frame header. A link is stored as kind 1 with its target as its content.
TEST(PortableArchive, HoldsExactlyTheDocumentedBytes) {
  const std::vector<std::uint8_t> compressed = WriteRuntimeArchive(
      {{"bin/p", 0755, false, Bytes("xyz")}, {"lib/l", 0777, true, Bytes("t")}}, 3);
  std::vector<std::uint8_t> content(ZSTD_getFrameContentSize(compressed.data(), compressed.size()));
  ASSERT_EQ(ZSTD_decompress(content.data(), content.size(), compressed.data(), compressed.size()), content.size());
  // After the 12-byte header, the first entry takes 2 + 5 + 4 + 1 + 8 + 3 = 23 bytes.
  const std::string expected = Raw::Header(2).Entry("bin/p", 0755, 0, "xyz").Entry("lib/l", 0777, 1, "t").Text();
  EXPECT_EQ(std::string(content.begin(), content.end()), expected);
}

TEST(PortableArchive, RoundTripsFilesLinksModesAndBinaryContent) {
  const std::vector<RuntimeFile> files = SampleFiles();
  std::vector<RuntimeFile> read;
  std::string error;
  ASSERT_TRUE(ReadRuntimeArchive(WriteRuntimeArchive(files, 1), read, error)) << error;
  ExpectSameFiles(read, files);

  // An empty list writes a header with count 0 and reads back as no files.
  ASSERT_TRUE(ReadRuntimeArchive(WriteRuntimeArchive({}, 1), read, error)) << error;
  EXPECT_TRUE(read.empty());
}

// The sink returns false to stop, and the reader reports the sink's reason as its error. The sink
// is not called again, so exactly two paths are seen.
TEST(PortableArchive, SinkStopsTheReadWithItsOwnReason) {
  const std::vector<std::uint8_t> archive = WriteRuntimeArchive(SampleFiles(), 1);
  std::vector<std::string> seen;
  std::string error;
  EXPECT_FALSE(ReadRuntimeArchive(
      archive,
      [&seen](RuntimeFile&& file, std::string& why) {
        seen.push_back(file.path);
        why = "disk full";
        return seen.size() < 2;
      },
      error));
  EXPECT_EQ(error, "disk full");
  EXPECT_EQ(seen, (std::vector<std::string>{"bin/velmorax-player", "lib/libQt6Core.so.6.4.2"}));
}

// These are the well-known MD5 digests of abc and of empty input.
TEST(PortableArchive, HashIsLowerCaseHexMd5OfTheCompressedBytes) {
  EXPECT_EQ(ArchiveHash(Bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ArchiveHash({}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(PortableArchive, RefusesDamagedAndHostileArchives) {
  // Offsets in text: the header ends at 12, the path length takes 12-13, the 15-byte path 14-28,
  // the mode 29-32, the kind 33, the size 34-41 and the content 42-46. The second entry starts at
  // 47, so each cut below lands in the field its name gives.
  const Raw good =
      Raw::Header(2).Entry("lib/libz.so.1.2", 0644, 0, "zlib!").Entry("lib/libz.so.1", 0777, 1, "libz.so.1.2");
  const std::string& text = good.Text();
  const std::vector<std::uint8_t> written = WriteRuntimeArchive(SampleFiles(), 1);
  const auto withTail = [](std::vector<std::uint8_t> bytes, const std::vector<std::uint8_t>& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  const auto flipped = [](std::vector<std::uint8_t> bytes, std::size_t at) {
    bytes[at] ^= 0x40;
    return bytes;
  };
  // Wraps a single entry in a one-entry archive, for the path, link and mode cases.
  const auto one = [](const std::string& path, std::uint32_t mode, std::uint8_t kind, const std::string& content) {
    return Raw::Header(1).Entry(path, mode, kind, content).Compressed();
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> archive;
    const char* reason;  // a part of the error
  };
  // The skippable case puts an empty skippable frame first, so the reader expects a regular frame
  // at the start. text.substr(12) drops the header, so a count of 3 runs out of entries and a
  // count of 1 leaves the second entry as trailing bytes. The size of 3 GiB has no content after
  // it, so it must be refused from the size field alone.
  const Case cases[] = {
      {"empty input", {}, "not a zstd frame"},
      {"not zstd", Bytes("VMXA plain bytes"), "not a zstd frame"},
      {"skippable frame", withTail({0x50, 0x2a, 0x4d, 0x18, 0, 0, 0, 0}, good.Compressed()), "not a zstd frame"},
      {"bad magic", Raw::Header(0, "VMXB").Compressed(), "bad magic"},
      {"unknown version", Raw::Header(0, "VMXA", 2).Compressed(), "version 2"},
      {"cut in the magic", Raw::Compress(text.substr(0, 3)), "truncated"},
      {"cut in the count", Raw::Compress(text.substr(0, 10)), "truncated"},
      {"cut in a path length", Raw::Compress(text.substr(0, 13)), "truncated"},
      {"cut in a path", Raw::Compress(text.substr(0, 20)), "truncated"},
      {"cut in a mode", Raw::Compress(text.substr(0, 30)), "truncated"},
      {"cut in a size", Raw::Compress(text.substr(0, 38)), "truncated"},
      {"cut between entries", Raw::Compress(text.substr(0, 47)), "truncated"},
      {"cut in the content", Raw::Compress(text.substr(0, text.size() - 1)), "truncated"},
      {"count larger than the entries", Raw::Compress(Raw::Header(3).Text() + text.substr(12)), "truncated"},
      {"frame cut short", {written.begin(), written.begin() + static_cast<long>(written.size() / 2)}, "truncated"},
      {"frame missing its last byte", {written.begin(), written.end() - 1}, "truncated"},
      {"corrupted compressed bytes", flipped(written, written.size() / 2), "corrupt zstd data"},
      {"bytes after the frame", withTail(written, Bytes("junk")), "after the zstd frame"},
      {"a second frame", withTail(good.Compressed(), good.Compressed()), "after the zstd frame"},
      {"bytes after the last entry", Raw::Compress(text + "x"), "after the last entry"},
      {"count smaller than the entries", Raw::Compress(Raw::Header(1).Text() + text.substr(12)),
       "after the last entry"},
      {"parent component", one("lib/../../etc/passwd", 0644, 0, "x"), "unsafe path"},
      {"dot component", one("lib/./x", 0644, 0, "x"), "unsafe path"},
      {"empty component", one("lib//x", 0644, 0, "x"), "unsafe path"},
      {"empty path", one("", 0644, 0, "x"), "empty path"},
      {"absolute path", one("/etc/passwd", 0644, 0, "x"), "absolute path"},
      {"the stamp's name", one(".velmorax-runtime", 0644, 0, "x"), "reserved"},
      {"duplicate path",
       Raw::Header(2).Entry("lib/a", 0644, 0, "1").Entry("lib/a", 0644, 0, "2").Compressed(), "listed twice"},
      {"path below a link",
       Raw::Header(2).Entry("lib/l", 0777, 1, "x").Entry("lib/l/evil", 0644, 0, "2").Compressed(), "lies below"},
      {"link escaping", one("lib/l", 0777, 1, "../../etc"), "leaves the runtime folder"},
      {"link to an absolute path", one("lib/l", 0777, 1, "/etc/passwd"), "absolute target"},
      {"link climbing after a name", one("lib/l", 0777, 1, "a/../../../etc"), "after a name"},
      {"empty link target", one("lib/l", 0777, 1, ""), "empty target"},
      {"file-type bits in the mode", one("lib/a", 0100644, 0, "x"), "bad mode"},
      {"unknown kind", one("lib/a", 0644, 2, "x"), "unknown kind"},
      {"size beyond the bound",
       Raw::Header(1).Int(5, 2).Append("lib/a").Int(0644, 4).Int(0, 1).Int(3ULL << 30, 8).Compressed(), "exceeds"},
  };
  // Each case must both fail and put its reason somewhere in the error text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RuntimeFile> files;
    std::string error;
    EXPECT_FALSE(ReadRuntimeArchive(c.archive, files, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The table's base archive itself is fine.
  std::vector<RuntimeFile> files;
  std::string error;
  EXPECT_TRUE(ReadRuntimeArchive(good.Compressed(), files, error)) << error;
}

// The writer throws std::invalid_argument instead of producing an archive. A path may not lie
// below a file, nor may a file take a name that another path uses as a folder.
TEST(PortableArchive, WriterRefusesFilesTheReaderWouldRefuse) {
  const RuntimeFile player{"bin/velmorax-player", 0755, false, Bytes("x")};
  struct Case {
    const char* name;
    std::vector<RuntimeFile> files;
  };
  const Case cases[] = {
      {"parent component", {{"lib/../x", 0644, false, {}}}},
      {"absolute path", {{"/lib/x", 0644, false, {}}}},
      {"empty component", {{"lib//x", 0644, false, {}}}},
      {"empty path", {{"", 0644, false, {}}}},
      {"the stamp's name", {{".velmorax-runtime", 0644, false, {}}}},
      {"duplicate", {player, player}},
      {"below a file", {player, {"bin/velmorax-player/x", 0644, false, {}}}},
      {"a file where a folder is", {player, {"bin", 0644, false, {}}}},
      {"escaping link", {{"lib/l", 0777, true, Bytes("../../x")}}},
      {"absolute link", {{"lib/l", 0777, true, Bytes("/usr/lib/x")}}},
      {"mode with file-type bits", {{"lib/x", 0100644, false, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(WriteRuntimeArchive(c.files, 1), std::invalid_argument);
  }
}

// CheckLinkTarget returns an empty string for an accepted target and the reason otherwise. Targets
// are taken relative to the link's folder, so ../../lib from plugins/platforms reaches lib, while
// ../x from a top-level name or ../../x from lib climbs out.
TEST(PortableArchive, LinkTargetsStayInsideTheFolder) {
  struct Case {
    const char* link;
    const char* target;
    bool accepted;
  };
  // x/../y and ./x are refused although they resolve inside the folder, and so is .. from lib/l.
  const Case cases[] = {
      {"lib/libz.so.1", "libz.so.1.2.13", true},
      {"lib/libz.so.1", "sub/libz.so", true},
      {"plugins/platforms/libq.so", "../../lib/libq.so", true},
      {"lib/libz.so.1", "../bin/player", true},
      {"top", "lib/x", true},
      {"top", "../x", false},
      {"lib/l", "../../x", false},
      {"lib/l", "..", false},
      {"lib/l", "./x", false},
      {"lib/l", "x/", false},
      {"lib/l", "x//y", false},
      {"lib/l", "x/../y", false},
      {"lib/l", "/lib/x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
    EXPECT_EQ(CheckLinkTarget(c.link, c.target).empty(), c.accepted) << CheckLinkTarget(c.link, c.target);
  }
  // The length-3 string keeps the NUL, where the char* constructor would cut; a target with an
  // embedded NUL is refused.
  EXPECT_FALSE(CheckLinkTarget("lib/l", std::string("x\0y", 3)).empty());
}

TEST(PortableArchive, PatchLocatorFillsTheFieldsAfterTheOnlyMagic) {
  const std::string hash = "0123456789abcdef0123456789abcdef";
  std::vector<std::uint8_t> launcher = Noise(300, 3);
  const std::size_t at = 100;
  // The launcher is 300 random bytes with one copy of the magic at 100; the test relies on seed 3
  // not producing a second copy.
  std::memcpy(launcher.data() + at, kLocatorMagic, sizeof kLocatorMagic);
  std::vector<std::uint8_t> expected = launcher;
  std::string error;
  ASSERT_TRUE(PatchLocator(launcher, 0x0102030405060708, 0x1122334455667788, hash, error)) << error;
  // Both numbers are written little-endian at 24 and 32 bytes past the magic's start, and the hash
  // with its terminating NUL, 33 bytes, goes at 40. Every other byte, including those between the
  // magic and offset 24, stays as it was.
  const std::uint8_t offset[] = {8, 7, 6, 5, 4, 3, 2, 1};
  const std::uint8_t length[] = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
  std::memcpy(expected.data() + at + 24, offset, 8);
  std::memcpy(expected.data() + at + 32, length, 8);
  std::memcpy(expected.data() + at + 40, hash.c_str(), 33);
  EXPECT_EQ(launcher, expected);

  struct Case {
    const char* name;
    std::vector<std::size_t> magicAt;
    std::string hash;
  };
  // A magic at 270 leaves 30 bytes, fewer than the 73 that the fields need up to the hash's NUL.
  // The hash must be 32 lower-case hex digits.
  const Case refused[] = {
      {"no magic", {}, hash},
      {"two magics", {10, 200}, hash},
      {"locator cut off by the end", {300 - 30}, hash},
      {"upper-case hash", {10}, "0123456789ABCDEF0123456789ABCDEF"},
      {"short hash", {10}, hash.substr(1)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes(300, 0);
    for (const std::size_t magicAt : c.magicAt) {
      std::memcpy(bytes.data() + magicAt, kLocatorMagic, sizeof kLocatorMagic);
    }
    const std::vector<std::uint8_t> before = bytes;
    EXPECT_FALSE(PatchLocator(bytes, 1, 2, c.hash, error));
    EXPECT_FALSE(error.empty());
    // A refused patch leaves the buffer exactly as it was.
    EXPECT_EQ(bytes, before);
  }
}

}  // namespace
}  // namespace velmorax::portable
