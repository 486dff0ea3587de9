#pragma once
// The timers behind delayed behaviour (the tooltip's show delay and display time). Controls
// hold them through this interface: the program runs them on the Qt event loop, tests fire them
// by hand.
#include <functional>
#include <memory>

#include <QTimer>

namespace velmorax {

class Timer {
 public:
  using Callback = std::function<void()>;

  virtual ~Timer() = default;
  // What runs at each expiry.
  virtual void SetCallback(Callback callback) = 0;
  // Starts (or restarts) the timer; it keeps expiring every `milliseconds` until stopped.
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
  // The interval of the last Start.
  virtual int Interval() const = 0;
};

using TimerFactory = std::function<std::unique_ptr<Timer>()>;

// A timer on the Qt event loop.
class QtTimer final : public Timer {
 public:
  QtTimer();
  void SetCallback(Callback callback) override { callback_ = std::move(callback); }
  void Start(int milliseconds) override;
  void Stop() override;
  bool IsActive() const override;
  int Interval() const override;

 private:
  QTimer timer_;
  Callback callback_;
};

// A timer that expires only when told to: tests drive timed behaviour with it.
class ManualTimer final : public Timer {
 public:
  void SetCallback(Callback callback) override { callback_ = std::move(callback); }
  void Start(int milliseconds) override;
  void Stop() override { active_ = false; }
  bool IsActive() const override { return active_; }
  int Interval() const override { return interval_; }

  // One expiry: runs the callback when the timer is running. False (and nothing runs) when it
  // is stopped.
  bool Fire();
  // How many times Start was called.
  int StartCount() const { return startCount_; }

 private:
  Callback callback_;
  bool active_ = false;
  int interval_ = 0;
  int startCount_ = 0;
};

std::unique_ptr<Timer> MakeQtTimer();

}  // namespace velmorax
