/*
 * Supplies the GStreamer-backed media views: video goes to a CVideoView that reports through the
 * given media-event handler, and Flash has no view and is reported unavailable.
 */
#include "media/MediaViews.h"
#include "media/VideoView.h"

namespace velmorax {
namespace {

class GStreamerMediaViews final : public MediaViewFactory {
 public:
  std::unique_ptr<VideoView> CreateVideoView(QWidget* parent, MediaEventHandler onMediaEvent) override {
    return std::make_unique<CVideoView>(parent, std::move(onMediaEvent));
  }
  std::unique_ptr<FlashView> CreateFlashView() override { return nullptr; }
  bool FlashAvailable() const override { return false; }
};

}  // namespace

std::unique_ptr<MediaViewFactory> MakeGStreamerMediaViews() { return std::make_unique<GStreamerMediaViews>(); }

}  // namespace velmorax
