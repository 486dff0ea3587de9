// Packages written by the packer open the way the player opens them, for every combination of
// protection, Encrypt flags and provider, and give back exactly what went in.
#include <gtest/gtest.h>

#include <fstream>

#include "package/ContentCrypto.h"
#include "package/Crc32.h"
#include "package/OpenForViewing.h"
#include "package/PresentationPackage.h"
#include "package/XmlValues.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "package/OpenForViewing.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

using pack::CatalogFile;
using pack::PackageContents;
using test::Bytes;
using test::TempDir;

// Each kind selects one Encrypt flag, on the writer side (FlagFor) and on the reader side
// (ReaderFlagFor).
enum Kind { kSlide, kThumb, kBranding, kMedia };

struct TestFile {
  const char* name;
  Kind kind;
  std::string content;
};

// Binary content with every byte value, the block delimiters among them.
std::string AllByteValues(std::size_t length) {
  std::string bytes(length, '\0');
  // Byte i is i modulo 256. The 4099-byte media file therefore runs through 0 to 255 sixteen times
  // and ends with 0, 1, 2.
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

// The list is built once and shared by all 128 parameterised runs and the other tests. Names mix
// backslash and forward slash, and an empty file is included.
const std::vector<TestFile>& Files() {
  static const std::vector<TestFile> files = {
      {"pics\\one.jpg", kSlide, std::string(1000, 'j')},
      {"pics/one-thumb.png", kThumb, "thumb"},
      {"brand.bmp", kBranding, std::string(8, 'b')},
      {"clip.wmv", kMedia, AllByteValues(4096 + 3)},
      {"empty.swf", kMedia, ""},
  };
  return files;
}

// Every file in Files() is named in the single slide, so the metadata refers to all catalog
// entries.
constexpr char kMetadata[] =
    "<METADATA><Project><Title>Round trip</Title></Project><Slides><Slide>"
    "<FileName>pics\\one.jpg</FileName><ThumbnailFileName>pics/one-thumb.png</ThumbnailFileName>"
    "<MediaFileName>clip.wmv</MediaFileName><BrandingFileName>brand.bmp</BrandingFileName>"
    "<Title>Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD</Title></Slide></Slides></METADATA>";

// Characters outside the package's code page travel as character references and read back
// unchanged.
void ExpectMetadataRoundTrips(const PresentationPackage& presentation) {
  std::string expected = kMetadata;
  // The expected document differs from the input only at that three-byte sequence, which is stored
  // as the character reference. Parsing then turns the reference back into the original bytes.
  expected.replace(expected.find("\xE4\xB8\xAD"), 3, "&#20013;");
  EXPECT_EQ(presentation.MetadataDocument(), expected);
  pugi::xml_document document;
  ASSERT_TRUE(LoadXmlDocument(document, presentation.MetadataDocument()));
  EXPECT_STREQ(document.select_node("//Slide/Title").node().text().get(),
               "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD");
}

bool FlagFor(Kind kind, const pack::SecuritySettings& s) {
  switch (kind) {
    case kSlide: return s.EncryptSlideImages;
    case kThumb: return s.EncryptThumbnailImages;
    case kBranding: return s.EncryptBrandingImages;
    case kMedia: return s.EncryptMediaFiles;
  }
  // Reached only for a value outside the enum, which then counts as not encrypted.
  return false;
}

bool ReaderFlagFor(Kind kind, const SecurityHeader& h) {
  switch (kind) {
    case kSlide: return h.EncryptSlideImages;
    case kThumb: return h.EncryptThumbnailImages;
    case kBranding: return h.EncryptBrandingImages;
    case kMedia: return h.EncryptMediaFiles;
  }
  return false;
}

// Each file's encrypt flag is taken from the writer settings. UnprotectedPackage shows the reader
// still reports these flags false when PassProtected is off.
PackageContents MakeContents(const pack::SecuritySettings& security) {
  PackageContents contents;
  contents.security = security;
  contents.metadataDocument = kMetadata;
  for (const TestFile& file : Files()) {
    contents.files.push_back({file.name, {}, {}, Bytes(file.content), FlagFor(file.kind, security)});
  }
  return contents;
}

// The prefix goes into the stream before the package, and its length is passed so the writer can
// count those bytes in front. Every call writes package.vmx in dir, so a second call on the same
// dir overwrites the first.
std::string WriteToFile(const PackageContents& contents, const TempDir& dir,
                        const std::string& prefix = {}) {
  const std::string path = dir.File("package.vmx");
  std::ofstream out(path, std::ios::binary);
  out << prefix;
  std::string error;
  EXPECT_TRUE(pack::WritePackage(contents, out, static_cast<std::int64_t>(prefix.size()), error))
      << error;
  return path;
}

// Reads every catalog entry back and compares it with what was packed.
void ExpectContentRoundTrips(const PresentationPackage& presentation) {
  const SecurityHeader& header = presentation.Security();
  for (const TestFile& file : Files()) {
    SCOPED_TRACE(file.name);
    PackageEntry entry = FindEntry(presentation.Catalog(), file.name);
    ASSERT_TRUE(entry.Exists());
    // Catalog startpos is relative to the package base, and adding PackageBase makes it a file
    // offset. With a 5000-byte prefix that adds 5007.
    entry.startpos += static_cast<double>(presentation.PackageBase());
    const bool encrypted = ReaderFlagFor(file.kind, header);
    // Each entry is read twice, once raw and once decrypted when its flag is set. For an encrypted
    // entry the stored size is a multiple of 8, and decryption drops kLeadInLength bytes. The
    // block padding must then strip cleanly before the bytes equal what went in. An unencrypted
    // entry must read the same both ways.
    std::vector<std::uint8_t> stored;
    ASSERT_EQ(presentation.ReadEntryBytes(entry, false, stored), S_OK);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(presentation.ReadEntryBytes(entry, encrypted, bytes), S_OK);
    if (encrypted) {
      EXPECT_EQ(stored.size() % 8, 0u);
      EXPECT_EQ(bytes.size(), stored.size() - kLeadInLength);
      ASSERT_TRUE(StripBlockPadding(bytes));
    } else {
      EXPECT_EQ(stored, bytes);
    }
    EXPECT_EQ(bytes, Bytes(file.content));
  }
}

class ProtectedCombination : public ::testing::TestWithParam<int> {};

TEST_P(ProtectedCombination, OpensWithPasswordAndReturnsContent) {
  // Bits 0 to 5 select the six Encrypt flags in the order below, and bit 6 selects
  // EnhancedEncryption. Range(0, 128) therefore covers every combination once.
  const int mask = GetParam();
  pack::SecuritySettings security;
  security.PassProtected = true;
  security.Password = "s3cret";
  security.LicensingInfo = "LIC-42:";
  security.PassRetries = 2;
  security.EncryptMetaData = mask & 1;
  security.EncryptCatalogPlaylist = mask & 2;
  security.EncryptSlideImages = mask & 4;
  security.EncryptThumbnailImages = mask & 8;
  security.EncryptBrandingImages = mask & 16;
  security.EncryptMediaFiles = mask & 32;
  security.EnhancedEncryption = mask & 64;
  TempDir dir;
  const std::string path = WriteToFile(MakeContents(security), dir);

  PresentationPackage presentation(path);
  // The first typed answer is wrong and the second is right. With PassRetries 2, the package still
  // loads on the second try.
  ASSERT_EQ(OpenForViewing(presentation, test::Typed({"wrong", "s3cret"})), StartupResult::Loaded);
  const SecurityHeader& header = presentation.Security();
  EXPECT_TRUE(header.PassProtected);
  EXPECT_EQ(header.LicensingInfo, "LIC-42:");
  EXPECT_EQ(header.PassRetries, 2);
  // The content passphrase is the licensing info followed directly by the password.
  EXPECT_EQ(header.contentPassphrase, "LIC-42:s3cret");
  EXPECT_EQ(header.EncryptMetaData, security.EncryptMetaData);
  EXPECT_EQ(header.EncryptCatalogPlaylist, security.EncryptCatalogPlaylist);
  EXPECT_EQ(header.EncryptSlideImages, security.EncryptSlideImages);
  EXPECT_EQ(header.EncryptThumbnailImages, security.EncryptThumbnailImages);
  EXPECT_EQ(header.EncryptBrandingImages, security.EncryptBrandingImages);
  EXPECT_EQ(header.EncryptMediaFiles, security.EncryptMediaFiles);
  EXPECT_EQ(header.EnhancedEncryption, security.EnhancedEncryption);
  ExpectMetadataRoundTrips(presentation);
  EXPECT_EQ(presentation.Catalog().size(), Files().size());
  ExpectContentRoundTrips(presentation);

  // Nothing of the model is read before the password is given.
  PresentationPackage unopened(path);
  // OpenPackage alone succeeds but leaves catalog and metadata empty. Two wrong answers then use
  // up both retries and end in IncorrectPassword.
  ASSERT_EQ(unopened.OpenPackage(), S_OK);
  EXPECT_TRUE(unopened.Catalog().empty());
  EXPECT_TRUE(unopened.MetadataDocument().empty());
  EXPECT_EQ(OpenForViewing(unopened, test::Typed({"wrong", "also wrong"})),
            StartupResult::IncorrectPassword);
}

INSTANTIATE_TEST_SUITE_P(AllFlagsBothProviders, ProtectedCombination, ::testing::Range(0, 128));

TEST(UnprotectedPackage, IgnoresEncryptFlagsAndOpensWithoutPassword) {
  pack::SecuritySettings security;
  // Encrypt flags are set while PassProtected stays false, so the reader must report all of them
  // off and derive no passphrase.
  security.EncryptMetaData = security.EncryptSlideImages = security.EncryptMediaFiles = true;
  security.EnhancedEncryption = true;
  TempDir dir;
  PresentationPackage presentation(WriteToFile(MakeContents(security), dir));
  ASSERT_EQ(OpenForViewing(presentation, test::Typed({})), StartupResult::Loaded);
  const SecurityHeader& header = presentation.Security();
  EXPECT_FALSE(header.PassProtected);
  EXPECT_FALSE(header.EncryptMetaData || header.EncryptSlideImages || header.EncryptMediaFiles ||
               header.EnhancedEncryption);
  EXPECT_EQ(header.contentPassphrase, "");
  ExpectMetadataRoundTrips(presentation);
  ExpectContentRoundTrips(presentation);
}

// The same contents are written once alone and once behind 5000 bytes. Every absolute position
// must move by exactly 5000, and reads must still succeed at the shifted positions.
TEST(PackagePositions, PlayerImageInFrontShiftsAbsolutePositions) {
  TempDir dir;
  const PackageContents contents = MakeContents({});
  PresentationPackage standalone(WriteToFile(contents, dir));
  ASSERT_EQ(standalone.OpenPackage(), S_OK);
  EXPECT_EQ(standalone.PackageBase(), 7);  // the last byte of the 8-byte magic

  const std::string image(5000, 'X');
  TempDir bundledDir;
  PresentationPackage bundled(WriteToFile(contents, bundledDir, image));
  ASSERT_EQ(bundled.OpenPackage(), S_OK);
  EXPECT_EQ(bundled.PackageBase(), standalone.PackageBase() + 5000);
  EXPECT_EQ(bundled.DirectoryPosition(), standalone.DirectoryPosition() + 5000);
  EXPECT_EQ(bundled.DirectoryDataBase(), standalone.DirectoryDataBase() + 5000);
  ExpectContentRoundTrips(bundled);
}

TEST(PackagePositions, BundlingAStandalonePackageRewritesTheTrailer) {
  TempDir dir;
  const std::string standalone = WriteToFile(MakeContents({}), dir);
  const std::string bundledPath = dir.File("bundled.bin");
  {
    std::ofstream out(bundledPath, std::ios::binary);
    out << std::string(12345, '\x7f');
    std::string error;
    // An already-written standalone package is copied behind 12345 bytes. The test expects the
    // base to land at 7 + 12345, so positions stored in the package are adjusted during the copy.
    ASSERT_TRUE(pack::AppendPackageWithOffset(standalone, out, 12345, error)) << error;
  }
  PresentationPackage bundled(bundledPath);
  ASSERT_EQ(bundled.OpenPackage(), S_OK);
  EXPECT_EQ(bundled.PackageBase(), 7 + 12345);
  ExpectContentRoundTrips(bundled);
}

TEST(PackagePositions, MovedPackageNoLongerOpens) {
  TempDir dir;
  // The package is written behind a 100-byte image. Each case changes the bytes around it without
  // rewriting stored positions, and every case must give E_FAIL.
  const std::string path = WriteToFile(MakeContents({}), dir, std::string(100, 'P'));
  const std::string package = test::ReadFile(path);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"bytes appended after the trailer", package + std::string(300, 'A')},
      // The directory scan now starts inside media data holding an STX byte.
      {"program image in front grown", std::string(300, 'P') + package},
      {"program image in front shrunk", package.substr(64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(path, c.bytes);
    PresentationPackage presentation(path);
    EXPECT_EQ(presentation.OpenPackage(), E_FAIL);
  }
}

TEST(PackageChecksum, CrcTextCoversDirectoryAndEntriesUpToItself) {
  TempDir dir;
  const std::string path = WriteToFile(MakeContents({}), dir);
  PresentationPackage presentation(path);
  ASSERT_EQ(presentation.OpenPackage(), S_OK);
  const std::string file = test::ReadFile(path);
  const auto crcEntry = FindEntry(presentation.Directory(), "CRC");
  const auto crcStart = static_cast<std::size_t>(crcEntry.AbsolutePosition(presentation.DirectoryDataBase()));
  // The covered span runs from the directory start up to, but not including, the CRC entry's own
  // data. The checksum text therefore cannot cover itself.
  const auto covered = std::string_view(file).substr(
      static_cast<std::size_t>(presentation.DirectoryPosition()),
      crcStart - static_cast<std::size_t>(presentation.DirectoryPosition()));
  EXPECT_EQ(presentation.Checksum(), Crc32Text(covered));
  // The CRC entry's length equals the length of the checksum text.
  EXPECT_EQ(static_cast<std::size_t>(crcEntry.length), presentation.Checksum().size());
}

}  // namespace
}  // namespace velmorax
