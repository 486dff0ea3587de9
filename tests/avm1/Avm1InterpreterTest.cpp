// The interpreter on action lists assembled here: every action family, by version where the
// version changes the answer, and the bounds that keep a script from running away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flash/avm1/Actions.h"
#include "flash/avm1/Interpreter.h"
#include "tests/avm1/ActionAssembler.h"

namespace velmorax::avm1 {
namespace {

using testing::ActionAssembler;
using testing::Bytes;
using Lines = std::vector<std::string>;

// Test host that turns every callback into a string: trace output goes to `lines`, and the frame
// and command calls go to `commands` in call order, so one vector also checks the order across
// stop, play, goto and FSCommand.
class RecordingHost : public Host {
 public:
  void Trace(const std::string& line) override { lines.push_back(line); }
  void FsCommand(const std::string& command, const std::string& args) override {
    // Formatted as "command(args)", so a GetUrl of "FSCommand:quit" with "now" is expected here as
    // "quit(now)", with the prefix already removed before this call.
    commands.push_back(command + "(" + args + ")");
  }
  void Stop() override { commands.push_back("stop"); }
  void Play() override { commands.push_back("play"); }
  void GotoFrame(int frame) override { commands.push_back("goto " + std::to_string(frame)); }
  // Only trace output; tests compare it against the expected lines as a whole vector, so extra or
  // missing lines both fail.
  Lines lines;
  Lines commands;
};

// Pushes a, pushes b, runs `code`, traces the result.
ActionAssembler Binary(ActionAssembler a, ActionAssembler b, std::uint8_t code) {
  // `a` is taken by value and moved, so its bytes become the front of the script and `b`'s bytes
  // follow them.
  ActionAssembler out = std::move(a);
  const Bytes& second = b.bytes();
  for (std::uint8_t byte : second) out.Op(byte);  // raw copy of already assembled bytes
  // Trace pops the result, so each case traces exactly one line, and the test compares against a
  // one-element Lines.
  return std::move(out.Op(code).Trace());
}

// One-push builders used as the operands of BinaryCase rows; each returns a new assembler holding
// a single push.
ActionAssembler S(const std::string& text) { return std::move(ActionAssembler().PushString(text)); }
ActionAssembler N(double number) { return std::move(ActionAssembler().PushDouble(number)); }
ActionAssembler I(std::int32_t number) { return std::move(ActionAssembler().PushInt(number)); }
ActionAssembler B(bool value) { return std::move(ActionAssembler().PushBool(value)); }
ActionAssembler U() { return std::move(ActionAssembler().PushUndefined()); }
ActionAssembler Z() { return std::move(ActionAssembler().PushNull()); }

// One row: `a` is pushed first and `b` second, `code` runs on both, `version` goes to the
// Interpreter, and `traced` is the single line expected.
struct BinaryCase {
  ActionAssembler a;
  ActionAssembler b;
  std::uint8_t code;
  int version;
  const char* traced;
};

TEST(Avm1Interpreter, BinaryActions) {
  // Rows repeat the same inputs under different versions where the answer changes: undefined + 2
  // gives 2 in v6 but NaN in v7, 7 / 0 gives "#ERROR#" in v4 and Infinity from v5, and v4
  // comparisons print 1 and 0 where v5 prints true and false. Less2 compares "10" and "9" as text
  // (true) but 10 and "9" as numbers (false), and "a" against 1 gives undefined.
  const BinaryCase cases[] = {
      {I(7), I(2), op::Add, 6, "9"},
      {S("300"), S("150a"), op::Add, 6, "NaN"},
      {S("300"), S("0x96"), op::Add, 15, "450"},
      {U(), I(2), op::Add, 6, "2"},
      {U(), I(2), op::Add, 7, "NaN"},
      {I(7), I(2), op::Subtract, 6, "5"},
      {N(1.5), I(4), op::Multiply, 6, "6"},
      {I(7), I(2), op::Divide, 6, "3.5"},
      {I(7), I(0), op::Divide, 4, "#ERROR#"},
      {I(7), I(0), op::Divide, 5, "Infinity"},
      {I(-7), I(0), op::Divide, 6, "-Infinity"},
      {I(7), I(3), op::Modulo, 6, "1"},
      {N(-7.5), I(2), op::Modulo, 6, "-1.5"},
      {S("a"), I(1), op::Add2, 6, "a1"},
      {I(1), B(true), op::Add2, 6, "2"},
      {S("x"), U(), op::Add2, 6, "x"},
      {S("x"), U(), op::Add2, 7, "xundefined"},
      {I(1), Z(), op::Add2, 7, "NaN"},
      {I(2), I(2), op::Equals, 4, "1"},
      {I(2), I(3), op::Equals, 4, "0"},
      {I(2), S("2"), op::Equals, 5, "true"},
      {I(1), I(2), op::Less, 5, "true"},
      {I(2), I(1), op::Less, 4, "0"},
      {S("10"), S("9"), op::Less2, 6, "true"},
      {I(10), S("9"), op::Less2, 6, "false"},
      {S("a"), I(1), op::Less2, 6, "undefined"},
      {I(3), I(2), op::Greater, 6, "true"},
      {S("b"), S("a"), op::Greater, 6, "true"},
      {Z(), U(), op::Equals2, 6, "true"},
      {S("1"), I(1), op::Equals2, 6, "true"},
      {B(true), S("1"), op::Equals2, 6, "true"},
      {U(), I(0), op::Equals2, 6, "false"},
      {N(std::nan("")), N(std::nan("")), op::Equals2, 6, "false"},
      {S("1"), I(1), op::StrictEquals, 6, "false"},
      {I(1), N(1.0), op::StrictEquals, 6, "true"},
      {Z(), U(), op::StrictEquals, 6, "false"},
      {B(true), I(0), op::And, 5, "false"},
      {B(true), I(2), op::And, 4, "1"},
      {I(0), S("x"), op::Or, 7, "true"},
      {I(0), S("x"), op::Or, 6, "false"},
      {S("ab"), S("cd"), op::StringAdd, 6, "abcd"},
      {I(1), B(true), op::StringAdd, 6, "1true"},
      {S("ab"), S("ab"), op::StringEquals, 5, "true"},
      {S("ab"), S("ac"), op::StringEquals, 4, "0"},
      {S("ab"), S("b"), op::StringLess, 5, "true"},
      {S("b"), S("ab"), op::StringLess, 5, "false"},
  };
  for (const BinaryCase& c : cases) {
    // The table is const, so Binary gets copies of the operand assemblers.
    const ActionAssembler script = Binary(c.a, c.b, c.code);
    RecordingHost host;
    // A new host and interpreter for each row, so no stack, variable or line from one case reaches
    // the next.
    Interpreter interpreter(c.version, host);
    interpreter.Run(script.bytes());
    // The code prints in hex, then std::dec switches back so the version prints in decimal.
    EXPECT_EQ(host.lines, Lines{c.traced}) << "action 0x" << std::hex << int{c.code} << std::dec
                                           << " v" << c.version << " expecting " << c.traced;
  }
}

// `name` labels a failure; `traced` lists every expected line in order.
struct ScriptCase {
  const char* name;
  int version;
  ActionAssembler script;
  Lines traced;
};

std::vector<ScriptCase> ScriptCases() {
  std::vector<ScriptCase> cases;
  // Captures `cases` by reference and moves the script and lines into the new entry.
  auto add = [&](const char* name, int version, ActionAssembler script, Lines traced) {
    cases.push_back({name, version, std::move(script), std::move(traced)});
  };
  using A = ActionAssembler;

  // Each Trace pops the value just pushed. In v6 trace prints undefined as "undefined", although
  // the ToString action below gives "" for it.
  add("every push type", 6,
      A().PushString("hi").Trace().PushDouble(2.5).Trace().PushFloat(0.5f).Trace().PushInt(-7)
          .Trace().PushBool(true).Trace().PushNull().Trace().PushUndefined().Trace(),
      {"hi", "2.5", "0.5", "-7", "true", "null", "undefined"});
  // One Push record with several items; each Trace pops one, so the lines come out in the reverse
  // of the order the items were pushed.
  add("several items in one push", 6,
      A().Op(op::Push, Bytes{0, 'a', 0, 7, 1, 0, 0, 0, 5, 0}).Trace().Trace().Trace(),
      {"false", "1", "a"});
  // Both widths index the pool from 0, so index 1 is "y" and index 0 is "x"; index 5, past the two
  // entries, pushes undefined.
  add("constant pool", 6,
      A().ConstantPool({"x", "y"}).PushConstant8(1).Trace().PushConstant16(0).Trace()
          .PushConstant8(5).Trace(),
      {"y", "x", "undefined"});
  // StoreRegister copies the top without popping it, so the trace right after the store still
  // prints 5. Register 3 and register 0 were never written and read undefined; the Pop removes
  // only the stack copy of "lost".
  add("registers keep the top of the stack", 6,
      A().PushInt(5).StoreRegister(2).Trace().PushRegister(2).Trace().PushRegister(3).Trace()
          .PushString("lost").StoreRegister(4).Op(op::Pop).PushRegister(0).Trace(),
      {"5", "5", "undefined", "undefined"});
  // StringExtract pops a string, an index and a count, with the index counting from 1: "hello", 2,
  // 3 gives "ell". Index 0 with count -1 gives the whole string, index 9 past the end gives "",
  // and MBStringExtract with index 4 and count 9 stops at the end, giving "lo".
  add("string length and extraction", 6,
      A().PushString("hello").Op(op::StringLength).Trace()
          .PushString("hello").PushInt(2).PushInt(3).Op(op::StringExtract).Trace()
          .PushString("hello").PushInt(0).PushInt(-1).Op(op::StringExtract).Trace()
          .PushString("hello").PushInt(9).PushInt(2).Op(op::StringExtract).Trace()
          .PushString("hello").PushInt(4).PushInt(9).Op(op::MBStringExtract).Trace()
          .PushString("abc").Op(op::MBStringLength).Trace(),
      {"5", "ell", "hello", "", "lo", "3"});
  // Code 233 comes back as a two-byte UTF-8 sequence, not a single byte.
  add("character codes", 6,
      A().PushString("A").Op(op::CharToAscii).Trace().PushInt(66).Op(op::AsciiToChar).Trace()
          .PushString("z").Op(op::MBCharToAscii).Trace().PushInt(67).Op(op::MBAsciiToChar)
          .Trace().PushInt(233).Op(op::AsciiToChar).Trace(),
      {"65", "B", "122", "C", "\xC3\xA9"});
  // ToInteger truncates toward zero (-3.7 to -3), "0x10" reads as 16, undefined converts to "" in
  // v6, and Decrement converts "1" to a number first.
  add("type conversions", 6,
      A().PushDouble(-3.7).Op(op::ToInteger).Trace().PushString("0x10").Op(op::ToNumber).Trace()
          .PushDouble(1.5).Op(op::ToString).Trace().PushUndefined().Op(op::ToString).Trace()
          .PushInt(1).Op(op::Increment).Trace().PushString("1").Op(op::Decrement).Trace()
          .PushBool(false).Op(op::Not).Trace(),
      {"-3", "16", "1.5", "", "2", "0", "true"});
  // The empty string is still reported as "string".
  add("typeof", 6,
      A().PushUndefined().Op(op::TypeOf).Trace().PushNull().Op(op::TypeOf).Trace()
          .PushBool(true).Op(op::TypeOf).Trace().PushInt(1).Op(op::TypeOf).Trace()
          .PushString("").Op(op::TypeOf).Trace(),
      {"undefined", "null", "boolean", "number", "string"});
  // In v4, Not 0 yields a boolean that traces as 1. Equals compares as numbers, and "true" reads
  // as 0 in v4, so false equals "true" and the result traces 1.
  add("version 4 truths are booleans printed as 1 and 0", 4,
      A().PushInt(0).Op(op::Not).Op(op::PushDuplicate).Trace().Op(op::TypeOf).Trace()
          .PushBool(false).PushString("true").Op(op::Equals).Trace(),
      {"1", "boolean", "1"});
  // From v6 both length actions count UTF-16 units: three characters measure 4 because the first
  // counts as two units. Index 3 with count 2 returns the last two characters, and index 1 with
  // count 2 returns the first character whole.
  add("lengths and positions count UTF-16 units from version 6", 6,
      A().PushString("\xF0\x9F\x98\x8B\xC3\xA9" "a").Op(op::StringLength).Trace()
          .PushString("\xF0\x9F\x98\x8B\xC3\xA9" "a").Op(op::MBStringLength).Trace()
          .PushString("\xF0\x9F\x98\x8B\xC3\xA9" "a").PushInt(3).PushInt(2)
          .Op(op::StringExtract).Trace()
          .PushString("\xF0\x9F\x98\x8B\xC3\xA9" "a").PushInt(1).PushInt(2)
          .Op(op::StringExtract).Trace(),
      {"4", "4", "\xC3\xA9" "a", "\xF0\x9F\x98\x8B"});
  // Before v6 lengths count bytes: a two-byte character plus "a" measures 3, and index 3 with
  // count 1 picks the byte "a".
  add("lengths count bytes before version 6", 5,
      A().PushString("\xC3\xA9" "a").Op(op::StringLength).Trace()
          .PushString("\xC3\xA9" "a").PushInt(3).PushInt(1).Op(op::StringExtract).Trace(),
      {"3", "a"});
  // In v6 "infinity" finds the same global because names ignore case, and 0 - Infinity traces
  // -Infinity. Setting NaN to 1 and reading it back gives 1, so these globals can be overwritten.
  add("NaN and Infinity are global numbers", 6,
      A().PushString("Infinity").Op(op::GetVariable).Trace().PushInt(0).PushString("infinity")
          .Op(op::GetVariable).Op(op::Subtract).Trace().PushString("NaN").Op(op::GetVariable)
          .Op(op::TypeOf).Trace().PushString("NaN").PushInt(1).Op(op::SetVariable)
          .PushString("NaN").Op(op::GetVariable).Trace(),
      {"Infinity", "-Infinity", "number", "1"});
  // The same lookup as above, but v7 matches case, so "infinity" is not found.
  add("global names keep their case from version 7", 7,
      A().PushString("infinity").Op(op::GetVariable).Trace(), {"undefined"});
  // Swap exchanges the top two, so "1" traces before "2"; the third trace pops an empty stack and
  // prints undefined.
  add("stack duplication and swap", 6,
      A().PushString("a").Op(op::PushDuplicate).Trace().Trace().PushString("1").PushString("2")
          .Op(op::StackSwap).Trace().Trace().Trace(),
      {"a", "a", "1", "2", "undefined"});
  // In v6 "X" finds the variable set as "x", and the path "_root.x" resolves to it too.
  add("variables", 6,
      A().PushString("x").PushInt(3).Op(op::SetVariable).PushString("X").Op(op::GetVariable)
          .Trace().PushString("_root.x").Op(op::GetVariable).Trace(),
      {"3", "3"});
  add("names keep their case from version 7", 7,
      A().PushString("x").PushInt(3).Op(op::SetVariable).PushString("X").Op(op::GetVariable)
          .Trace().PushString("x").Op(op::GetVariable).Trace(),
      {"undefined", "3"});
  // DefineLocal2 on an existing name keeps its value ("one"), while on a new name it creates an
  // undefined variable. Delete2 reports true when it removes "v" and false the second time.
  add("define local and delete", 6,
      A().PushString("v").PushString("one").Op(op::DefineLocal).PushString("v")
          .Op(op::DefineLocal2).PushString("v").Op(op::GetVariable).Trace().PushString("w")
          .Op(op::DefineLocal2).PushString("w").Op(op::GetVariable).Op(op::TypeOf).Trace()
          .PushString("v").Op(op::Delete2).Trace().PushString("v").Op(op::Delete2).Trace()
          .PushString("v").Op(op::GetVariable).Op(op::TypeOf).Trace(),
      {"one", "undefined", "true", "false", "undefined"});
  add("end stops the list", 6, A().PushString("a").Trace().End().PushString("b").Trace(), {"a"});
  // 0x77 is below 0x80 and carries no length. The 0xC0 action's three operand bytes are skipped by
  // its length field, so only "kept" is traced.
  add("unknown actions are skipped by their length", 6,
      A().PushString("kept").Op(0x77).Op(0xC0, Bytes{0x26, 0x26, 0x26}).Trace(), {"kept"});
  // Popping an empty stack yields undefined instead of failing.
  add("pop on an empty stack gives undefined", 6, A().Op(op::Pop).Trace(), {"undefined"});
  {
    // if (true) skips the trace of "skipped"; a jump over "jumped".
    A skipped = A().PushString("skipped").Trace();
    // The If offset counts from the end of the If action, so an offset equal to skipped's size
    // lands exactly past that block when the condition is true.
    A script = A().PushBool(true).If(static_cast<std::int16_t>(skipped.size()));
    for (std::uint8_t byte : skipped.bytes()) script.Op(byte);
    A jumped = A().PushString("jumped").Trace();
    // A false condition falls through If(0), and the Jump then skips the "jumped" block.
    script.PushBool(false).If(0).Jump(static_cast<std::int16_t>(jumped.size()));
    for (std::uint8_t byte : jumped.bytes()) script.Op(byte);
    script.PushString("after").Trace();
    add("branches", 6, std::move(script), {"after"});
  }
  {
    // i = 3; do { trace(i); i = i - 1; } while (i > 0);
    A body = A().PushString("i").Op(op::GetVariable).Trace().PushString("i").PushString("i")
                 .Op(op::GetVariable).Op(op::Decrement).Op(op::SetVariable).PushString("i")
                 .Op(op::GetVariable).PushInt(0).Op(op::Greater);
    A script = A().PushString("i").PushInt(3).Op(op::SetVariable);
    for (std::uint8_t byte : body.bytes()) script.Op(byte);
    // Branches back over the body and over the If itself, which is 5 bytes (code, two-byte length,
    // two-byte offset), to the body's first byte; Greater leaves i > 0 for the If, giving 3, 2, 1.
    script.If(static_cast<std::int16_t>(-static_cast<int>(body.size()) - 5));
    add("a counted loop", 6, std::move(script), {"3", "2", "1"});
  }
  // A jump target past the end of the bytes ends the run instead of reading outside them.
  add("a branch past the end ends the list", 6,
      A().PushString("a").Trace().Jump(1000).PushString("b").Trace(), {"a"});
  return cases;
}

TEST(Avm1Interpreter, Scripts) {
  // Each named script gets its own host and interpreter at its own version; the name labels any
  // failing comparison.
  for (const ScriptCase& c : ScriptCases()) {
    RecordingHost host;
    Interpreter interpreter(c.version, host);
    interpreter.Run(c.script.bytes());
    EXPECT_EQ(host.lines, c.traced) << c.name;
  }
}

TEST(Avm1Interpreter, RunawayLoopStopsAtTheBudget) {
  // trace("once"); for (;;) {}
  const ActionAssembler loop = std::move(ActionAssembler().TraceString("once").Jump(-5));
  RecordingHost host;
  Interpreter interpreter(6, host);
  // Jump(-5) branches back to its own start, so after the push and trace of "once" only the jump
  // repeats: 2 + 998 = 1000 actions. Cost equals the count because each action here costs 1.
  const RunResult result = interpreter.Run(loop.bytes(), 1000);
  EXPECT_TRUE(result.budgetExhausted);
  EXPECT_EQ(result.executed, 1000u);
  EXPECT_EQ(result.cost, 1000u);
  EXPECT_EQ(host.lines, Lines{"once"});

  // The interpreter stays usable for the next script.
  const RunResult next = interpreter.Run(ActionAssembler().TraceString("next").bytes(), 1000);
  EXPECT_FALSE(next.budgetExhausted);
  EXPECT_EQ(next.executed, 2u);
  EXPECT_EQ(host.lines, (Lines{"once", "next"}));
}

TEST(Avm1Interpreter, DoublingStringsStopAtTheLengthCap) {
  // s = "x"; loop 40 times: s = s + s (StringAdd), then once more with Add2.
  using A = ActionAssembler;
  // Each pass doubles s, decrements the counter in register 0, and leaves counter > 0 for the
  // closing If.
  const A body = std::move(A().PushString("s").PushString("s").Op(op::GetVariable).Op(op::PushDuplicate)
                               .Op(op::StringAdd).Op(op::SetVariable).PushRegister(0).Op(op::Decrement)
                               .StoreRegister(0).PushInt(0).Op(op::Greater));
  // StoreRegister leaves 40 on the stack as well, hence the Pop.
  A script = std::move(A().PushString("s").PushString("x").Op(op::SetVariable).PushInt(40).StoreRegister(0)
                           .Op(op::Pop));
  for (std::uint8_t byte : body.bytes()) script.Op(byte);
  // Back over the body plus the 5-byte If, as in the counted loop above.
  script.If(static_cast<std::int16_t>(-static_cast<int>(body.size()) - 5));
  script.PushString("s").PushString("s").Op(op::GetVariable).PushString("tail").Op(op::Add2)
      .Op(op::SetVariable);
  RecordingHost host;
  Interpreter interpreter(6, host);
  // A budget large enough for the copies, so the cap is what stops the growth.
  const RunResult result = interpreter.Run(script.bytes(), 100'000'000);
  EXPECT_FALSE(result.budgetExhausted);
  const Value s = interpreter.GetVariable("s");
  ASSERT_TRUE(s.isString());
  // Forty doublings of one character would reach 2^40 characters. The result is exactly
  // kMaxStringLength long and holds only 'x', so the concatenation is cut at the cap and the Add2
  // with "tail" adds nothing past it.
  EXPECT_EQ(s.string().size(), kMaxStringLength);
  EXPECT_EQ(s.string().find_first_not_of('x'), std::string::npos);
}

TEST(Avm1Interpreter, CopyingLongTextCostsMore) {
  // for (;;) trace(s): with a 6400-byte s each pass costs 4 + 100 + 100.
  const std::string text(6400, 'y');
  RecordingHost host;
  Interpreter interpreter(6, host);
  interpreter.SetVariable("s", Value(text));
  ActionAssembler loop = std::move(ActionAssembler().PushString("s").Op(op::GetVariable).Trace());
  // Jumps back over the three actions plus its own 5 bytes, to the PushString.
  loop.Jump(static_cast<std::int16_t>(-static_cast<int>(loop.size()) - 5));
  // Each pass is four actions costing 204 in all, so a budget of 2040 buys 10 passes: 10 lines and
  // 40 actions, with the cost landing exactly on the budget.
  const RunResult result = interpreter.Run(loop.bytes(), 2040);
  EXPECT_TRUE(result.budgetExhausted);
  EXPECT_EQ(host.lines.size(), 10u);
  EXPECT_EQ(result.cost, 2040u);
  EXPECT_EQ(result.executed, 40u);
}

TEST(Avm1Interpreter, ScriptThatEndsWithinTheBudgetIsNotCutOff) {
  const ActionAssembler script = std::move(ActionAssembler().TraceString("a").TraceString("b"));
  RecordingHost host;
  Interpreter interpreter(6, host);
  // The two pushes and two traces are four actions, exactly the budget; finishing on the limit is
  // not reported as exhaustion.
  const RunResult result = interpreter.Run(script.bytes(), 4);
  EXPECT_FALSE(result.budgetExhausted);
  EXPECT_EQ(result.executed, 4u);
  EXPECT_EQ(host.lines, (Lines{"a", "b"}));
}

TEST(Avm1Interpreter, TruncatedActionsEndTheListOrTheirRecord) {
  const std::pair<Bytes, Lines> cases[] = {
      // The action's operands run past the end, or its length is cut: the list ends there.
      {{op::Push, 10, 0, 0, 'a', op::Trace}, {}},
      {{op::Push, op::Trace}, {}},
      // A push item cut short pushes nothing more; the next action still runs.
      {{op::Push, 3, 0, 0, 'a', 'b', op::Trace}, {"undefined"}},
      {{op::Push, 1, 0, 4, op::Trace}, {"undefined"}},
      {{op::Push, 7, 0, 7, 1, 0, 0, 0, 7, 1, op::Trace, op::Trace}, {"1", "undefined"}},
  };
  for (const auto& [script, traced] : cases) {
    RecordingHost host;
    Interpreter interpreter(6, host);
    interpreter.Run(script);
    // The byte count identifies the failing case, since the bytes themselves are not printed.
    EXPECT_EQ(host.lines, traced) << "script of " << script.size() << " bytes";
  }
}

TEST(Avm1Interpreter, FrameControlAndCommandsReachTheHost) {
  const ActionAssembler script = std::move(
      ActionAssembler().Op(op::Stop).Op(op::Play).Op(op::GotoFrame, Bytes{4, 0})
          .GetUrl("FSCommand:quit", "now").GetUrl("http://example.invalid/", "_blank")
          .PushString("FSCommand:captureImage").PushString("shot").Op(op::GetUrl2, Bytes{0}));
  RecordingHost host;
  Interpreter interpreter(6, host);
  // The GotoFrame operand is passed to the host unchanged ("goto 4"). The http URL produces no
  // command; the GetUrl2 reads its URL and target from the stack and, with the FSCommand: prefix,
  // becomes "captureImage(shot)".
  interpreter.Run(script.bytes());
  EXPECT_EQ(host.commands,
            (Lines{"stop", "play", "goto 4", "quit(now)", "captureImage(shot)"}));
}

TEST(Avm1Interpreter, VariablesAndRegistersOutliveAScript) {
  RecordingHost host;
  Interpreter interpreter(6, host);
  // The first run sets n and register 1; the second run on the same interpreter reads both back.
  interpreter.Run(
      ActionAssembler().PushString("n").PushInt(1).Op(op::SetVariable).PushInt(9).StoreRegister(1)
          .bytes());
  interpreter.Run(
      ActionAssembler().PushString("n").Op(op::GetVariable).Trace().PushRegister(1).Trace()
          .bytes());
  EXPECT_EQ(host.lines, (Lines{"1", "9"}));
  // In v6 "N" finds the variable set as "n".
  EXPECT_EQ(interpreter.GetVariable("N"), Value(1));
  EXPECT_EQ(interpreter.Register(1), Value(9));
}

// `offset` is where decoding starts and `next` is the offset just past the action; when `decodes`
// is false the other fields are not checked.
struct DecodeCase {
  Bytes bytes;
  std::size_t offset;
  bool decodes;
  std::uint8_t code;
  std::size_t operandSize;
  std::size_t next;
};

TEST(Avm1Actions, DecodeReadsCodeAndLength) {
  // Codes below 0x80 are one byte (next is 1). Codes from 0x80 carry a two-byte little-endian
  // length and then that many operand bytes: at offset 1, 0x96 with length 2 ends at 6. A cut
  // length field, a length running past the end, or an offset at the end all decode to nothing.
  const DecodeCase cases[] = {
      {{0x26}, 0, true, 0x26, 0, 1},
      {{0x26, 0x96, 2, 0, 3, 2}, 1, true, 0x96, 2, 6},
      {{0x99, 0x02, 0x00, 0xFF, 0xFF}, 0, true, 0x99, 2, 5},
      {{0x96, 0x01}, 0, false, 0, 0, 0},
      {{0x96, 0x05, 0x00, 1}, 0, false, 0, 0, 0},
      {{0x07}, 1, false, 0, 0, 0},
  };
  for (const DecodeCase& c : cases) {
    const auto action = DecodeAction(c.bytes, c.offset);
    ASSERT_EQ(action.has_value(), c.decodes);
    // ASSERT_EQ has already matched has_value, so a failed decode only needs to skip the field
    // checks.
    if (!action) continue;
    EXPECT_EQ(action->code, c.code);
    EXPECT_EQ(action->offset, c.offset);
    EXPECT_EQ(action->operands.size(), c.operandSize);
    EXPECT_EQ(action->next, c.next);
  }
}

}  // namespace
}  // namespace velmorax::avm1
