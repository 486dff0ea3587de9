// velmorax-pack verify on packages that carry real media (made by ffmpeg when the tests start):
// sound packages, plain and enciphered, verify with the facts of their media; damaged ones fail
// and name what is damaged; start-up failures exit with the start-up result.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PackRunner.h"
#include "tools/pack/PresentationSource.h"

namespace velmorax {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Pack;
using test::ReadFile;
using test::TempDir;
using test::ToolRun;
using test::WriteFile;

constexpr char kPlain[] = "";
// Enciphers media, slide pictures and thumbnails with EnhancedEncryption on. The cases label this
// as 128-bit keys.
constexpr char kEnciphered128[] = R"(<Security><PassProtected>True</PassProtected><Password>media pw</Password>
    <DefaultPassword>media pw</DefaultPassword><EncryptMediaFiles>True</EncryptMediaFiles>
    <EncryptSlideImages>True</EncryptSlideImages><EncryptThumbnailImages>True</EncryptThumbnailImages>
    <EnhancedEncryption>True</EnhancedEncryption></Security>)";
// Enciphers only the media, with EnhancedEncryption off. The cases label this as 40-bit keys, so
// the pictures stay plain.
constexpr char kEnciphered40[] = R"(<Security><PassProtected>True</PassProtected><Password>media pw</Password>
    <DefaultPassword>media pw</DefaultPassword><EncryptMediaFiles>True</EncryptMediaFiles>
    <EnhancedEncryption>False</EnhancedEncryption></Security>)";

// Slide 3 is shown only at hide level 1, which nobody unlocks here: verify still plays its media.
constexpr char kSlides[] = R"(
    <HideLevels><HideLevel><Level>1</Level><Password>presenter</Password></HideLevel></HideLevels>
    <Slides>
      <Slide><Title>Video</Title><FileName>pics/pic.png</FileName><ThumbnailFileName>pics/thumb.png</ThumbnailFileName>
        <MediaFileName>media/clip.wmv</MediaFileName></Slide>
      <Slide><Title>Song</Title><FileName>pics/pic.png</FileName><MediaFileName>media/tone.mp3</MediaFileName></Slide>
      <Slide><Title>Wave</Title><FileName>pics/pic.png</FileName><MediaFileName>media/tone.wav</MediaFileName>
        <HideLevel>1</HideLevel></Slide>
      <Slide><Title>Movie</Title><FileName>pics/pic.png</FileName><MediaFileName>media/movie.swf</MediaFileName></Slide>
      <Slide><Title>Still</Title><FileName>pics/pic.png</FileName></Slide>
    </Slides>)";

// Fixture with two lifetimes. The generated media live in one suite-wide folder, and each test's
// packages go to that test's own dir_.
class Verify : public ::testing::Test {
 protected:
  // The media, pictures and presentation sources live in one folder for the whole test program.
  static void SetUpTestSuite() {
    // Static and heap-allocated, so the media are made once for the whole suite and freed in
    // TearDownTestSuite.
    files_ = new TempDir;
    const std::string dir = files_->Path().string();
    // One ffmpeg command per file, each producing about one second of media. The sizes, sample
    // rates and channel counts chosen here are the values the MediaFacts table expects back:
    // 160x120 video with 44100 Hz mono sound, 32000 Hz stereo MP3, and 22050 Hz stereo WAV.
    const std::vector<std::vector<std::string>> commands = {
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=1:sample_rate=44100", "-ac", "1", "-c:v", "wmv2", "-c:a", "wmav2",
         dir + "/media/clip.wmv"},
        {"-f", "lavfi", "-i", "sine=frequency=660:duration=1:sample_rate=32000", "-ac", "2", "-c:a", "libmp3lame",
         dir + "/media/tone.mp3"},
        {"-f", "lavfi", "-i", "sine=frequency=880:duration=1:sample_rate=22050", "-ac", "2", dir + "/media/tone.wav"},
        {"-f", "lavfi", "-i", "testsrc=size=320x240", "-frames:v", "1", dir + "/pics/pic.png"},
        {"-f", "lavfi", "-i", "testsrc=size=80x60", "-frames:v", "1", dir + "/pics/thumb.png"},
    };
    // The folders must exist before ffmpeg writes into them.
    fs::create_directories(files_->Path() / "media");
    fs::create_directories(files_->Path() / "pics");
    for (const auto& command : commands) {
      // Keeps ffmpeg quiet except for errors, and -y overwrites instead of stopping at a prompt.
      std::vector<std::string> args = {"-v", "error", "-y"};
      args.insert(args.end(), command.begin(), command.end());
      const ToolRun run = test::RunProcess("ffmpeg", args, *files_);
      // A failure names the output file and shows ffmpeg's error output.
      ASSERT_EQ(run.status, 0) << args.back() << ": " << run.err;
    }
    // Flash movies are only deciphered, never played, so any bytes will do.
    WriteFile(dir + "/media/movie.swf", "FWS\x08" + std::string(300, '\x5a'));
  }
  static void TearDownTestSuite() {
    delete files_;
    files_ = nullptr;
  }

  static std::string File(const std::string& name) { return files_->File(name); }

  // Builds a package with the packer library; `editCatalog` rewrites its catalog document.
  std::string Build(const std::string& name, const std::string& security, const std::string& slides = kSlides,
                    const pack::TextEdit& editCatalog = {}) {
    // The source is written into the shared folder, next to the media/ and pics/ folders that its
    // slide file names point into.
    const std::string source = File(name + ".xml");
    WriteFile(source, "<PresentationSource>" + security + "<METADATA><Project><Title>Media</Title></Project>" +
                          slides + "</METADATA></PresentationSource>");
    pack::PackageContents contents;
    std::vector<std::string> warnings;
    std::string error;
    EXPECT_TRUE(pack::LoadPresentationSource(source, contents, warnings, error)) << error;
    // Set after loading, so the edit applies when the package file is written.
    contents.editCatalog = editCatalog;
    const std::string path = dir_.File(name + ".vmx");
    EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
    return path;
  }

  // Where the catalog puts an entry in the package file: its first byte and stored length.
  std::pair<std::int64_t, std::int64_t> EntrySpan(const std::string& package, const std::string& name,
                                                 const std::vector<std::string>& passwords = {}) {
    // Each password becomes its own --password pair, in the order given.
    std::vector<std::string> args = {"inspect", package, "--json"};
    for (const std::string& password : passwords) args.insert(args.end(), {"--password", password});
    const json inspection = json::parse(Pack(args, dir_).out);
    for (const json& entry : inspection["catalog"]) {
      if (entry["name"] == name) {
        // The entry's startpos counts from the report's "A" value. Their sum is the byte index in
        // the package file that OverwriteMiddle writes at.
        return {inspection["A"].get<std::int64_t>() + entry["startpos"].get<std::int64_t>(),
                entry["length"].get<std::int64_t>()};
      }
    }
    // A non-fatal failure, so the caller continues with the empty span {0, 0}.
    ADD_FAILURE() << "no catalog entry " << name;
    return {0, 0};
  }

  static TempDir* files_;
  TempDir dir_;
};

TempDir* Verify::files_ = nullptr;

// The stream facts each slide's media must show, whatever enciphers it.
struct MediaFacts {
  const char* name;
  const char* checked;
  std::optional<std::pair<int, int>> video;
  std::optional<std::pair<int, int>> audio;
};

// Each security setting builds the same five-slide package. Verify must pass it, list every entry
// and report the same media facts, whether or not the media are enciphered.
TEST_F(Verify, SoundPackagesPassWithTheFactsOfTheirMedia) {
  struct Case {
    const char* what;
    const char* security;
    bool enciphered;
  };
  const Case cases[] = {
      {"plain", kPlain, false},
      {"enciphered media and pictures, 128-bit keys", kEnciphered128, true},
      {"enciphered media, 40-bit keys", kEnciphered40, true},
  };
  // In slide order: entry i describes slides[i] for the first four slides. The fifth slide has no
  // media.
  const MediaFacts facts[] = {
      {"media/clip.wmv", "playback", std::make_pair(160, 120), std::make_pair(44100, 1)},
      {"media/tone.mp3", "playback", std::nullopt, std::make_pair(32000, 2)},
      {"media/tone.wav", "playback", std::nullopt, std::make_pair(22050, 2)},
      {"media/movie.swf", "decryption", std::nullopt, std::nullopt},
  };
  // The clip's first 64 bytes serve as a marker: an unenciphered package holds them verbatim.
  const std::string clipStart = ReadFile(File("media/clip.wmv")).substr(0, 64);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string package = Build("sound", c.security);
    // The premise: an enciphered package does not carry the clip's bytes as they are.
    EXPECT_EQ(ReadFile(package).find(clipStart) == std::string::npos, c.enciphered);

    const ToolRun run = Pack({"verify", package, "--json"}, dir_);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const json report = json::parse(run.out);
    EXPECT_EQ(report["result"], 0);
    EXPECT_EQ(report["ok"], true);
    EXPECT_EQ(report["CRC"]["ok"], true);
    std::vector<std::string> names;
    for (const json& entry : report["entries"]) {
      names.push_back(entry["name"]);
      EXPECT_EQ(entry["ok"], true) << entry;
      EXPECT_TRUE(entry["error"].is_null()) << entry;
    }
    std::sort(names.begin(), names.end());
    // Eight entries: six distinct files, with pics/pic.png shared by all five slides and stored
    // once, plus the two lock pictures.
    EXPECT_EQ(names, (std::vector<std::string>{"CompulsoryData\\Image\\lockfull", "CompulsoryData\\Image\\lockthumb",
                                               "media/clip.wmv", "media/movie.swf", "media/tone.mp3",
                                               "media/tone.wav", "pics/pic.png", "pics/thumb.png"}));

    const json& slides = report["slides"];
    ASSERT_EQ(slides.size(), 5u);
    for (std::size_t i = 0; i < slides.size(); ++i) EXPECT_EQ(slides[i]["index"], i);
    // Slide 3 is reported even though it is hidden at level 1 and no hide password is given.
    EXPECT_EQ(slides[2]["Title"], "Wave");
    EXPECT_TRUE(slides[4]["media"].is_null());
    for (std::size_t i = 0; i < std::size(facts); ++i) {
      const MediaFacts& expected = facts[i];
      SCOPED_TRACE(expected.name);
      const json& media = slides[i]["media"];
      EXPECT_EQ(media["name"], expected.name);
      EXPECT_EQ(media["checked"], expected.checked);
      EXPECT_EQ(media["playable"], true);
      EXPECT_TRUE(media["error"].is_null()) << media["error"];
      // The reported length is the deciphered one, so it must equal the source file's size even
      // for enciphered entries.
      EXPECT_EQ(media["plain_length"].get<std::int64_t>(),
                static_cast<std::int64_t>(fs::file_size(File(expected.name))));
      EXPECT_EQ(media["reads_within_entry"], true);
      if (expected.video) {
        EXPECT_EQ(media["video"], (json{{"width", expected.video->first}, {"height", expected.video->second}}));
      } else {
        EXPECT_TRUE(media["video"].is_null()) << media["video"];
      }
      if (expected.audio) {
        EXPECT_EQ(media["audio"], (json{{"sample_rate", expected.audio->first}, {"channels", expected.audio->second}}));
      } else {
        EXPECT_TRUE(media["audio"].is_null()) << media["audio"];
      }
      // Played media must last about one second (±0.1 s) and must have played to within 0.15 s of
      // their end without passing it. Deciphered-only media report no duration.
      if (std::string(expected.checked) == "playback") {
        const double duration = media["duration_s"].get<double>();
        const double playedTo = media["played_to_s"].get<double>();
        EXPECT_NEAR(duration, 1.0, 0.1);
        EXPECT_GE(playedTo, duration - 0.15);
        EXPECT_LE(playedTo, duration);
      } else {
        EXPECT_TRUE(media["duration_s"].is_null());
      }
    }

    const ToolRun text = Pack({"verify", package}, dir_);
    EXPECT_EQ(text.status, 0);
    // The summary counts eight entries and four slides with media; the fifth slide has none.
    EXPECT_EQ(text.out, "verified 8 entries and 4 media slides: ok\n");
  }
}

// Overwrites the middle third of an entry inside the package file.
void OverwriteMiddle(const std::string& package, std::int64_t start, std::int64_t length) {
  // For an entry of length 300, bytes 100 through 199 from `start` are replaced with the pattern
  // (i*37+11)&0xff.
  std::string bytes = ReadFile(package);
  for (std::int64_t i = length / 3; i < 2 * length / 3; ++i) {
    bytes[static_cast<std::size_t>(start + i)] = static_cast<char>((i * 37 + 11) & 0xff);
  }
  WriteFile(package, bytes);
}

// A catalog edit that halves the stored length of one entry (to whole cipher blocks).
pack::TextEdit HalveEntry(const std::string& name) {
  // Finds the entry's name attribute, then the length attribute after it; the +8 skips the eight
  // characters of length=". The value is halved and rounded down to a multiple of 8, so 1000
  // becomes 496.
  return [name](std::string catalog) {
    const std::size_t entry = catalog.find("name=\"" + name + "\"");
    const std::size_t value = catalog.find("length=\"", entry) + 8;
    const std::size_t end = catalog.find('"', value);
    const long length = std::stol(catalog.substr(value, end - value));
    return catalog.replace(value, end - value, std::to_string(length / 2 / 8 * 8));
  };
}

// Each kind of damage must make verify exit with 1 and print one line per problem, each starting
// with the expected prefix. The summary line must count those problems. Damage must not spread to
// the second slide.
TEST_F(Verify, DamagedPackagesFailAndNameTheDamage) {
  enum class Damage { MiddleOfClip, ClipCutInHalf, MiddleOfPicture, SlideTitle };
  struct Case {
    const char* what;
    const char* security;
    Damage damage;
    std::vector<std::string> lines;  // what the report must say, one problem a line
  };
  // Decoders conceal what they can; the lost frames or the early end give the damage away.
  const std::string clip = "slide 1 'Video', media 'media/clip.wmv': ";
  const std::string clipEnded = clip + "playback ended at ";
  // Cutting an enciphered clip in half is the only case with two problems: the broken padding of
  // its last block, and the early end of playback.
  const Case cases[] = {
      {"plain clip overwritten", kPlain, Damage::MiddleOfClip, {clip}},
      {"enciphered clip overwritten", kEnciphered128, Damage::MiddleOfClip, {clip}},
      {"plain clip cut in half", kPlain, Damage::ClipCutInHalf, {clipEnded}},
      {"enciphered clip cut in half",
       kEnciphered40,
       Damage::ClipCutInHalf,
       {"entry 'media/clip.wmv': the final cipher block holds no valid padding", clipEnded}},
      {"picture overwritten",
       kEnciphered128,
       Damage::MiddleOfPicture,
       {"entry 'pics/pic.png': the slide picture cannot be decoded"}},
      {"slide title changed", kPlain, Damage::SlideTitle, {"CRC: the package says "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string package = Build("damaged", c.security, kSlides,
                                      c.damage == Damage::ClipCutInHalf ? HalveEntry("media/clip.wmv") : pack::TextEdit{});
    if (c.damage == Damage::MiddleOfClip || c.damage == Damage::MiddleOfPicture) {
      // The password is passed even for plain packages.
      const auto [start, length] =
          EntrySpan(package, c.damage == Damage::MiddleOfClip ? "media/clip.wmv" : "pics/pic.png", {"media pw"});
      OverwriteMiddle(package, start, length);
    } else if (c.damage == Damage::SlideTitle) {
      std::string bytes = ReadFile(package);
      const std::size_t title = bytes.find("<Title>Song</Title>");
      ASSERT_NE(title, std::string::npos);
      // "<Title>" is seven characters, so title+8 is the 'o' of "Song". The title becomes "Sing",
      // and only the package CRC can notice a one-byte change.
      bytes[title + 8] = 'i';
      WriteFile(package, bytes);
    }

    const ToolRun run = Pack({"verify", package}, dir_);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    std::vector<std::string> lines;
    // Only newline-terminated lines are collected, so a trailing fragment without a newline would
    // fail the count check below.
    for (std::size_t at = 0, next; (next = run.out.find('\n', at)) != std::string::npos; at = next + 1) {
      lines.push_back(run.out.substr(at, next - at));
    }
    // One line per expected problem, plus the summary line.
    ASSERT_EQ(lines.size(), c.lines.size() + 1) << run.out;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
    EXPECT_EQ(lines.back(), "verified 8 entries and 4 media slides: " + std::to_string(c.lines.size()) +
                                (c.lines.size() == 1 ? " problem" : " problems"));

    const json report = json::parse(Pack({"verify", package, "--json"}, dir_).out);
    EXPECT_EQ(report["ok"], false);
    // slides[0] is the Video slide, which carries the clip.
    const json& media = report["slides"][0]["media"];
    const bool clipDamaged = c.damage == Damage::MiddleOfClip || c.damage == Damage::ClipCutInHalf;
    EXPECT_EQ(media["playable"], !clipDamaged);
    EXPECT_EQ(media["error"].is_string(), clipDamaged) << media["error"];
    if (c.damage == Damage::ClipCutInHalf) {
      // A clip cut in half must stop before three quarters of its duration.
      EXPECT_LT(media["played_to_s"].get<double>(), 0.75 * media["duration_s"].get<double>());
    }
    // The damage stays with what it touched.
    EXPECT_EQ(report["slides"][1]["media"]["playable"], true);
  }
}

// Verify exits with the result of opening the package, and the JSON report repeats that result.
// Only results of 0 reach the slide checks.
TEST_F(Verify, StartupFailuresExitWithTheStartupResult) {
  const std::string locked = Build("locked", R"(<Security><PassProtected>True</PassProtected>
      <Password>right</Password><PassRetries>2</PassRetries><EncryptMediaFiles>True</EncryptMediaFiles></Security>)");
  const std::string hidden = Build("hidden", kPlain, R"(
      <HideLevels><HideLevel><Level>1</Level><Password>presenter</Password></HideLevel></HideLevels>
      <Slides><Slide><Title>Song</Title><MediaFileName>media/tone.mp3</MediaFileName><HideLevel>1</HideLevel></Slide></Slides>)");
  WriteFile(dir_.File("not-a-package"), "just some text");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // PassRetries is 2, so one wrong password followed by the right one still opens. Two wrong
  // passwords give 2, no password gives 3, and a package whose only slide is hidden gives 9 until
  // its hide password is given.
  const Case cases[] = {
      {{locked, "--password", "right"}, 0},
      {{locked, "--password", "wrong", "--password", "right"}, 0},
      {{dir_.File("not-a-package")}, 1},
      {{locked, "--password", "wrong", "--password", "also wrong"}, 2},
      {{locked}, 3},
      {{hidden}, 9},
      {{hidden, "--hide-password", "presenter"}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"verify", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(args));
    const ToolRun run = Pack(args, dir_);
    EXPECT_EQ(run.status, c.status) << run.err;
    // A report is printed as JSON even when opening fails.
    const json report = json::parse(run.out);
    EXPECT_EQ(report["result"], c.status);
    EXPECT_EQ(report["ok"], c.status == 0);
    // Only an opened package is checked.
    EXPECT_EQ(report["slides"].empty(), c.status != 0);
  }
}

}  // namespace
}  // namespace velmorax
