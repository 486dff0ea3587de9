#pragma once
// Plays a parsed movie's root timeline headless: each step enters a frame and runs its DoAction
// tags in file order on one interpreter. Time is virtual; it moves only by frames or ticks.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "flash/avm1/Interpreter.h"
#include "flash/swf/SwfMovie.h"

namespace velmorax::swftool {

class MovieRunner : public avm1::Host {
 public:
  using TraceSink = std::function<void(const std::string&)>;

  MovieRunner(const swf::Movie& movie, TraceSink sink,
              std::size_t actionBudget = avm1::kDefaultActionBudget);

  // One timeline frame: the first step enters frame 0, later ones advance while playing (the
  // last frame loops to the first) and run the entered frame's scripts.
  void Step();
  // One frame's worth of virtual time and one step.
  void AdvanceFrame() {
    timeMs_ += FrameMs();
    Step();
  }
  // `ms` of virtual time: as many steps as frames fall due at the movie's frame rate.
  void Tick(double ms);

  // fscommand("quit") was called; further steps do nothing.
  bool quit() const { return quit_; }
  int currentFrame() const { return current_; }
  bool playing() const { return playing_; }
  int frameCount() const { return frameCount_; }
  // Steps whose scripts ran out of their action budget.
  int budgetExhaustions() const { return exhaustions_; }
  const avm1::Interpreter& interpreter() const { return interpreter_; }

  // Host.
  void Trace(const std::string& line) override { sink_(line); }
  void FsCommand(const std::string& command, const std::string& args) override;
  void Play() override { playing_ = true; }
  void Stop() override { playing_ = false; }
  void NextFrame() override;
  void PrevFrame() override;
  void GotoFrame(int frame) override;
  void GotoLabel(const std::string& label) override;
  double TimerMs() const override { return timeMs_; }

 private:
  void Enter(int frame);
  void RunScripts(int frame);
  double FrameMs() const;

  const swf::Movie& movie_;
  TraceSink sink_;
  std::size_t actionBudget_;
  avm1::Interpreter interpreter_;
  int frameCount_ = 1;
  int current_ = 0;
  bool started_ = false;
  bool playing_ = true;
  bool quit_ = false;
  int exhaustions_ = 0;
  std::size_t budgetLeft_ = 0;
  std::optional<int> pendingGoto_;
  double timeMs_ = 0;
  double accumulatorMs_ = 0;
};

}  // namespace velmorax::swftool
