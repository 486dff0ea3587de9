// The frame's media routing: starting a slide's audio, video or Flash media, placing the media
// windows over their picture box, the media's end and errors, the position tick that drives
// the track bar, volume and mute.
#include <QTimer>

#include "app/MainFrame.h"
#include "app/StringTable.h"
#include "media/SlideMediaRequest.h"
#include "skin/Button.h"
#include "skin/ControlIds.h"
#include "skin/Slider.h"
#include "skin/TrackBar.h"

namespace velmorax {

// Returns {started, failed}. Both are false when the slide has no media or its entry is missing,
// and ShowCurrentSlide then restarts the duration timer. failed is true when playback was tried
// and did not work.
std::pair<bool, bool> CMainFrame::StartSlideMedia() {
  const int index = sequencer_->CurrentIndex();
  const Slide& slide = presentation_->Slides()[index];
  const PackageEntry entry = presentation_->GetSlideMediaEntry(index, true);
  if (slide.MediaFileName.empty() || !entry.Exists()) return {false, false};
  const SecurityHeader& security = presentation_->Security();
  // A Flash entry is read whole into memory, using the security header's EncryptMediaFiles flag,
  // and played as a movie. No error message is shown when it fails.
  if (entry.type == ".swf") {
    std::vector<std::uint8_t> movie;
    if (!media_->FlashAvailable() || Failed(presentation_->ReadEntryBytes(entry, security.EncryptMediaFiles, movie)) ||
        !media_->PlayMovie(movie)) {
      return {false, true};
    }
    PlaceMediaWindows(index);
    UpdateMediaControls();
    return {true, false};
  }
  MediaRequest request;
  request.media = MediaRequestForEntry(*presentation_, entry);
  // Placement 0 plays in a window of its own; any other placement is positioned over a picture box
  // by PlaceMediaWindows.
  request.ownWindow = slide.MediaPlacement == 0;
  request.windowCaption = LoadString(IDS_APP_TITLE) + " - " + slide.Title;
  if (media_->PlayVideo(request, slide.MediaPlacement != 0)) {
    PlaceMediaWindows(index);
    UpdateMediaControls();
    return {true, false};
  }
  // Only the non-Flash path reports the error to the viewer.
  ReportMediaError(slide);
  return {false, true};
}

void CMainFrame::ReportMediaError(const Slide& slide) {
  const std::string text = slide.UseCustomErrorMessage
                               ? slide.CustomErrorMessage
                               : FormatString(LoadString(IDS_MEDIA_FAILED), media_->Video().GetErrorText());
  services_.ui->ShowMessage(LoadString(IDS_MEDIA_ERROR), text, PlayerUi::Icon::Error, true);
  // Closing is posted to the event loop, so it runs after this call and the message box have
  // finished.
  if (slide.FailOnError) QTimer::singleShot(0, this, [this] { CloseFrame(); });
}

void CMainFrame::PlaceMediaWindows(int slideIndex) {
  if (slideIndex < 0 || slideIndex >= static_cast<int>(presentation_->SlideCount())) return;
  const Slide& slide = presentation_->Slides()[slideIndex];
  const int placement = slide.MediaPlacement;
  // Placements other than the two picture-box values have no box, so nothing is placed.
  const int boxId = placement == kMediaOverBranding ? IDC_PICTUREBOX_BRANDING
                    : placement == kMediaOverSlide  ? IDC_PICTUREBOX_SLIDE
                                                    : 0;
  CControl* box = boxId ? root_.FindById(boxId) : nullptr;
  if (!box) return;
  media_->Place(box->AbsoluteRect().ToQRect());
  // A branding box hidden by the skin is shown once media is loaded for it, and the layout is
  // redone to make room.
  if (placement == kMediaOverBranding && !slide.MediaFileName.empty() && media_->Loaded() && !box->IsVisibleInTree()) {
    box->SetVisible(true);
    Relayout();
  }
}

void CMainFrame::MediaEvent(int code) {
  if (code == 3) {
    // Playback stopped on an error part-way (a damaged entry): say so, then go on as if the
    // media had ended, so that a playing presentation never waits for media that will not end.
    ReportMediaError(presentation_->Slides()[sequencer_->CurrentIndex()]);
    code = 1;
  }
  if (code == 1) {
    media_->StopVideo(true);
    const int index = sequencer_->CurrentIndex();
    // The slide advances only while playing and when it has no ForceDuration; otherwise the slide
    // stays until the sequencer moves on.
    if (sequencer_->Playing() && !presentation_->Slides()[index].ForceDuration) {
      const bool changed = sequencer_->Navigate(NAV_NEXT, 0, false);
      ShowCurrentSlide(changed);
      sequencer_->RestartDurationTimer();
    }
  } else if (code == 2) {
    // Code 2 calls SetPlaying(false, false) and shows the slide without starting media. Any other
    // code is ignored.
    sequencer_->SetPlaying(false, false);
    ShowCurrentSlide(false);
  }
}

void CMainFrame::FlashCommand(const std::string& command, const std::string& argument) {
  // Only the transport command is acted on, and only when Flash was available at start-up; an
  // unknown argument is ignored.
  if (!flashAvailable_ || command != "VELMORAXCMD_TRANSPORT") return;
  int navigate = 0;
  if (argument == "FRST") navigate = NAV_FIRST;
  if (argument == "NEXT") navigate = NAV_NEXT;
  if (argument == "PREV") navigate = NAV_PREVIOUS;
  if (argument == "LAST") navigate = NAV_LAST;
  if (navigate == 0) return;
  // The movie stops for any known argument, but navigation happens only while the presentation is
  // playing.
  media_->StopMovie(true);
  if (!sequencer_->Playing()) return;
  const bool changed = sequencer_->Navigate(navigate, 0, false);
  ShowCurrentSlide(changed);
  sequencer_->RestartDurationTimer();
}

void CMainFrame::OnPositionTick() {
  // The timer is stopped on each tick and restarted only while media is loaded, so the ticks end
  // once media is cleared.
  positionTimer_->Stop();
  const double position = media_->Position();
  const double duration = media_->Duration();
  if (auto* bar = Find<CTrackbar>(IDC_MEDIAPOSITION)) {
    // The range is reset to the media's duration on every tick.
    bar->SetRange(0.0, duration);
    bar->SetValue(position, false);
  }
  if (media_->Loaded()) positionTimer_->Start(500);
  update();
}

void CMainFrame::UpdateMediaControls() {
  const PlayerConfiguration& config = presentation_->GetPlayerConfiguration();
  if (CControl* volume = root_.FindById(IDC_VOLUMESLIDER)) volume->SetVisible(config.ShowMediaControls);
  if (CControl* mute = root_.FindById(IDC_MUTE)) mute->SetVisible(config.ShowMediaControls);
  if (CControl* position = root_.FindById(IDC_MEDIAPOSITION)) {
    // The position bar needs loaded media, AllowNavigation and ShowMediaControls. Volume and mute
    // depend on ShowMediaControls alone.
    position->SetVisible(media_->Loaded() && config.AllowNavigation && config.ShowMediaControls);
  }
  // Starts the 500 ms ticks when media is loaded and the timer is idle; OnPositionTick keeps them
  // going.
  if (media_->Loaded() && !positionTimer_->IsActive()) positionTimer_->Start(500);
}

void CMainFrame::ApplyAudioDefaults() {
  const PlayerConfiguration& config = presentation_->GetPlayerConfiguration();
  media_->SetMuted(config.MuteDefault);
  if (auto* mute = Find<CBitMapButton>(IDC_MUTE)) mute->SetToggled(config.MuteDefault);
  if (auto* volume = Find<CSlider>(IDC_VOLUMESLIDER)) {
    // Volume uses a 0 to 100 range, with the configured default applied as it is.
    volume->SetRange(0, 100);
    volume->SetValue(config.VolumeDefault);  // notifies: the volumes follow
  }
  if (auto* position = Find<CTrackbar>(IDC_MEDIAPOSITION)) {
    // The position bar gets a 0 to 100 placeholder range until the first tick sets the media's
    // duration.
    position->SetRange(0.0, 100.0);
    position->SetValue(0.0, false);
  }
  UpdateMediaControls();
}

}  // namespace velmorax
