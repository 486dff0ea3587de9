#pragma once
// The frame's media views and their state: the video view and the Flash view that play a
// slide's media, the Flash view that shows a Flash slide, which view holds the current media,
// and volume and mute (the video volume in hundredths of a decibel, the Flash volume 0-65535).
// The frame decides what plays and when; this keeps the views and what they were told.
#include <cstdint>
#include <memory>
#include <vector>

#include <QRect>

#include "media/MediaViews.h"

class QWidget;

namespace velmorax {

class SlideMedia {
 public:
  SlideMedia(MediaViewFactory& factory, QWidget* frame, MediaEventHandler onMediaEvent);

  bool FlashAvailable() const { return mediaMovie_ != nullptr; }
  VideoView& Video() const { return *video_; }

  // The current slide's media.
  bool Loaded() const;
  bool Paused() const;
  // Plays audio or video with the current volume; `shownInFrame`: a video draws in the frame.
  bool PlayVideo(MediaRequest request, bool shownInFrame);
  // Plays a Flash movie as the media; false without a Flash host or when the movie fails.
  bool PlayMovie(const std::vector<std::uint8_t>& movie);
  void TogglePause();
  void Seek(double seconds);
  double Position() const;
  double Duration() const;
  // Stops both media views; `hide` also hides them.
  void Stop(bool hide);
  // A new slide without kept media: stop, and hide the views at the bottom of the frame.
  void Clear();
  void StopVideo(bool hide);
  void StopMovie(bool hide);
  void Place(const QRect& box);

  // The Flash slide's movie: shown and started from the beginning, or hidden (and stopped).
  void ShowSlideMovie(const std::vector<std::uint8_t>& movie);
  void HideSlideMovie(bool stop);
  void PlaceSlideMovie(const QRect& box);

  // Volume slider position 0-100 and mute, applied to every view that plays sound.
  void SetVolumePosition(int position);
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }
  int VideoVolume() const { return videoVolume_; }
  int FlashVolume() const { return flashVolume_; }

 private:
  void ApplyVolumes();

  std::unique_ptr<VideoView> video_;
  std::unique_ptr<FlashView> mediaMovie_;
  std::unique_ptr<FlashView> slideMovie_;
  bool mediaIsMovie_ = false;
  bool muted_ = false;
  int videoVolume_ = 0;
  int flashVolume_ = 65535;  // until the slider first moves
};

}  // namespace velmorax
