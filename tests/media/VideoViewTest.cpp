// The video view: the aspect fit, playing a package entry into the view with frames painted on
// black, one graph at a time, completion and the separate window's closing reported to the
// frame, and failures with their texts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "media/FitVideoWindow.h"
#include "media/MediaErrors.h"
#include "media/VideoView.h"
#include "tests/media/MediaFixtures.h"
#include "tests/support/SpinEventLoop.h"

namespace velmorax {
namespace {

using test::Cipher;
using test::TempDir;

TEST(FitVideoWindow, KeepsProportionsCentresAndTruncates) {
  struct Case { int W, H, w, h; QRect expected; };
  const Case cases[] = {
      {1000, 500, 640, 480, QRect(167, 0, 666, 500)},  // height-bound: s = 500 / 480
      {640, 480, 320, 240, QRect(0, 0, 640, 480)},     // exact double; a tie takes the height's scale
      {400, 600, 320, 240, QRect(0, 150, 400, 300)},   // width-bound, bars above and below
      {345, 333, 160, 120, QRect(0, 37, 345, 258)},    // truncation of odd sizes
      {0, 480, 320, 240, QRect()},                     // no room: nothing placed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitVideoWindow(c.W, c.H, c.w, c.h), c.expected) << c.W << "x" << c.H << " for " << c.w << "x" << c.h;
  }
}

MediaRequest RequestFor(const test::MediaPackage& package, std::size_t slide) {
  MediaRequest request;
  request.media = package.Request(slide, true);
  return request;
}

// Runs the event loop until `done` or the time is up.
using test::SpinUntil;

class VideoViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package_ = test::WriteMediaPackage(dir_, {{"red.wmv", test::FileBytes(test::MediaFile("red.wmv"))},
                                              {"clip.mov", test::FileBytes(test::MediaFile("clip.mp4"))}},
                                       Cipher::Enhanced);
    parent_.resize(800, 600);
    view_ = std::make_unique<CVideoView>(&parent_, [this](int code) { events_.push_back(code); });
    view_->setGeometry(0, 0, 400, 150);
    view_->show();
  }

  TempDir dir_;
  test::MediaPackage package_;
  QWidget parent_;
  std::unique_ptr<CVideoView> view_;
  std::vector<int> events_;
};

TEST_F(VideoViewTest, PlaysIntoTheViewFittedOnBlackAndReportsTheEnd) {
  ASSERT_TRUE(view_->PlayMedia(RequestFor(package_, 0)));
  EXPECT_TRUE(view_->HasVideo());
  EXPECT_NEAR(view_->GetMediaDuration(), 1.0, 0.1);
  EXPECT_TRUE(view_->PlayMedia(RequestFor(package_, 1))) << "a second request while playing is accepted";
  EXPECT_NEAR(view_->GetMediaDuration(), 1.0, 0.1) << "and leaves the playing graph alone";

  ASSERT_TRUE(SpinUntil([&] { return !view_->CurrentFrame().isNull(); }));
  const QImage shown = view_->grab().toImage();
  // 160x120 in 400x150: 200x150 in the middle, black bars left and right.
  EXPECT_EQ(QColor(shown.pixel(10, 75)), QColor(Qt::black));
  EXPECT_EQ(QColor(shown.pixel(390, 75)), QColor(Qt::black));
  const QColor centre = shown.pixel(200, 75);
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.green(), 60);

  ASSERT_TRUE(SpinUntil([&] { return !events_.empty(); }));
  EXPECT_EQ(events_, std::vector<int>{EC_COMPLETE});
  EXPECT_FALSE(view_->Running());
  EXPECT_TRUE(view_->IsLoaded()) << "the graph stays until the frame stops it";
  view_->StopMedia();
  EXPECT_FALSE(view_->IsLoaded());
  EXPECT_EQ(view_->GetMediaPosition(), 0.0);
}

TEST_F(VideoViewTest, PauseHoldsThePositionAndStopDropsLateEvents) {
  ASSERT_TRUE(view_->PlayMedia(RequestFor(package_, 0)));
  view_->TogglePause();
  EXPECT_TRUE(view_->IsPaused());
  view_->SeekMedia(0.5);
  QTest::qWait(300);
  EXPECT_NEAR(view_->GetMediaPosition(), 0.5, 0.06);
  view_->TogglePause();
  EXPECT_FALSE(view_->IsPaused());
  view_->StopMedia();
  QTest::qWait(1500);  // past the media's end: nothing of the stopped graph may reach the frame
  EXPECT_TRUE(events_.empty());
}

TEST_F(VideoViewTest, SeparateWindowCarriesTheCaptionAndClosingItIsReported) {
  MediaRequest request = RequestFor(package_, 0);
  request.ownWindow = true;
  request.windowCaption = "Velmorax Player - Red";
  ASSERT_TRUE(view_->PlayMedia(request));
  ASSERT_NE(view_->SeparateWindow(), nullptr);
  EXPECT_EQ(view_->SeparateWindow()->windowTitle(), "Velmorax Player - Red");
  EXPECT_TRUE(view_->SeparateWindow()->isVisible());
  view_->SeparateWindow()->close();
  EXPECT_EQ(events_, std::vector<int>{EC_USERABORT});
  view_->StopMedia();
  EXPECT_EQ(view_->SeparateWindow(), nullptr);
}

TEST_F(VideoViewTest, FailuresLeaveTheViewIdleWithAReadableText) {
  EXPECT_FALSE(view_->PlayMedia(RequestFor(package_, 1)));  // ".mov"
  EXPECT_EQ(view_->LastError(), E_FAIL);
  EXPECT_EQ(view_->GetErrorText(), MediaErrorText(E_FAIL));
  EXPECT_FALSE(view_->IsLoaded());
  MediaRequest outside = RequestFor(package_, 0);
  outside.media.length += 1 << 20;
  EXPECT_FALSE(view_->PlayMedia(outside));
  EXPECT_EQ(view_->LastError(), E_INVALIDARG);
  EXPECT_TRUE(view_->PlayMedia(RequestFor(package_, 0))) << "a failure leaves the view ready";
  EXPECT_EQ(view_->LastError(), S_OK);
}

}  // namespace
}  // namespace velmorax
