/*
 * A stack machine for timeline action lists. Run decodes the actions one at a time with
 * DecodeAction and passes each to Execute, which pops operands from the value stack, pushes
 * results and calls the host for frame moves, traces and FSCommand URLs. Variables, registers and
 * the constant pool stay in the interpreter across runs, while Run clears the stack each time.
 * Behaviour depends on the movie version: names fold to lower case below 7, string lengths count
 * UTF-16 units from 6, and division by zero gives text below 5. Each action costs one unit plus
 * its text charge.
 */
#include "flash/avm1/Interpreter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "flash/avm1/Actions.h"
#include "flash/swf/SwfBits.h"

namespace velmorax::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A path to the root timeline names the same variable as the bare name.
std::string StripRootPath(const std::string& name) {
  // Only the first matching prefix is removed, and a name that is just the prefix is kept. For
  // example, "_root.score" becomes "score", but "_root." stays as it is.
  for (const char* prefix : {"_root.", "_level0.", "/:"}) {
    const std::size_t length = std::strlen(prefix);
    if (name.size() > length && name.compare(0, length, prefix) == 0) return name.substr(length);
  }
  return name;
}

// Encodes a character code as UTF-8 (movie text is UTF-8 from version 6).
std::string CodeToText(std::uint32_t code) {
  std::string out;
  // Writes one to three bytes, which suffices because callers mask to 16 bits or split larger
  // codes first. For example, 0xE9 gives C3 A9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// From version 6 strings are Unicode: lengths and positions count UTF-16 code units. Movie text is
// UTF-8; malformed bytes count as one unit each.
std::u16string ToUtf16(const std::string& text) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::uint32_t code = c;
    std::size_t length = 1;
    // The lead byte sets the sequence length and keeps its payload bits. Each continuation byte
    // adds six more bits.
    if (c >= 0xF0 && c < 0xF8) {
      code = c & 0x07u;
      length = 4;
    } else if (c >= 0xE0) {
      code = c & 0x0Fu;
      length = 3;
    } else if (c >= 0xC0) {
      code = c & 0x1Fu;
      length = 2;
    }
    // If the sequence is cut short by the end of the text, or a following byte is not of the form
    // 10xxxxxx, the lead byte alone counts as one unit and decoding resumes at the next byte.
    bool valid = length == 1 || i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      code = c;
      length = 1;
    }
    // Code points above 0xFFFF become a surrogate pair. For example, U+1F600 gives D83D DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += length;
  }
  return out;
}

std::string FromUtf16(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    // Only a high surrogate followed by a low one is joined. An unpaired surrogate is written on
    // its own as a three-byte sequence.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    if (code < 0x10000) {
      out += CodeToText(code);
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::string Concat(const std::string& first, const std::string& second) {
  // The result is capped at kMaxStringLength bytes. If the first operand is already at the cap, it
  // is cut to the cap and the second is dropped; otherwise the second is cut to fit.
  if (first.size() >= kMaxStringLength) return first.substr(0, kMaxStringLength);
  return first + second.substr(0, kMaxStringLength - first.size());
}

// Abstract equality of primitives: numbers and strings meet as numbers, booleans turn into
// numbers, undefined and null equal each other and nothing else.
bool LooseEquals(const Value& a, const Value& b, int version) {
  // Values of the same type compare directly, so two NaNs are unequal and strings compare by
  // bytes.
  if (a.type() == b.type()) {
    switch (a.type()) {
      case Type::Undefined:
      case Type::Null:
        return true;
      case Type::Boolean:
        return a.boolean() == b.boolean();
      case Type::Number:
        return a.number() == b.number();
      case Type::String:
        return a.string() == b.string();
    }
  }
  const bool aEmpty = a.isUndefined() || a.isNull();
  const bool bEmpty = b.isUndefined() || b.isNull();
  if (aEmpty || bEmpty) return aEmpty && bEmpty;
  // A boolean becomes 1 or 0 and the comparison is tried again, so true compared with the number 1
  // is equal.
  if (a.isBoolean()) return LooseEquals(Value(a.boolean() ? 1.0 : 0.0), b, version);
  if (b.isBoolean()) return LooseEquals(a, Value(b.boolean() ? 1.0 : 0.0), version);
  // What is left here is a number against a string, and both go through ToNumber.
  return ToNumber(a, version) == ToNumber(b, version);
}

// a < b for Less2 and Greater: strings compare by bytes, anything else as numbers, and a NaN
// makes the answer undefined.
Value RelationalLess(const Value& a, const Value& b, int version) {
  // Because strings compare by bytes, "10" < "9" is true. Mixed operands go through ToNumber
  // instead.
  if (a.isString() && b.isString()) return Value(a.string() < b.string());
  const double x = ToNumber(a, version);
  const double y = ToNumber(b, version);
  if (std::isnan(x) || std::isnan(y)) return Value();
  return Value(x < y);
}

}  // namespace

// Every variable access goes through this key, so below version 7 "Score" and "score" name one
// variable. From version 7, case matters.
std::string Interpreter::Key(const std::string& name) const {
  std::string key = StripRootPath(name);
  if (version_ < 7) {
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return key;
}

Value Interpreter::GetVariable(const std::string& name) const {
  const std::string key = Key(name);
  const auto it = variables_.find(key);
  // A stored variable takes precedence over the built-in numbers, so a movie can assign its own
  // NaN.
  if (it != variables_.end()) return it->second;
  // The global numbers a timeline variable may hide.
  if (key == "NaN" || (version_ < 7 && key == "nan")) return Value(kNaN);
  // Below version 7 the key is already folded to lower case, which is why the lower-case spellings
  // are also accepted.
  if (key == "Infinity" || (version_ < 7 && key == "infinity")) {
    return Value(std::numeric_limits<double>::infinity());
  }
  return Value();
}

void Interpreter::SetVariable(const std::string& name, Value value) {
  variables_[Key(name)] = std::move(value);
}

bool Interpreter::HasVariable(const std::string& name) const {
  return variables_.count(Key(name)) != 0;
}

bool Interpreter::DeleteVariable(const std::string& name) {
  return variables_.erase(Key(name)) != 0;
}

Value Interpreter::Pop() {
  // Popping an empty stack gives undefined instead of failing, so an unbalanced action list keeps
  // running.
  if (stack_.empty()) return Value();
  Value top = std::move(stack_.back());
  stack_.pop_back();
  return top;
}

void Interpreter::PushTruth(bool truth) { Push(Value(truth)); }

// Reads typed values until the operands run out. A truncated value or an unknown type tag ends the
// record, but values already pushed stay on the stack.
void Interpreter::DoPush(std::span<const std::uint8_t> operands) {
  swf::BitReader reader(operands);
  while (!reader.atEnd()) {
    const std::uint8_t type = reader.U8();
    switch (type) {
      case 0: {
        std::string text = reader.String();
        if (reader.failed()) return;
        Push(Value(std::move(text)));
        break;
      }
      // Type 1 is a 32-bit float, widened to double.
      case 1: {
        const std::uint32_t bits = reader.U32();
        if (reader.failed()) return;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        Push(Value(static_cast<double>(f)));
        break;
      }
      case 2:
        Push(Value(Null{}));
        break;
      case 3:
        Push(Value());
        break;
      // A register number outside the register range pushes undefined.
      case 4: {
        const std::uint8_t index = reader.U8();
        if (reader.failed()) return;
        Push(index < kRegisterCount ? registers_[index] : Value());
        break;
      }
      case 5: {
        const std::uint8_t flag = reader.U8();
        if (reader.failed()) return;
        Push(Value(flag != 0));
        break;
      }
      case 6: {
        // The high 32 bits come first, each half little-endian.
        const std::uint64_t high = reader.U32();
        const std::uint64_t low = reader.U32();
        if (reader.failed()) return;
        const std::uint64_t bits = (high << 32) | low;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        Push(Value(d));
        break;
      }
      case 7: {
        const std::uint32_t bits = reader.U32();
        if (reader.failed()) return;
        // Type 7 reads its bits as a signed 32-bit integer. For example, FFFFFFFF pushes -1.
        Push(Value(static_cast<double>(static_cast<std::int32_t>(bits))));
        break;
      }
      case 8:
      case 9: {
        // Types 8 and 9 index the constant pool with one or two bytes. An index past the end of
        // the pool pushes undefined.
        const std::size_t index = type == 8 ? reader.U8() : reader.U16();
        if (reader.failed()) return;
        Push(index < constants_.size() ? Value(constants_[index]) : Value());
        break;
      }
      default:
        return;  // the rest of the record cannot be read
    }
  }
}

RunResult Interpreter::Run(std::span<const std::uint8_t> actions, std::size_t budget) {
  RunResult result;
  // Each run starts with an empty stack, so values left by an earlier list cannot be seen.
  stack_.clear();
  std::size_t offset = 0;
  while (offset < actions.size()) {
    const std::optional<Action> action = DecodeAction(actions, offset);
    // A truncated record or the End code ends the list, and neither counts as executed.
    if (!action || action->code == op::End) break;
    // The budget is checked before each action, so the last action can go past the budget by its
    // text charge. For example, a budget of 3 with four plain actions runs three and reports
    // exhaustion.
    if (result.cost >= budget) {
      result.budgetExhausted = true;
      break;
    }
    // Reset for each action so that Execute can add charges for long text.
    textCost_ = 0;
    // Execute moves next for a taken jump. Otherwise next stays at the record after this one.
    std::size_t next = action->next;
    Execute(action->code, action->operands, actions.size(), next);
    ++result.executed;
    result.cost += 1 + textCost_;
    offset = next;
  }
  return result;
}

void Interpreter::Execute(std::uint8_t code, std::span<const std::uint8_t> operands,
                          std::size_t size, std::size_t& next) {
  const int v = version_;
  switch (code) {
    case op::NextFrame:
      host_.NextFrame();
      break;
    case op::PrevFrame:
      host_.PrevFrame();
      break;
    case op::Play:
      host_.Play();
      break;
    case op::Stop:
      host_.Stop();
      break;
    case op::Add: {
      // The first pop is the right-hand operand. For example, pushing 7 then 2 and running
      // Subtract gives 5.
      const double a = PopNumber();
      const double b = PopNumber();
      Push(Value(b + a));
      break;
    }
    case op::Subtract: {
      const double a = PopNumber();
      const double b = PopNumber();
      Push(Value(b - a));
      break;
    }
    case op::Multiply: {
      const double a = PopNumber();
      const double b = PopNumber();
      Push(Value(b * a));
      break;
    }
    case op::Divide: {
      const double a = PopNumber();
      const double b = PopNumber();
      // Below version 5 a zero divisor pushes the string "#ERROR#". From version 5, floating-point
      // division gives infinity or NaN.
      if (a == 0 && v < 5) {
        Push(Value("#ERROR#"));
      } else {
        Push(Value(b / a));
      }
      break;
    }
    case op::Modulo: {
      const double a = PopNumber();
      const double b = PopNumber();
      Push(Value(std::fmod(b, a)));
      break;
    }
    case op::Increment:
      Push(Value(PopNumber() + 1));
      break;
    case op::Decrement:
      Push(Value(PopNumber() - 1));
      break;
    case op::Equals: {
      const double a = PopNumber();
      const double b = PopNumber();
      PushTruth(b == a);
      break;
    }
    case op::Less: {
      const double a = PopNumber();
      const double b = PopNumber();
      PushTruth(b < a);
      break;
    }
    case op::And: {
      // Both operands are always popped and converted; there is no short-circuit.
      const bool a = ToBoolean(Pop(), v);
      const bool b = ToBoolean(Pop(), v);
      PushTruth(b && a);
      break;
    }
    case op::Or: {
      const bool a = ToBoolean(Pop(), v);
      const bool b = ToBoolean(Pop(), v);
      PushTruth(b || a);
      break;
    }
    case op::Not:
      PushTruth(!ToBoolean(Pop(), v));
      break;
    case op::StringEquals: {
      const std::string a = PopString();
      const std::string b = PopString();
      PushTruth(b == a);
      break;
    }
    case op::StringLess: {
      const std::string a = PopString();
      const std::string b = PopString();
      PushTruth(b < a);
      break;
    }
    case op::StringLength:
    case op::MBStringLength: {
      const std::string text = PopString();
      // From version 6 the length counts UTF-16 units, so "é" is 1. Below 6 it counts its 2 bytes.
      Push(Value(static_cast<double>(v >= 6 ? ToUtf16(text).size() : text.size())));
      break;
    }
    case op::StringExtract:
    case op::MBStringExtract: {
      const std::int32_t count = ToInt32(PopNumber());
      const std::int32_t index = ToInt32(PopNumber());
      const std::string text = PopString();
      // The index counts from 1; a negative count takes the rest.
      const std::size_t start = index < 1 ? 0 : static_cast<std::size_t>(index - 1);
      const std::size_t length =
          count < 0 ? std::string::npos : static_cast<std::size_t>(count);
      if (v >= 6) {
        const std::u16string units = ToUtf16(text);
        // A start past the end gives empty text, and substr clips a length that runs past the end.
        Push(Value(start >= units.size() ? std::string()
                                         : FromUtf16(std::u16string_view(units).substr(start, length))));
      } else {
        Push(Value(start >= text.size() ? std::string() : text.substr(start, length)));
      }
      break;
    }
    case op::StringAdd: {
      const std::string a = PopString();
      const std::string b = PopString();
      Push(Value(Concat(b, a)));
      break;
    }
    case op::CharToAscii:
    case op::MBCharToAscii: {
      const std::string text = PopString();
      // Only the first byte is used, so a multibyte character gives its lead byte. Empty text
      // gives NaN.
      Push(text.empty() ? Value(kNaN) : Value(static_cast<double>(static_cast<unsigned char>(text[0]))));
      break;
    }
    case op::AsciiToChar:
    case op::MBAsciiToChar: {
      // The code is masked to 16 bits and 0 gives empty text. For example, 65 gives "A".
      const auto code32 = static_cast<std::uint32_t>(ToInt32(PopNumber())) & 0xFFFF;
      Push(Value(code32 == 0 ? std::string() : CodeToText(code32)));
      break;
    }
    case op::Pop:
      Pop();
      break;
    case op::ToInteger:
      Push(Value(static_cast<double>(ToInt32(PopNumber()))));
      break;
    case op::ToNumber:
      Push(Value(PopNumber()));
      break;
    case op::ToString:
      Push(Value(PopString()));
      break;
    case op::TypeOf:
      Push(Value(TypeName(Pop())));
      break;
    case op::GetVariable:
      Push(GetVariable(PopString()));
      break;
    case op::SetVariable:
    case op::DefineLocal: {
      // The value is on top and the name is beneath it.
      Value value = Pop();
      SetVariable(PopString(), std::move(value));
      break;
    }
    case op::DefineLocal2: {
      const std::string name = PopString();
      // Declares the name as undefined only when it is absent, so an existing value is kept.
      if (!HasVariable(name)) SetVariable(name, Value());
      break;
    }
    case op::Delete:
      // Deleting a property needs objects; there are none yet, so nothing is deleted.
      Pop();
      Pop();
      Push(Value(false));
      break;
    case op::Delete2:
      Push(Value(DeleteVariable(PopString())));
      break;
    case op::Trace: {
      const Value value = Pop();
      // Undefined is traced as the word "undefined". Long lines cost one extra unit for every
      // kTextBytesPerCost bytes.
      const std::string line = value.isUndefined() ? "undefined" : ToString(value, v);
      textCost_ += line.size() / kTextBytesPerCost;
      host_.Trace(line);
      break;
    }
    case op::GetTime:
      Push(Value(std::floor(host_.TimerMs())));
      break;
    case op::Add2: {
      const Value a = Pop();
      const Value b = Pop();
      // If either side is a string, Add2 concatenates the string forms; otherwise it adds the
      // numbers.
      if (a.isString() || b.isString()) {
        Push(Value(Concat(ToString(b, v), ToString(a, v))));
      } else {
        Push(Value(ToNumber(b, v) + ToNumber(a, v)));
      }
      break;
    }
    case op::Less2: {
      const Value a = Pop();
      const Value b = Pop();
      Push(RelationalLess(b, a, v));
      break;
    }
    case op::Greater: {
      const Value a = Pop();
      const Value b = Pop();
      // Greater reuses RelationalLess with the operands swapped, since b > a is the same as a < b.
      Push(RelationalLess(a, b, v));
      break;
    }
    case op::Equals2: {
      const Value a = Pop();
      const Value b = Pop();
      Push(Value(LooseEquals(b, a, v)));
      break;
    }
    case op::StrictEquals: {
      const Value a = Pop();
      const Value b = Pop();
      // Uses Value's equality and adds one rule: a NaN never equals itself.
      Push(Value(a == b && !(a.isNumber() && std::isnan(a.number()))));
      break;
    }
    case op::PushDuplicate: {
      // Duplicating on an empty stack pushes undefined.
      Value top = stack_.empty() ? Value() : stack_.back();
      Push(std::move(top));
      break;
    }
    case op::StackSwap: {
      Value a = Pop();
      Value b = Pop();
      Push(std::move(a));
      Push(std::move(b));
      break;
    }
    case op::StoreRegister: {
      // Copies the top of the stack without popping it. A register number out of range is ignored.
      if (operands.size() >= 1 && operands[0] < kRegisterCount) {
        registers_[operands[0]] = stack_.empty() ? Value() : stack_.back();
        ChargeText(registers_[operands[0]]);
      }
      break;
    }
    case op::ConstantPool: {
      swf::BitReader reader(operands);
      // Each pool replaces the previous one. Reading stops at the first unreadable string, and the
      // entries read before it are kept.
      const std::uint16_t count = reader.U16();
      std::vector<std::string> pool;
      for (std::uint16_t i = 0; i < count && !reader.failed(); ++i) {
        std::string entry = reader.String();
        if (!reader.failed()) pool.push_back(std::move(entry));
      }
      constants_ = std::move(pool);
      break;
    }
    case op::Push:
      DoPush(operands);
      break;
    case op::Jump:
    case op::If: {
      if (operands.size() < 2) break;
      // If pops its condition only when the offset bytes are present. A false condition falls
      // through to the next record.
      if (code == op::If && !ToBoolean(Pop(), v)) break;
      // The offset is a signed 16-bit count from the end of this record. For example, next 10 with
      // a delta of -5 jumps to offset 5.
      const auto delta = static_cast<std::int16_t>(operands[0] | (operands[1] << 8));
      const auto target = static_cast<std::int64_t>(next) + delta;
      // A branch out of the list ends it.
      next = target < 0 || target > static_cast<std::int64_t>(size) ? size
                                                                     : static_cast<std::size_t>(target);
      break;
    }
    case op::GotoFrame:
      // The frame number is a little-endian 16-bit operand.
      if (operands.size() >= 2) host_.GotoFrame(operands[0] | (operands[1] << 8));
      break;
    case op::GotoLabel: {
      swf::BitReader reader(operands);
      const std::string label = reader.String();
      if (!reader.failed()) host_.GotoLabel(label);
      break;
    }
    case op::GetUrl: {
      swf::BitReader reader(operands);
      const std::string url = reader.String();
      const std::string target = reader.String();
      // Only URLs starting with "FSCommand:" reach the host, with those 10 characters removed. For
      // example, "FSCommand:quit" gives the command "quit".
      if (url.rfind("FSCommand:", 0) == 0) host_.FsCommand(url.substr(10), target);
      break;
    }
    case op::GetUrl2: {
      // The target is on top of the stack and the URL is beneath it.
      const std::string target = PopString();
      const std::string url = PopString();
      if (url.rfind("FSCommand:", 0) == 0) host_.FsCommand(url.substr(10), target);
      break;
    }
    default:
      // Not understood yet: skipped by its length.
      break;
  }
}

}  // namespace velmorax::avm1
