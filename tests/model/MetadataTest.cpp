// Reading the METADATA document: sections, value syntax, defaults and the reading rules that
// stored packages rely on.
#include <gtest/gtest.h>

#include "model/MetadataReader.h"
#include "package/Base64.h"
#include "tests/support/TempDir.h"

namespace velmorax {
namespace {

// Every read through this helper must succeed; the document is printed with a failure so the
// failing input is visible.
PresentationModel Read(const std::string& document) {
  PresentationModel model;
  EXPECT_EQ(ReadMetadataDocument(document, model), S_OK) << document;
  return model;
}

PlayerConfiguration Configuration(const std::string& elements) {
  return Read("<METADATA><PlayerConfiguration>" + elements + "</PlayerConfiguration></METADATA>")
      .configuration;
}

TEST(Metadata, EveryProjectCompanyAndAuthorFieldIsRead) {
  const PresentationModel model = Read(
      "<METADATA><Project><Title>T</Title><Version>2.1</Version><URL>u</URL>"
      "<PresentationGUID>6f1c2a7e-3b9d-4c51-9e0a-8d2f4b7c1a53-extra</PresentationGUID>"
      "<BrandingFileName>b.png</BrandingFileName><ChangeBrandingBackColour>True</ChangeBrandingBackColour>"
      "<BrandingBackColour>16711680</BrandingBackColour><BrandingURL>file:x</BrandingURL>"
      "<BrandingSizeMode>3</BrandingSizeMode></Project>"
      "<Company><Name>C</Name><Email>e</Email><URL>cu</URL><Tel>1</Tel></Company>"
      "<Author><Name>A</Name><Email>ae</Email><Bio>bio</Bio></Author></METADATA>");
  EXPECT_EQ(model.project.Title, "T");
  EXPECT_EQ(model.project.Version, "2.1");
  // The text is kept whole, including the part past the usual identifier form.
  EXPECT_EQ(model.project.PresentationGUID, "6f1c2a7e-3b9d-4c51-9e0a-8d2f4b7c1a53-extra");
  EXPECT_EQ(model.project.BrandingFileName, "b.png");
  EXPECT_TRUE(model.project.ChangeBrandingBackColour);
  EXPECT_EQ(model.project.BrandingBackColour, 16711680);  // pure blue
  EXPECT_EQ(model.project.BrandingURL, "file:x");          // the project's address is kept as written
  EXPECT_EQ(model.project.BrandingSizeMode, 3);
  EXPECT_EQ(model.company.Tel, "1");
  EXPECT_EQ(model.company.URL, "cu");
  EXPECT_EQ(model.author.Bio, "bio");
}

TEST(Metadata, SectionsMustSitUnderMetadataButSlidesAndLevelsMayStandAnywhere) {
  // Project outside METADATA is ignored and Author inside it is read, while Slides directly under
  // Root and HideLevels under Deep are still found.
  const PresentationModel model = Read(
      "<Root><Project><Title>not read</Title></Project><METADATA><Author><Name>A</Name></Author></METADATA>"
      "<Slides><Slide><Title>one</Title></Slide></Slides>"
      "<Deep><HideLevels><HideLevel><Level>4</Level><Password>123</Password></HideLevel></HideLevels></Deep></Root>");
  EXPECT_EQ(model.project.Title, "");
  EXPECT_EQ(model.author.Name, "A");
  ASSERT_EQ(model.slides.size(), 1u);
  EXPECT_EQ(model.slides[0].Title, "one");
  ASSERT_EQ(model.hideLevels.size(), 1u);
  EXPECT_EQ(model.hideLevels[0].Level, 4);
  // The password stays the text 123, not a number.
  EXPECT_EQ(model.hideLevels[0].Password, "123");
}

TEST(Metadata, DefaultsHoldWhenSectionsAreMissing) {
  const PresentationModel model = Read("<METADATA/>");
  // An empty METADATA element still gives a volume of 30 and 300x225 thumbnails.
  EXPECT_EQ(model.configuration.VolumeDefault, 30);
  EXPECT_EQ(model.configuration.ThumbSize, (SizeValue{300, 225}));
  EXPECT_FALSE(model.configuration.AutoPlay);
  EXPECT_TRUE(model.slides.empty());
  PresentationModel untouched;
  untouched.project.Title = "kept";
  // An unclosed document fails, and the title set beforehand survives, so the failed read did not
  // reset the model.
  EXPECT_EQ(ReadMetadataDocument("<METADATA><Slides>", untouched), E_FAIL);
  EXPECT_EQ(untouched.project.Title, "kept");
}

TEST(Metadata, PlayerConfigurationValueSyntax) {
  struct Case {
    const char* elements;
    std::function<void(const PlayerConfiguration&)> check;
  };
  // Only the exact text True is true; a size is taken only with its switch on, and an empty size
  // turns the switch off; ThumbSize 200 gives width 0 and height 200, and 160,1,20 gives 160x120;
  // numbers skip leading spaces and trailing text, read as 0 when no digits lead, and clamp to the
  // 32-bit range; a boolean's text may sit inside a child element.
  const Case cases[] = {
      {"<AutoPlay>true</AutoPlay>", [](const auto& c) { EXPECT_FALSE(c.AutoPlay); }},
      {"<AutoPlay>True</AutoPlay>", [](const auto& c) { EXPECT_TRUE(c.AutoPlay); }},
      {"<AutoPlay>1</AutoPlay>", [](const auto& c) { EXPECT_FALSE(c.AutoPlay); }},
      {"<SetMinimumSize>True</SetMinimumSize>", [](const auto& c) { EXPECT_FALSE(c.SetMinimumSize); }},
      {"<SetMinimumSize>True</SetMinimumSize><MinimumSize>320,200</MinimumSize>",
       [](const auto& c) { EXPECT_TRUE(c.SetMinimumSize); EXPECT_EQ(c.MinimumSize, (SizeValue{320, 200})); }},
      {"<InitialSize>800,600</InitialSize>",  // the size is read only when its switch is on
       [](const auto& c) { EXPECT_FALSE(c.SetInitialSize); EXPECT_EQ(c.InitialSize, (SizeValue{0, 0})); }},
      {"<SetMaximumSize>True</SetMaximumSize><MaximumSize/>", [](const auto& c) { EXPECT_FALSE(c.SetMaximumSize); }},
      {"<ThumbSize>200</ThumbSize>", [](const auto& c) { EXPECT_EQ(c.ThumbSize, (SizeValue{0, 200})); }},
      {"<ThumbSize/>", [](const auto& c) { EXPECT_EQ(c.ThumbSize, (SizeValue{300, 225})); }},
      {"<ThumbSize>160,1,20</ThumbSize>", [](const auto& c) { EXPECT_EQ(c.ThumbSize, (SizeValue{160, 120})); }},
      {"<StartMode>FullScreen</StartMode>", [](const auto& c) { EXPECT_EQ(c.StartMode, "fullscreen"); }},
      {"<VolumeDefault> 75 percent</VolumeDefault>", [](const auto& c) { EXPECT_EQ(c.VolumeDefault, 75); }},
      {"<VolumeDefault>loud</VolumeDefault>", [](const auto& c) { EXPECT_EQ(c.VolumeDefault, 0); }},
      {"<VolumeDefault>99999999999999</VolumeDefault>", [](const auto& c) { EXPECT_EQ(c.VolumeDefault, 2147483647); }},
      {"<Completion>-99999999999999</Completion>", [](const auto& c) { EXPECT_EQ(c.Completion, -2147483647 - 1); }},
      {"<CanGoBack><b>True</b></CanGoBack>", [](const auto& c) { EXPECT_TRUE(c.CanGoBack); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    // Each case reads its own document, so a value from one case cannot leak into the next.
    c.check(Configuration(c.elements));
  }
}

TEST(Metadata, SlideFieldsAreReadWithTheirDefaults) {
  // The notes are a real RTF file, stored base64-encoded in the slide and expected back byte for
  // byte.
  const std::string notes = test::ReadFile(VELMORAX_TESTDATA_DIR "/notes/quarterly.rtf");
  const PresentationModel model = Read(
      "<METADATA><Slides><Slide/><Slide><Title>Full</Title><Duration>2500</Duration>"
      "<ForceDuration>True</ForceDuration><AllowAdvance>True</AllowAdvance><SizeMode>2</SizeMode>"
      "<ChangeBackColour>True</ChangeBackColour><BackColour>255</BackColour><FileName>a.swf</FileName>"
      "<ThumbnailFileName>t.jpg</ThumbnailFileName><MediaFileName>m.wmv</MediaFileName>"
      "<MediaPlacement>1</MediaPlacement><RetainPreviousMedia>True</RetainPreviousMedia>"
      "<FailOnError>True</FailOnError><UseCustomErrorMessage>True</UseCustomErrorMessage>"
      "<CustomErrorMessage>oops</CustomErrorMessage><PassProtected>True</PassProtected>"
      "<Password>Pw</Password><PassRetries>-1</PassRetries><HideLevel>3</HideLevel>"
      "<BrandingFileName>br.png</BrandingFileName><ChangeBrandingBackColour>True</ChangeBrandingBackColour>"
      "<BrandingBackColour>65280</BrandingBackColour><BrandingURL>example.com/b</BrandingURL>"
      "<BrandingSizeMode>1</BrandingSizeMode><Notes>" + Base64Encode(test::Bytes(notes)) + "</Notes>"
      "<URL>HTTPS://example.com</URL><Position>7</Position><KeyWords>k w</KeyWords></Slide></Slides></METADATA>");
  ASSERT_EQ(model.slides.size(), 2u);
  const Slide& empty = model.slides[0];
  // A bare Slide element takes MediaPlacement 2 and PassRetries 0, and is unlocked because it is
  // not protected.
  EXPECT_EQ(empty.MediaPlacement, 2);
  EXPECT_EQ(empty.PassRetries, 0);
  EXPECT_FALSE(empty.locked);
  EXPECT_TRUE(empty.Notes.empty());
  const Slide& s = model.slides[1];
  EXPECT_EQ(s.Title, "Full");
  EXPECT_EQ(s.Duration, 2500);
  EXPECT_TRUE(s.ForceDuration && s.AllowAdvance && s.ChangeBackColour && s.RetainPreviousMedia &&
              s.FailOnError && s.UseCustomErrorMessage && s.PassProtected && s.ChangeBrandingBackColour);
  EXPECT_EQ(s.SizeMode, 2);
  EXPECT_EQ(s.BackColour, 255);
  EXPECT_EQ(s.FileName, "a.swf");
  EXPECT_EQ(s.ThumbnailFileName, "t.jpg");
  EXPECT_EQ(s.MediaFileName, "m.wmv");
  EXPECT_EQ(s.MediaPlacement, 1);
  EXPECT_EQ(s.CustomErrorMessage, "oops");
  EXPECT_EQ(s.Password, "Pw");
  // A negative retry count is kept as written.
  EXPECT_EQ(s.PassRetries, -1);
  EXPECT_EQ(s.HideLevel, 3);
  EXPECT_EQ(s.BrandingFileName, "br.png");
  EXPECT_EQ(s.BrandingBackColour, 65280);
  EXPECT_EQ(s.BrandingURL, "http://example.com/b");
  EXPECT_EQ(s.BrandingSizeMode, 1);
  EXPECT_EQ(s.Notes, notes);
  // A scheme already present keeps its own capitals.
  EXPECT_EQ(s.URL, "HTTPS://example.com");
  EXPECT_EQ(s.Position, 7);
  EXPECT_EQ(s.KeyWords, "k w");
  EXPECT_TRUE(s.locked);  // a protected slide starts locked
}

TEST(Metadata, AddressesAreNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"example.com", "http://example.com"},
      {"FTP://files.example.com", "FTP://files.example.com"},
      {"https://a//b", "https://a//b"},
      {"file://c/x", ""},
      {"mailto:name", "http://mailto:name"},
      {"javascript://x", ""},
      {"//host/path", ""},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(NormaliseAddress(text), expected);
  }
}

TEST(Metadata, NotesAreWindows1252TextInBase64) {
  // Windows-1252 byte 0xE9 becomes é and 0x80 becomes the euro sign, both encoded in UTF-8.
  EXPECT_EQ(DecodeNotes(Base64Encode(test::Bytes("Caf\xe9 \x80"))), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(DecodeNotes("not base64 at all!"), DecodeNotes("notbase64atall"));  // stray characters skipped
  EXPECT_EQ(DecodeNotes(""), "");
}

TEST(Metadata, HostileDocumentsDoNotCrashOrHang) {
  std::string deep;
  // 100000 opening Slides tags with no closing ones.
  for (int i = 0; i < 100000; ++i) deep += "<Slides>";
  deep += "<Slide><Title>deep</Title></Slide>";
  std::string many = "<METADATA><Slides>";
  // Each slide has an overflowing Duration, an address with a control character before :// and
  // notes that are not base64.
  for (int i = 0; i < 20000; ++i) many += "<Slide><Duration>99999999999999999999</Duration><URL>\x01://</URL><Notes>%%%</Notes></Slide>";
  many += "</Slides></METADATA>";

  PresentationModel model;
  // The unclosed nesting is rejected as a whole, with no crash.
  EXPECT_EQ(ReadMetadataDocument(deep, model), E_FAIL);  // never closed: not a document
  const PresentationModel wide = Read(many);
  ASSERT_EQ(wide.slides.size(), 20000u);
  // The overflowing Duration clamps to the 32-bit maximum, the bad address is cleared and the
  // undecodable notes come out empty.
  EXPECT_EQ(wide.slides[0].Duration, 2147483647);
  EXPECT_EQ(wide.slides[0].URL, "");
  EXPECT_EQ(wide.slides[0].Notes, "");

  std::string closedDeep;
  for (int i = 0; i < 100000; ++i) closedDeep += "<a>";
  closedDeep += "<Slides><Slide><Title>deep</Title></Slide></Slides>";
  for (int i = 0; i < 100000; ++i) closedDeep += "</a>";
  // Balanced nesting 100000 deep is accepted, and Slides is found at that depth even with no
  // METADATA element.
  const PresentationModel nested = Read(closedDeep);
  ASSERT_EQ(nested.slides.size(), 1u);
  EXPECT_EQ(nested.slides[0].Title, "deep");
}

}  // namespace
}  // namespace velmorax
