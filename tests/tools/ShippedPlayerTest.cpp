// Shipped players lose what running does not need: an ELF image is cut to the bytes its program
// headers load, and anything that is not one is left alone.
#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/pack/ShippedPlayer.h"

namespace velmorax::pack {
namespace {

// Reads a file's bytes. A path that cannot be opened yields an empty vector, which the callers'
// size assertion then rejects.
std::vector<std::uint8_t> ReadBinary(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the built player and strips the copy. The result must be much smaller and still hold
// every segment byte at its original file offset. A second strip must leave it unchanged.
TEST(ShippedPlayer, StrippingKeepsEveryLoadedByteAndDropsTheRest) {
  const std::vector<std::uint8_t> original = ReadBinary(VELMORAX_PLAYER_BINARY);
  ASSERT_GT(original.size(), sizeof(Elf64_Ehdr));
  std::vector<std::uint8_t> stripped = original;
  ASSERT_TRUE(StripToLoadedImage(stripped));
  EXPECT_LT(stripped.size(), original.size() / 3) << "debug information is most of a build's player";
  // The 1 MiB ceiling holds only for builds without sanitizers.
  if (!VELMORAX_SANITIZED_BUILD) {
    EXPECT_LE(stripped.size(), 1u << 20);
  }

  Elf64_Ehdr header;
  // Copied out with memcpy because a byte vector's data carries no alignment guarantee for
  // Elf64_Ehdr.
  std::memcpy(&header, stripped.data(), sizeof header);
  // With the section header table dropped, both its offset and its count must read zero.
  EXPECT_EQ(header.e_shoff, 0u);
  EXPECT_EQ(header.e_shnum, 0u);
  for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr program;
    // Program header i is read from the stripped image. Comparing each segment at the same offsets
    // in both images shows that stripping only trims and moves nothing.
    std::memcpy(&program, stripped.data() + header.e_phoff + i * sizeof program, sizeof program);
    ASSERT_LE(program.p_offset + program.p_filesz, stripped.size());
    // Past the file header, whose section-header fields now say there are none.
    const auto from = static_cast<std::ptrdiff_t>(std::max<std::uint64_t>(program.p_offset, sizeof header));
    const auto to = static_cast<std::ptrdiff_t>(program.p_offset + program.p_filesz);
    // Skips segments with no file bytes, and segments that lie wholly inside the 64-byte file
    // header. For example, a load segment at offset 0 is compared only from byte 64 onward,
    // because the header's section fields were rewritten.
    if (from < to) {
      EXPECT_TRUE(std::equal(stripped.begin() + from, stripped.begin() + to, original.begin() + from)) << "segment " << i;
    }
  }
  // Stripping is idempotent: a second pass over its own output must change no byte.
  std::vector<std::uint8_t> again = stripped;
  ASSERT_TRUE(StripToLoadedImage(again));
  EXPECT_EQ(again, stripped) << "stripping twice changes nothing";
}

// Each malformed or foreign input must make StripToLoadedImage return false and leave every byte
// as it was.
TEST(ShippedPlayer, AnythingButASoundElfImageIsLeftAlone) {
  const std::vector<std::uint8_t> player = ReadBinary(VELMORAX_PLAYER_BINARY);
  // Builds a copy of the real player whose file header has had one field edited by `edit`. Every
  // case is then sound except for that one field.
  auto withHeader = [&](auto edit) {
    std::vector<std::uint8_t> bytes = player;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    edit(header);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
  };
  struct Case { const char* what; std::vector<std::uint8_t> bytes; };
  // The cases are text with no ELF magic, 20 bytes that stop inside the 64-byte header, a 32-bit
  // class, a program header table starting at the file's end, and a zero program header count.
  const Case cases[] = {
      {"a script", std::vector<std::uint8_t>{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}},
      {"a cut header", std::vector<std::uint8_t>(player.begin(), player.begin() + 20)},
      {"32-bit", withHeader([](Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; })},
      {"program headers past the end", withHeader([&](Elf64_Ehdr& h) { h.e_phoff = player.size(); })},
      {"no program headers", withHeader([](Elf64_Ehdr& h) { h.e_phnum = 0; })},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = c.bytes;
    EXPECT_FALSE(StripToLoadedImage(bytes)) << c.what;
    EXPECT_EQ(bytes, c.bytes) << c.what;
  }
}

}  // namespace
}  // namespace velmorax::pack
