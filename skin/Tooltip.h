#pragma once
// CTooltip: the program's one tooltip, a small borderless top-level window. Show() arms a
// one-second delay; when it runs out the tip appears centred above the mouse pointer, fades in,
// stays for two seconds and fades out. Hide() cancels a pending tip and fades out a shown one.
#include <memory>
#include <string>

#include <QFont>
#include <QPainter>
#include <QSize>

#include "skin/SkinTypes.h"
#include "skin/Timer.h"

class QVariantAnimation;
class QWindow;

namespace velmorax {

class TooltipWindow;

class CTooltip {
 public:
  static constexpr int kShowDelayMs = 1000;
  static constexpr int kDisplayMs = 2000;
  static constexpr int kFadeMs = 200;
  // The text is kept in a 256-character buffer: longer text is cut to this length.
  static constexpr std::size_t kMaxTextLength = 255;

  // Timers on the Qt event loop.
  CTooltip();
  // The show delay and the display time run on these (tests pass manual timers).
  CTooltip(std::unique_ptr<Timer> showTimer, std::unique_ptr<Timer> displayTimer);
  ~CTooltip();
  CTooltip(const CTooltip&) = delete;
  CTooltip& operator=(const CTooltip&) = delete;

  void Show(const std::string& text);
  void Hide();
  // Font of `heightPx` pixels (normal weight) and the three colours.
  void SetStyle(const std::string& face, int heightPx, ColorRef font, ColorRef border,
                ColorRef fill);
  // True from Show() until Hide() or the end of the display time.
  bool IsShownOrPending() const { return active_; }

  const std::string& Text() const { return text_; }
  const QFont& Font() const { return font_; }
  ColorRef FontColour() const { return fontColour_; }
  ColorRef BorderColour() const { return borderColour_; }
  ColorRef FillColour() const { return fillColour_; }
  // The window, or null before the first Show().
  QWindow* Window() const;
  // The opacity blend of the last show or hide (null before the first Show()).
  QVariantAnimation* Fade() const { return fade_.get(); }
  Timer& ShowTimer() const { return *showTimer_; }
  Timer& DisplayTimer() const { return *displayTimer_; }

  // The size of the current text in the current font: the window's size.
  QSize TextExtent() const;
  // Draws the tip over a w x h area at the painter's origin (what the window paints).
  void Render(QPainter& painter, const QSize& size) const;

 private:
  void EnsureWindow();
  void OnShowTimer();
  void OnDisplayTimer();
  void FadeIn();
  void FadeOut();

  std::unique_ptr<Timer> showTimer_;
  std::unique_ptr<Timer> displayTimer_;
  std::unique_ptr<TooltipWindow> window_;
  std::unique_ptr<QVariantAnimation> fade_;
  bool fadingOut_ = false;
  bool active_ = false;
  std::string text_;
  QFont font_;
  ColorRef fontColour_ = 0;
  ColorRef borderColour_ = 0;
  ColorRef fillColour_ = MakeColorRef(0xFF, 0xFF, 0xDB);
};

}  // namespace velmorax
