/*
 * Passes the frame's media commands to a video view and, when the factory reports Flash, two Flash
 * views. PlayVideo and PlayMovie record in mediaIsMovie_ which view holds the media, and Seek,
 * Position and Duration follow that choice. Pause, stop and placement reach both media views. Mute
 * and volumes are kept here and handed to views as they start or change.
 */
#include "app/SlideMedia.h"

namespace velmorax {

// Without Flash both Flash pointers stay null, and every method here that uses them checks for
// that first.
SlideMedia::SlideMedia(MediaViewFactory& factory, QWidget* frame, MediaEventHandler onMediaEvent)
    : video_(factory.CreateVideoView(frame, std::move(onMediaEvent))) {
  if (factory.FlashAvailable()) {
    mediaMovie_ = factory.CreateFlashView();
    slideMovie_ = factory.CreateFlashView();
  }
}

bool SlideMedia::Loaded() const { return video_->IsLoaded() || (mediaMovie_ && mediaMovie_->IsLoaded()); }

bool SlideMedia::Paused() const {
  return (video_->IsLoaded() && video_->IsPaused()) ||
         (mediaMovie_ && mediaMovie_->IsLoaded() && mediaMovie_->IsPaused());
}

bool SlideMedia::PlayVideo(MediaRequest request, bool shownInFrame) {
  // Set before playing, so even a failed start sends later Seek, Position and Duration calls to
  // the video view.
  mediaIsMovie_ = false;
  request.media.muted = muted_;
  request.media.volume = videoVolume_;
  if (!video_->PlayMedia(request)) return false;
  // An audio-only request leaves the view's stacking and visibility as they were.
  if (video_->HasVideo()) {
    video_->Raise();
    video_->SetShown(shownInFrame);
  }
  return true;
}

bool SlideMedia::PlayMovie(const std::vector<std::uint8_t>& movie) {
  // Set even without a Flash host; Seek, Position and Duration then still use the video view
  // because they also test mediaMovie_.
  mediaIsMovie_ = true;
  if (!mediaMovie_ || !mediaMovie_->PlayMovie(movie, muted_, flashVolume_)) return false;
  mediaMovie_->Raise();
  mediaMovie_->SetShown(true);
  return true;
}

void SlideMedia::TogglePause() {
  video_->TogglePause();
  if (mediaMovie_) mediaMovie_->TogglePause();
}

void SlideMedia::Seek(double seconds) {
  if (mediaIsMovie_ && mediaMovie_) {
    mediaMovie_->Seek(seconds);
  } else {
    video_->SeekMedia(seconds);
  }
}

double SlideMedia::Position() const {
  return mediaIsMovie_ && mediaMovie_ ? mediaMovie_->Position() : video_->GetMediaPosition();
}

double SlideMedia::Duration() const {
  return mediaIsMovie_ && mediaMovie_ ? mediaMovie_->Length() : video_->GetMediaDuration();
}

void SlideMedia::StopVideo(bool hide) {
  video_->StopMedia();
  if (hide) video_->SetShown(false);
}

void SlideMedia::StopMovie(bool hide) {
  if (!mediaMovie_) return;
  mediaMovie_->Stop();
  if (hide) mediaMovie_->SetShown(false);
}

void SlideMedia::Stop(bool hide) {
  StopVideo(hide);
  StopMovie(hide);
}

void SlideMedia::Clear() {
  video_->StopMedia();
  video_->Raise();
  video_->SetShown(false);
  if (mediaMovie_) {
    mediaMovie_->Stop();
    mediaMovie_->Raise();
    mediaMovie_->SetShown(false);
  }
}

void SlideMedia::Place(const QRect& box) {
  video_->SetGeometry(box);
  if (mediaMovie_) mediaMovie_->SetGeometry(box);
}

void SlideMedia::ShowSlideMovie(const std::vector<std::uint8_t>& movie) {
  if (!slideMovie_) return;
  slideMovie_->SetShown(true);
  // Stopped before playing so the movie starts again from the beginning.
  slideMovie_->Stop();
  slideMovie_->PlayMovie(movie, muted_, flashVolume_);
}

void SlideMedia::HideSlideMovie(bool stop) {
  if (!slideMovie_) return;
  if (stop) slideMovie_->Stop();
  slideMovie_->SetShown(false);
}

void SlideMedia::PlaceSlideMovie(const QRect& box) {
  if (slideMovie_) slideMovie_->SetGeometry(box);
}

void SlideMedia::SetVolumePosition(int position) {
  // Slider 100 gives video 0 and Flash 65500, 50 gives -2500 and 32750, and 0 gives -5000 and 0.
  videoVolume_ = (position - 100) * 50;
  flashVolume_ = position * 655;
  ApplyVolumes();
}

void SlideMedia::SetMuted(bool muted) {
  muted_ = muted;
  ApplyVolumes();
}

void SlideMedia::ApplyVolumes() {
  // The media Flash view is left alone here; it receives mute and the Flash volume when PlayMovie
  // starts it.
  video_->SetVolume(muted_, videoVolume_);
  if (slideMovie_) slideMovie_->SetVolume(muted_, flashVolume_);
}

}  // namespace velmorax
