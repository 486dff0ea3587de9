// velmorax-pack as authors and scripts use it: build, inspect, extract and bundle, and the errors
// it reports for bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "package/Base64.h"
#include "package/Crc32.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PackRunner.h"

namespace velmorax {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using test::Pack;
using test::ToolRun;

// A protected presentation source with every kind of file, hide levels and notes.
class PackTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 1000-byte picture and 5000-byte clip set the floor checked for B in
    // InspectShowsWhatWentIn.
    WriteFile(dir_.File("src/pics/one.jpg"), std::string(1000, '\xd8'));
    WriteFile(dir_.File("src/pics/one-small.jpg"), "thumb");
    WriteFile(dir_.File("src/brand.png"), "brand bytes");
    WriteFile(dir_.File("src/media/clip.wmv"), std::string(5000, '\x30'));
    WriteFile(dir_.File("src/notes.rtf"), "{\\rtf1 note}");
    // The thumbnail name keeps its backslash, and the catalog and extract use that name as
    // written. Security sets the password open sesame with PassRetries 2 and enciphers metadata,
    // slide images and media.
    WriteSource(R"(<Security>
        <PassProtected>True</PassProtected><Password>open sesame</Password>
        <LicensingInfo>LIC:</LicensingInfo><PassRetries>2</PassRetries>
        <EncryptMetaData>True</EncryptMetaData><EncryptSlideImages>True</EncryptSlideImages>
        <EncryptMediaFiles>True</EncryptMediaFiles><EnhancedEncryption>True</EnhancedEncryption>
      </Security>)",
                R"(<Slide><Title>One</Title><FileName>pics/one.jpg</FileName>
        <ThumbnailFileName>pics\one-small.jpg</ThumbnailFileName>
        <MediaFileName>media/clip.wmv</MediaFileName><BrandingFileName>brand.png</BrandingFileName>
        <Notes file="notes.rtf"/></Slide>)");
  }

  // Wraps the given security block and slides in a fixed project with one level 2 hide password,
  // boss, so each test varies only these two parts.
  void WriteSource(const std::string& security, const std::string& slides) {
    WriteFile(source_, "<PresentationSource>" + security +
                           "<METADATA><Project><Title>T</Title></Project>"
                           "<HideLevels><HideLevel><Level>2</Level><Password>boss</Password></HideLevel></HideLevels>"
                           "<Slides>" + slides + "</Slides></METADATA></PresentationSource>");
  }

  ToolRun Build(const std::string& output) { return Pack({"build", source_, "-o", output, "--quiet"}, dir_); }

  TempDir dir_;
  std::string source_ = dir_.File("src/presentation.xml");
};

TEST_F(PackTool, InspectShowsWhatWentIn) {
  const std::string package = dir_.File("show.vmx");
  ASSERT_EQ(Build(package).status, 0);
  // The wrong password comes first and the right one second, and the result is still 0.
  const ToolRun run = Pack({"inspect", package, "--json", "--password", "nope", "--password", "open sesame"}, dir_);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["result"], 0);
  // A is 7 with no player in front and grows by the player's 4321 bytes in
  // BundledPlayerCarriesThePackageBehindItsImage. B exceeds 7 plus both large files' sizes, and D
  // exceeds B.
  EXPECT_EQ(json["A"], 7);
  EXPECT_GT(json["B"].get<std::int64_t>(), 7 + 1000 + 5000);
  EXPECT_GT(json["D"].get<double>(), json["B"].get<double>());
  const auto& header = json["SecurityHeader"];
  EXPECT_EQ(header["PassProtected"], true);
  EXPECT_EQ(header["LicensingInfo"], "LIC:");
  EXPECT_EQ(header["PassRetries"], 2);
  EXPECT_EQ(header["EncryptMetaData"], true);
  EXPECT_EQ(header["EncryptCatalogPlaylist"], false);
  EXPECT_EQ(header["EncryptSlideImages"], true);
  EXPECT_EQ(header["EncryptThumbnailImages"], false);
  EXPECT_EQ(header["EncryptMediaFiles"], true);
  EXPECT_EQ(header["EnhancedEncryption"], true);
  EXPECT_FALSE(json["CRC"].get<std::string>().empty());

  std::vector<std::string> directory;
  for (const auto& entry : json["directory"]) directory.push_back(entry["name"]);
  // The four blocks appear in this order. The catalog adds two lock images the source never named,
  // each typed by its extension.
  EXPECT_EQ(directory, (std::vector<std::string>{"SECURITYHEADER", "METADATA", "CATALOGPLAYLIST", "CRC"}));
  std::map<std::string, std::string> catalogTypes;
  for (const auto& entry : json["catalog"]) catalogTypes[entry["name"]] = entry["type"];
  EXPECT_EQ(catalogTypes, (std::map<std::string, std::string>{
                              {"pics/one.jpg", ".jpg"},
                              {"pics\\one-small.jpg", ".jpg"},
                              {"media/clip.wmv", ".wmv"},
                              {"brand.png", ".png"},
                              {"CompulsoryData\\Image\\lockfull", ".png"},
                              {"CompulsoryData\\Image\\lockthumb", ".png"}}));
}

TEST_F(PackTool, InspectExitStatusIsTheStartupResult) {
  const std::string package = dir_.File("show.vmx");
  ASSERT_EQ(Build(package).status, 0);
  WriteFile(dir_.File("not-a-package"), "just some text");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // The exit code equals the printed startup result: 0 with the right password, 1 for a file that
  // is not a package, and 3 with no password or a single wrong one. Two wrong passwords before the
  // right one give 2, where one wrong first gave 0 above; the source sets PassRetries 2.
  const Case cases[] = {
      {{"inspect", package, "--password", "open sesame"}, 0},
      {{"inspect", dir_.File("not-a-package")}, 1},
      {{"inspect", package, "--password", "a", "--password", "b", "--password", "open sesame"}, 2},
      {{"inspect", package}, 3},
      {{"inspect", package, "--password", "a"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    const ToolRun run = Pack(c.args, dir_);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The text form pads result to a column, and the search string copies that spacing exactly.
    EXPECT_NE(run.out.find("result    " + std::to_string(c.status)), std::string::npos) << run.out;
  }
}

TEST_F(PackTool, ExtractGivesBackEveryFileAndTheDocuments) {
  const std::string package = dir_.File("show.vmx");
  ASSERT_EQ(Build(package).status, 0);
  const std::pair<const char*, const char*> files[] = {
      {"pics/one.jpg", "src/pics/one.jpg"},
      {"pics\\one-small.jpg", "src/pics/one-small.jpg"},
      {"media/clip.wmv", "src/media/clip.wmv"},
      {"brand.png", "src/brand.png"},
  };
  // Every file, enciphered or not, must come back byte for byte; out.bin is overwritten on each
  // pass.
  for (const auto& [name, source] : files) {
    SCOPED_TRACE(name);
    const std::string out = dir_.File("out.bin");
    const ToolRun run = Pack({"extract", package, name, "-o", out, "--password", "open sesame"}, dir_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(out), ReadFile(dir_.File(source)));
  }

  const std::string metadata = dir_.File("metadata.xml");
  // The METADATA document holds the hide password as Crc32Text of boss and the notes as Base64 of
  // the notes file's bytes.
  ASSERT_EQ(Pack({"extract", package, "METADATA", "-o", metadata, "--password", "open sesame"}, dir_).status, 0);
  const std::string document = ReadFile(metadata);
  EXPECT_NE(document.find("<Password>" + Crc32Text(std::string("boss")) + "</Password>"), std::string::npos);
  const std::string notes = ReadFile(dir_.File("src/notes.rtf"));
  EXPECT_NE(document.find("<Notes>" + Base64Encode(test::Bytes(notes)) + "</Notes>"), std::string::npos);

  // Extracting an enciphered picture without a password fails with status 3 and creates no output.
  const ToolRun locked = Pack({"extract", package, "pics/one.jpg", "-o", dir_.File("x")}, dir_);
  EXPECT_EQ(locked.status, 3);
  EXPECT_FALSE(fs::exists(dir_.File("x")));
}

TEST_F(PackTool, BundledPlayerCarriesThePackageBehindItsImage) {
  const std::string player = dir_.File("player.bin");
  // The player is 4321 bytes of one repeated value, and its length is what A grows by below.
  WriteFile(player, std::string(4321, '\x7f'));
  const std::string standalone = dir_.File("show.vmx");
  ASSERT_EQ(Build(standalone).status, 0);

  const std::string built = dir_.File("built.bin");
  const std::string bundled = dir_.File("bundled.bin");
  ASSERT_EQ(Pack({"build", source_, "-o", built, "--player", player, "--quiet"}, dir_).status, 0);
  ASSERT_EQ(Pack({"bundle", standalone, "--player", player, "-o", bundled}, dir_).status, 0);
  // Building with --player and bundling a built package must agree: the player's bytes come first,
  // the owner-execute bit is set, A moves by 4321, and files still extract from behind the player.
  for (const std::string& file : {built, bundled}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ReadFile(file).substr(0, 4321), ReadFile(player));
    EXPECT_TRUE((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none);
    const ToolRun run = Pack({"inspect", file, "--json", "--password", "open sesame"}, dir_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["A"], 7 + 4321);
    const std::string out = dir_.File("clip.out");
    ASSERT_EQ(Pack({"extract", file, "media/clip.wmv", "-o", out, "--password", "open sesame"}, dir_).status, 0);
    EXPECT_EQ(ReadFile(out), ReadFile(dir_.File("src/media/clip.wmv")));
  }
}

TEST_F(PackTool, BadInputGivesOneLineErrorsAndNoOutput) {
  struct Case {
    const char* what;
    std::string security;
    std::string slides;
    std::vector<std::string> args;  // empty: build the source into out.vmx
    const char* message;
  };
  const std::string out = dir_.File("out.vmx");
  const std::string good = "<Slide><FileName>pics/one.jpg</FileName></Slide>";
  // Conflicting encryption uses the same picture as a slide image and as a thumbnail, with slide
  // images enciphered and thumbnails not, which must be rejected.
  const Case cases[] = {
      {"unknown file", "", "<Slide><FileName>pics/missing.jpg</FileName></Slide>", {}, "slide 1 FileName names 'pics/missing.jpg'"},
      {"missing notes file", "", "<Slide><Notes file='gone.rtf'/></Slide>", {}, "notes file 'gone.rtf'"},
      {"bad boolean", "<Security><PassProtected>yes</PassProtected></Security>", good, {}, "must be True or False"},
      {"bad retries", "<Security><PassRetries>many</PassRetries></Security>", good, {}, "PassRetries"},
      {"conflicting encryption",
       "<Security><PassProtected>True</PassProtected><EncryptSlideImages>True</EncryptSlideImages></Security>",
       good + "<Slide><ThumbnailFileName>pics/one.jpg</ThumbnailFileName></Slide>", {}, "enciphered differently"},
      {"missing source", "", good, {"build", dir_.File("nope.xml"), "-o", out}, "is not a file"},
      {"unknown option", "", good, {"build", source_, "-o", out, "--fast"}, "unknown option --fast"},
      {"no output", "", good, {"build", source_}, "no output file"},
      {"missing player", "", good, {"build", source_, "-o", out, "--player", dir_.File("none")}, "does not exist"},
      {"unknown command", "", good, {"pack", source_}, "unknown command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case rewrites the source, even those that pass their own arguments, so source_ exists
    // for the option and command errors.
    WriteSource(c.security, c.slides);
    const ToolRun run = Pack(c.args.empty() ? std::vector<std::string>{"build", source_, "-o", out} : c.args, dir_);
    EXPECT_NE(run.status, 0);
    // rfind from position 0 can only match at the start, so every error must begin with the tool's
    // prefix.
    EXPECT_EQ(run.err.rfind("velmorax-pack: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));
  }
  WriteFile(source_, "<PresentationSource><METADATA>");
  const ToolRun run = Pack({"build", source_, "-o", out}, dir_);
  EXPECT_NE(run.err.find("presentation.xml:1: not a well-formed description"), std::string::npos) << run.err;
  // Only the top level of the directory is scanned, and after the failed builds no name there may
  // contain .tmp-.
  for (const auto& entry : fs::directory_iterator(dir_.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace velmorax
