/*
 * Provides a media view factory for builds without playback. Its views accept every call and do
 * nothing, report nothing loaded or paused, and refuse to play. A caller keeps one code path in
 * every build and learns that playback is missing only from a play call returning false and from
 * the video view's error text.
 */
#include "media/MediaViews.h"

namespace velmorax {
namespace {

class UnavailableVideoView final : public VideoView {
 public:
  void SetGeometry(const QRect&) override {}
  void SetShown(bool) override {}
  void Raise() override {}
  // Returns false, so a play attempt fails at once and GetErrorText gives the reason.
  bool PlayMedia(const MediaRequest&) override { return false; }
  void StopMedia() override {}
  void TogglePause() override {}
  void SetVolume(bool, int) override {}
  void SeekMedia(double) override {}
  double GetMediaPosition() override { return 0.0; }
  double GetMediaDuration() override { return 0.0; }
  std::string GetErrorText() override { return "This player was built without audio and video playback"; }
  bool HasVideo() override { return false; }
  bool IsLoaded() override { return false; }
  bool IsPaused() override { return false; }
};

class UnavailableFlashView final : public FlashView {
 public:
  void SetGeometry(const QRect&) override {}
  void SetShown(bool) override {}
  void Raise() override {}
  bool PlayMovie(const std::vector<std::uint8_t>&, bool, int) override { return false; }
  void Stop() override {}
  void TogglePause() override {}
  void Seek(double) override {}
  double Position() override { return 0.0; }
  double Length() override { return 0.0; }
  bool IsLoaded() override { return false; }
  bool IsPaused() override { return false; }
  void SetVolume(bool, int) override {}
};

class UnavailableFactory final : public MediaViewFactory {
 public:
  std::unique_ptr<VideoView> CreateVideoView(QWidget*, MediaEventHandler) override { return std::make_unique<UnavailableVideoView>(); }
  std::unique_ptr<FlashView> CreateFlashView() override { return std::make_unique<UnavailableFlashView>(); }
  // False even though CreateFlashView still hands out a view, one that refuses every movie.
  bool FlashAvailable() const override { return false; }
};

}  // namespace

std::unique_ptr<MediaViewFactory> MakeUnavailableMediaViews() { return std::make_unique<UnavailableFactory>(); }

}  // namespace velmorax
