/*
 * Runs one playback graph for the view. PlayMedia gives the graph's streaming threads callbacks
 * that copy each frame and post it, with each graph event, to the user-interface thread, where
 * OnFrame and OnGraphEvent handle it. Every posted call carries the generation it was made under,
 * and both PlayMedia and StopMedia raise that number, so calls from a stopped or replaced graph
 * are dropped. Frames are painted in this widget, or in a SeparateVideoWindow when the slide asks
 * for its own window; closing that window counts as a user abort.
 */
#include "media/VideoView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "media/FitVideoWindow.h"
#include "media/MediaErrors.h"

namespace velmorax {

void PaintVideoFrame(QPainter& painter, const QRect& area, const QImage& frame) {
  // The whole area turns black first, so both the bars around a fitted frame and an area with no
  // frame show black.
  painter.fillRect(area, Qt::black);
  if (frame.isNull()) return;
  const QRect fitted = FitVideoWindow(area.width(), area.height(), frame.width(), frame.height());
  if (fitted.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // FitVideoWindow only gets sizes, so its rectangle is relative to the area's origin and is moved
  // to the area's top-left corner here.
  painter.drawImage(fitted.translated(area.topLeft()), frame);
}

// The separate top-level window a slide's video plays in when it has no place in the skin.
// Closing it is the viewer's way of stopping the video.
class SeparateVideoWindow final : public QWidget {
 public:
  SeparateVideoWindow(const CVideoView& view, std::function<void()> onClosed)
      : QWidget(nullptr, Qt::Window), view_(view), onClosed_(std::move(onClosed)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintVideoFrame(painter, rect(), view_.CurrentFrame());
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (onClosed_) onClosed_();
  }

 private:
  const CVideoView& view_;
  std::function<void()> onClosed_;
};

CVideoView::CVideoView(QWidget* parent, MediaEventHandler onMediaEvent)
    : QWidget(parent), onMediaEvent_(std::move(onMediaEvent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Mouse input belongs to the frame underneath, as if the view were not there.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

CVideoView::~CVideoView() { StopMedia(); }

QWidget* CVideoView::SeparateWindow() const { return separateWindow_.get(); }

bool CVideoView::PlayMedia(const MediaRequest& request) {
  if (running_) return true;  // one graph at a time: the playing one stays untouched
  if (graph_) StopMedia();     // an ended graph the frame has not stopped yet
  ownWindow_ = request.ownWindow;

  // Both callbacks capture this number; once StopMedia or a later PlayMedia raises generation_,
  // anything still queued from this graph is ignored.
  const std::uint64_t generation = ++generation_;
  QPointer<CVideoView> self(this);
  MediaGraph::Callbacks callbacks;
  callbacks.videoFrame = [self, generation](const VideoFrameView& view) {
    // BGRx is RGB32 on little-endian machines; the copy outlives the graph's buffer.
    QImage image = QImage(view.data, view.width, view.height, view.stride, QImage::Format_RGB32).copy();
    const double time = view.streamTime;
    // The QPointer becomes null if the view is destroyed before the queued call runs, and the call
    // then does nothing.
    QMetaObject::invokeMethod(self, [self, generation, image = std::move(image), time]() mutable {
      if (self) self->OnFrame(generation, std::move(image), time);
    }, Qt::QueuedConnection);
  };
  callbacks.mediaEvent = [self, generation](int code) {
    QMetaObject::invokeMethod(self, [self, generation, code] {
      if (self) self->OnGraphEvent(generation, code);
    }, Qt::QueuedConnection);
  };

  std::unique_ptr<MediaGraph> graph;
  const HRESULT hr = MediaGraph::Build(request.media, std::move(callbacks), graph);
  // On failure graph_ stays empty and running_ false, so IsLoaded reports false and GetErrorText
  // describes hr.
  if (hr != S_OK) {
    lastError_ = hr;
    return false;
  }
  graph_ = std::move(graph);
  if (graph_->HasVideo() && ownWindow_) {
    separateWindow_ = std::make_unique<SeparateVideoWindow>(*this, [this] { OnSeparateWindowClosed(); });
    separateWindow_->setWindowTitle(QString::fromStdString(request.windowCaption));
    const MediaStreamFacts facts = graph_->Facts();
    // Each side falls back on its own when the graph reports no positive size: a width of 0 with a
    // height of 480 gives 320 by 480.
    separateWindow_->resize(facts.width > 0 ? facts.width : 320, facts.height > 0 ? facts.height : 240);
    separateWindow_->show();
  }
  running_ = true;
  paused_ = false;
  graph_->Run();
  lastError_ = S_OK;
  update();
  return true;
}

void CVideoView::StopMedia() {
  // Set for the whole teardown so that SetVolume, OnFrame, OnGraphEvent and OnSeparateWindowClosed
  // do nothing until it ends.
  stopping_ = true;
  graph_.reset();  // joins the streaming threads
  if (separateWindow_) {
    // The window is taken out of the member first, so separateWindow_ is already empty while it
    // hides; the window is destroyed at the end of this block.
    auto window = std::move(separateWindow_);
    window->hide();
  }
  running_ = false;
  paused_ = false;
  frame_ = QImage();
  frameTime_ = -1.0;
  // Invalidates every frame and event still queued from the graph just destroyed.
  ++generation_;
  stopping_ = false;
  update();
}

void CVideoView::TogglePause() {
  if (!graph_) return;
  paused_ = !paused_;
  if (paused_) {
    graph_->Pause();
  } else {
    graph_->Run();
  }
}

void CVideoView::SetVolume(bool muted, int volume) {
  if (stopping_ || !graph_) return;
  graph_->SetVolume(muted, volume);
}

void CVideoView::SeekMedia(double seconds) {
  if (graph_) graph_->Seek(seconds);
}

double CVideoView::GetMediaPosition() { return graph_ ? graph_->Position() : 0.0; }

double CVideoView::GetMediaDuration() { return graph_ ? graph_->Duration() : 0.0; }

std::string CVideoView::GetErrorText() { return MediaErrorText(lastError_); }

bool CVideoView::HasVideo() { return graph_ && graph_->HasVideo(); }

bool CVideoView::ShowFrameAt(double seconds) {
  if (!graph_) return false;
  // The shown frame has to stay still, so playback is paused before the seek.
  if (!paused_) TogglePause();
  if (!graph_->Seek(seconds) || !graph_->WaitUntilPrerolled(5000)) return false;
  if (!graph_->HasVideo()) return true;
  // The frame at the new position is on its way as a queued call.
  const QDeadlineTimer deadline(2000);
  // Events are pumped for up to two seconds until a frame within half a second of the target
  // arrives. For a target of 10.0, a frame at 9.6 ends the wait and one at 9.4 does not.
  while (!deadline.hasExpired() && (frameTime_ < 0.0 || std::fabs(frameTime_ - seconds) > 0.5)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // True whenever some frame has been received, even if the deadline passed before a close one
  // came.
  return frameTime_ >= 0.0;
}

void CVideoView::OnFrame(std::uint64_t generation, QImage frame, double streamTime) {
  if (stopping_ || generation != generation_) return;
  frame_ = std::move(frame);
  frameTime_ = streamTime;
  update();
  if (separateWindow_) separateWindow_->update();
}

void CVideoView::OnGraphEvent(std::uint64_t generation, int code) {
  // Every event that gets past this check ends playback, not only errors. The graph itself stays
  // until StopMedia or the next PlayMedia releases it.
  if (stopping_ || generation != generation_ || !running_) return;
  if (code == EC_ERRORABORT && graph_) lastError_ = graph_->PlaybackError();
  running_ = false;
  paused_ = false;
  if (onMediaEvent_) onMediaEvent_(code);
}

void CVideoView::OnSeparateWindowClosed() {
  if (stopping_ || !running_) return;
  running_ = false;
  paused_ = false;
  if (onMediaEvent_) onMediaEvent_(EC_USERABORT);
}

void CVideoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With a separate window the frames are painted there, so this child stays black.
  PaintVideoFrame(painter, rect(), ownWindow_ ? QImage() : frame_);
}

}  // namespace velmorax
