// The presentation model through the packer: every field an author writes comes back from
// `inspect --json` with the value and type the player reads, hide levels filter the slides, and
// folders of pictures become presentations.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "package/Crc32.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PackRunner.h"

namespace velmorax {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Pack;
using test::TempDir;
using test::ToolRun;
using test::WriteFile;

// Sets every field the packer knows, with character references in the notes and bio, a notes file
// given by attribute, a slide URL without a scheme and one with a file scheme. Of the three
// slides, one is at hide level 1, one at level 2 and one has none.
constexpr char kEverything[] = R"(<PresentationSource>
  <Security><PassProtected>True</PassProtected><Password>pw</Password>
    <EncryptMetaData>True</EncryptMetaData><EncryptCatalogPlaylist>True</EncryptCatalogPlaylist></Security>
  <METADATA>
    <Project><Title>Every field</Title><Version>3.2</Version><URL>https://example.com/p</URL>
      <PresentationGUID>01234567-89ab-cdef-0123-456789abcdef</PresentationGUID>
      <BrandingFileName>brand.png</BrandingFileName><ChangeBrandingBackColour>True</ChangeBrandingBackColour>
      <BrandingBackColour>255</BrandingBackColour><BrandingURL>example.com/raw</BrandingURL>
      <BrandingSizeMode>2</BrandingSizeMode></Project>
    <Company><Name>Co</Name><Email>co@example.com</Email><URL>https://co.example.com</URL><Tel>+1 555</Tel></Company>
    <Author><Name>Au</Name><Email>au@example.com</Email><Bio>Writes Caf&#233; notes</Bio></Author>
    <PlayerConfiguration>
      <SetInitialSize>True</SetInitialSize><InitialSize>1024,768</InitialSize><InitialSizeMode>1</InitialSizeMode>
      <SetMinimumSize>True</SetMinimumSize><MinimumSize>320,240</MinimumSize>
      <SetMaximumSize>True</SetMaximumSize><MaximumSize>1920,1080</MaximumSize>
      <AllowResize>True</AllowResize><StartMode>FullScreen</StartMode><PlaylistVisible>True</PlaylistVisible>
      <AllowModeSwitching>True</AllowModeSwitching><ShowControlsAtFullscreen>True</ShowControlsAtFullscreen>
      <MuteDefault>True</MuteDefault><VolumeDefault>55</VolumeDefault><ThumbSize>200,150</ThumbSize>
      <AutoPlay>True</AutoPlay><Completion>2</Completion><AllowAutoResume>True</AllowAutoResume>
      <AllowMultiUserSupport>True</AllowMultiUserSupport><AllowNavigation>True</AllowNavigation>
      <CanAdvance>True</CanAdvance><CanGoBack>True</CanGoBack>
      <AllowKeyboardNavigation>True</AllowKeyboardNavigation><ShowMediaControls>True</ShowMediaControls>
    </PlayerConfiguration>
    <HideLevels>
      <HideLevel><Level>1</Level><Password>staff</Password></HideLevel>
      <HideLevel><Level>2</Level><Password>boss</Password></HideLevel>
    </HideLevels>
    <Slides>
      <Slide><Title>Full</Title><Duration>4000</Duration><ForceDuration>True</ForceDuration>
        <AllowAdvance>True</AllowAdvance><SizeMode>1</SizeMode><ChangeBackColour>True</ChangeBackColour>
        <BackColour>16711680</BackColour><FileName>one.jpg</FileName><ThumbnailFileName>one-t.jpg</ThumbnailFileName>
        <MediaFileName>clip.wmv</MediaFileName><MediaPlacement>1</MediaPlacement>
        <RetainPreviousMedia>True</RetainPreviousMedia><FailOnError>True</FailOnError>
        <UseCustomErrorMessage>True</UseCustomErrorMessage><CustomErrorMessage>No clip</CustomErrorMessage>
        <PassProtected>True</PassProtected><Password>Slide pw</Password><PassRetries>3</PassRetries>
        <HideLevel>1</HideLevel><BrandingFileName>brand.png</BrandingFileName>
        <ChangeBrandingBackColour>True</ChangeBrandingBackColour><BrandingBackColour>65280</BrandingBackColour>
        <BrandingURL>ftp://files.example.com</BrandingURL><BrandingSizeMode>3</BrandingSizeMode>
        <Notes file="notes.rtf"/><URL>example.com/slide</URL><Position>9</Position><KeyWords>alpha beta</KeyWords></Slide>
      <Slide><Title>Boss only</Title><HideLevel>2</HideLevel><URL>file://c/secret</URL><Notes>M&#252;nchen</Notes></Slide>
      <Slide><Title>Everyone</Title></Slide>
    </Slides>
  </METADATA>
</PresentationSource>)";

class PackModel : public ::testing::Test {
 protected:
  // The four media files exist so that build finds every name the source gives; their text content
  // is a placeholder. The RTF file's exact text comes back as the first slide's Notes.
  void SetUp() override {
    for (const char* file : {"one.jpg", "one-t.jpg", "clip.wmv", "brand.png"}) {
      WriteFile(dir_.File(std::string("src/") + file), std::string("bytes of ") + file);
    }
    WriteFile(dir_.File("src/notes.rtf"), "{\\rtf1\\ansi Caf\\'e9}");
    WriteFile(dir_.File("src/show.xml"), kEverything);
    // A fatal failure in SetUp skips the test body, so every test starts from a built package.
    ASSERT_EQ(Pack({"build", dir_.File("src/show.xml"), "-o", package_, "--quiet"}, dir_).status, 0);
  }

  // Always passes pw, the password in kEverything, then appends extra, checks the exit status and
  // parses standard output as JSON. json::parse throws if the tool printed anything else.
  json Inspect(std::vector<std::string> extra, int expectedStatus) {
    std::vector<std::string> args = {"inspect", package_, "--json", "--password", "pw"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ToolRun run = Pack(args, dir_);
    EXPECT_EQ(run.status, expectedStatus) << run.err;
    return json::parse(run.out);
  }

  TempDir dir_;
  // dir_ is declared before package_, so the directory exists when package_ is built from it.
  std::string package_ = dir_.File("show.vmx");
};

TEST_F(PackModel, EveryFieldRoundTripsWithItsType) {
  // The boss password unlocks level 2, the highest, so every slide is visible here.
  const json j = Inspect({"--hide-password", "boss"}, 0);
  // Booleans written as True come back as JSON true and numbers as numbers, while Version stays
  // the string 3.2. The project's BrandingURL without a scheme is kept as written, unlike the
  // slide URL below.
  EXPECT_EQ(j["Project"], json::parse(R"({"Title":"Every field","Version":"3.2","URL":"https://example.com/p",
      "PresentationGUID":"01234567-89ab-cdef-0123-456789abcdef","BrandingFileName":"brand.png",
      "ChangeBrandingBackColour":true,"BrandingBackColour":255,"BrandingURL":"example.com/raw",
      "BrandingSizeMode":2})"));
  EXPECT_EQ(j["Company"], json::parse(R"({"Name":"Co","Email":"co@example.com","URL":"https://co.example.com","Tel":"+1 555"})"));
  EXPECT_EQ(j["Author"], json::parse(R"({"Name":"Au","Email":"au@example.com","Bio":"Writes Caf\u00e9 notes"})"));
  // Sizes written as w,h come back as width and height objects, and StartMode FullScreen becomes
  // lower-case fullscreen.
  EXPECT_EQ(j["PlayerConfiguration"], json::parse(R"({"SetInitialSize":true,"InitialSize":{"width":1024,"height":768},
      "InitialSizeMode":1,"SetMinimumSize":true,"MinimumSize":{"width":320,"height":240},"SetMaximumSize":true,
      "MaximumSize":{"width":1920,"height":1080},"AllowResize":true,"StartMode":"fullscreen","PlaylistVisible":true,
      "AllowModeSwitching":true,"ShowControlsAtFullscreen":true,"MuteDefault":true,"VolumeDefault":55,
      "ThumbSize":{"width":200,"height":150},"AutoPlay":true,"Completion":2,"AllowAutoResume":true,
      "AllowMultiUserSupport":true,"AllowNavigation":true,"CanAdvance":true,"CanGoBack":true,
      "AllowKeyboardNavigation":true,"ShowMediaControls":true})"));
  EXPECT_EQ(j["Slides"][0], json::parse(R"({"Title":"Full","Duration":4000,"ForceDuration":true,"AllowAdvance":true,
      "SizeMode":1,"ChangeBackColour":true,"BackColour":16711680,"FileName":"one.jpg","ThumbnailFileName":"one-t.jpg",
      "MediaFileName":"clip.wmv","MediaPlacement":1,"RetainPreviousMedia":true,"FailOnError":true,
      "UseCustomErrorMessage":true,"CustomErrorMessage":"No clip","PassProtected":true,"Password":"Slide pw",
      "PassRetries":3,"HideLevel":1,"BrandingFileName":"brand.png","ChangeBrandingBackColour":true,
      "BrandingBackColour":65280,"BrandingURL":"ftp://files.example.com","BrandingSizeMode":3,
      "Notes":"{\\rtf1\\ansi Caf\\'e9}","URL":"http://example.com/slide","Position":9,"KeyWords":"alpha beta",
      "locked":true})"));
  EXPECT_EQ(j["Slides"][1]["URL"], "");  // a file address is not kept
  EXPECT_EQ(j["Slides"][1]["Notes"], "M\u00fcnchen");
  // The third slide gives no MediaPlacement and reads back as 2.
  EXPECT_EQ(j["Slides"][2]["MediaPlacement"], 2);
  // Hide-level passwords come back as Crc32Text of their plain text, not as the words themselves.
  EXPECT_EQ(j["HideLevels"], json::parse("[{\"Level\":1,\"Password\":\"" + Crc32Text(std::string("staff")) +
                                         "\"},{\"Level\":2,\"Password\":\"" + Crc32Text(std::string("boss")) + "\"}]"));
  EXPECT_EQ(j["level"], 2);
  EXPECT_EQ(j["visibleSlides"].size(), 3u);
}

// The same package seen with different hide passwords. Staff opens level 1, which shows Full and
// Everyone but not the level 2 slide; a wrong or missing password leaves level 0 and only the
// slide with no hide level. Slides always lists all three, and only visibleSlides is filtered.
TEST_F(PackModel, HidePasswordChoosesTheVisibleSlides) {
  struct Case {
    std::vector<std::string> extra;
    int level;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {{"--hide-password", "staff"}, 1, {"Full", "Everyone"}},
      {{"--hide-password", "wrong"}, 0, {"Everyone"}},
      {{}, 0, {"Everyone"}},  // the prompt is taken as cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const json j = Inspect(c.extra, 0);
    EXPECT_EQ(j["level"], c.level);
    std::vector<std::string> titles;
    for (const json& slide : j["visibleSlides"]) titles.push_back(slide["Title"]);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(j["Slides"].size(), 3u);
  }
}

// Rebuilds over the fixture's package with one slide hidden at level 1. A wrong hide password
// leaves nothing to show, so inspect exits with 9 and still prints JSON with result 9. The right
// password shows the slide and exits 0.
TEST_F(PackModel, NoSlideLeftIsStartupResultNine) {
  WriteFile(dir_.File("src/show.xml"),
            "<PresentationSource><METADATA><HideLevels><HideLevel><Level>1</Level><Password>x</Password>"
            "</HideLevel></HideLevels><Slides><Slide><HideLevel>1</HideLevel></Slide></Slides></METADATA>"
            "</PresentationSource>");
  ASSERT_EQ(Pack({"build", dir_.File("src/show.xml"), "-o", package_, "--quiet"}, dir_).status, 0);
  const json j = Inspect({"--hide-password", "y"}, 9);
  EXPECT_EQ(j["result"], 9);
  EXPECT_TRUE(j["visibleSlides"].empty());
  EXPECT_EQ(Inspect({"--hide-password", "x"}, 0)["visibleSlides"].size(), 1u);
}

TEST(PackFromPictures, OneSlidePerPictureInNameOrder) {
  TempDir dir;
  const fs::path demo = fs::path(VELMORAX_SOURCE_DIR) / "demo" / "pictures";
  fs::create_directories(dir.File("pics"));
  // The copied names test order and case: slide2 must come before slide10, where plain text order
  // would put slide10 first. The upper-case .JPG still counts as a picture, and readme.txt is left
  // out.
  fs::copy_file(demo / "slide1.jpg", dir.File("pics/slide10.jpg"));
  fs::copy_file(demo / "slide2.jpg", dir.File("pics/slide2.JPG"));
  fs::copy_file(demo / "branding.png", dir.File("pics/Cover.png"));
  WriteFile(dir.File("pics/readme.txt"), "not a picture");
  const std::string package = dir.File("pics.vmx");
  ASSERT_EQ(Pack({"build", "--from-pictures", dir.File("pics"), "-o", package, "--quiet"}, dir).status, 0);

  const ToolRun run = Pack({"inspect", package, "--json"}, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = json::parse(run.out);
  // The title is the folder name, and the GUID has 36 characters, the length of a UUID written
  // with hyphens.
  EXPECT_EQ(j["Project"]["Title"], "pics");
  EXPECT_EQ(j["Project"]["PresentationGUID"].get<std::string>().size(), 36u);
  const json& config = j["PlayerConfiguration"];
  for (const char* on : {"AllowNavigation", "CanAdvance", "CanGoBack", "AllowKeyboardNavigation",
                         "AllowResize", "AllowModeSwitching"}) {
    EXPECT_EQ(config[on], true) << on;
  }
  std::vector<std::pair<std::string, std::string>> slides;
  // Each title is the file name without its extension, while FileName keeps the name as it was,
  // case included.
  for (const json& slide : j["Slides"]) slides.emplace_back(slide["Title"], slide["FileName"]);
  EXPECT_EQ(slides, (std::vector<std::pair<std::string, std::string>>{
                        {"Cover", "Cover.png"}, {"slide2", "slide2.JPG"}, {"slide10", "slide10.jpg"}}));

  // Thumbnails are real pictures the tool made, small enough for the list.
  const std::string thumbnail = dir.File("thumb.jpg");
  // Slides[2] is slide10, copied from slide1.jpg, so its thumbnail must be smaller than that
  // picture.
  ASSERT_EQ(Pack({"extract", package, j["Slides"][2]["ThumbnailFileName"], "-o", thumbnail}, dir).status, 0);
  const std::string bytes = test::ReadFile(thumbnail);
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");  // JPEG
  EXPECT_LT(bytes.size(), test::ReadFile((demo / "slide1.jpg").string()).size());

  // A .png that holds no picture fails the whole build and the error names it. An empty folder
  // fails with no pictures. Neither failed build may leave its output file.
  WriteFile(dir.File("pics/broken.png"), "PNG? no");
  const ToolRun broken = Pack({"build", "--from-pictures", dir.File("pics"), "-o", dir.File("b.vmx")}, dir);
  EXPECT_NE(broken.status, 0);
  EXPECT_NE(broken.err.find("broken.png' is not a picture"), std::string::npos) << broken.err;
  fs::create_directories(dir.File("empty"));
  const ToolRun empty = Pack({"build", "--from-pictures", dir.File("empty"), "-o", dir.File("e.vmx")}, dir);
  EXPECT_NE(empty.err.find("no pictures"), std::string::npos) << empty.err;
  EXPECT_FALSE(fs::exists(dir.File("b.vmx")) || fs::exists(dir.File("e.vmx")));
}

}  // namespace
}  // namespace velmorax
