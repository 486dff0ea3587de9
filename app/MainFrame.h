#pragma once
// CMainFrame: the player's one top-level window. It is the root of the skin's control tree,
// owns the presentation, the slide sequencer and the media views, routes mouse, keys and timers
// into the controls and the sequencer, and shows slides.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "app/AutoResume.h"
#include "media/MediaViews.h"
#include "app/PlayerUi.h"
#include "app/SlideMedia.h"
#include "app/SlideSequencer.h"
#include "model/Presentation.h"
#include "skin/CreateControls.h"
#include "skin/RootControl.h"
#include "skin/SkinFrame.h"
#include "skin/SkinHost.h"
#include "skin/Timer.h"

namespace velmorax {

class CTooltip;

class CMainFrame : public QWidget, public SkinFrame, public SkinHost {
 public:
  struct Services {
    PlayerUi* ui = nullptr;
    MediaViewFactory* media = nullptr;
    TimerFactory timers = MakeQtTimer;
    AutoResumeEnvironment resume = SystemAutoResumeEnvironment();
    bool withTooltip = true;  // headless renders and tests run without the tooltip window
  };

  explicit CMainFrame(Services services);
  ~CMainFrame() override;

  // The dialogs may be owned by the frame, so they can be given after it is made.
  void SetUi(PlayerUi* ui) { services_.ui = ui; }

  // Opens the package at `path` and builds the window; the start-up result (0 loaded).
  int Initialise(const std::string& path);

  void SwitchMode(bool toggle, bool fullScreen);
  // Re-reads the skin for `mode` unless it is the current one.
  void ApplySkinMode(const std::string& mode);
  void ShowCurrentSlide(bool startPlayback);
  int OnControlNotify(int code, CControl* control, int value);

  // What the window shows: the skin painted off screen, and the window region.
  QImage RenderClient(QRegion* region = nullptr);
  // The same with the media windows (video, Flash) drawn over it, as the screen shows them.
  QImage RenderWithMediaWindows(QRegion* region = nullptr);
  VideoView* GetVideoView() const { return &media_->Video(); }
  Timer& PositionTimer() const { return *positionTimer_; }  // timer 2

  Presentation* GetPresentation() const { return presentation_.get(); }
  SlideSequencer* Sequencer() const { return sequencer_.get(); }
  const std::string& CurrentMode() const { return currentMode_; }
  bool FullScreen() const { return fullScreen_; }
  bool Muted() const { return media_->Muted(); }
  int VideoVolume() const { return media_->VideoVolume(); }
  int FlashVolume() const { return media_->FlashVolume(); }
  CControl* FocusControl() const { return focusControl_; }
  QSize MinTrackSize() const { return minTrackSize_; }
  QSize MaxTrackSize() const { return maxTrackSize_; }

  // Input entry points (the Qt event handlers call them; tests drive them directly).
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void MouseMove(int x, int y);
  // A Windows-style key: message WM_KEYDOWN/WM_KEYUP, virtual key code; `alt` for system keys.
  void Key(int message, int virtualKey, bool alt);
  void MediaEvent(int code);
  void FlashCommand(const std::string& command, const std::string& argument);

  // SkinFrame
  CRootControl& Root() override { return root_; }
  void SetFrameSize(int width, int height) override;
  void SetFrameFillColour(ColorRef colour) override;
  void SetSkinStartMode(const std::string& mode) override { skinStartMode_ = mode; }
  const std::string& SkinStartMode() const override { return skinStartMode_; }
  void SetCaptionMode(int mode) override { captionMode_ = mode; }
  void SetTooltipStyle(const std::string& face, int heightPx, ColorRef fontColour, ColorRef fillColour,
                       ColorRef borderColour) override;
  void SetTabOrder(const std::vector<CControl*>& controls) override;

  // SkinHost
  void SetCursor(int cursorId) override;
  void ShowTooltip(const std::string& text) override;
  void HideTooltip() override;
  void ActivateLink(const std::string& address) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ApplyCaptionStyle();
  void ApplyAudioDefaults();
  void ApplyInitialSize();
  void UpdateTransportButtons();
  void UpdateMediaControls();
  void FillThumbnailList();
  void RefreshThumbnail(int index);
  void PlaceMediaWindows(int slideIndex);
  std::pair<bool, bool> StartSlideMedia();
  void ReportMediaError(const Slide& slide);
  void OnPresentationEnd();
  void OnDurationElapsed();
  void OnPositionTick();
  void OnLeaveCheck();
  void SetFocusControl(CControl* control);
  void MoveFocusForward();
  void Relayout();
  void CloseFrame();
  template <typename T>
  T* Find(int id) const {
    return dynamic_cast<T*>(root_.FindById(id));
  }

  Services services_;
  CRootControl root_;
  CCreateControls controlFactory_;
  std::unique_ptr<Presentation> presentation_;
  std::unique_ptr<SlideSequencer> sequencer_;
  std::unique_ptr<SlideMedia> media_;
  std::unique_ptr<CTooltip> tooltip_;
  std::unique_ptr<Timer> leaveTimer_;     // timer 0
  std::unique_ptr<Timer> positionTimer_;  // timer 2
  AutoResumeData resume_;
  bool flashAvailable_ = false;  // known once the presentation is shown
  ColorRef fillColour_ = 0xFFFFFF;  // white until the skin gives one
  QImage backBuffer_;
  QRegion windowRegion_;
  CControl* hoverControl_ = nullptr;
  CControl* captureControl_ = nullptr;
  CControl* focusControl_ = nullptr;
  std::vector<CControl*> focusList_;
  int focusIndex_ = 0;
  bool showFocus_ = false;
  std::string currentMode_;
  std::string skinStartMode_ = "gallery";
  bool fullScreen_ = false;
  int captionMode_ = 2;
  QSize minTrackSize_{640, 480};
  QSize maxTrackSize_{640, 480};
  int lastShownIndex_ = -1;
  QRect savedWindowRect_;
  bool closing_ = false;
};

}  // namespace velmorax
