#pragma once
// Runs action bytes on one timeline's scope: a value stack, four global registers, a constant
// pool and the timeline's variables. Everything the script does outside itself (trace lines,
// frame control, FSCommands, the clock) goes through a Host.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flash/avm1/Value.h"

namespace velmorax::avm1 {

class Host {
 public:
  virtual ~Host() = default;
  virtual void Trace(const std::string& line) = 0;
  // getURL("FSCommand:name", args).
  virtual void FsCommand(const std::string& /*command*/, const std::string& /*args*/) {}
  virtual void Play() {}
  virtual void Stop() {}
  virtual void NextFrame() {}
  virtual void PrevFrame() {}
  // Frames are counted from 0.
  virtual void GotoFrame(int /*frame*/) {}
  virtual void GotoLabel(const std::string& /*label*/) {}
  // Milliseconds since the movie started.
  virtual double TimerMs() const { return 0; }
};

// The work one frame's scripts may do before they are cut off, so a runaway loop cannot hang the
// movie. Every action costs 1; an action that copies text costs 1 more per kTextBytesPerCost bytes
// of it, so loops over long strings are cut off sooner.
inline constexpr std::size_t kDefaultActionBudget = 1'000'000;
inline constexpr std::size_t kTextBytesPerCost = 64;

// Strings a script builds are cut at this many bytes, so a doubling loop cannot exhaust memory
// before the action budget stops it.
inline constexpr std::size_t kMaxStringLength = 16u << 20;

struct RunResult {
  std::size_t executed = 0;  // actions
  std::size_t cost = 0;      // counted against the budget; may overshoot it by the last action
  // True when the budget ran out before the script ended.
  bool budgetExhausted = false;
};

class Interpreter {
 public:
  static constexpr std::size_t kRegisterCount = 4;

  Interpreter(int swfVersion, Host& host) : version_(swfVersion), host_(host) {}

  int version() const { return version_; }

  // Runs one action list until End, its last byte or the budget is spent. Each list starts with
  // an empty stack.
  RunResult Run(std::span<const std::uint8_t> actions, std::size_t budget = kDefaultActionBudget);

  // The timeline's variables; names ignore case before version 7.
  Value GetVariable(const std::string& name) const;
  void SetVariable(const std::string& name, Value value);
  bool HasVariable(const std::string& name) const;
  bool DeleteVariable(const std::string& name);

  const Value& Register(std::size_t index) const { return registers_.at(index); }
  // The stack as the last run left it, bottom first.
  const std::vector<Value>& stack() const { return stack_; }

 private:
  std::string Key(const std::string& name) const;
  Value Pop();
  void Push(Value value) {
    ChargeText(value);
    stack_.push_back(std::move(value));
  }
  void ChargeText(const Value& value) {
    if (value.isString()) textCost_ += value.string().size() / kTextBytesPerCost;
  }
  double PopNumber() { return ToNumber(Pop(), version_); }
  std::string PopString() { return ToString(Pop(), version_); }
  // Comparison results are numbers in version 4 movies and booleans after.
  void PushTruth(bool truth);
  void DoPush(std::span<const std::uint8_t> operands);
  // Executes one action; sets `next` to where the script goes on, past the end to stop.
  void Execute(std::uint8_t code, std::span<const std::uint8_t> operands, std::size_t size,
               std::size_t& next);

  int version_;
  Host& host_;
  std::vector<Value> stack_;
  std::array<Value, kRegisterCount> registers_;
  std::vector<std::string> constants_;
  std::map<std::string, Value> variables_;
  std::size_t textCost_ = 0;
};

}  // namespace velmorax::avm1
