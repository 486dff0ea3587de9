// Finding slides by key words: direction, the ends of the list, case rules and slides without
// key words, on a package the packer wrote.
#include <gtest/gtest.h>

#include <memory>

#include "app/FindSlide.h"
#include "app/StringTable.h"
#include "model/Presentation.h"
#include "tests/support/ScriptedPlayerUi.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

using test::Bytes;
using test::ScriptedPlayerUi;
using test::TempDir;

std::unique_ptr<Presentation> WithKeyWords(const TempDir& dir, const std::vector<std::string>& keyWords) {
  std::string metadata = "<METADATA><Slides>";
  for (const std::string& words : keyWords) {
    metadata += words.empty() ? "<Slide/>" : "<Slide><KeyWords>" + words + "</KeyWords></Slide>";
  }
  metadata += "</Slides></METADATA>";
  pack::PackageContents contents;
  contents.metadataDocument = metadata;
  contents.files.push_back({"x", {}, {}, Bytes("x"), false});
  const std::string path = dir.File("find.vmx");
  std::string error;
  EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
  auto presentation = std::make_unique<Presentation>(path);
  EXPECT_TRUE(Succeeded(presentation->OpenPackage()));
  EXPECT_EQ(presentation->SlideCount(), keyWords.size());
  return presentation;
}

const std::vector<std::string> kKeyWords = {
    "Alpha beta",       // 0
    "",                 // 1
    "GAMMA alpha",      // 2
    "\xC3\x84rger delta",  // 3: "Ärger delta"
    "beta",             // 4
};

struct FindCase {
  std::size_t current;
  const char* text;
  bool matchCase;
  bool down;
  std::optional<std::size_t> found;
};

class FindSlideCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindSlideCases, FindsTheNearestMatchInTheChosenDirection) {
  const FindCase& c = GetParam();
  TempDir dir;
  const auto presentation = WithKeyWords(dir, kKeyWords);
  const PlayerUi::FindQuery query{c.text, c.matchCase, c.down};
  EXPECT_EQ(FindSlide(*presentation, c.current, query), c.found)
      << "from " << c.current << " '" << c.text << "' " << (c.down ? "down" : "up");
}

INSTANTIATE_TEST_SUITE_P(
    Queries, FindSlideCases,
    ::testing::Values(
        // direction: the nearest match each way, never the current slide
        FindCase{0, "alpha", false, true, 2},
        FindCase{4, "alpha", false, false, 2},
        FindCase{2, "alpha", false, false, 0},
        FindCase{0, "beta", false, true, 4},
        FindCase{3, "alpha", false, true, std::nullopt},
        // the ends: no wrap-around
        FindCase{4, "beta", false, true, std::nullopt},   // down from the last slide
        FindCase{4, "", false, true, std::nullopt},
        FindCase{0, "alpha", false, false, std::nullopt},  // up from the first slide
        FindCase{1, "beta", false, false, 0},
        FindCase{3, "beta", false, true, 4},               // the last slide is searched
        // case rules
        FindCase{0, "Alpha", true, true, std::nullopt},    // slide 2 has "alpha" only
        FindCase{4, "Alpha", true, false, 0},
        FindCase{4, "ALPHA", false, false, 2},
        FindCase{0, "gamma ALPHA", false, true, 2},
        FindCase{0, "\xC3\xA4rger", false, true, 3},       // "ärger": Unicode lower-casing
        FindCase{0, "\xC3\xA4rger", true, true, std::nullopt},
        FindCase{0, "alphabet", false, true, std::nullopt},
        // empty text matches every slide that has key words, never one without
        FindCase{0, "", false, true, 2},
        FindCase{2, "", false, false, 0},
        FindCase{3, "", true, false, 2},
        // a current index that is not a slide
        FindCase{5, "beta", false, false, std::nullopt},
        FindCase{9, "", false, true, std::nullopt}));

TEST(FindSlide, SlidesWithoutKeyWordsAreNeverFound) {
  TempDir dir;
  const auto presentation = WithKeyWords(dir, {"", "", "", ""});
  for (bool down : {true, false}) {
    for (std::size_t current = 0; current < 4; ++current) {
      EXPECT_EQ(FindSlide(*presentation, current, {"", false, down}), std::nullopt);
    }
  }
}

TEST(FindSlide, SingleSlideFindsNothing) {
  TempDir dir;
  const auto presentation = WithKeyWords(dir, {"only"});
  EXPECT_EQ(FindSlide(*presentation, 0, {"only", false, true}), std::nullopt);
  EXPECT_EQ(FindSlide(*presentation, 0, {"only", false, false}), std::nullopt);
}

TEST(FindDialog, AsksWithTheFindCaptionAndSearchesFromTheCurrentSlide) {
  TempDir dir;
  const auto presentation = WithKeyWords(dir, kKeyWords);
  ScriptedPlayerUi ui;
  ui.Find({"BETA", false, true}).CancelFind();
  EXPECT_EQ(ShowFindDialog(*presentation, 1, ui), std::optional<std::size_t>(4));
  EXPECT_EQ(ShowFindDialog(*presentation, 1, ui), std::nullopt);
  const auto asked = ui.Of(ScriptedPlayerUi::Kind::Find);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Find Slide");
  EXPECT_EQ(asked[1].caption, LoadString(IDS_FIND_CAPTION));
}

}  // namespace
}  // namespace velmorax
