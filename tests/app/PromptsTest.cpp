// The presentation, slide and hide-level password prompts, asked through a scripted viewer on
// packages the packer wrote: captions, how many times each asks, and what a right answer unlocks.
#include <gtest/gtest.h>

#include <memory>

#include "app/Prompts.h"
#include "app/StringTable.h"
#include "model/Presentation.h"
#include "model/StartPresentation.h"
#include "package/Crc32.h"
#include "tests/support/ScriptedPlayerUi.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

using test::Bytes;
using test::ScriptedPlayerUi;
using test::TempDir;
using Kind = ScriptedPlayerUi::Kind;

// Writes a package with this metadata and returns the (not yet opened) presentation.
std::unique_ptr<Presentation> Package(const TempDir& dir, const std::string& metadata,
                                      const pack::SecuritySettings& security = {}) {
  // The single file entry "x" gives the package content besides its metadata. The presentation is
  // only constructed here, so callers decide when OpenPackage runs.
  pack::PackageContents contents;
  contents.security = security;
  contents.metadataDocument = metadata;
  contents.files.push_back({"x", {}, {}, Bytes("x"), false});
  const std::string path = dir.File("prompts.vmx");
  std::string error;
  EXPECT_TRUE(pack::WritePackageFile(contents, path, error)) << error;
  return std::make_unique<Presentation>(path);
}

std::unique_ptr<Presentation> Opened(const TempDir& dir, const std::string& metadata) {
  auto presentation = Package(dir, metadata);
  // EXPECT, not ASSERT: a failed open is reported, yet the presentation is still returned and the
  // later checks fail on their own.
  EXPECT_TRUE(Succeeded(presentation->OpenPackage()));
  return presentation;
}

std::string LockedSlide(const std::string& password, int retries) {
  // PassProtected True is what locks the slide. A Password alone does not, as
  // UnprotectedAndMissingSlidesPassWithoutAsking shows.
  return "<Slide><Title>locked</Title><PassProtected>True</PassProtected><Password>" + password +
         "</Password><PassRetries>" + std::to_string(retries) + "</PassRetries></Slide>";
}

// --- presentation password ---------------------------------------------------------------------

pack::SecuritySettings Protected(int retries) {
  pack::SecuritySettings security;
  // These fields go into the package's security settings, not into the metadata, which stays an
  // empty METADATA element in these tests.
  security.PassProtected = true;
  security.Password = "pw";
  security.LicensingInfo = "LIC";
  security.PassRetries = retries;
  return security;
}

TEST(PresentationPasswordPrompt, AsksWithThePresentationCaptionUntilAccepted) {
  TempDir dir;
  auto presentation = Package(dir, "<METADATA/>", Protected(3));
  ASSERT_TRUE(Succeeded(presentation->OpenPackage()));
  ScriptedPlayerUi ui;
  // Answers are used in order, one per dialog. The wrong one costs a round and the second is
  // accepted, so two dialogs are seen.
  ui.Type("wrong").Type("pw");
  EXPECT_EQ(PromptPresentationPassword(*presentation, ui), PasswordOutcome::Accepted);
  const auto asked = ui.Of(Kind::Password);
  ASSERT_EQ(asked.size(), 2u);
  for (const auto& call : asked) {
    EXPECT_EQ(call.caption, "Presentation Password Protected");
    EXPECT_EQ(call.text, LoadString(IDS_PRESENTATION_PASSWORD_MESSAGE));
    EXPECT_FALSE(call.topmost);
  }
}

TEST(PresentationPasswordPrompt, RetriesAndCancelEndTheRounds) {
  TempDir dir;
  auto presentation = Package(dir, "<METADATA/>", Protected(1));
  ASSERT_TRUE(Succeeded(presentation->OpenPackage()));
  ScriptedPlayerUi ui;
  ui.Type("wrong").Type("pw");
  // With PassRetries 1 the first wrong answer ends the rounds. The scripted "pw" is never asked
  // for, so the outcome is Incorrect after one dialog.
  EXPECT_EQ(PromptPresentationPassword(*presentation, ui), PasswordOutcome::Incorrect);
  EXPECT_EQ(ui.Count(Kind::Password), 1u);

  ScriptedPlayerUi cancelling;
  // A cancelled dialog gives its own outcome, apart from running out of rounds.
  cancelling.CancelPassword();
  EXPECT_EQ(PromptPresentationPassword(*presentation, cancelling), PasswordOutcome::Cancelled);
}

TEST(PresentationPasswordPrompt, DefaultPasswordOpensWithoutAsking) {
  TempDir dir;
  pack::SecuritySettings security = Protected(3);
  security.DefaultPassword = "pw";
  auto presentation = Package(dir, "<METADATA/>", security);
  ASSERT_TRUE(Succeeded(presentation->OpenPackage()));
  ScriptedPlayerUi ui;
  // The stored default matches the password, so the prompt accepts without showing a dialog.
  EXPECT_EQ(PromptPresentationPassword(*presentation, ui), PasswordOutcome::Accepted);
  EXPECT_TRUE(ui.Calls().empty());
}

// --- slide password ----------------------------------------------------------------------------

struct SlideCase {
  int retries;
  // Answers are scripted in order; any left unused are simply never taken.
  std::vector<std::optional<std::string>> answers;  // nullopt: cancel
  bool unlocked;
  // Counts the password dialogs actually shown.
  std::size_t dialogs;
};

class SlidePasswordAttempts : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlidePasswordAttempts, AsksAsOftenAsPassRetriesAllows) {
  const SlideCase& c = GetParam();
  TempDir dir;
  auto presentation =
      Opened(dir, "<METADATA><Slides><Slide/>" + LockedSlide("Open", c.retries) + "</Slides></METADATA>");
  ScriptedPlayerUi ui;
  for (const auto& answer : c.answers) answer ? ui.Type(*answer) : ui.CancelPassword();

  EXPECT_EQ(PromptSlidePassword(*presentation, 1, false, ui), c.unlocked);
  EXPECT_EQ(ui.Count(Kind::Password), c.dialogs);
  EXPECT_EQ(presentation->SlideNeedsPassword(1), !c.unlocked);
  // Zero unscripted calls means the prompt never asked more often than answers were supplied.
  EXPECT_EQ(ui.Unscripted(), 0u);
}

// Retries 0 and 1 both allow one dialog. Retries 3 with "a", "b", "Open" unlocks on the third
// dialog. Retries -1 keeps asking, so seven answers give seven dialogs. A cancel ends the rounds
// at once, so retries 5 cancelled first shows a single dialog.
INSTANTIATE_TEST_SUITE_P(
    Retries, SlidePasswordAttempts,
    ::testing::Values(
        SlideCase{0, {"a", "Open"}, false, 1},
        SlideCase{1, {"a", "Open"}, false, 1},
        SlideCase{2, {"a", "b", "Open"}, false, 2},
        SlideCase{3, {"a", "b", "c", "Open"}, false, 3},
        SlideCase{3, {"a", "b", "Open"}, true, 3},
        SlideCase{0, {"Open"}, true, 1},
        SlideCase{-1, {"a", "b", "c", "d", "e", "f", "Open"}, true, 7},
        SlideCase{-1, {"a", "b", std::nullopt, "Open"}, false, 3},
        SlideCase{5, {std::nullopt, "Open"}, false, 1},
        SlideCase{-2, {"a", "Open"}, false, 1},      // only -1 means no limit
        SlideCase{-1, {"open", "OPEN", "Open ", std::nullopt}, false, 4}));  // exact match only

TEST(SlidePasswordPrompt, CaptionMessageAndTopmostOfTheDialog) {
  TempDir dir;
  auto presentation = Opened(dir, "<METADATA><Slides>" + LockedSlide("Open", 2) + "</Slides></METADATA>");
  ScriptedPlayerUi ui;
  ui.Type("Open");
  // The third argument true is what makes this dialog topmost, as checked below.
  ASSERT_TRUE(PromptSlidePassword(*presentation, 0, true, ui));
  const auto asked = ui.Of(Kind::Password);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Slide Password Protected");
  EXPECT_EQ(asked[0].text, LoadString(IDS_SLIDE_PASSWORD_MESSAGE));
  EXPECT_TRUE(asked[0].topmost);
}

TEST(SlidePasswordPrompt, AnUnlockedSlideIsNotAskedForAgain) {
  TempDir dir;
  auto presentation = Opened(dir, "<METADATA><Slides>" + LockedSlide("Open", -1) + "</Slides></METADATA>");
  ScriptedPlayerUi ui;
  ui.Type("Open");
  ASSERT_TRUE(PromptSlidePassword(*presentation, 0, false, ui));
  ui.ClearLog();
  // Once unlocked, SlideNeedsPassword is false, so the second call returns true without any
  // dialog.
  EXPECT_TRUE(PromptSlidePassword(*presentation, 0, false, ui));
  EXPECT_TRUE(ui.Calls().empty());
}

TEST(SlidePasswordPrompt, UnprotectedAndMissingSlidesPassWithoutAsking) {
  TempDir dir;
  // A password without PassProtected does not lock the slide.
  auto presentation = Opened(
      dir, "<METADATA><Slides><Slide><Password>Open</Password></Slide></Slides></METADATA>");
  ScriptedPlayerUi ui;
  EXPECT_TRUE(PromptSlidePassword(*presentation, 0, false, ui));
  // Index 5 is past the only slide and still passes without asking.
  EXPECT_TRUE(PromptSlidePassword(*presentation, 5, false, ui));
  EXPECT_TRUE(ui.Calls().empty());
}

TEST(SlidePasswordPrompt, TypedTextIsCutToTheEntryLength) {
  const std::string password(127, 'k');
  TempDir dir;
  auto presentation = Opened(dir, "<METADATA><Slides>" + LockedSlide(password, 0) + "</Slides></METADATA>");
  ScriptedPlayerUi ui;
  // The answer is 127 'k' followed by more text. It is cut to 127 characters and matches, and
  // retries 0 allows that one try.
  ui.Type(password + "beyond the entry");
  EXPECT_TRUE(PromptSlidePassword(*presentation, 0, false, ui));

  // One character short is still wrong.
  TempDir other;
  // A fresh package is needed because the first one's slide is already unlocked.
  auto second = Opened(other, "<METADATA><Slides>" + LockedSlide(password, 0) + "</Slides></METADATA>");
  ScriptedPlayerUi short_ui;
  // substr(1) leaves 126 characters.
  short_ui.Type(password.substr(1));
  EXPECT_FALSE(PromptSlidePassword(*second, 0, false, short_ui));
}

// --- hide level --------------------------------------------------------------------------------

std::string HideLevelMetadata() {
  // Each hide level stores Crc32Text of its password rather than the password itself. Slide s0 has
  // no level, s1 has level 1 and s2 has level 2.
  return "<METADATA><HideLevels>"
         "<HideLevel><Level>1</Level><Password>" + Crc32Text(std::string_view("one")) + "</Password></HideLevel>"
         "<HideLevel><Level>2</Level><Password>" + Crc32Text(std::string_view("two")) + "</Password></HideLevel>"
         "</HideLevels><Slides>"
         "<Slide><Title>s0</Title></Slide>"
         "<Slide><Title>s1</Title><HideLevel>1</HideLevel></Slide>"
         "<Slide><Title>s2</Title><HideLevel>2</HideLevel></Slide>"
         "</Slides></METADATA>";
}

struct HideCase {
  // nullopt cancels the dialog.
  std::optional<std::string> typed;
  // The level that is both returned and left as CurrentHideLevel.
  std::int32_t level;
};

class HideLevelPrompt : public ::testing::TestWithParam<HideCase> {};

TEST_P(HideLevelPrompt, OneDialogChoosesTheLevel) {
  TempDir dir;
  auto presentation = Opened(dir, HideLevelMetadata());
  ScriptedPlayerUi ui;
  // Only one answer is scripted because the hide-level prompt asks once, whatever is typed.
  GetParam().typed ? ui.Type(*GetParam().typed) : ui.CancelPassword();
  EXPECT_EQ(PromptHideLevel(*presentation, ui), GetParam().level);
  EXPECT_EQ(presentation->CurrentHideLevel(), GetParam().level);
  const auto asked = ui.Of(Kind::Password);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Hide Level Password Protected");
  EXPECT_EQ(asked[0].text, LoadString(IDS_HIDE_LEVEL_MESSAGE));
}

// A wrong, empty or differently cased answer falls back to level 0, and so does a cancel.
INSTANTIATE_TEST_SUITE_P(Passwords, HideLevelPrompt,
                         ::testing::Values(HideCase{"one", 1}, HideCase{"two", 2},
                                           HideCase{"wrong", 0}, HideCase{"", 0},
                                           HideCase{"TWO", 0}, HideCase{std::nullopt, 0}));

TEST(HideLevelPromptWithoutLevels, IsNotAsked) {
  TempDir dir;
  auto presentation = Opened(dir, "<METADATA><Slides><Slide/></Slides></METADATA>");
  ScriptedPlayerUi ui;
  // With no HideLevels element the level is 0 and no dialog is shown.
  EXPECT_EQ(PromptHideLevel(*presentation, ui), 0);
  EXPECT_TRUE(ui.Calls().empty());
}

TEST(StartUpAskers, DriveTheStartUpStepsThroughTheViewer) {
  TempDir dir;
  // The package is not opened here; StartPresentation opens it and calls the two askers in turn.
  auto presentation = Package(dir, HideLevelMetadata(), Protected(-1));
  ScriptedPlayerUi ui;
  // Unlimited retries let "nope" fail and "pw" pass, and "one" then picks hide level 1.
  ui.Type("nope").Type("pw").Type("one");
  ASSERT_EQ(StartPresentation(*presentation, PresentationPasswordAsker(ui), HideLevelAsker(ui)),
            StartupResult::Loaded);
  // At level 1, s0 and s1 remain while s2, at level 2, is no longer among the slides, so two are
  // left with s1 second.
  ASSERT_EQ(presentation->SlideCount(), 2u);
  EXPECT_EQ(presentation->Slides()[1].Title, "s1");
  const auto asked = ui.Of(Kind::Password);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].caption, LoadString(IDS_PRESENTATION_PASSWORD_CAPTION));
  EXPECT_EQ(asked[1].caption, LoadString(IDS_PRESENTATION_PASSWORD_CAPTION));
  EXPECT_EQ(asked[2].caption, LoadString(IDS_HIDE_LEVEL_CAPTION));
}

}  // namespace
}  // namespace velmorax
