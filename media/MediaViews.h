#pragma once
// The frame's side of media playback: the video view that plays a slide's audio or video from
// the package, and the Flash views that show a movie as the slide's picture or as its media.
// Real views plug in here; without them a build uses the "unavailable" views below.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QRect>

#include "media/MediaGraph.h"

class QWidget;

namespace velmorax {

// What the video view needs to play one package entry.
struct MediaRequest {
  MediaGraphRequest media;  // the entry, how to read it, and the volume to start at
  bool ownWindow = false;     // play in a separate top-level window
  std::string windowCaption; // that window's caption
};

// How a video view reports to the frame: EC_COMPLETE (1) when the media ended, EC_USERABORT (2)
// when the viewer closed the separate video window, EC_ERRORABORT (3) when playback stopped on
// an error. Always called on the user-interface thread.
using MediaEventHandler = std::function<void(int code)>;

// A child window of the frame that a media view draws into.
class MediaWindow {
 public:
  virtual ~MediaWindow() = default;
  virtual void SetGeometry(const QRect& frameRect) = 0;
  virtual void SetShown(bool shown) = 0;
  virtual void Raise() = 0;
};

class VideoView : public MediaWindow {
 public:
  virtual bool PlayMedia(const MediaRequest& request) = 0;
  virtual void StopMedia() = 0;
  virtual void TogglePause() = 0;
  virtual void SetVolume(bool muted, int volume) = 0;
  virtual void SeekMedia(double seconds) = 0;
  virtual double GetMediaPosition() = 0;
  virtual double GetMediaDuration() = 0;
  virtual std::string GetErrorText() = 0;
  virtual bool HasVideo() = 0;
  virtual bool IsLoaded() = 0;
  virtual bool IsPaused() = 0;
  // Pauses playback at `seconds` and waits until the view shows the frame there (snapshots).
  virtual bool ShowFrameAt(double /*seconds*/) { return false; }
};

class FlashView : public MediaWindow {
 public:
  virtual bool PlayMovie(const std::vector<std::uint8_t>& movie, bool muted, int volume) = 0;
  virtual void Stop() = 0;
  virtual void TogglePause() = 0;
  virtual void Seek(double seconds) = 0;
  virtual double Position() = 0;
  virtual double Length() = 0;
  virtual bool IsLoaded() = 0;
  virtual bool IsPaused() = 0;
  virtual void SetVolume(bool muted, int volume) = 0;
};

// Makes the frame's views; `available` tells whether Flash movies can be shown at all.
class MediaViewFactory {
 public:
  virtual ~MediaViewFactory() = default;
  // `parent` is the frame's window; the views are its children.
  virtual std::unique_ptr<VideoView> CreateVideoView(QWidget* parent, MediaEventHandler onMediaEvent) = 0;
  virtual std::unique_ptr<FlashView> CreateFlashView() = 0;
  virtual bool FlashAvailable() const = 0;
};

// Views for a build without a media framework: every play request fails with an explanation.
std::unique_ptr<MediaViewFactory> MakeUnavailableMediaViews();

// Audio and video played with GStreamer; Flash movies unavailable until the Flash host exists.
std::unique_ptr<MediaViewFactory> MakeGStreamerMediaViews();

}  // namespace velmorax
