// The player's frame on real packages: start-up results, slide sequencing by buttons, keys,
// the thumbnail list and timers, passwords on slides, window modes and the keyboard table.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/StringTable.h"
#include "skin/Button.h"
#include "skin/ControlIds.h"
#include "skin/ListBox.h"
#include "skin/ScrollBar.h"
#include "skin/PictureBox.h"
#include "tests/app/FrameTestSupport.h"

namespace velmorax {
namespace {

using test::FramePackage;
using test::SlideXml;
using test::TestFrame;
using Kind = test::ScriptedPlayerUi::Kind;

// Allows stepping, keys and mode switching but no AutoPlay, so these presentations start stopped
// on the first slide.
constexpr char kNavigable[] =
    "<CanAdvance>True</CanAdvance><CanGoBack>True</CanGoBack><AllowKeyboardNavigation>True</AllowKeyboardNavigation>"
    "<AllowModeSwitching>True</AllowModeSwitching>";

// By default every slide gets AllowAdvance; a slide built with SlideXml(i) and no extra lacks it
// and acts as a barrier to jumps.
std::vector<std::string> Slides(int count, const std::string& extra = "<AllowAdvance>True</AllowAdvance>") {
  std::vector<std::string> slides;
  for (int i = 0; i < count; ++i) slides.push_back(SlideXml(i, extra));
  return slides;
}

// The colour at the centre of the slide picture box as the window shows it.
QRgb SlideCentre(CMainFrame& frame) {
  // The centre is taken by integer division of the box's absolute edges and read from the frame's
  // rendered client image, so the check follows what is actually drawn.
  const Rect box = frame.Root().FindById(IDC_PICTUREBOX_SLIDE)->AbsoluteRect();
  return frame.RenderClient().pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// Each case maps one way a start ends to its result code: 0 opens, 1 is a file that is not a
// package, 2 is a wrong password with one retry, 3 is a cancelled password, and 9 is a wrong
// hide-level password.
TEST(FrameStartup, ResultsForEachWayAStartEnds) {
  FramePackage plain(kNavigable, Slides(2));
  FramePackage protectedPackage(kNavigable, Slides(2));
  // One retry means the first wrong answer ends the start.
  protectedPackage.contents.security.PassProtected = true;
  protectedPackage.contents.security.Password = "pw";
  protectedPackage.contents.security.PassRetries = 1;
  // The only slide is in hide level 2, whose password is "1", so a different answer at start-up
  // fails with 9.
  FramePackage levels(kNavigable, {SlideXml(0, "<HideLevel>2</HideLevel>")},
                      "<HideLevels><HideLevel><Level>2</Level><Password>1</Password></HideLevel></HideLevels>");
  test::TempDir dir;
  test::WriteFile(dir.File("not-a-package"), "text");

  struct Case {
    std::string path;
    std::function<void(test::ScriptedPlayerUi&)> script;
    int result;
  };
  const Case cases[] = {
      {plain.Write(), [](auto&) {}, 0},
      {dir.File("not-a-package"), [](auto&) {}, 1},
      {protectedPackage.Write(), [](auto& ui) { ui.Type("wrong"); }, 2},
      {protectedPackage.path, [](auto& ui) { ui.CancelPassword(); }, 3},
      {protectedPackage.path, [](auto& ui) { ui.Type("pw"); }, 0},
      {levels.Write(), [](auto& ui) { ui.Type("not the level password"); }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.result));
    TestFrame t;
    // Answers are queued before Start so they are ready when the frame asks; each case gets a
    // fresh TestFrame with its own queue.
    c.script(t.ui);
    EXPECT_EQ(t.Start(c.path), c.result);
  }
}

TEST(FrameStartup, FirstSlideIsShownWithItsThumbnailsAndStoppedWithoutAutoPlay) {
  FramePackage package(kNavigable, Slides(3));
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  EXPECT_EQ(t.Current(), 0);
  EXPECT_FALSE(t.Playing());
  EXPECT_EQ(t.frame->CurrentMode(), "gallery");
  auto* list = dynamic_cast<CListbox*>(t.frame->Root().FindById(IDC_THUMBNAIL_LISTBOX));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->RowCount(), 3);
  EXPECT_EQ(list->Selection(), 0);
  // SlideColour gives each slide's fill colour, so the centre pixel shows which slide is drawn.
  EXPECT_EQ(SlideCentre(*t.frame), test::SlideColour(0));
  EXPECT_FALSE(t.frame->Root().FindById(IDC_BACK)->Enabled());  // nothing before the first slide
  EXPECT_TRUE(t.frame->Root().FindById(IDC_FORWARD)->Enabled());
}

TEST(FrameSequencing, TransportButtonsIgnoreTheRulesWhileKeysAndTheListObeyThem) {
  // Only keyboard navigation is on and CanAdvance is off, so keys and the thumbnail list are
  // refused while transport buttons still move.
  FramePackage package("<AllowKeyboardNavigation>True</AllowKeyboardNavigation>", Slides(3));
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  t.KeyDown(VK_RIGHT);  // CanAdvance is off
  EXPECT_EQ(t.Current(), 0);
  // Selecting row 2 is ignored under the same rule that stops the right arrow.
  t.frame->OnControlNotify(NC_ROW_SELECTED, t.frame->Root().FindById(IDC_THUMBNAIL_LISTBOX), 2);
  EXPECT_EQ(t.Current(), 0);
  EXPECT_FALSE(t.frame->Root().FindById(IDC_FORWARD)->Enabled());
  t.Click(IDC_FORWARD);  // the button itself still moves
  EXPECT_EQ(t.Current(), 1);
  EXPECT_EQ(SlideCentre(*t.frame), test::SlideColour(1));
  t.Click(IDC_END);
  EXPECT_EQ(t.Current(), 2);
  t.Click(IDC_REWIND);
  EXPECT_EQ(t.Current(), 0);
}

TEST(FrameSequencing, SlidesWithoutAllowAdvanceStopJumpsButNotSteps) {
  std::vector<std::string> slides = Slides(4);
  // Slide 1 keeps no AllowAdvance and so stops the walk of a jump from either side.
  slides[1] = SlideXml(1);  // a barrier
  FramePackage package(kNavigable, slides);
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  t.Click(IDC_END);
  EXPECT_EQ(t.Current(), 1);  // the last-slide jump stops on the barrier
  t.Click(IDC_END);
  EXPECT_EQ(t.Current(), 1);  // and cannot leave it by a jump
  t.Click(IDC_FORWARD);
  EXPECT_EQ(t.Current(), 2);  // a step passes it
  // Row 0 chosen from slide 2 walks backwards and halts on slide 1; only the left-arrow step then
  // reaches slide 0.
  t.frame->OnControlNotify(NC_ROW_SELECTED, t.frame->Root().FindById(IDC_THUMBNAIL_LISTBOX), 0);
  EXPECT_EQ(t.Current(), 1);  // going back, the walk stops on it as well
  t.KeyDown(VK_LEFT);
  EXPECT_EQ(t.Current(), 0);
}

// Each case's completion value decides what the second duration on the last slide does: 0 stays on
// slide 1 and stops, 1 wraps to slide 0 and keeps playing, and 2 stays on slide 1, stops and
// closes the window.
TEST(FrameSequencing, DurationsAdvanceWhilePlayingAndCompletionDecidesTheEnd) {
  struct Case {
    int completion;
    int afterLast;
    bool playing;
    bool closed;
  };
  const Case cases[] = {{0, 1, false, false}, {1, 0, true, false}, {2, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completion);
    FramePackage package(std::string(kNavigable) + "<AutoPlay>True</AutoPlay><Completion>" +
                             std::to_string(c.completion) + "</Completion>",
                         Slides(2, "<AllowAdvance>True</AllowAdvance><Duration>1000</Duration>"));
    TestFrame t;
    ASSERT_EQ(t.Start(package.Write()), 0);
    // The window must be shown for isVisible to report a close.
    t.frame->show();
    EXPECT_TRUE(t.Playing());
    EXPECT_EQ(t.frame->Sequencer()->DurationTimer().Interval(), 1000);
    ASSERT_TRUE(t.FireDuration());
    EXPECT_EQ(t.Current(), 1);
    ASSERT_TRUE(t.FireDuration());
    EXPECT_EQ(t.Current(), c.afterLast);
    EXPECT_EQ(t.Playing(), c.playing);
    QCoreApplication::processEvents();  // a close is posted, not immediate
    EXPECT_EQ(!t.frame->isVisible(), c.closed);
  }
}

TEST(FrameSequencing, MediaThatCannotPlayIsReportedAndStopsPlaying) {
  // Both slides name a clip of 64 filler bytes. The first fails at start with the standard text,
  // and the second carries its own custom message.
  FramePackage package(std::string(kNavigable) + "<AutoPlay>True</AutoPlay>",
                       {SlideXml(0, "<MediaFileName>clip.wmv</MediaFileName><Duration>500</Duration>"),
                        SlideXml(1, "<MediaFileName>clip.wmv</MediaFileName><UseCustomErrorMessage>True"
                                    "</UseCustomErrorMessage><CustomErrorMessage>No clip today</CustomErrorMessage>")});
  package.contents.files.push_back({"clip.wmv", {}, {}, std::vector<std::uint8_t>(64, 7), false});
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  const auto messages = t.ui.Of(Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Media Error");
  // Only the prefix is compared, because the detail after the newline comes from the media view.
  EXPECT_EQ(messages[0].text.rfind("The media assoicated with this slide failed to render.\n", 0), 0u);
  EXPECT_TRUE(messages[0].ownedByFrame);
  EXPECT_FALSE(t.Playing());
  EXPECT_FALSE(t.frame->Sequencer()->DurationTimer().IsActive());

  // Playing is restored so that moving forward loads slide 1's media and reports its custom
  // message as the second message.
  t.frame->Sequencer()->SetPlaying(true, true);
  t.Click(IDC_FORWARD);
  ASSERT_EQ(t.ui.Of(Kind::Message).size(), 2u);
  EXPECT_EQ(t.ui.Of(Kind::Message)[1].text, "No clip today");
}

// The password check is case-sensitive: "open" and "OPEN" use both retries, and the slide then
// shows the lock picture, whose centre is 9,9,9.
TEST(FrameSlidePasswords, LockedSlidesShowTheLockPictureUntilTheirPasswordIsGiven) {
  FramePackage package(kNavigable, {SlideXml(0, "<AllowAdvance>True</AllowAdvance>"),
                                    SlideXml(1, "<PassProtected>True</PassProtected><Password>Open</Password>"
                                                "<PassRetries>2</PassRetries>")});
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  // Both answers are queued before the click that reaches the locked slide.
  t.ui.Type("open").Type("OPEN");
  t.Click(IDC_FORWARD);
  EXPECT_EQ(t.ui.Count(Kind::Password), 2u);  // two attempts, then the slide stays locked
  EXPECT_EQ(SlideCentre(*t.frame), qRgb(9, 9, 9));
  EXPECT_EQ(t.ui.Of(Kind::Password)[0].caption, "Slide Password Protected");

  t.Click(IDC_BACK);
  t.ui.Type("Open");
  t.Click(IDC_FORWARD);
  EXPECT_EQ(SlideCentre(*t.frame), test::SlideColour(1));
  t.Click(IDC_BACK);
  t.Click(IDC_FORWARD);
  // Once the right password is given the slide stays unlocked, so coming back adds no prompt and
  // the count stays at three.
  EXPECT_EQ(t.ui.Count(Kind::Password), 3u);  // not asked again
}

// Exercises the key table: N is the next slide, P the previous one, F2 the notes, F1 the
// presentation info, F finds and F3 finds again.
TEST(FrameKeys, KeyboardTable) {
  FramePackage package(kNavigable, {SlideXml(0, "<AllowAdvance>True</AllowAdvance><KeyWords>alpha</KeyWords>"),
                                    SlideXml(1, "<AllowAdvance>True</AllowAdvance><Notes>e1xydGYxIG5vdGV9</Notes>"),
                                    SlideXml(2, "<KeyWords>Gamma ray</KeyWords>")});
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  t.KeyDown('N');
  EXPECT_EQ(t.Current(), 1);
  t.KeyDown(0x71);  // F2
  ASSERT_EQ(t.ui.Count(Kind::SlideNotes), 1u);
  EXPECT_EQ(t.ui.Of(Kind::SlideNotes)[0].text, "{\\rtf1 note}");
  t.KeyDown(0x70);  // F1
  EXPECT_EQ(t.ui.Count(Kind::PresentationInfo), 1u);
  t.KeyDown('P');
  EXPECT_EQ(t.Current(), 0);
  t.ui.Find({"gamma", false, true});
  t.KeyDown('F');
  EXPECT_EQ(t.Current(), 2);
  EXPECT_EQ(SlideCentre(*t.frame), test::SlideColour(2));
  // The queued cancel answers the dialog that F3 opens, so the current slide stays at 2.
  t.ui.CancelFind();
  t.KeyDown(0x72);  // F3
  EXPECT_EQ(t.Current(), 2);
}

TEST(FrameKeys, TabWalksTheFocusOrderOverUsableControls) {
  FramePackage package(kNavigable, Slides(3));
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  std::vector<int> focused;
  // Twelve presses of key code 9 (Tab), recording the focused control's id each time, or 0 when
  // nothing has focus.
  for (int i = 0; i < 12; ++i) {
    t.KeyDown(9);
    focused.push_back(t.frame->FocusControl() ? t.frame->FocusControl()->Id() : 0);
  }
  // Disabled controls (rewind and back on the first slide) are passed over.
  EXPECT_EQ(std::count(focused.begin(), focused.end(), IDC_REWIND), 0);
  EXPECT_EQ(std::count(focused.begin(), focused.end(), IDC_BACK), 0);
  EXPECT_GT(std::count(focused.begin(), focused.end(), IDC_FORWARD), 0);
  EXPECT_GT(std::count(focused.begin(), focused.end(), IDC_THUMBNAIL_LISTBOX), 0);
}

TEST(FrameModes, SwitchingFollowsTheConfiguration) {
  struct Case {
    std::string configuration;
    std::string fullMode;
    bool switches;
  };
  // ShowControlsAtFullscreen picks "fullscreen", otherwise "totalscreen". An empty configuration
  // has no AllowModeSwitching, so Alt+Enter leaves the window in gallery mode.
  const Case cases[] = {
      {std::string(kNavigable) + "<ShowControlsAtFullscreen>True</ShowControlsAtFullscreen>", "fullscreen", true},
      {kNavigable, "totalscreen", true},
      {"", "gallery", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullMode);
    FramePackage package(c.configuration, Slides(2));
    TestFrame t;
    ASSERT_EQ(t.Start(package.Write()), 0);
    t.KeyDown(VK_RETURN, true);  // Alt+Enter
    EXPECT_EQ(t.frame->CurrentMode(), c.fullMode);
    EXPECT_EQ(t.frame->FullScreen(), c.switches);
    // The fullscreen button always returns to gallery; in the case without switching it was
    // already there.
    t.Click(IDC_FULLSCREEN);
    EXPECT_EQ(t.frame->CurrentMode(), "gallery");
    EXPECT_FALSE(t.frame->FullScreen());
  }
}

// InitialSizeMode 1 sizes the slide box, not the window. Width grows 640 + (400 − 345) = 695 and
// height changes 480 + (300 − 349) = 431, which still meets the 500 x 400 minimum.
TEST(FrameWindow, InitialSizeForTheSlideBoxAndSizeLimits) {
  FramePackage package("<SetInitialSize>True</SetInitialSize><InitialSize>400,300</InitialSize>"
                       "<InitialSizeMode>1</InitialSizeMode><AllowResize>True</AllowResize>"
                       "<SetMinimumSize>True</SetMinimumSize><MinimumSize>500,400</MinimumSize>",
                       Slides(1));
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  // The slide box is 345 x 349 in a 640 x 480 window: the window grows by what the box lacks.
  EXPECT_EQ(t.frame->size(), QSize(695, 431));
  EXPECT_EQ(t.frame->MinTrackSize(), QSize(500, 400));
  EXPECT_EQ(t.frame->minimumSize(), QSize(500, 400));

  // Without InitialSizeMode the size applies to the whole window, and without AllowResize the
  // minimum equals the maximum.
  FramePackage fixed("<SetInitialSize>True</SetInitialSize><InitialSize>700,500</InitialSize>", Slides(1));
  TestFrame f;
  ASSERT_EQ(f.Start(fixed.Write()), 0);
  EXPECT_EQ(f.frame->size(), QSize(700, 500));
  EXPECT_EQ(f.frame->minimumSize(), f.frame->maximumSize());  // not resizable
}

// Rows exist as soon as the list is filled, but thumbnail pictures are drawn only after the event
// loop runs. Before that the first thumbnail's centre is black.
TEST(FrameThumbnails, RowsComeAtOnceAndPicturesAfterTheFirstSlide) {
  FramePackage package(kNavigable, Slides(3));
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  auto* list = dynamic_cast<CListbox*>(t.frame->Root().FindById(IDC_THUMBNAIL_LISTBOX));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->RowCount(), 3);
  const Rect area = list->AbsoluteRect();
  const auto thumbnailPixel = [&] {
    const QImage image = t.frame->RenderClient();
    // The first thumbnail's rect is laid out in the list width less the scroll bar and then moved
    // into window coordinates, two pixels below the list's top.
    const QRect first = list->ThumbnailRect(area.Width() - list->ScrollBar()->GetRect().Width(), list->RowHeight(), true);
    return image.pixel(area.left + first.center().x(), area.top + 2 + first.center().y());
  };
  EXPECT_EQ(thumbnailPixel(), qRgb(0, 0, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(thumbnailPixel(), test::SlideColour(0));
}

TEST(FrameAudio, VolumeAndMuteFollowTheControls) {
  FramePackage package(std::string(kNavigable) + "<VolumeDefault>60</VolumeDefault><MuteDefault>True</MuteDefault>",
                       Slides(1));
  TestFrame t;
  ASSERT_EQ(t.Start(package.Write()), 0);
  EXPECT_TRUE(t.frame->Muted());
  // Video volume maps 60 to (60 − 100) × 50 = −2000, and Flash volume maps it to 60 × 655 = 39300.
  EXPECT_EQ(t.frame->VideoVolume(), (60 - 100) * 50);
  EXPECT_EQ(t.frame->FlashVolume(), 60 * 655);
  auto* mute = dynamic_cast<CBitMapButton*>(t.frame->Root().FindById(IDC_MUTE));
  ASSERT_NE(mute, nullptr);
  EXPECT_TRUE(mute->Toggled());
  // The frame reads the button's toggled state when the click arrives, so it is cleared first to
  // stand for the user's untoggle.
  mute->SetToggled(false);
  t.Click(IDC_MUTE);
  EXPECT_FALSE(t.frame->Muted());
}

}  // namespace
}  // namespace velmorax

namespace velmorax {
namespace {

// With AllowAutoResume the frame offers on close to save the current slide, and on the next start
// offers to resume from it.
TEST(FrameResume, StartsWhereTheViewerStoppedAndOffersToSaveOnClose) {
  FramePackage package(std::string(kNavigable) + "<AllowAutoResume>True</AllowAutoResume>", Slides(5));
  const std::string path = package.Write();
  test::TempDir folder;
  {
    // No media factory; the folder path, ending in a slash, is where resume files are read and
    // written.
    TestFrame first(nullptr, folder.Path().string() + "/");
    ASSERT_EQ(first.Start(path), 0);  // no file yet: nothing is asked
    EXPECT_EQ(first.ui.Count(Kind::YesNo), 0u);
    // Four steps reach index 4, the last of the five slides.
    for (int i = 0; i < 4; ++i) first.Click(IDC_FORWARD);
    // The queued Yes answers the save question asked on close.
    first.ui.Yes();
    first.frame->close();
    ASSERT_EQ(first.ui.Count(Kind::YesNo), 1u);
    EXPECT_EQ(first.ui.Of(Kind::YesNo)[0].text, "Would you like to resume this session later?");
  }
  // The file's name is built as shown, and its contents must be exactly the saved index.
  const std::string file = folder.File("tester.12345678-aaaa-bbbb-cccc-1234567890ab.ard");
  EXPECT_EQ(test::ReadFile(file), "<VelmoraxAutoResumeData><CurrentIndex>4</CurrentIndex></VelmoraxAutoResumeData>");

  TestFrame resumed(nullptr, folder.Path().string() + "/");
  resumed.ui.Yes();
  ASSERT_EQ(resumed.Start(path), 0);
  EXPECT_EQ(resumed.Current(), 4);
  EXPECT_EQ(SlideCentre(*resumed.frame), test::SlideColour(4));

  // An index of 40 lies past the five slides, and the resumed start falls back to slide 0.
  test::WriteFile(file, "<VelmoraxAutoResumeData><CurrentIndex>40</CurrentIndex></VelmoraxAutoResumeData>");
  TestFrame outOfRange(nullptr, folder.Path().string() + "/");
  outOfRange.ui.Yes();
  ASSERT_EQ(outOfRange.Start(path), 0);
  EXPECT_EQ(outOfRange.Current(), 0);  // an index past the slides starts at the first

  TestFrame declined(nullptr, folder.Path().string() + "/");
  // Both prompts are answered No, and with that Start returns 8.
  declined.ui.No().No();
  EXPECT_EQ(declined.Start(path), 8);
}

}  // namespace
}  // namespace velmorax
