// Slide pictures, thumbnails, branding, Flash and media entries read from packages the packer
// wrote: which entry each read picks, the lock pictures, and the Encrypt flag for each kind.
#include <gtest/gtest.h>

#include "model/Presentation.h"
#include "model/StartPresentation.h"
#include "package/ContentCrypto.h"
#include "package/Crc32.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

using test::Bytes;
using test::TempDir;
using test::Typed;

struct Stored {
  const char* name;
  const char* content;
  bool (*flag)(const pack::SecuritySettings&);
};

bool SlideFlag(const pack::SecuritySettings& s) { return s.EncryptSlideImages; }
bool ThumbFlag(const pack::SecuritySettings& s) { return s.EncryptThumbnailImages; }
bool BrandFlag(const pack::SecuritySettings& s) { return s.EncryptBrandingImages; }
bool MediaFlag(const pack::SecuritySettings& s) { return s.EncryptMediaFiles; }

const Stored kStored[] = {
    {kLockFullEntry, "LOCK-FULL", SlideFlag},
    {kLockThumbEntry, "LOCK-THUMB", ThumbFlag},
    {"pic.jpg", "PICTURE", SlideFlag},
    {"thumb.jpg", "THUMBNAIL", ThumbFlag},
    {"own-brand.png", "OWN-BRANDING", BrandFlag},
    {"project-brand.png", "PROJECT-BRANDING", BrandFlag},
    {"movie.swf", "FWS-MOVIE", SlideFlag},
    {"upper.SWF", "FWS-UPPER", SlideFlag},
    {"clip.wmv", "MEDIA-CLIP", MediaFlag},
};

constexpr char kSlides[] =
    "<METADATA><Project><BrandingFileName>project-brand.png</BrandingFileName></Project><Slides>"
    // 0: plain slide with every file
    "<Slide><Title>plain</Title><FileName>pic.jpg</FileName><ThumbnailFileName>thumb.jpg</ThumbnailFileName>"
    "<BrandingFileName>own-brand.png</BrandingFileName><MediaFileName>clip.wmv</MediaFileName></Slide>"
    // 1: locked, no picture of its own, own branding
    "<Slide><Title>locked</Title><PassProtected>True</PassProtected><Password>Open</Password>"
    "<BrandingFileName>own-brand.png</BrandingFileName></Slide>"
    // 2: no picture, a thumbnail that is never shown, project branding
    "<Slide><Title>bare</Title><ThumbnailFileName>thumb.jpg</ThumbnailFileName>"
    "<MediaFileName>missing.wmv</MediaFileName></Slide>"
    // 3: locked without branding of its own
    "<Slide><Title>locked, project branding</Title><PassProtected>True</PassProtected>"
    "<FileName>movie.swf</FileName></Slide>"
    // 4: flash type written in capitals; thumbnail name not in the catalog
    "<Slide><Title>upper</Title><FileName>upper.SWF</FileName><ThumbnailFileName>gone.jpg</ThumbnailFileName></Slide>"
    "</Slides></METADATA>";

std::string WritePackage(const TempDir& dir, const pack::SecuritySettings& security) {
  pack::PackageContents contents;
  contents.security = security;
  contents.metadataDocument = kSlides;
  for (const Stored& s : kStored) {
    contents.files.push_back({s.name, {}, {}, Bytes(s.content), s.flag(security)});
  }
  const std::string path = dir.File("access.vmx");
  std::string error;
  EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
  return path;
}

// What a picture read returns, as text: "none" for no picture, "fail" for an error. Content
// deciphered by the reader still carries the packer's block padding, which is removed here.
std::string Text(HRESULT hr, const PictureBytes& picture) {
  if (Failed(hr)) return "fail";
  if (!picture) return "none";
  std::vector<std::uint8_t> bytes = *picture;
  StripBlockPadding(bytes);
  return {bytes.begin(), bytes.end()};
}

// An unprotected package with this metadata and one catalog file.
std::string WriteMetadataPackage(const TempDir& dir, const std::string& metadata) {
  pack::PackageContents contents;
  contents.metadataDocument = metadata;
  contents.files.push_back({"x", {}, {}, Bytes("x"), false});
  const std::string path = dir.File("metadata.vmx");
  std::string error;
  EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
  return path;
}

class EntryAccess : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const int mask = GetParam();
    security_.PassProtected = mask != 0;
    security_.Password = "pw";
    security_.EncryptSlideImages = mask & 1;
    security_.EncryptThumbnailImages = mask & 2;
    security_.EncryptBrandingImages = mask & 2;  // the lock thumbnail serves both
    security_.EncryptMediaFiles = mask & 4;
    security_.EnhancedEncryption = mask & 8;
    presentation_ = std::make_unique<Presentation>(WritePackage(dir_, security_));
    ASSERT_EQ(StartPresentation(*presentation_, Typed({"pw"}), Typed({})), StartupResult::Loaded);
  }

  std::string Picture(std::size_t slide, bool thumbnail) {
    PictureBytes picture;
    const HRESULT hr = presentation_->GetSlideImage(slide, thumbnail, picture);
    return Text(hr, picture);
  }

  std::string Branding(std::size_t slide, bool& projectBranding) {
    PictureBytes picture;
    const HRESULT hr = presentation_->GetBrandingImage(slide, picture, projectBranding);
    return Text(hr, picture);
  }

  TempDir dir_;
  pack::SecuritySettings security_;
  std::unique_ptr<Presentation> presentation_;
};

TEST_P(EntryAccess, PicturesThumbnailsAndLockPictures) {
  EXPECT_EQ(Picture(0, false), "PICTURE");
  EXPECT_EQ(Picture(0, true), "THUMBNAIL");
  EXPECT_EQ(Picture(1, false), "LOCK-FULL");   // locked, even without a picture of its own
  EXPECT_EQ(Picture(1, true), "LOCK-THUMB");
  EXPECT_EQ(Picture(2, false), "none");        // no picture: no error, and no thumbnail either
  EXPECT_EQ(Picture(2, true), "none");
  EXPECT_EQ(Picture(4, true), "fail");         // a name the catalog lacks
  EXPECT_EQ(Picture(99, false), "fail");

  ASSERT_TRUE(presentation_->CheckSlidePassword(1, "Open"));
  EXPECT_EQ(Picture(1, false), "none");        // unlocked: its own (missing) picture
}

TEST_P(EntryAccess, BrandingFallsBackToTheProjectAndLocksOwnBranding) {
  bool project = true;
  EXPECT_EQ(Branding(0, project), "OWN-BRANDING");
  EXPECT_FALSE(project);
  EXPECT_EQ(Branding(1, project), "LOCK-THUMB");  // own branding of a locked slide
  EXPECT_FALSE(project);
  EXPECT_EQ(Branding(2, project), "PROJECT-BRANDING");
  EXPECT_TRUE(project);
  EXPECT_EQ(Branding(3, project), "PROJECT-BRANDING");  // locked, but the branding is the project's
  EXPECT_TRUE(project);
}

TEST_P(EntryAccess, FlashAndMediaEntries) {
  EXPECT_FALSE(presentation_->IsFlashSlide(0));
  EXPECT_TRUE(presentation_->IsFlashSlide(3));
  EXPECT_FALSE(presentation_->IsFlashSlide(4));  // ".SWF" is not ".swf"

  std::vector<std::uint8_t> movie;
  ASSERT_EQ(presentation_->ReadSlideFileBytes(3, movie), S_OK);
  StripBlockPadding(movie);
  EXPECT_EQ(std::string(movie.begin(), movie.end()), "FWS-MOVIE");
  EXPECT_EQ(presentation_->ReadSlideFileBytes(1, movie), E_FAIL);  // no FileName: nothing to read

  const PackageEntry relative = presentation_->GetSlideMediaEntry(0, false);
  const PackageEntry absolute = presentation_->GetSlideMediaEntry(0, true);
  ASSERT_TRUE(relative.Exists());
  EXPECT_EQ(relative.type, ".wmv");
  EXPECT_EQ(absolute.startpos, relative.startpos + static_cast<double>(presentation_->PackageBase()));
  std::vector<std::uint8_t> media;
  ASSERT_EQ(presentation_->ReadEntryBytes(absolute, presentation_->Security().EncryptMediaFiles, media), S_OK);
  StripBlockPadding(media);
  EXPECT_EQ(std::string(media.begin(), media.end()), "MEDIA-CLIP");
  EXPECT_FALSE(presentation_->GetSlideMediaEntry(1, true).Exists());  // no MediaFileName
  EXPECT_FALSE(presentation_->GetSlideMediaEntry(2, true).Exists());  // unknown name
  EXPECT_EQ(presentation_->GetSlideMediaEntry(2, true).startpos, -1.0);
}

// Bit 0 slide pictures, bit 1 thumbnails and branding, bit 2 media, bit 3 enhanced provider.
INSTANTIATE_TEST_SUITE_P(EncryptFlags, EntryAccess, ::testing::Values(0, 1, 2, 4, 7, 15, 9));

TEST(EntryAccessFlags, EachKindIsDecipheredOnlyUnderItsOwnFlag) {
  // Slide pictures enciphered, thumbnails not: reading a thumbnail as a picture gives the stored
  // bytes, and reading a stored-plain entry with deciphering fails or gives other bytes.
  pack::SecuritySettings security;
  security.PassProtected = true;
  security.Password = "pw";
  security.EncryptSlideImages = true;
  TempDir dir;
  Presentation presentation(WritePackage(dir, security));
  ASSERT_EQ(StartPresentation(presentation, Typed({"pw"}), Typed({})), StartupResult::Loaded);
  std::vector<std::uint8_t> stored;
  const PackageEntry picture = FindEntry(presentation.Catalog(), "pic.jpg");
  ASSERT_EQ(presentation.LoadEntryBytes(picture, false, stored), S_OK);
  EXPECT_NE(std::string(stored.begin(), stored.end()), "PICTURE");
  EXPECT_EQ(stored.size() % 8, 0u);
  PictureBytes thumb;
  ASSERT_EQ(presentation.GetSlideImage(0, true, thumb), S_OK);
  EXPECT_EQ(std::string(thumb->begin(), thumb->end()), "THUMBNAIL");

  // A deciphered entry whose stored length is not whole cipher blocks cannot be read.
  PackageEntry cut = picture;
  cut.length -= 1;
  EXPECT_EQ(presentation.LoadEntryBytes(cut, true, stored), E_FAIL);
  EXPECT_TRUE(stored.empty());
}

TEST(HideLevels, LevelIsTheLargestMatchAndSlidesAboveItGo) {
  const std::string boss = Crc32Text(std::string("boss"));
  const std::string staff = Crc32Text(std::string("staff"));
  const std::string metadata =
      "<METADATA><HideLevels>"
      "<HideLevel><Level>2</Level><Password>" + boss + "</Password></HideLevel>"
      "<HideLevel><Level>5</Level><Password>" + boss + "</Password></HideLevel>"
      "<HideLevel><Level>-4</Level><Password>" + staff + "</Password></HideLevel>"
      "</HideLevels><Slides>"
      "<Slide><Title>a</Title><HideLevel>-1</HideLevel></Slide>"
      "<Slide><Title>b</Title><HideLevel>3</HideLevel></Slide>"
      "<Slide><Title>c</Title></Slide>"
      "<Slide><Title>d</Title><HideLevel>6</HideLevel></Slide>"
      "</Slides></METADATA>";
  TempDir dir;
  const std::string path = WriteMetadataPackage(dir, metadata);

  struct Case {
    std::optional<std::string> typed;
    std::int32_t level;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"boss", 5, {"a", "b", "c"}},
      {"staff", 0, {"a", "c"}},       // a negative level never lowers the level below 0
      {"Boss", 0, {"a", "c"}},        // digests of different text differ
      {std::nullopt, 0, {"a", "c"}},  // cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(cancelled)"));
    Presentation presentation(path);
    ASSERT_EQ(StartPresentation(presentation, Typed({}), [&] { return c.typed; }), StartupResult::Loaded);
    EXPECT_EQ(presentation.CurrentHideLevel(), c.level);
    std::vector<std::string> titles;
    for (const Slide& slide : presentation.Slides()) titles.push_back(slide.Title);
    EXPECT_EQ(titles, c.titles);
  }
}

TEST(HideLevels, NoSlideLeftEndsTheStart) {
  struct Case {
    const char* metadata;
    bool asked;
  };
  const Case cases[] = {
      {"<METADATA><HideLevels><HideLevel><Level>1</Level><Password>1</Password></HideLevel></HideLevels>"
       "<Slides><Slide><HideLevel>1</HideLevel></Slide></Slides></METADATA>", true},
      {"<METADATA><Slides/></METADATA>", false},  // empty before filtering: nothing is asked
      {"", false},                                // no metadata at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metadata);
    TempDir dir;
    Presentation presentation(WriteMetadataPackage(dir, c.metadata));
    bool asked = false;
    EXPECT_EQ(StartPresentation(presentation, Typed({}), [&]() -> std::optional<std::string> {
                asked = true;
                return "wrong";
              }),
              StartupResult::NoSlides);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST(SlidePasswords, MatchExactlyAndUnlockForTheRun) {
  TempDir dir;
  Presentation presentation(WriteMetadataPackage(
      dir, "<METADATA><Slides><Slide><PassProtected>True</PassProtected><Password>Sesame</Password></Slide>"
           "<Slide><Password>unused</Password></Slide></Slides></METADATA>"));
  ASSERT_EQ(StartPresentation(presentation, Typed({}), Typed({})), StartupResult::Loaded);

  EXPECT_TRUE(presentation.SlideNeedsPassword(0));
  EXPECT_FALSE(presentation.SlideNeedsPassword(1));  // not protected: its Password is never asked
  for (const char* wrong : {"sesame", "Sesame ", ""}) {
    EXPECT_FALSE(presentation.CheckSlidePassword(0, wrong)) << wrong;
  }
  EXPECT_TRUE(presentation.Slides()[0].locked);
  EXPECT_TRUE(presentation.CheckSlidePassword(0, "Sesame"));
  EXPECT_FALSE(presentation.Slides()[0].locked);
  EXPECT_FALSE(presentation.SlideNeedsPassword(0));
  EXPECT_TRUE(presentation.CheckSlidePassword(0, "anything"));  // stays unlocked
}

}  // namespace
}  // namespace velmorax
