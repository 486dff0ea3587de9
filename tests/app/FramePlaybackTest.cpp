// The frame with the real media views on a package with audio and video slides: media plays from
// the package, the position tick drives the track bar and the track bar seeks, the media's end
// advances the presentation, and media that cannot play shows the media error.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "skin/ControlIds.h"
#include "skin/TrackBar.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/media/MediaFixtures.h"
#include "tests/support/SpinEventLoop.h"

namespace velmorax {
namespace {

using test::FramePackage;
using test::SlideXml;
using test::TestFrame;

constexpr char kPlaying[] =
    "<AutoPlay>True</AutoPlay><CanAdvance>True</CanAdvance><CanGoBack>True</CanGoBack>"
    "<AllowNavigation>True</AllowNavigation><ShowMediaControls>True</ShowMediaControls>";

using test::SpinUntil;

struct MediaFramePackage : FramePackage {
  explicit MediaFramePackage(const std::vector<std::string>& slides) : FramePackage(kPlaying, slides) {
    contents.security = test::SecurityFor(test::Cipher::Enhanced);
    for (const char* name : {"clip.wmv", "tone.mp3"}) {
      contents.files.push_back({name, {}, {}, test::FileBytes(test::MediaFile(name)), true});
    }
    contents.files.push_back({"clip.mov", {}, {}, test::FileBytes(test::MediaFile("clip.mp4")), true});
  }
};

TEST(FramePlayback, MediaPlaysTheTrackBarFollowsAndSeeksAndTheEndAdvances) {
  MediaFramePackage package({SlideXml(0, "<MediaFileName>clip.wmv</MediaFileName>"),
                             SlideXml(1, "<MediaFileName>tone.mp3</MediaFileName>"), SlideXml(2)});
  const std::unique_ptr<MediaViewFactory> media = MakeGStreamerMediaViews();
  TestFrame t(media.get());
  ASSERT_EQ(t.Start(package.Write()), 0);
  VideoView& video = *t.frame->GetVideoView();
  ASSERT_TRUE(video.IsLoaded());
  EXPECT_TRUE(video.HasVideo());
  auto* bar = dynamic_cast<CTrackbar*>(t.frame->Root().FindById(IDC_MEDIAPOSITION));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->Visible());

  // The viewer drags the track bar to 1 s; the next tick shows where playback is.
  t.frame->OnControlNotify(NC_POSITION_CHOSEN, bar, 1);
  SpinUntil([&] { return video.GetMediaPosition() >= 1.0; }, 3000);
  ASSERT_TRUE(static_cast<ManualTimer&>(t.frame->PositionTimer()).Fire());
  EXPECT_NEAR(bar->Maximum(), 1.5, 0.1);
  EXPECT_GE(bar->Value(), 1.0);

  ASSERT_TRUE(SpinUntil([&] { return t.Current() == 1; })) << "the video's end moves on";
  EXPECT_TRUE(video.IsLoaded()) << "the audio slide plays";
  EXPECT_FALSE(video.HasVideo());
  ASSERT_TRUE(SpinUntil([&] { return t.Current() == 2; })) << "and so does the audio's end";
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_EQ(t.ui.Count(test::ScriptedPlayerUi::Kind::Message), 0u);
}

TEST(FramePlayback, QuickTimeShowsTheMediaErrorAndPlayingStops) {
  MediaFramePackage package({SlideXml(0, "<MediaFileName>clip.mov</MediaFileName><Duration>800</Duration>"), SlideXml(1)});
  const std::unique_ptr<MediaViewFactory> media = MakeGStreamerMediaViews();
  TestFrame t(media.get());
  ASSERT_EQ(t.Start(package.Write()), 0);
  const auto messages = t.ui.Of(test::ScriptedPlayerUi::Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Media Error");
  EXPECT_EQ(messages[0].text, "The media assoicated with this slide failed to render.\n"
                              "This kind of media cannot be played.");
  EXPECT_FALSE(t.frame->GetVideoView()->IsLoaded());
  EXPECT_FALSE(t.Playing());
}

}  // namespace
}  // namespace velmorax
