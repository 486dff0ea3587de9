/*
 * Keeps the current slide index and the playing flag, and drives the one duration timer. Navigate
 * and SetCurrentIndex change the index and stop the timer. Only RestartDurationTimer starts it
 * again, directly or through SetPlaying, so a new slide's duration runs only after one of those is
 * called.
 */
#include "app/SlideSequencer.h"

#include "model/Presentation.h"

namespace velmorax {

SlideSequencer::SlideSequencer(const Presentation& presentation, std::unique_ptr<Timer> durationTimer,
                               std::function<void()> onDurationElapsed)
    : presentation_(presentation), durationTimer_(std::move(durationTimer)) {
  durationTimer_->SetCallback([this, onDurationElapsed = std::move(onDurationElapsed)] {
    durationTimer_->Stop();  // a slide's duration runs once
    onDurationElapsed();
  });
}

int SlideSequencer::NextIndex(int index) const {
  const int last = static_cast<int>(presentation_.SlideCount()) - 1;
  // With no slides last is -1, so the index comes back unchanged.
  return index < last ? index + 1 : index;
}

int SlideSequencer::WalkTowards(int target, bool applyRules) const {
  const PlayerConfiguration& config = presentation_.GetPlayerConfiguration();
  const auto& slides = presentation_.Slides();
  int i = currentIndex_;
  // An index outside the slides counts as a barrier, so a walk from index -1 goes nowhere.
  const auto allowsAdvance = [&](int index) {
    return index >= 0 && index < static_cast<int>(slides.size()) && slides[index].AllowAdvance;
  };
  if (target > i) {
    if (applyRules && !config.CanAdvance) return i;
    // A barrier slide is reached but not passed: from 2 towards 5 with slide 3 barred, the walk
    // steps to 3 and ends there.
    while (i < target) {
      if (!allowsAdvance(i)) return i;
      ++i;
    }
    return i;
  }
  if (applyRules && !config.CanGoBack) return i;
  // Going back, the slide being left must allow advance: from 5 towards 1 with slide 5 allowed and
  // slide 4 barred, the walk ends at 4.
  while (i > target) {
    if (!allowsAdvance(i)) return i;
    --i;
  }
  return i;
}

bool SlideSequencer::Navigate(int command, int index, bool applyRules) {
  const PlayerConfiguration& config = presentation_.GetPlayerConfiguration();
  const int count = static_cast<int>(presentation_.SlideCount());
  int target = -1;
  switch (command) {
    // First, Previous and Next pick their index directly with no AllowAdvance barriers; only Last
    // and Goto walk.
    case NAV_FIRST:
      if (applyRules && !config.CanGoBack) return false;
      target = 0;
      break;
    case NAV_PREVIOUS:
      if (applyRules && !config.CanGoBack) return false;
      target = currentIndex_ > 0 ? currentIndex_ - 1 : 0;
      break;
    case NAV_NEXT:
      if (applyRules && !config.CanAdvance) return false;
      target = NextIndex(currentIndex_);
      break;
    case NAV_LAST:
      if (applyRules && !config.CanAdvance) return false;
      target = WalkTowards(count - 1, applyRules);
      break;
    case NAV_GOTO:
      target = WalkTowards(index, applyRules);
      break;
    default:
      break;
  }
  if (target == currentIndex_) return false;
  // Only stopped; the new slide's timer starts when RestartDurationTimer runs.
  durationTimer_->Stop();
  currentIndex_ = target;
  return true;
}

bool SlideSequencer::SetPlaying(bool force, bool value) {
  playing_ = force ? value : !playing_;
  RestartDurationTimer();
  return playing_;
}

void SlideSequencer::SetCurrentIndex(int index) {
  durationTimer_->Stop();
  currentIndex_ = index;
}

void SlideSequencer::RestartDurationTimer() {
  durationTimer_->Stop();
  if (!playing_) return;
  const auto& slides = presentation_.Slides();
  if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(slides.size())) return;
  const Slide& slide = slides[currentIndex_];
  // Only slides without a media file, or that force their duration, are timed here.
  if (slide.MediaFileName.empty() || slide.ForceDuration) durationTimer_->Start(slide.Duration);
}

}  // namespace velmorax
