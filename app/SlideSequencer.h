#pragma once
// The slide state machine: which slide is current, whether the presentation plays by itself,
// and the duration timer that advances it.
#include <functional>
#include <memory>

#include "skin/Timer.h"

namespace velmorax {

class Presentation;

enum NavigateCommand : int { NAV_FIRST = 1, NAV_PREVIOUS = 2, NAV_NEXT = 3, NAV_LAST = 4, NAV_GOTO = 5 };

class SlideSequencer {
 public:
  // `durationTimer` is timer 1 of the frame; its expiry runs `onDurationElapsed`.
  SlideSequencer(const Presentation& presentation, std::unique_ptr<Timer> durationTimer,
                 std::function<void()> onDurationElapsed);

  // Moves the current slide; false (and nothing changes) when the command is refused or the
  // target is the current slide.
  bool Navigate(int command, int index, bool applyRules);
  // With `force` the playing flag becomes `value`, otherwise it toggles; restarts the timer.
  bool SetPlaying(bool force, bool value);
  void RestartDurationTimer();
  // Sets the current index directly (a found slide: no rules, no barriers).
  void SetCurrentIndex(int index);

  int CurrentIndex() const { return currentIndex_; }
  bool Playing() const { return playing_; }
  Timer& DurationTimer() { return *durationTimer_; }

  // The furthest slide towards `target` that slides without AllowAdvance let a jump reach.
  int WalkTowards(int target, bool applyRules) const;
  int NextIndex(int index) const;

 private:
  const Presentation& presentation_;
  std::unique_ptr<Timer> durationTimer_;
  int currentIndex_ = -1;
  bool playing_ = false;
};

}  // namespace velmorax
