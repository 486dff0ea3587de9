/*
 * QtTimer forwards to a QTimer and runs the callback on each timeout. ManualTimer only records
 * starts, stops and the interval, and runs the callback when Fire is called while it is active.
 */
#include "skin/Timer.h"

namespace velmorax {

QtTimer::QtTimer() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (callback_) callback_();
  });
}

void QtTimer::Start(int milliseconds) { timer_.start(milliseconds); }
void QtTimer::Stop() { timer_.stop(); }
bool QtTimer::IsActive() const { return timer_.isActive(); }
int QtTimer::Interval() const { return timer_.interval(); }

void ManualTimer::Start(int milliseconds) {
  active_ = true;
  interval_ = milliseconds;
  ++startCount_;
}

bool ManualTimer::Fire() {
  if (!active_) return false;
  if (callback_) callback_();
  return true;
}

std::unique_ptr<Timer> MakeQtTimer() { return std::make_unique<QtTimer>(); }

}  // namespace velmorax
