#pragma once
// CVideoView: the child window of the frame in which audio and video slides play. It owns at
// most one playback graph at a time, paints the graph's frames aspect-fitted on black (or shows
// them in a separate top-level window when the slide asks for one), and reports the media's end,
// the closing of that window and playback errors to the frame. The graph's streaming threads
// never touch the view: frames and events reach it as queued calls on the user-interface thread,
// and calls belonging to a graph that has since been torn down are dropped.
#include <cstdint>
#include <memory>
#include <string>

#include <QImage>
#include <QWidget>

#include "media/MediaGraph.h"
#include "media/MediaViews.h"

namespace velmorax {

class SeparateVideoWindow;

class CVideoView final : public QWidget, public VideoView {
 public:
  CVideoView(QWidget* parent, MediaEventHandler onMediaEvent);
  ~CVideoView() override;

  // MediaWindow
  void SetGeometry(const QRect& frameRect) override { setGeometry(frameRect); }
  void SetShown(bool shown) override { setVisible(shown); }
  void Raise() override { raise(); }

  // VideoView
  bool PlayMedia(const MediaRequest& request) override;
  void StopMedia() override;
  void TogglePause() override;
  void SetVolume(bool muted, int volume) override;
  void SeekMedia(double seconds) override;
  double GetMediaPosition() override;
  double GetMediaDuration() override;
  std::string GetErrorText() override;
  bool HasVideo() override;
  bool IsLoaded() override { return graph_ != nullptr; }
  bool IsPaused() override { return paused_; }
  bool ShowFrameAt(double seconds) override;

  bool Running() const { return running_; }
  HRESULT LastError() const { return lastError_; }
  const QImage& CurrentFrame() const { return frame_; }
  QWidget* SeparateWindow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnFrame(std::uint64_t generation, QImage frame, double streamTime);
  void OnGraphEvent(std::uint64_t generation, int code);
  void OnSeparateWindowClosed();

  MediaEventHandler onMediaEvent_;
  std::unique_ptr<MediaGraph> graph_;
  std::unique_ptr<SeparateVideoWindow> separateWindow_;
  bool stopping_ = false;  // this view's teardown is running
  bool running_ = false;
  bool paused_ = false;
  bool ownWindow_ = false;
  HRESULT lastError_ = S_OK;
  std::uint64_t generation_ = 0;  // counts graphs, so late calls of an old one are recognised
  QImage frame_;
  double frameTime_ = -1.0;
};

// Paints a video frame fitted into `area`, black around it.
void PaintVideoFrame(QPainter& painter, const QRect& area, const QImage& frame);

}  // namespace velmorax
