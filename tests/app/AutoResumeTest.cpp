// Auto-resume: the questions at start-up and close, the viewer's resume file (its name, where it
// goes, its exact content) and reading it back, with a scripted viewer and a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/AutoResume.h"
#include "app/StringTable.h"
#include "model/Presentation.h"
#include "tests/support/ScriptedPlayerUi.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ReadFile;
using test::ScriptedPlayerUi;
using test::TempDir;
using test::WriteFile;
using Kind = ScriptedPlayerUi::Kind;

// The resume file name uses only the first 36 characters of the GUID, so kGuid36 drops its last
// two.
constexpr char kGuid[] = "{6F1C2A7E-3B9D-4C51-9E0A-8D2F4B7C1A53}";  // 38 characters
constexpr char kGuid36[] = "{6F1C2A7E-3B9D-4C51-9E0A-8D2F4B7C1A5";

// Defaults: auto-resume on, no multi-user support (the login name is the viewer), and the standard
// GUID.
struct Options {
  bool autoResume = true;
  bool multiUser = false;
  std::string guid = kGuid;
};

// The metadata flags are written as True or False.
std::string Bool(bool value) { return value ? "True" : "False"; }

// A five-slide presentation; its package lives in its own folder, apart from the resume files.
std::unique_ptr<Presentation> Load(const TempDir& dir, const Options& options = {}) {
  pack::PackageContents contents;
  contents.metadataDocument =
      "<METADATA><Project><PresentationGUID>" + options.guid + "</PresentationGUID></Project>"
      "<PlayerConfiguration><AllowAutoResume>" + Bool(options.autoResume) + "</AllowAutoResume>"
      "<AllowMultiUserSupport>" + Bool(options.multiUser) + "</AllowMultiUserSupport>"
      "</PlayerConfiguration><Slides><Slide/><Slide/><Slide/><Slide/><Slide/></Slides></METADATA>";
  // Besides the metadata, the package carries one small file.
  contents.files.push_back({"x", {}, {}, Bytes("x"), false});
  const std::string path = dir.File("resume.vmx");
  std::string error;
  EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
  auto presentation = std::make_unique<Presentation>(path);
  EXPECT_TRUE(Succeeded(presentation->OpenPackage()));
  return presentation;
}

class AutoResume : public ::testing::Test {
 protected:
  // The login name "ann" and the scratch folder as the temporary folder, given with a trailing
  // slash.
  AutoResumeEnvironment Environment() const { return {"ann", temp_.Path().string() + "/"}; }
  // The expected resume file: viewer, the first 36 GUID characters and ".ard", in the temporary
  // folder.
  std::string ResumeFile(const std::string& viewer) const {
    return temp_.File(viewer + "." + kGuid36 + ".ard");
  }
  // Counts entries directly in the temporary folder, files and folders alike, to show that nothing
  // extra was written.
  std::size_t FilesInTemp() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(temp_.Path()),
                                                  fs::directory_iterator()));
  }
  // False means the run should end.
  bool Start(const Presentation& presentation, ScriptedPlayerUi& ui, AutoResumeData& data) {
    return PromptAutoResume(presentation, ui, data, Environment());
  }

  TempDir packageDir_;
  TempDir temp_;
};

TEST_F(AutoResume, OffMeansNoQuestionsAndNoFile) {
  // Auto-resume off overrides multi-user support: no name is asked, and an existing session is
  // ignored.
  const auto presentation = Load(packageDir_, {.autoResume = false, .multiUser = true});
  WriteFile(ResumeFile("ann"), "<VelmoraxAutoResumeData><CurrentIndex>3</CurrentIndex></VelmoraxAutoResumeData>");
  ScriptedPlayerUi ui;
  AutoResumeData data;
  EXPECT_TRUE(Start(*presentation, ui, data));
  EXPECT_FALSE(data.hasData);
  EXPECT_TRUE(data.filePath.empty());
  SaveAutoResume(*presentation, ui, data, 2);
  EXPECT_TRUE(ui.Calls().empty());
  // Only the file written above remains; saving added nothing.
  EXPECT_EQ(FilesInTemp(), 1u);
}

TEST_F(AutoResume, WithoutASavedSessionNothingIsAsked) {
  const auto presentation = Load(packageDir_);
  ScriptedPlayerUi ui;
  AutoResumeData data;
  // With no file there is no resume question, but the file path is still worked out for the later
  // save.
  EXPECT_TRUE(Start(*presentation, ui, data));
  EXPECT_TRUE(ui.Calls().empty());
  EXPECT_FALSE(data.hasData);
  EXPECT_EQ(data.filePath, ResumeFile("ann"));
}

TEST_F(AutoResume, ResumingReadsTheSavedIndex) {
  const auto presentation = Load(packageDir_);
  WriteFile(ResumeFile("ann"), "<VelmoraxAutoResumeData><CurrentIndex>3</CurrentIndex></VelmoraxAutoResumeData>");
  ScriptedPlayerUi ui;
  // The one scripted answer is yes to the resume question.
  ui.Yes();
  AutoResumeData data;
  EXPECT_TRUE(Start(*presentation, ui, data));
  EXPECT_TRUE(data.hasData);
  EXPECT_EQ(data.currentIndex, 3);
  EXPECT_EQ(ResumeIndexFor(data, presentation->SlideCount()), 3);
  ASSERT_EQ(ui.Calls().size(), 1u);
  // The resume question is a yes/no with a question icon under the auto-resume caption.
  EXPECT_EQ(ui.Calls()[0].caption, "Presentation Auto Resume");
  EXPECT_EQ(ui.Calls()[0].text, LoadString(IDS_RESUME_QUESTION));
  EXPECT_EQ(ui.Calls()[0].icon, PlayerUi::Icon::Question);
}

TEST_F(AutoResume, DecliningBothQuestionsEndsTheRunAndKeepsTheFile) {
  const auto presentation = Load(packageDir_);
  WriteFile(ResumeFile("ann"), "<VelmoraxAutoResumeData><CurrentIndex>3</CurrentIndex></VelmoraxAutoResumeData>");
  ScriptedPlayerUi ui;
  // No to resuming, then no to restarting from the start.
  ui.No().No();
  AutoResumeData data;
  EXPECT_FALSE(Start(*presentation, ui, data));
  ASSERT_EQ(ui.Count(Kind::YesNo), 2u);
  // The second question, asked only after declining to resume, offers a fresh start.
  EXPECT_EQ(ui.Calls()[1].caption, "Presentation Auto Resume");
  EXPECT_EQ(ui.Calls()[1].text, LoadString(IDS_RESTART_QUESTION));
  EXPECT_TRUE(fs::exists(ResumeFile("ann")));
}

TEST_F(AutoResume, RestartingDeletesTheSavedSession) {
  const auto presentation = Load(packageDir_);
  WriteFile(ResumeFile("ann"), "<VelmoraxAutoResumeData><CurrentIndex>3</CurrentIndex></VelmoraxAutoResumeData>");
  ScriptedPlayerUi ui;
  // No to resuming, then yes to restarting: the session file is deleted and the start falls back
  // to slide 0.
  ui.No().Yes();
  AutoResumeData data;
  EXPECT_TRUE(Start(*presentation, ui, data));
  EXPECT_FALSE(data.hasData);
  EXPECT_EQ(ResumeIndexFor(data, presentation->SlideCount()), 0);
  EXPECT_FALSE(fs::exists(ResumeFile("ann")));
  EXPECT_EQ(ui.Count(Kind::YesNo), 2u);
}

TEST_F(AutoResume, SavingOnTheFifthSlideWritesExactlyTheDocument) {
  const auto presentation = Load(packageDir_);
  ScriptedPlayerUi ui;
  // With no saved session, the only question comes at close; this yes answers it.
  ui.Yes();
  AutoResumeData data;
  ASSERT_TRUE(Start(*presentation, ui, data));
  // Index 4 is the fifth slide, because indexes count from zero.
  SaveAutoResume(*presentation, ui, data, 4);
  ASSERT_EQ(ui.Calls().size(), 1u);
  EXPECT_EQ(ui.Calls()[0].caption, "Presentation Auto Resume");
  EXPECT_EQ(ui.Calls()[0].text, LoadString(IDS_RESUME_LATER_QUESTION));
  EXPECT_EQ(ReadFile(ResumeFile("ann")),
            "<VelmoraxAutoResumeData><CurrentIndex>4</CurrentIndex></VelmoraxAutoResumeData>");
  EXPECT_EQ(FilesInTemp(), 1u);  // no temporary left beside it
}

TEST_F(AutoResume, SavingReplacesAnOlderSessionAndReadsBack) {
  const auto presentation = Load(packageDir_);
  // The old file is far longer than the new document, so a write that kept the old tail would fail
  // the exact comparison below. The leading blanks must also still read.
  WriteFile(ResumeFile("ann"), std::string(500, ' ') + "<VelmoraxAutoResumeData><CurrentIndex>1</CurrentIndex></VelmoraxAutoResumeData>");
  ScriptedPlayerUi ui;
  // Yes to resume, yes to save, then yes to resume on the second start.
  ui.Yes().Yes().Yes();
  AutoResumeData data;
  ASSERT_TRUE(Start(*presentation, ui, data));
  ASSERT_EQ(data.currentIndex, 1);
  SaveAutoResume(*presentation, ui, data, 2);
  EXPECT_EQ(ReadFile(ResumeFile("ann")),
            "<VelmoraxAutoResumeData><CurrentIndex>2</CurrentIndex></VelmoraxAutoResumeData>");

  AutoResumeData again;
  ASSERT_TRUE(Start(*presentation, ui, again));
  EXPECT_TRUE(again.hasData);
  EXPECT_EQ(again.currentIndex, 2);
  // All three scripted answers were used, so no question was skipped.
  EXPECT_EQ(ui.Unused(), 0u);
}

TEST_F(AutoResume, DecliningToSaveWritesNothing) {
  const auto presentation = Load(packageDir_);
  ScriptedPlayerUi ui;
  ui.No();
  AutoResumeData data;
  ASSERT_TRUE(Start(*presentation, ui, data));
  SaveAutoResume(*presentation, ui, data, 4);
  EXPECT_EQ(ui.Count(Kind::YesNo), 1u);
  EXPECT_EQ(FilesInTemp(), 0u);
}

TEST_F(AutoResume, NegativeIndexIsWrittenWithItsSign) {
  // AutoResumeDocument gives the exact text a save writes; the index is in decimal, with a minus
  // sign when negative.
  EXPECT_EQ(AutoResumeDocument(-12),
            "<VelmoraxAutoResumeData><CurrentIndex>-12</CurrentIndex></VelmoraxAutoResumeData>");
}

TEST_F(AutoResume, EachViewerHasAFileOfTheirOwn) {
  const auto presentation = Load(packageDir_, {.multiUser = true});
  ScriptedPlayerUi ui;
  // With multi-user support the viewer name is asked first. Bea has no session yet, so the yes
  // answers the save question.
  ui.Name("Bea").Yes();
  AutoResumeData bea;
  ASSERT_TRUE(Start(*presentation, ui, bea));
  SaveAutoResume(*presentation, ui, bea, 1);

  ui.Name("Cai").Yes();
  AutoResumeData cai;
  ASSERT_TRUE(Start(*presentation, ui, cai));  // Bea's session is not Cai's: nothing asked
  SaveAutoResume(*presentation, ui, cai, 3);

  EXPECT_EQ(ReadFile(ResumeFile("Bea")), AutoResumeDocument(1));
  EXPECT_EQ(ReadFile(ResumeFile("Cai")), AutoResumeDocument(3));
  // With multi-user support the login name is only the prefilled answer and gets no file of its
  // own.
  EXPECT_FALSE(fs::exists(ResumeFile("ann")));

  const auto names = ui.Of(Kind::ViewerName);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].text, LoadString(IDS_AUTO_RESUME_NAME));
  EXPECT_EQ(names[0].prefilled, "ann");  // the login name is offered
  EXPECT_EQ(ui.Count(Kind::YesNo), 2u);  // only the two "resume later" questions
}

TEST_F(AutoResume, CancellingTheViewerNameEndsTheRun) {
  const auto presentation = Load(packageDir_, {.multiUser = true});
  ScriptedPlayerUi ui;
  // Cancelling the name prompt stops before any other question is asked.
  ui.CancelName();
  AutoResumeData data;
  EXPECT_FALSE(Start(*presentation, ui, data));
  EXPECT_EQ(ui.Calls().size(), 1u);
}

TEST_F(AutoResume, ViewerNameCannotLeaveTheTemporaryFolder) {
  const auto presentation = Load(packageDir_, {.multiUser = true});
  // The temporary folder sits inside the scratch folder, so an escape would land beside it.
  const fs::path inner = temp_.Path() / "inner";
  fs::create_directory(inner);
  ScriptedPlayerUi ui;
  // The name is turned into a single file name: ".." and each "/" become "_", giving "__x_y".
  ui.Name("../x/y").Yes();
  AutoResumeData data;
  // Called directly so that the inner folder serves as the temporary folder.
  ASSERT_TRUE(PromptAutoResume(*presentation, ui, data, {"ann", inner.string() + "/"}));
  EXPECT_EQ(fs::path(data.filePath).parent_path(), inner);
  SaveAutoResume(*presentation, ui, data, 4);
  EXPECT_EQ(ReadFile((inner / (std::string("__x_y.") + kGuid36 + ".ard")).string()),
            AutoResumeDocument(4));
  EXPECT_EQ(FilesInTemp(), 1u);  // only the inner folder: nothing written beside it
}

TEST_F(AutoResume, GuidCannotLeaveTheTemporaryFolderEither) {
  // The GUID goes through the same cleaning as viewer names.
  const auto presentation = Load(packageDir_, {.guid = "../../g/h"});
  ScriptedPlayerUi ui;
  AutoResumeData data;
  ASSERT_TRUE(Start(*presentation, ui, data));
  EXPECT_EQ(data.filePath, temp_.File("ann.____g_h.ard"));  // "..", "/", "..", "/" each become "_"
}

TEST_F(AutoResume, ShortGuidIsUsedWhole) {
  // A GUID shorter than 36 characters is neither padded nor rejected.
  const auto presentation = Load(packageDir_, {.guid = "abc"});
  ScriptedPlayerUi ui;
  AutoResumeData data;
  ASSERT_TRUE(Start(*presentation, ui, data));
  EXPECT_EQ(data.filePath, temp_.File("ann.abc.ard"));
}

TEST_F(AutoResume, UnreadableSessionEndsTheRun) {
  const auto presentation = Load(packageDir_);
  // The closing root tag is missing, so the document cannot be parsed.
  WriteFile(ResumeFile("ann"), "<VelmoraxAutoResumeData><CurrentIndex>3</CurrentIndex>");
  ScriptedPlayerUi ui;
  ui.Yes();
  AutoResumeData data;
  // A session that cannot be read after the viewer chose to resume ends the run.
  EXPECT_FALSE(Start(*presentation, ui, data));
  EXPECT_FALSE(data.hasData);
}

// --- reading the file --------------------------------------------------------------------------

struct ReadCase {
  // The file content, then whether reading succeeds, whether the root element was found, and the
  // index read.
  std::string content;
  bool read;
  bool hasData;
  int index;
};

class ResumeFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ResumeFileReading, ReadsTheIndexLikeStrtol) {
  const ReadCase& c = GetParam();
  TempDir dir;
  AutoResumeData data;
  // Reading takes its path from the data; the name here is arbitrary.
  data.filePath = dir.File("v.g.ard");
  WriteFile(data.filePath, c.content);
  EXPECT_EQ(ReadAutoResumeFile(data), c.read) << c.content;
  EXPECT_EQ(data.hasData, c.hasData) << c.content;
  EXPECT_EQ(data.currentIndex, c.index) << c.content;
}

// Leading blanks, a plus sign and trailing text behave as in strtol (" \t+12th" reads 12). A
// non-number, an empty element or no element give 0 but still count as data. The root may sit
// inside another element after an XML declaration, and single-byte text parses. A different root
// parses but gives no data; malformed or non-XML content fails.
INSTANTIATE_TEST_SUITE_P(
    Contents, ResumeFileReading,
    ::testing::Values(
        ReadCase{"<VelmoraxAutoResumeData><CurrentIndex>7</CurrentIndex></VelmoraxAutoResumeData>", true, true, 7},
        ReadCase{"<VelmoraxAutoResumeData><CurrentIndex> \t+12th</CurrentIndex></VelmoraxAutoResumeData>", true, true, 12},
        ReadCase{"<VelmoraxAutoResumeData><CurrentIndex>-3</CurrentIndex></VelmoraxAutoResumeData>", true, true, -3},
        ReadCase{"<VelmoraxAutoResumeData><CurrentIndex>two</CurrentIndex></VelmoraxAutoResumeData>", true, true, 0},
        ReadCase{"<VelmoraxAutoResumeData><CurrentIndex/></VelmoraxAutoResumeData>", true, true, 0},
        ReadCase{"<VelmoraxAutoResumeData/>", true, true, 0},
        ReadCase{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Wrapper><VelmoraxAutoResumeData>"
                 "<CurrentIndex>5</CurrentIndex></VelmoraxAutoResumeData></Wrapper>", true, true, 5},
        ReadCase{"<VelmoraxAutoResumeData Viewer=\"Ren\xE9\"><CurrentIndex>6</CurrentIndex>"
                 "</VelmoraxAutoResumeData>", true, true, 6},  // Windows-1252 text
        ReadCase{"<OtherData><CurrentIndex>7</CurrentIndex></OtherData>", true, false, 0},
        ReadCase{"<VelmoraxAutoResumeData><CurrentIndex>7</CurrentIndex>", false, false, 0},
        ReadCase{"", false, false, 0},
        ReadCase{"CurrentIndex=7", false, false, 0}));

// A missing file is a failure, not an empty session.
TEST(ResumeFileReadingMissing, AMissingFileFails) {
  TempDir dir;
  AutoResumeData data;
  data.filePath = dir.File("absent.ard");
  EXPECT_FALSE(ReadAutoResumeFile(data));
  EXPECT_FALSE(data.hasData);
}

// --- helpers -----------------------------------------------------------------------------------

struct IndexCase {
  // Whether data was read, the saved index, the slide count, and the expected start slide.
  bool hasData;
  int index;
  std::size_t slides;
  int start;
};

class ResumeIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ResumeIndex, OnlyASlideThatExistsIsResumed) {
  const IndexCase& c = GetParam();
  AutoResumeData data;
  data.hasData = c.hasData;
  data.currentIndex = c.index;
  EXPECT_EQ(ResumeIndexFor(data, c.slides), c.start);
}

// A saved index is used only when there is data and it lies in [0, slides). Index 5 of 5 slides,
// 70, -1 and an empty presentation all fall back to 0.
INSTANTIATE_TEST_SUITE_P(Indexes, ResumeIndex,
                         ::testing::Values(IndexCase{true, 3, 5, 3}, IndexCase{true, 4, 5, 4},
                                           IndexCase{true, 5, 5, 0}, IndexCase{true, 70, 5, 0},
                                           IndexCase{true, -1, 5, 0}, IndexCase{true, 0, 0, 0},
                                           IndexCase{false, 3, 5, 0}));

// A viewer name and the file name it must become.
struct NameCase {
  std::string name;
  std::string safe;
};

class SafeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeNames, StayASingleFileName) {
  EXPECT_EQ(SafeFileName(GetParam().name), GetParam().safe);
}

// An empty name becomes "_". Each ".." pair, scanned left to right, becomes "_", so "..." gives
// "_." and "...." gives "__", while a lone "." stays. Slashes and backslashes become "_", and so
// do control characters, DEL, and the UTF-8 encoding of U+0085 (one "_" for both bytes). Other
// UTF-8 letters, spaces and single dots pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeNames,
    ::testing::Values(NameCase{"Ann Lee", "Ann Lee"}, NameCase{"", "_"}, NameCase{"..", "_"},
                      NameCase{".", "."}, NameCase{"...", "_."}, NameCase{"....", "__"},
                      NameCase{"a/b\\c", "a_b_c"}, NameCase{"../x/y", "__x_y"},
                      NameCase{"a\tb\nc\x7F", "a_b_c_"}, NameCase{"Zo\xC3\xAB", "Zo\xC3\xAB"},
                      NameCase{"x\xC2\x85y", "x_y"}, NameCase{"a.b", "a.b"}));

}  // namespace
}  // namespace velmorax
