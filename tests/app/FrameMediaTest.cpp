// Slides with media, through stand-in media views that play whatever they are given: when a
// slide's duration runs beside its media, what the media's end does, and media kept across
// slides.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "skin/ControlIds.h"
#include "tests/app/FrameTestSupport.h"

namespace velmorax {
namespace {

using test::FramePackage;
using test::SlideXml;
using test::TestFrame;

// Records what the frame asks of it instead of playing anything. PlayMedia always succeeds, counts
// the call and keeps the request so tests can check what the package gave it. Position and
// duration are fixed at 1.0 and 3.0.
struct FakeVideo final : VideoView {
  bool loaded = false;
  bool paused = false;
  int plays = 0;
  int stops = 0;
  MediaRequest last;
  void SetGeometry(const QRect&) override {}
  void SetShown(bool) override {}
  void Raise() override {}
  bool PlayMedia(const MediaRequest& request) override {
    last = request;
    ++plays;
    loaded = true;
    return true;
  }
  void StopMedia() override {
    // A stop counts only when something was loaded, so stops measures real unloads; a stop with
    // nothing loaded adds nothing, which keeps the later expectation of exactly one stop exact.
    if (loaded) ++stops;
    loaded = false;
  }
  void TogglePause() override { paused = !paused; }
  void SetVolume(bool, int) override {}
  void SeekMedia(double) override {}
  double GetMediaPosition() override { return 1.0; }
  double GetMediaDuration() override { return 3.0; }
  // Left empty until a test sets it just before raising an error event; its text then appears in
  // the error message the frame shows.
  std::string errorText;
  std::string GetErrorText() override { return errorText; }
  bool HasVideo() override { return true; }
  bool IsLoaded() override { return loaded; }
  bool IsPaused() override { return paused; }
};

// Keeps a raw pointer to the last view it made. The frame holds the unique_ptr, so the pointer
// stays valid only while that TestFrame lives. No Flash view is offered.
struct FakeMedia final : MediaViewFactory {
  FakeVideo* video = nullptr;
  std::unique_ptr<VideoView> CreateVideoView(QWidget*, MediaEventHandler) override {
    auto view = std::make_unique<FakeVideo>();
    video = view.get();
    return view;
  }
  std::unique_ptr<FlashView> CreateFlashView() override { return nullptr; }
  bool FlashAvailable() const override { return false; }
};

// Starts the presentation playing and allows moving both ways, so the media's end or a duration
// can move to the next slide.
constexpr char kPlaying[] =
    "<AutoPlay>True</AutoPlay><CanAdvance>True</CanAdvance><CanGoBack>True</CanGoBack>";

// A playing presentation whose media file is "clip.wmv".
struct ClipPackage : FramePackage {
  explicit ClipPackage(const std::vector<std::string>& slides) : FramePackage(kPlaying, slides) {
    // The 64 bytes of value 7 are never decoded because FakeVideo plays anything; their count is
    // checked later as the media length.
    contents.files.push_back({"clip.wmv", {}, {}, std::vector<std::uint8_t>(64, 7), false});
  }
};

TEST(FrameMedia, WithoutForceDurationTheMediaEndAdvances) {
  ClipPackage package({SlideXml(0, "<MediaFileName>clip.wmv</MediaFileName><Duration>1000</Duration>"),
                                   SlideXml(1, "<Duration>1000</Duration>")});
  FakeMedia media;
  TestFrame t(&media);
  ASSERT_EQ(t.Start(package.Write()), 0);
  ASSERT_EQ(media.video->plays, 1);
  EXPECT_TRUE(media.video->last.media.isWindowsMedia);
  EXPECT_EQ(media.video->last.media.length, 64u);
  // Without ForceDuration the slide's 1000 ms duration is held back while media plays, so only the
  // media's end moves on.
  EXPECT_FALSE(t.frame->Sequencer()->DurationTimer().IsActive());  // the media decides
  EXPECT_FALSE(t.frame->Root().FindById(IDC_MEDIAPOSITION)->Visible());  // media controls are off
  // Event code 1 acts as the media's end: the frame unloads the clip, moves to slide 1 and starts
  // that slide's own duration, since it has no media.
  t.frame->MediaEvent(1);
  EXPECT_EQ(t.Current(), 1);
  EXPECT_FALSE(media.video->loaded);
  EXPECT_TRUE(t.frame->Sequencer()->DurationTimer().IsActive());
}

TEST(FrameMedia, ForceDurationAdvancesWhileTheMediaPlays) {
  ClipPackage package({SlideXml(0, "<MediaFileName>clip.wmv</MediaFileName><Duration>700</Duration>"
                                               "<ForceDuration>True</ForceDuration>"),
                                   SlideXml(1)});
  FakeMedia media;
  TestFrame t(&media);
  ASSERT_EQ(t.Start(package.Write()), 0);
  // With ForceDuration the timer starts at the slide's 700 ms beside the media, and its firing
  // advances without waiting for the media's end.
  EXPECT_EQ(t.frame->Sequencer()->DurationTimer().Interval(), 700);
  ASSERT_TRUE(t.FireDuration());
  EXPECT_EQ(t.Current(), 1);
  EXPECT_EQ(media.video->stops, 1);  // the next slide keeps no media of its own
}

TEST(FrameMedia, RetainPreviousMediaKeepsItRunning) {
  ClipPackage package({SlideXml(0, "<MediaFileName>clip.wmv</MediaFileName>"),
                                   SlideXml(1, "<RetainPreviousMedia>True</RetainPreviousMedia><Duration>500</Duration>")});
  FakeMedia media;
  TestFrame t(&media);
  ASSERT_EQ(t.Start(package.Write()), 0);
  // Slide 1 has RetainPreviousMedia, so moving forward neither stops nor reloads the clip.
  t.Click(IDC_FORWARD);
  EXPECT_EQ(t.Current(), 1);
  EXPECT_TRUE(media.video->loaded);
  EXPECT_EQ(media.video->stops, 0);
}

TEST(FrameMedia, PlayButtonPausesMediaAndEndedMediaAtTheLastSlideStops) {
  ClipPackage package({SlideXml(0, "<MediaFileName>clip.wmv</MediaFileName>")});
  FakeMedia media;
  TestFrame t(&media);
  ASSERT_EQ(t.Start(package.Write()), 0);
  // While media is loaded, the play button toggles the media's pause rather than starting the
  // presentation's playing.
  t.Click(IDC_PLAY);
  EXPECT_TRUE(media.video->paused);
  EXPECT_FALSE(t.Playing());
  t.Click(IDC_PLAY);
  EXPECT_FALSE(media.video->paused);
  // Playing is turned back on so the next step can show that an end event on the only slide turns
  // it off instead of advancing.
  t.frame->Sequencer()->SetPlaying(true, true);
  t.frame->MediaEvent(1);  // the last slide: nothing to advance to, playing stops
  EXPECT_EQ(t.Current(), 0);
  EXPECT_FALSE(t.Playing());
}

TEST(FrameMedia, AnErrorPartWayIsShownAndThePresentationMovesOn) {
  // The first case shows the fixed render-failure text followed by GetErrorText. The second
  // replaces it with the custom message, and FailOnError makes the player close.
  struct Case { const char* extra; const char* shown; bool closes; };
  const Case cases[] = {
      {"", "The media assoicated with this slide failed to render.\nbroken.", false},
      {"<UseCustomErrorMessage>True</UseCustomErrorMessage><CustomErrorMessage>Our clip is gone</CustomErrorMessage>"
       "<FailOnError>True</FailOnError>", "Our clip is gone", true},
  };
  for (const Case& c : cases) {
    ClipPackage package({SlideXml(0, std::string("<MediaFileName>clip.wmv</MediaFileName>") + c.extra), SlideXml(1)});
    FakeMedia media;
    TestFrame t(&media);
    ASSERT_EQ(t.Start(package.Write()), 0);
    // Shown first so that isVisible can later reveal whether the player closed.
    t.frame->show();
    media.video->errorText = "broken";
    // Event code 3 acts as a media error. The frame reports it once, treats it as the media's end
    // by moving to slide 1, and unloads the clip.
    t.frame->MediaEvent(3);
    const auto messages = t.ui.Of(test::ScriptedPlayerUi::Kind::Message);
    ASSERT_EQ(messages.size(), 1u) << c.extra;
    EXPECT_EQ(messages[0].caption, "Media Error");
    EXPECT_EQ(messages[0].text, c.shown);
    EXPECT_EQ(t.Current(), 1) << "the media's end was reached";
    EXPECT_FALSE(media.video->loaded);
    // A close is posted, so the event loop must run before visibility reflects FailOnError.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.frame->isVisible(), !c.closes) << "FailOnError closes the player";
  }
}

}  // namespace
}  // namespace velmorax
