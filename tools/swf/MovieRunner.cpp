/*
 * Plays the movie's root timeline: Step and Tick decide which frame to enter, Enter runs that
 * frame's scripts and then follows any goto they asked for, and RunScripts feeds each DoAction tag
 * to the interpreter under the step's action budget. The Host callbacks only record state in
 * pendingGoto_, playing_ and quit_, which Enter and Step read after the scripts return, so a goto
 * never runs scripts from inside the interpreter.
 */
#include "tools/swf/MovieRunner.h"

#include <algorithm>
#include <cctype>
#include <variant>

namespace velmorax::swftool {

namespace {
// A frame's scripts may jump to another frame, whose scripts may jump again; this bounds the
// chain one step follows.
constexpr int kMaxGotosPerStep = 64;
// Ticks never run more frames than this at once, whatever the frame rate.
constexpr int kMaxStepsPerTick = 1000;
}  // namespace

// frameCount_ is at least 1, so a movie with no frames still has a frame 0, and the modulo and
// clamp below have a valid range.
MovieRunner::MovieRunner(const swf::Movie& movie, TraceSink sink, std::size_t actionBudget)
    : movie_(movie),
      sink_(std::move(sink)),
      actionBudget_(actionBudget),
      interpreter_(movie.header.version, *this),
      frameCount_(std::max<int>(1, static_cast<int>(movie.timeline.frames.size()))) {}

double MovieRunner::FrameMs() const {
  const double fps = movie_.header.framesPerSecond();
  // With a frame rate of 0 this gives 0, and Tick then makes exactly one step per call.
  return fps > 0 ? 1000.0 / fps : 0.0;
}

void MovieRunner::Step() {
  if (quit_) return;
  // One budget covers every frame entered during this step, gotos included.
  budgetLeft_ = actionBudget_;
  if (!started_) {
    started_ = true;
    Enter(0);
  } else if (playing_ && frameCount_ > 1) {
    // With 3 frames, current 2 gives (2 + 1) % 3 = 0, looping to the start; a single frame is
    // never re-entered, so its scripts run once.
    Enter((current_ + 1) % frameCount_);
  }
}

void MovieRunner::Tick(double ms) {
  timeMs_ += ms;
  const double frameMs = FrameMs();
  if (frameMs <= 0) {
    Step();
    return;
  }
  accumulatorMs_ += ms;
  // With frameMs 40 and 100 ms accumulated, two steps run and 20 ms carry over; past the cap the
  // remainder stays for later ticks.
  for (int steps = 0; accumulatorMs_ >= frameMs && steps < kMaxStepsPerTick && !quit_; ++steps) {
    accumulatorMs_ -= frameMs;
    Step();
  }
}

void MovieRunner::Enter(int frame) {
  current_ = frame;
  RunScripts(frame);
  for (int gotos = 0; pendingGoto_ && gotos < kMaxGotosPerStep && !quit_; ++gotos) {
    const int target = *pendingGoto_;
    pendingGoto_.reset();
    // A goto to the current frame does not run its scripts again, though it still counts toward
    // the limit.
    if (target == current_) continue;
    current_ = target;
    RunScripts(target);
  }
  // A goto left over after the limit or a quit is dropped, so it does not carry into the next
  // step.
  pendingGoto_.reset();
}

void MovieRunner::RunScripts(int frame) {
  // Only frame 0 of a movie with no frames falls outside the list, and it has no scripts.
  if (frame >= static_cast<int>(movie_.timeline.frames.size())) return;
  for (const swf::ControlTag& tag : movie_.timeline.frames[static_cast<std::size_t>(frame)].tags) {
    if (quit_) return;
    const auto* action = std::get_if<swf::DoAction>(&tag);
    if (action == nullptr) continue;
    if (budgetLeft_ == 0) {
      ++exhaustions_;
      return;
    }
    const avm1::RunResult result = interpreter_.Run(action->actions, budgetLeft_);
    // std::min keeps the unsigned count from wrapping when the cost exceeds what is left.
    budgetLeft_ -= std::min(budgetLeft_, result.cost);
    if (result.budgetExhausted || budgetLeft_ == 0) {
      ++exhaustions_;
      budgetLeft_ = 0;
      return;
    }
  }
}

void MovieRunner::FsCommand(const std::string& command, const std::string& /*args*/) {
  if (command == "quit") quit_ = true;
}

void MovieRunner::GotoFrame(int frame) {
  // With 5 frames, a goto to 9 becomes 4 and a goto to -2 becomes 0.
  pendingGoto_ = std::clamp(frame, 0, frameCount_ - 1);
}

void MovieRunner::NextFrame() {
  playing_ = false;
  // On the last frame this only stops playback.
  if (current_ + 1 < frameCount_) pendingGoto_ = current_ + 1;
}

void MovieRunner::PrevFrame() {
  playing_ = false;
  if (current_ > 0) pendingGoto_ = current_ - 1;
}

// Frame labels match without regard to case.
void MovieRunner::GotoLabel(const std::string& label) {
  const auto same = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
             return std::tolower(x) == std::tolower(y);
           });
  };
  const auto& frames = movie_.timeline.frames;
  // The first frame in timeline order with a matching label wins; with no match, any goto already
  // pending stays.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (const swf::FrameLabel& frameLabel : frames[i].labels) {
      if (same(frameLabel.name, label)) {
        pendingGoto_ = static_cast<int>(i);
        return;
      }
    }
  }
}

}  // namespace velmorax::swftool
