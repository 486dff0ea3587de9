/*
 * Hosts the skinned player window. It owns the presentation, the slide sequencer, the media
 * routing and the root control tree, and it turns Qt input into mouse and virtual-key calls for
 * the skin. Initialise runs start-up in a fixed order and returns a StartupResult code. Buttons,
 * keys, the thumbnail list and timers all navigate through the sequencer and then call
 * ShowCurrentSlide, which redraws everything for the current index. Painting fills a back buffer
 * that also yields the window mask, and closeEvent saves auto-resume once before stopping media.
 */
#include "app/MainFrame.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/FindSlide.h"
#include "app/LinkActivation.h"
#include "app/Prompts.h"
#include "app/StringTable.h"
#include "skin/Button.h"
#include "skin/ControlIds.h"
#include "skin/EntryBitmap.h"
#include "skin/FramePainter.h"
#include "skin/ListBox.h"
#include "skin/PictureBox.h"
#include "skin/Slider.h"
#include "skin/SkinValues.h"
#include "skin/Tooltip.h"
#include "skin/TrackBar.h"

namespace velmorax {
namespace {

// Non-client hit-test codes the skin gives its caption and border pieces.
constexpr int HTCAPTION = 2;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;

// Windows virtual keys the frame handles.
constexpr int VK_TAB = 9;
constexpr int VK_ESCAPE = 27;
constexpr int VK_F1 = 112;
constexpr int VK_F2 = 113;
constexpr int VK_F3 = 114;
constexpr int VK_MEDIA_NEXT_TRACK = 0xB0;
constexpr int VK_MEDIA_PREV_TRACK = 0xB1;
constexpr int VK_MEDIA_STOP = 0xB2;
constexpr int VK_MEDIA_PLAY_PAUSE = 0xB3;

// Any id not listed gives the arrow cursor, and -1 hides the cursor.
Qt::CursorShape CursorShapeFor(int id) {
  switch (id) {
    case 32649: return Qt::PointingHandCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32646: case 32640: return Qt::SizeAllCursor;
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32650: return Qt::BusyCursor;
    case 32515: return Qt::CrossCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32651: return Qt::WhatsThisCursor;
    case 32516: return Qt::UpArrowCursor;
    case -1: return Qt::BlankCursor;
    default: return Qt::ArrowCursor;
  }
}

int VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  // Letters and digits map to their upper-case ASCII codes; for example, Qt::Key_N gives 'N',
  // which Key treats as next. Keys not listed give 0 and are dropped.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    // Backtab maps to Tab as well, so Shift+Tab also moves focus forward.
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_F1: return VK_F1;
    case Qt::Key_F2: return VK_F2;
    case Qt::Key_F3: return VK_F3;
    case Qt::Key_MediaNext: return VK_MEDIA_NEXT_TRACK;
    case Qt::Key_MediaPrevious: return VK_MEDIA_PREV_TRACK;
    case Qt::Key_MediaStop: return VK_MEDIA_STOP;
    case Qt::Key_MediaPlay: case Qt::Key_MediaPause: case Qt::Key_MediaTogglePlayPause:
      return VK_MEDIA_PLAY_PAUSE;
    default: return 0;
  }
}

QImage DecodeOrNull(const PictureBytes& bytes) {
  QImage image;
  // When `bytes` holds nothing, the image stays null.
  if (bytes) DecodePicture(*bytes, image);
  return image;
}

}  // namespace

CMainFrame::CMainFrame(Services services) : QWidget(nullptr), services_(std::move(services)) {
  setWindowTitle(QString::fromStdString(LoadString(IDS_APP_TITLE)));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  root_.SetHost(this);
  // Every control notification goes to OnControlNotify, and the last coordinate is dropped.
  root_.SetDispatcher([this](int code, CControl* control, int x, int) { return OnControlNotify(code, control, x); });
  leaveTimer_ = services_.timers();
  leaveTimer_->SetCallback([this] { OnLeaveCheck(); });
  positionTimer_ = services_.timers();
  positionTimer_->SetCallback([this] { OnPositionTick(); });
  // Shared by every frame built without a media factory. It lives until the program exits, so
  // media_ can keep referring to it.
  static std::unique_ptr<MediaViewFactory> unavailable = MakeUnavailableMediaViews();
  MediaViewFactory& media = services_.media ? *services_.media : *unavailable;
  // media_ reports the end of media and errors back through MediaEvent.
  media_ = std::make_unique<SlideMedia>(media, this, [this](int code) { MediaEvent(code); });
  if (services_.withTooltip) tooltip_ = std::make_unique<CTooltip>();
  // Gives the control tree the widget's size before any skin exists.
  root_.Resize(width(), height());
}

CMainFrame::~CMainFrame() = default;

int CMainFrame::Initialise(const std::string& path) {
  PlayerUi& ui = *services_.ui;
  presentation_ = std::make_unique<Presentation>(path);
  // Each failing step returns its StartupResult at once, and later steps assume the earlier ones
  // succeeded.
  if (Failed(presentation_->OpenPackage())) return static_cast<int>(StartupResult::CannotLoad);
  switch (PromptPresentationPassword(*presentation_, ui)) {
    case PasswordOutcome::Incorrect: return static_cast<int>(StartupResult::IncorrectPassword);
    case PasswordOutcome::Cancelled: return static_cast<int>(StartupResult::Cancelled);
    case PasswordOutcome::Accepted: break;
  }
  if (Failed(presentation_->LoadProtectedModel())) return static_cast<int>(StartupResult::CannotLoad);
  // The viewer's hide level removes slides before the count check, so a level that hides every
  // slide ends start-up with NoSlides.
  presentation_->RemoveSlidesAboveLevel(PromptHideLevel(*presentation_, ui));
  if (presentation_->SlideCount() == 0) return static_cast<int>(StartupResult::NoSlides);

  sequencer_ = std::make_unique<SlideSequencer>(*presentation_, services_.timers(), [this] { OnDurationElapsed(); });
  // The sequencer starts at the first slide; the resume step below may move it.
  sequencer_->Navigate(NAV_FIRST, 0, false);
  // Start-up ends as NoUserName whenever PromptAutoResume returns false: a cancelled name, a
  // failed read or a declined restart.
  if (!PromptAutoResume(*presentation_, ui, resume_, services_.resume)) {
    return static_cast<int>(StartupResult::NoUserName);
  }
  if (resume_.hasData) {
    // ResumeIndexFor falls back to slide 0 for an index outside the list.
    sequencer_->Navigate(NAV_GOTO, ResumeIndexFor(resume_, presentation_->SlideCount()), false);
  }
  // The skin is built from the final slide list; if that fails, nothing else is set up.
  if (!controlFactory_.Build(*this, presentation_.get())) return static_cast<int>(StartupResult::SkinFailed);
  // A skin without a start mode of its own starts in "gallery".
  currentMode_ = skinStartMode_.empty() ? "gallery" : skinStartMode_;

  ApplyCaptionStyle();
  ApplyAudioDefaults();
  UpdateTransportButtons();
  FillThumbnailList();
  ApplyInitialSize();
  // Cached for FlashCommand, which ignores commands when Flash was not available at start-up.
  flashAvailable_ = media_->FlashAvailable();
  const PlayerConfiguration& config = presentation_->GetPlayerConfiguration();
  // Full screen is entered before the first slide is shown; SwitchMode shows the current slide
  // itself.
  if (config.StartMode == "fullscreen") SwitchMode(false, true);
  if (config.AutoPlay) {
    // With AutoPlay, the sequencer is set playing and the first slide is shown with playback
    // requested.
    sequencer_->SetPlaying(true, true);
    ShowCurrentSlide(true);
  } else {
    ShowCurrentSlide(false);
  }
  return static_cast<int>(StartupResult::Loaded);
}

// --- window set-up --------------------------------------------------------------------------

void CMainFrame::SetFrameSize(int w, int h) {
  // The frame is placed at the origin; ApplyInitialSize centres it later.
  move(0, 0);
  resize(w, h);
  root_.Resize(w, h);
}

void CMainFrame::SetFrameFillColour(ColorRef colour) {
  fillColour_ = colour;
  // Only an existing back buffer is refilled now; RenderClient creates one when needed.
  if (!backBuffer_.isNull()) backBuffer_.fill(ToQColor(colour));
}

void CMainFrame::SetTooltipStyle(const std::string& face, int heightPx, ColorRef fontColour, ColorRef fillColour,
                                 ColorRef borderColour) {
  if (tooltip_) tooltip_->SetStyle(face, heightPx, fontColour, borderColour, fillColour);
}

void CMainFrame::SetTabOrder(const std::vector<CControl*>& controls) {
  focusList_ = controls;
  // A new tab order starts focus again at its first control.
  focusIndex_ = 0;
}

void CMainFrame::ApplyCaptionStyle() {
  // Any other caption mode leaves the window flags as they are.
  if (captionMode_ == CM_VISIBLE) {
    setWindowFlags(Qt::Window);
  } else if (captionMode_ == CM_INVISIBLE) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  }
}

void CMainFrame::ApplyInitialSize() {
  const PlayerConfiguration& config = presentation_->GetPlayerConfiguration();
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a 1024 x 768 screen is assumed.
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  // Defaults: a minimum of 640 x 480 and a maximum of the screen size.
  minTrackSize_ = config.SetMinimumSize ? QSize(config.MinimumSize.cx, config.MinimumSize.cy) : QSize(640, 480);
  maxTrackSize_ = config.SetMaximumSize ? QSize(config.MaximumSize.cx, config.MaximumSize.cy) : screenSize;
  QSize size(640, 480);
  // InitialSizeMode 0 takes InitialSize as the whole window; any other mode takes it as the size
  // wanted for the slide picture box.
  if (config.SetInitialSize && config.InitialSizeMode == 0) {
    size = QSize(config.InitialSize.cx, config.InitialSize.cy);
  } else if (config.SetInitialSize) {
    // The skin is laid out at 640 x 480 first, so the box measured below belongs to that frame
    // size.
    resize(640, 480);
    root_.Resize(640, 480);
    Rect box;
    if (CControl* slide = root_.FindById(IDC_PICTUREBOX_SLIDE)) box = slide->GetRect();
    // Example: a 500 x 300 box in the 640 x 480 frame and an InitialSize of 800 x 600 give a 940 x
    // 780 window, which assumes the box grows one for one with the frame.
    size = QSize(640 + config.InitialSize.cx - box.Width(), 480 + config.InitialSize.cy - box.Height());
  }
  // Centres the window on the primary screen's size. Example: 640 x 480 on a 1920 x 1080 screen
  // starts at 640, 300.
  setGeometry(screenSize.width() / 2 - size.width() / 2, screenSize.height() / 2 - size.height() / 2,
              size.width(), size.height());
  root_.Resize(size.width(), size.height());
  if (config.AllowResize) {
    setMinimumSize(minTrackSize_);
    setMaximumSize(maxTrackSize_);
  } else {
    setFixedSize(size);  // dragging a border cannot resize the window
  }
}

void CMainFrame::ApplySkinMode(const std::string& mode) {
  // The current mode is not applied again, and currentMode_ changes only when the skin accepts the
  // new mode.
  if (mode == currentMode_) return;
  if (controlFactory_.ApplyMode(*this, mode, presentation_.get())) currentMode_ = mode;
}

void CMainFrame::SwitchMode(bool toggle, bool fullScreen) {
  // With `toggle` set, the current state flips and `fullScreen` is ignored; otherwise `fullScreen`
  // is taken as given.
  fullScreen_ = toggle ? !fullScreen_ : fullScreen;
  const bool wasVisible = isVisible();
  // setWindowFlags hides the widget anyway, so the window is hidden while flags and geometry
  // change and shown again below.
  hide();
  QRect target;
  if (fullScreen_) {
    // The skin mode depends on whether controls stay visible at full screen.
    ApplySkinMode(presentation_->GetPlayerConfiguration().ShowControlsAtFullscreen ? "fullscreen" : "totalscreen");
    // The windowed geometry is saved before the window covers the screen, so leaving full screen
    // can restore it.
    savedWindowRect_ = geometry();
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    target = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  } else {
    ApplySkinMode("gallery");
    ApplyCaptionStyle();
    // Leaving full screen restores the saved rectangle; if nothing was saved yet, the current
    // geometry is kept.
    target = savedWindowRect_.isValid() ? savedWindowRect_ : geometry();
  }
  // The size limits set by ApplyInitialSize are cleared, so the target rectangle can be applied in
  // either direction.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setGeometry(target);
  root_.Resize(target.width(), target.height());
  // A window that was not yet visible is shown only when it enters full screen.
  if (wasVisible || fullScreen_) show();
  // Playback is requested here, but ShowCurrentSlide ignores that when the sequencer is not
  // playing.
  ShowCurrentSlide(true);
}

// --- slides ---------------------------------------------------------------------------------

void CMainFrame::ShowCurrentSlide(bool startPlayback) {
  if (!sequencer_) return;
  const int index = sequencer_->CurrentIndex();
  if (index < 0 || index >= static_cast<int>(presentation_->SlideCount())) return;
  // Media starts only while the sequencer is playing, whatever the caller asks for.
  if (!sequencer_->Playing()) startPlayback = false;
  const bool changed = index != lastShownIndex_;
  // Paused media from the previous slide is stopped when the slide changes.
  if (changed && media_->Paused()) media_->Stop(false);
  lastShownIndex_ = index;
  const Slide slide = presentation_->Slides()[index];

  // RetainPreviousMedia keeps the previous slide's media and track bar position across the change.
  if (changed && !slide.RetainPreviousMedia) {
    media_->Clear();
    if (auto* position = Find<CTrackbar>(IDC_MEDIAPOSITION)) position->SetValue(0.0, false);
    UpdateMediaControls();
  }

  bool locked = false;
  if (presentation_->SlideNeedsPassword(index)) {
    // A slide that its password prompt leaves locked gets no playback and is drawn through the
    // picture path, even when it is a Flash slide.
    locked = !PromptSlidePassword(*presentation_, static_cast<std::size_t>(index), fullScreen_, *services_.ui);
    if (locked) startPlayback = false;
    // The thumbnail is refreshed after the prompt, whatever its outcome.
    RefreshThumbnail(index);
  }

  const bool flashSlide = presentation_->IsFlashSlide(index);
  if (auto* box = Find<CPictureBox>(IDC_PICTUREBOX_SLIDE)) {
    if (flashSlide && !locked) {
      // An unlocked Flash slide clears the picture box, and the movie is shown over it below.
      box->SetPicture(QImage());
    } else {
      box->SetSizeMode(slide.SizeMode);
      box->SetLink(slide.URL);
      PictureBytes bytes;
      presentation_->GetSlideImage(index, false, bytes);
      // The slide's own back colour applies only when ChangeBackColour is set; otherwise the
      // skin's fill is used.
      box->SetFillColour(slide.ChangeBackColour ? static_cast<ColorRef>(slide.BackColour) : box->GetSkinFillColour());
      box->SetPicture(DecodeOrNull(bytes));
    }
  }
  if (media_->FlashAvailable()) {
    if (flashSlide && !locked) {
      std::vector<std::uint8_t> movie;
      presentation_->ReadSlideFileBytes(index, movie);
      media_->ShowSlideMovie(movie);
    } else {
      media_->HideSlideMovie(!flashSlide);
    }
  }

  if (auto* branding = Find<CPictureBox>(IDC_PICTUREBOX_BRANDING)) {
    PictureBytes bytes;
    bool projectBranding = false;
    presentation_->GetBrandingImage(index, bytes, projectBranding);
    // The picture is always set, but size mode, fill and link are updated only when the branding
    // box was already visible.
    const bool wasVisible = branding->IsVisibleInTree();
    branding->SetPicture(DecodeOrNull(bytes));
    if (wasVisible) {
      const Project& project = presentation_->GetProject();
      // projectBranding, set by GetBrandingImage, chooses the project's branding settings over the
      // slide's.
      if (projectBranding) {
        branding->SetSizeMode(project.BrandingSizeMode);
        branding->SetFillColour(project.ChangeBrandingBackColour ? static_cast<ColorRef>(project.BrandingBackColour)
                                                                 : branding->GetSkinFillColour());
        branding->SetLink(project.BrandingURL);
      } else {
        branding->SetSizeMode(slide.BrandingSizeMode);
        branding->SetFillColour(slide.ChangeBrandingBackColour ? static_cast<ColorRef>(slide.BrandingBackColour)
                                                               : branding->GetSkinFillColour());
        branding->SetLink(slide.BrandingURL);
      }
    }
  }

  if (auto* list = Find<CListbox>(IDC_THUMBNAIL_LISTBOX)) {
    // The thumbnail selection follows the current slide and is scrolled into view.
    list->SetSelection(index);
    list->EnsureSelectionVisible();
  }

  const bool paused = media_->Paused();
  // If the media started, the duration timer restarts only for a ForceDuration slide, and
  // otherwise the end of the media advances through MediaEvent. If it failed, SetPlaying(true,
  // false) runs. If there was no media, the duration timer restarts.
  if (startPlayback && !paused) {
    const auto [started, failed] = StartSlideMedia();
    if (started) {
      if (slide.ForceDuration) sequencer_->RestartDurationTimer();
    } else if (failed) {
      sequencer_->SetPlaying(true, false);
    } else {
      sequencer_->RestartDurationTimer();
    }
  } else if (!startPlayback && !paused) {
    media_->Stop(true);
    sequencer_->SetPlaying(true, false);
    UpdateMediaControls();
  }

  // The play button's toggled state mirrors the sequencer after all the changes above.
  if (auto* play = Find<CBitMapButton>(IDC_PLAY)) play->SetToggled(sequencer_->Playing());
  UpdateTransportButtons();
  update();
}

void CMainFrame::OnPresentationEnd() {
  // Completion 0 stays on the current slide without playback. 1 returns to the first slide and
  // plays. 2 shows the slide and then closes the frame after the current event. Any other value
  // changes nothing.
  switch (presentation_->GetPlayerConfiguration().Completion) {
    case 0:
      ShowCurrentSlide(false);
      break;
    case 1:
      sequencer_->Navigate(NAV_FIRST, 0, false);
      ShowCurrentSlide(true);
      break;
    case 2:
      ShowCurrentSlide(false);
      QTimer::singleShot(0, this, [this] { CloseFrame(); });
      break;
    default:
      break;
  }
}

void CMainFrame::OnDurationElapsed() {
  // When the sequencer cannot move on, the end of the presentation is handled instead.
  if (sequencer_->Navigate(NAV_NEXT, 0, false)) {
    ShowCurrentSlide(true);
  } else {
    OnPresentationEnd();
  }
}

void CMainFrame::UpdateTransportButtons() {
  const PlayerConfiguration& config = presentation_->GetPlayerConfiguration();
  const int index = sequencer_->CurrentIndex();
  // The first and last slides disable the back or forward pair; for example, with 5 slides, index
  // 4 disables FORWARD and END.
  const int last = static_cast<int>(presentation_->SlideCount()) - 1;
  const auto enable = [this](int id, bool on) {
    if (CControl* control = root_.FindById(id)) control->SetEnabled(on);
  };
  enable(IDC_REWIND, config.CanGoBack && index != 0);
  enable(IDC_BACK, config.CanGoBack && index != 0);
  enable(IDC_FORWARD, config.CanAdvance && index != last);
  enable(IDC_END, config.CanAdvance && index != last);
  // The maximise and full-screen buttons follow AllowModeSwitching alone.
  enable(IDC_MAXIMISE, config.AllowModeSwitching);
  enable(IDC_FULLSCREEN, config.AllowModeSwitching);
}

void CMainFrame::FillThumbnailList() {
  auto* list = Find<CListbox>(IDC_THUMBNAIL_LISTBOX);
  if (!list) return;
  const SizeValue size = presentation_->GetPlayerConfiguration().ThumbSize;
  list->Clear();
  // Thumbnail size and row count are set before any rows are added.
  list->SetThumbnailMode(true, size.cx, size.cy, static_cast<int>(presentation_->SlideCount()));
  // Rows first, pictures once the first slide is on screen: decoding every thumbnail of a long
  // presentation must not hold up the window.
  for (std::size_t i = 0; i < presentation_->SlideCount(); ++i) {
    list->AddItem(presentation_->Slides()[i].Title, QImage());
  }
  // Runs once control returns to the event loop, decoding each slide's thumbnail in turn with
  // RefreshThumbnail.
  QTimer::singleShot(0, this, [this] {
    for (std::size_t i = 0; i < presentation_->SlideCount(); ++i) RefreshThumbnail(static_cast<int>(i));
    update();
  });
}

void CMainFrame::RefreshThumbnail(int index) {
  auto* list = Find<CListbox>(IDC_THUMBNAIL_LISTBOX);
  if (!list) return;
  PictureBytes bytes;
  presentation_->GetSlideImage(static_cast<std::size_t>(index), true, bytes);
  list->ReplaceImage(index, DecodeOrNull(bytes));
}

void CMainFrame::Relayout() {
  root_.SetPreviousRect(root_.GetRect());
  root_.Layout();
  update();
}

// --- notifications --------------------------------------------------------------------------

int CMainFrame::OnControlNotify(int code, CControl* control, int value) {
  // Notifications that arrive before start-up has created the presentation and sequencer are
  // ignored.
  if (!presentation_ || !sequencer_) return 0;
  const PlayerConfiguration& config = presentation_->GetPlayerConfiguration();
  switch (control->Id()) {
    case IDC_PLAY:
      // With media loaded, play pauses or resumes it. The second SetPlaying argument is true only
      // when resuming on a ForceDuration slide.
      if (media_->Loaded()) {
        const bool wasPaused = media_->Paused();
        media_->TogglePause();
        const Slide& slide = presentation_->Slides()[sequencer_->CurrentIndex()];
        sequencer_->SetPlaying(true, wasPaused && slide.ForceDuration);
      } else {
        // Without media, the result of SetPlaying decides whether the slide is shown with
        // playback.
        ShowCurrentSlide(sequencer_->SetPlaying(false, false));
      }
      break;
    case IDC_REWIND:
      // The navigation buttons ignore the result of Navigate and always redraw with playback
      // requested.
      sequencer_->Navigate(NAV_FIRST, 0, false);
      ShowCurrentSlide(true);
      break;
    case IDC_END:
      sequencer_->Navigate(NAV_LAST, 0, false);
      ShowCurrentSlide(true);
      break;
    case IDC_FORWARD:
      sequencer_->Navigate(NAV_NEXT, 0, false);
      ShowCurrentSlide(true);
      break;
    case IDC_BACK:
      sequencer_->Navigate(NAV_PREVIOUS, 0, false);
      ShowCurrentSlide(true);
      break;
    case IDC_VOLUMESLIDER:
      if (code == NC_VALUE_SET) {
        // Only NC_VALUE_SET changes the volume.
        media_->SetVolumePosition(value);
      }
      break;
    case IDC_MUTE:
      // The mute state is read back from the button's toggled state.
      if (auto* mute = dynamic_cast<CBitMapButton*>(control)) media_->SetMuted(mute->Toggled());
      break;
    case IDC_PICTUREBOX_BRANDING:
    case IDC_PICTUREBOX_SLIDE:
      if (code == NC_VALUE_SET) {
        // NC_VALUE_SET from either picture box triggers a new layout, after which the list
        // selection is restored.
        Relayout();
        if (auto* list = Find<CListbox>(IDC_THUMBNAIL_LISTBOX)) {
          list->SetSelection(sequencer_->CurrentIndex());
          list->EnsureSelectionVisible();
        }
      }
      break;
    case IDC_THUMBNAIL_LISTBOX:
      // The list navigates with the last argument true, and the slide is redrawn only when
      // Navigate returns true.
      if (code == NC_ROW_SELECTED && sequencer_->Navigate(NAV_GOTO, value, true)) ShowCurrentSlide(true);
      break;
    case IDC_SPLITTER_SLIDE:
      if (code == NC_SPLITTER_MOVED) {
        // The media windows follow the moved splitter before the layout is redone.
        PlaceMediaWindows(sequencer_->CurrentIndex());
        Relayout();
      }
      break;
    case IDC_FULLSCREEN:
      // Full screen checks AllowModeSwitching here and maximise does not; UpdateTransportButtons
      // disables both buttons when switching is off.
      if (config.AllowModeSwitching) SwitchMode(true, false);
      break;
    case IDC_MAXIMISE:
      SwitchMode(true, false);
      break;
    case IDC_MINIMISE:
      showMinimized();
      break;
    case IDC_CLOSE:
      // Closing is posted, so the control that sent this notification finishes handling it first.
      QTimer::singleShot(0, this, [this] { CloseFrame(); });
      break;
    case IDC_MEDIAPOSITION:
      if (code == NC_POSITION_CHOSEN) {
        media_->Seek(value);
      }
      break;
    default:
      break;
  }
  // Every notification repaints the frame and returns 0.
  update();
  return 0;
}

// --- input ----------------------------------------------------------------------------------

void CMainFrame::SetFocusControl(CControl* control) {
  if (control == focusControl_) return;
  if (focusControl_) focusControl_->OnKillFocus();
  focusControl_ = control;
  if (focusControl_) focusControl_->OnSetFocus();
}

void CMainFrame::MouseDown(int x, int y) {
  // A click hides the keyboard focus mark until Tab shows it again.
  showFocus_ = false;
  bool handled = false;
  CControl* control = root_.OnMouseDown(x, y, handled);
  // Controls with a hit-test code act as window chrome. The caption code starts a system move, and
  // border codes start a system resize when AllowResize is on. Such controls never capture the
  // mouse.
  if (control && control->HasHitTest()) {
    if (QWindow* window = windowHandle()) {
      const int code = control->HitTestCode();
      Qt::Edges edges;
      // Corner codes set two edges; for example, HTTOPLEFT gives LeftEdge and TopEdge.
      if (code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT) edges |= Qt::LeftEdge;
      if (code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT) edges |= Qt::RightEdge;
      if (code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT) edges |= Qt::TopEdge;
      if (code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT) edges |= Qt::BottomEdge;
      const bool resizable = presentation_ && presentation_->GetPlayerConfiguration().AllowResize;
      if (code == HTCAPTION) {
        window->startSystemMove();
      } else if (edges && resizable) {
        window->startSystemResize(edges);
      }
    }
  } else if (control) {
    // Any other control captures the mouse, so later moves and the release go to it even outside
    // its rectangle.
    captureControl_ = control;
  }
  // A click focuses a tab-stop control only if it is in the tab order, and focusIndex_ moves to it
  // so Tab continues from there.
  if (control && control->IsTabStop()) {
    const auto found = std::find(focusList_.begin(), focusList_.end(), control);
    if (found != focusList_.end()) {
      SetFocusControl(control);
      focusIndex_ = static_cast<int>(found - focusList_.begin());
    }
  }
  update();
}

void CMainFrame::MouseUp(int x, int y) {
  if (captureControl_) {
    bool handled = false;
    captureControl_->OnMouseUp(x, y, handled);
  }
  // Capture ends on every release.
  captureControl_ = nullptr;
  update();
}

void CMainFrame::MouseMove(int x, int y) {
  bool handled = false;
  CControl* control = captureControl_ ? captureControl_->OnMouseMove(x, y, handled) : root_.OnMouseMove(x, y, handled);
  // Moving onto a new control sends leave to the old one and enter to the new one. It then shows
  // the new control's tooltip, or hides the tooltip when that text is empty.
  if (control && control != hoverControl_) {
    if (hoverControl_) hoverControl_->OnMouseLeave();
    control->OnMouseEnter();
    hoverControl_ = control;
    control->SetTooltipShown(true);
    if (control->TooltipText().empty()) {
      HideTooltip();
    } else {
      ShowTooltip(control->TooltipText());
    }
    update();
  } else if (control && !control->TooltipShown()) {
    control->SetTooltipShown(true);
    if (control->TooltipText().empty()) {
      HideTooltip();
    } else {
      ShowTooltip(control->TooltipText());
    }
  }
  if (handled) update();
  // A 500 ms check follows each move, and OnLeaveCheck sends the leave when the cursor is outside
  // the window.
  if (!leaveTimer_->IsActive()) leaveTimer_->Start(500);
}

void CMainFrame::OnLeaveCheck() {
  leaveTimer_->Stop();
  // hoverControl_ is not cleared here, so coming back onto the same control sends no new enter.
  if (!rect().contains(mapFromGlobal(QCursor::pos())) && hoverControl_) {
    hoverControl_->OnMouseLeave();
    update();
  }
}

void CMainFrame::MoveFocusForward() {
  if (focusList_.empty()) return;
  const int count = static_cast<int>(focusList_.size());
  // The first Tab after a click, or the first Tab ever, keeps the current index and only shows
  // focus; later presses move on. Example with 3 controls at index 2 and focus shown: indexes 0, 1
  // and 2 are tried in turn, skipping hidden or disabled controls, and focus stays put if none
  // qualifies.
  int candidate = showFocus_ ? focusIndex_ + 1 : focusIndex_;
  showFocus_ = true;
  for (int step = 0; step < count; ++step, ++candidate) {
    const int i = candidate % count;
    CControl* control = focusList_[i];
    if (control->IsVisibleInTree() && control->IsEnabledInTree()) {
      SetFocusControl(control);
      focusIndex_ = i;
      break;
    }
  }
  update();
}

void CMainFrame::Key(int message, int virtualKey, bool alt) {
  if (!presentation_ || !sequencer_) return;
  const PlayerConfiguration& config = presentation_->GetPlayerConfiguration();
  if (alt) {
    // Alt+Enter switches mode when that is allowed and is not passed to the focused control.
    if (message == WM_KEYDOWN && virtualKey == VK_RETURN) {
      if (config.AllowModeSwitching) SwitchMode(true, false);
      return;
    }
  } else if (message == WM_KEYDOWN) {
    switch (virtualKey) {
      case VK_TAB:
        // Tab never reaches the focused control.
        MoveFocusForward();
        return;
      case VK_ESCAPE:
        // Escape closes after the current event, and the key still goes on to the focused control.
        QTimer::singleShot(0, this, [this] { CloseFrame(); });
        break;
      case VK_LEFT: case 'P': case VK_MEDIA_PREV_TRACK:
        // Keyboard navigation redraws without requesting playback, so the new slide's media does
        // not start.
        if (config.AllowKeyboardNavigation) {
          sequencer_->Navigate(NAV_PREVIOUS, 0, true);
          ShowCurrentSlide(false);
        }
        break;
      case VK_RIGHT: case 'N': case VK_MEDIA_NEXT_TRACK:
        if (config.AllowKeyboardNavigation) {
          sequencer_->Navigate(NAV_NEXT, 0, true);
          ShowCurrentSlide(false);
        }
        break;
      case VK_MEDIA_STOP:
        if (config.AllowKeyboardNavigation) {
          sequencer_->SetPlaying(true, false);
          ShowCurrentSlide(false);
        }
        break;
      case VK_MEDIA_PLAY_PAUSE:
        if (config.AllowKeyboardNavigation) ShowCurrentSlide(sequencer_->SetPlaying(false, false));
        break;
      case 'F': case VK_F3: {
        // SetPlaying(true, false) runs before the find dialog opens, and a found slide is set
        // directly rather than through Navigate.
        sequencer_->SetPlaying(true, false);
        const auto found = ShowFindDialog(*presentation_, static_cast<std::size_t>(sequencer_->CurrentIndex()),
                                          *services_.ui);
        if (found) {
          sequencer_->SetCurrentIndex(static_cast<int>(*found));
          ShowCurrentSlide(false);
        }
        break;
      }
      case VK_F1:
        // F1 and F2 pass fullScreen_ to the dialogs they open.
        services_.ui->ShowPresentationInfo(*presentation_, fullScreen_);
        break;
      case VK_F2:
        services_.ui->ShowSlideNotes(presentation_->Slides()[sequencer_->CurrentIndex()].Notes, fullScreen_);
        break;
      default:
        break;
    }
  }
  // Any key not returned above, including key-up messages, also goes to the focused control; the
  // frame repaints only when that control reports it handled the key.
  if (focusControl_ && focusControl_->OnKey(message, virtualKey)) update();
}

void CMainFrame::CloseFrame() { close(); }

// --- SkinHost ---------------------------------------------------------------------------------

void CMainFrame::SetCursor(int cursorId) { setCursor(QCursor(CursorShapeFor(cursorId))); }

void CMainFrame::ShowTooltip(const std::string& text) {
  if (tooltip_) tooltip_->Show(text);
}

void CMainFrame::HideTooltip() {
  if (tooltip_) tooltip_->Hide();
}

void CMainFrame::ActivateLink(const std::string& address) { velmorax::ActivateLink(address, *services_.ui); }

// --- Qt events --------------------------------------------------------------------------------

QImage CMainFrame::RenderClient(QRegion* region) {
  // The back buffer is recreated only when the widget's size changes; otherwise it is painted over
  // in place.
  if (backBuffer_.size() != size()) backBuffer_ = QImage(size(), QImage::Format_RGB32);
  // PaintFrame also fills windowRegion_, which becomes the window mask.
  PaintFrame(root_, fillColour_, showFocus_, backBuffer_, windowRegion_);
  if (region) *region = windowRegion_;
  return backBuffer_;
}

QImage CMainFrame::RenderWithMediaWindows(QRegion* region) {
  // A copy, so drawing the media children leaves the back buffer untouched.
  QImage image = RenderClient(region).copy();
  QPainter painter(&image);
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Top-level and hidden children are skipped; visible embedded children are drawn at their
    // positions.
    if (child->isWindow() || child->isHidden()) continue;
    child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
  }
  return image;
}

void CMainFrame::paintEvent(QPaintEvent*) {
  RenderClient();
  // The mask is set only when the region has changed.
  if (windowRegion_ != mask()) setMask(windowRegion_);
  QPainter painter(this);
  painter.drawImage(0, 0, backBuffer_);
}

void CMainFrame::resizeEvent(QResizeEvent*) {
  // A minimized window keeps its last layout.
  if (isMinimized()) return;
  root_.Resize(width(), height());
  if (sequencer_) PlaceMediaWindows(sequencer_->CurrentIndex());
  // The slide movie follows the slide box on every resize.
  if (CControl* box = root_.FindById(IDC_PICTUREBOX_SLIDE)) media_->PlaceSlideMovie(box->AbsoluteRect().ToQRect());
  update();
}

void CMainFrame::mousePressEvent(QMouseEvent* event) {
  // Only the left button reaches the skin, with positions rounded to whole pixels.
  if (event->button() == Qt::LeftButton) MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void CMainFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void CMainFrame::mouseMoveEvent(QMouseEvent* event) {
  MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKeyOf(*event);
  // The Alt state is passed with both presses and releases.
  if (key) Key(WM_KEYDOWN, key, event->modifiers() & Qt::AltModifier);
}

void CMainFrame::keyReleaseEvent(QKeyEvent* event) {
  const int key = VirtualKeyOf(*event);
  if (key) Key(WM_KEYUP, key, event->modifiers() & Qt::AltModifier);
}

bool CMainFrame::event(QEvent* event) {
  // Tab belongs to the skin's own focus order, not to Qt's.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Handled here because QWidget::event uses Tab and Backtab for focus changes before
    // keyPressEvent would see them.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // closing_ makes the save and the media stop run only once, even if another close is requested.
  if (!closing_ && presentation_ && sequencer_) {
    closing_ = true;
    // The index is stored in resume_ before SaveAutoResume runs; a successful save sets it to the
    // same value again.
    resume_.currentIndex = sequencer_->CurrentIndex();
    SaveAutoResume(*presentation_, *services_.ui, resume_, sequencer_->CurrentIndex());
    sequencer_->SetPlaying(true, false);
    media_->Stop(false);
    media_->HideSlideMovie(true);
  }
  HideTooltip();
  // The close is always accepted.
  event->accept();
}

}  // namespace velmorax
