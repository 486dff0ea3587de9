// The headless runner: frames, looping, stop and goto, quitting, the per-frame action budget, and
// end-to-end runs of the velmorax-swf binary on movies written here.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flash/avm1/Actions.h"
#include "flash/swf/SwfMovie.h"
#include "tests/avm1/ActionAssembler.h"
#include "tools/swf/MovieRunner.h"

namespace velmorax::swftool {
namespace {

using avm1::testing::ActionAssembler;
using avm1::testing::Bytes;
using avm1::testing::MovieWithScripts;
using Lines = std::vector<std::string>;
namespace op = avm1::op;

// Bytes of a script that traces `text`, used as a frame's DoAction body.
Bytes TraceScript(const std::string& text) { return ActionAssembler().TraceString(text).bytes(); }

struct Run {
  swf::Movie movie;
  Lines lines;
};

// Each call parses the file and builds a new runner, so every result starts at frame 1. A parse
// failure marks the test failed but still runs the steps.
Lines Steps(const Bytes& file, int steps, std::size_t budget = avm1::kDefaultActionBudget) {
  const swf::Movie movie = swf::ParseMovie(file);
  EXPECT_TRUE(movie.ok()) << movie.error;
  Lines lines;
  // The callback collects trace lines into `lines`, which lives as long as the runner.
  MovieRunner runner(movie, [&](const std::string& line) { lines.push_back(line); }, budget);
  for (int i = 0; i < steps; ++i) runner.Step();
  return lines;
}

TEST(Avm1Runner, FramesRunInOrderAndLoop) {
  const Bytes file =
      MovieWithScripts(6, {{TraceScript("f1"), TraceScript("f1b")}, {}, {TraceScript("f3")}});
  EXPECT_EQ(Steps(file, 1), (Lines{"f1", "f1b"}));
  EXPECT_EQ(Steps(file, 3), (Lines{"f1", "f1b", "f3"}));
  EXPECT_EQ(Steps(file, 5), (Lines{"f1", "f1b", "f3", "f1", "f1b"}));
}

TEST(Avm1Runner, SingleFrameMovieRunsItsScriptOnce) {
  // Four steps give one line, so looping a one-frame movie does not run its script again.
  EXPECT_EQ(Steps(MovieWithScripts(6, {{TraceScript("only")}}), 4), Lines{"only"});
}

TEST(Avm1Runner, StopHoldsThePlayheadAndGotoRunsTheTarget) {
  const Bytes stop = ActionAssembler().TraceString("one").Op(op::Stop).bytes();
  // After Stop the later steps do not advance, so frame 2's "two" never runs.
  EXPECT_EQ(Steps(MovieWithScripts(6, {{stop}, {TraceScript("two")}}), 4), Lines{"one"});

  // Frame 1 jumps to frame 3 and stops there; frame 2's script never runs.
  const Bytes jump =
      ActionAssembler().TraceString("one").Op(op::GotoFrame, Bytes{2, 0}).Op(op::Stop).bytes();
  // Operand 2 lands on the third frame, so the frame operand counts from zero, and the target's
  // script runs in the same step.
  EXPECT_EQ(Steps(MovieWithScripts(6, {{jump}, {TraceScript("two")}, {TraceScript("three")}}), 4),
            (Lines{"one", "three"}));
}

TEST(Avm1Runner, GotoLabelIgnoresCaseAndUnknownLabelsStay) {
  // Frame 1 goes to "Fr3" (labelled "fr3"); frame 3 asks for a label no frame has, and plays on.
  swf::SwfWriter writer(6, swf::Rect{0, 11000, 0, 8000}, 0x0C00, 4);
  // Null-terminated name, as both GotoLabel and FrameLabel take it.
  const auto cstring = [](const std::string& name) {
    Bytes body(name.begin(), name.end());
    body.push_back(0);
    return body;
  };
  writer.Tag(swf::tag::DoAction,
             ActionAssembler().TraceString("one").Op(op::GotoLabel, cstring("Fr3")).bytes());
  writer.ShowFrame();
  writer.Tag(swf::tag::DoAction, TraceScript("two"));
  writer.ShowFrame();
  // This label precedes frame 3's script, so it names the third frame.
  writer.Tag(swf::tag::FrameLabel, cstring("fr3"));
  writer.Tag(swf::tag::DoAction,
             ActionAssembler().TraceString("three").Op(op::GotoLabel, cstring("nowhere")).bytes());
  writer.ShowFrame();
  writer.Tag(swf::tag::DoAction, TraceScript("four"));
  writer.ShowFrame();
  writer.End();
  // Step 1 traces "one", matches "Fr3" to "fr3" and runs "three" at once. The unknown label leaves
  // the playhead there, so step 2 plays on to "four".
  EXPECT_EQ(Steps(writer.Finish(swf::Compression::None), 2), (Lines{"one", "three", "four"}));
}

TEST(Avm1Runner, VariablesPersistAcrossFrames) {
  const Bytes set = ActionAssembler().PushString("n").PushInt(41).Op(op::SetVariable).bytes();
  const Bytes get = ActionAssembler().PushString("n").Op(op::GetVariable).Op(op::Increment)
                        .Trace().Op(op::Stop).bytes();
  // Frame 2 reads the 41 set by frame 1 and traces 42; its Stop keeps frame 1 from running again
  // in step 3.
  EXPECT_EQ(Steps(MovieWithScripts(6, {{set}, {get}}), 3), Lines{"42"});
}

TEST(Avm1Runner, QuitEndsTheRun) {
  const Bytes quit =
      ActionAssembler().TraceString("a").GetUrl("FSCommand:quit", "").TraceString("b").bytes();
  const Bytes file = MovieWithScripts(6, {{quit, TraceScript("c")}, {TraceScript("d")}});
  // The rest of the script that quits still runs; nothing after it does.
  EXPECT_EQ(Steps(file, 3), (Lines{"a", "b"}));
}

// A budget of 10,000 cuts off the looping script. The other script in that frame ("same frame")
// does not run either, yet the next step still advances.
TEST(Avm1Runner, RunawayScriptIsCutOffAndTheMovieGoesOn) {
  const Bytes runaway = ActionAssembler().TraceString("loop").Jump(-5).bytes();
  const Bytes file =
      MovieWithScripts(6, {{runaway, TraceScript("same frame")}, {TraceScript("next frame")}});
  const swf::Movie movie = swf::ParseMovie(file);
  Lines lines;
  MovieRunner runner(movie, [&](const std::string& line) { lines.push_back(line); }, 10'000);
  runner.Step();
  runner.Step();
  EXPECT_EQ(lines, (Lines{"loop", "next frame"}));
  // currentFrame reads 1 on the second frame, so it counts from zero.
  EXPECT_EQ(runner.budgetExhaustions(), 1);
  EXPECT_EQ(runner.currentFrame(), 1);
}

TEST(Avm1Runner, TicksStepByTheFrameRateAndDriveTheClock) {
  // 10 frames per second (8.8 fixed), two frames: each traces getTimer().
  const Bytes timer = ActionAssembler().Op(op::GetTime).Trace().bytes();
  // 10 << 8 is 10 frames per second, 100 ms a frame.
  const swf::Movie movie = swf::ParseMovie(MovieWithScripts(6, {{timer}, {timer}}, 10 << 8));
  Lines lines;
  MovieRunner runner(movie, [&](const std::string& line) { lines.push_back(line); });
  runner.Tick(50);   // half a frame: nothing yet
  EXPECT_TRUE(lines.empty());
  runner.Tick(50);   // frame 1 at 100 ms
  runner.Tick(250);  // frames 2 and 1 again, 350 ms in
  // The two frames reached during the 250 ms tick both read 350, so getTimer reports the time
  // after the whole tick, not each frame's due time.
  EXPECT_EQ(lines, (Lines{"100", "350", "350"}));
}

// End-to-end runs of the binary.
class Avm1Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and test name keep the directory distinct per test and process; TearDown removes it.
    dir_ = std::filesystem::temp_directory_path() /
           ("avm1-tool-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const auto path = dir_ / name;
    // Writes the bytes unchanged in binary mode and returns the path passed to the tool.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  // Runs the tool and returns its exit status; standard output goes to `out`.
  int RunTool(const std::string& args, std::string& out) {
    // Standard error is discarded, so `out` holds only the tool's standard output.
    const std::string command = std::string(VELMORAX_SWF_TOOL_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A tool that did not exit normally is reported as -1, like a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path dir_;
};

TEST_F(Avm1Tool, RunWritesTheTraceLinesOnly) {
  // 2 + 3 as numbers, "a\rb" with its carriage return as a line break, and a three-frame loop.
  const Bytes sum = ActionAssembler().PushInt(2).PushInt(3).Op(op::Add2).Trace().bytes();
  const std::string movie = Write(
      "movie.swf",
      MovieWithScripts(6, {{sum}, {TraceScript("a\rb")}, {TraceScript("three")}}));
  std::string out;
  ASSERT_EQ(RunTool("run " + movie + " --frames 4", out), 0);
  EXPECT_EQ(out, "5\na\nb\nthree\n5\n");

  out.clear();
  // 12 frames per second is 83.3 ms a frame: 5 ticks of 50 ms reach 250 ms, three frames.
  ASSERT_EQ(RunTool("run " + movie + " --ticks 5 --tick-ms 50", out), 0);
  EXPECT_EQ(out, "5\na\nb\nthree\n");
}

// The missing file and the unreadable one exit with 1. Having neither --frames nor --ticks, having
// both, or a non-numeric count exits nonzero. `out` is shared across every call and must stay
// empty, so no failure writes to standard output.
TEST_F(Avm1Tool, UnreadableMoviesAndBadArgumentsFail) {
  std::string out;
  const std::string garbage = Write("garbage.swf", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'w', 'f'});
  EXPECT_EQ(RunTool("run " + garbage + " --frames 1", out), 1);
  EXPECT_EQ(RunTool("run " + (dir_ / "missing.swf").string() + " --frames 1", out), 1);
  const std::string movie = Write("movie.swf", MovieWithScripts(6, {{TraceScript("x")}}));
  EXPECT_NE(RunTool("run " + movie, out), 0);
  EXPECT_NE(RunTool("run " + movie + " --frames 1 --ticks 1", out), 0);
  EXPECT_NE(RunTool("run " + movie + " --frames x", out), 0);
  EXPECT_TRUE(out.empty()) << out;
}

}  // namespace
}  // namespace velmorax::swftool
