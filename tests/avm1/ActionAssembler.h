/*
 * Assembles raw action bytecode for tests through chained calls that append to one byte buffer.
 * Actions with operands are written as the opcode, a two-byte little-endian operand length, then
 * the operands. Each Push helper writes one item that starts with a type byte, followed by its
 * value in little-endian order. Branch offsets are written as raw signed 16-bit values.
 * MovieWithScripts wraps finished buffers in DoAction tags, one frame per inner list, and returns
 * an uncompressed movie.
 */
#pragma once
// Builds action bytes for tests: pushes of each operand type, plain actions, branches by byte
// offset, and the DoAction / movie wrappers around them.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "flash/avm1/Actions.h"
#include "flash/swf/SwfWriter.h"

namespace velmorax::avm1::testing {

using Bytes = std::vector<std::uint8_t>;

class ActionAssembler {
 public:
  ActionAssembler& Op(std::uint8_t code) {
    bytes_.push_back(code);
    return *this;
  }
  // For example, Op(code, {a, b, c}) appends code, 3, 0, a, b, c: the length's low byte comes
  // first.
  ActionAssembler& Op(std::uint8_t code, const Bytes& operands) {
    bytes_.push_back(code);
    bytes_.push_back(static_cast<std::uint8_t>(operands.size() & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(operands.size() >> 8));
    bytes_.insert(bytes_.end(), operands.begin(), operands.end());
    return *this;
  }
  ActionAssembler& PushString(const std::string& text) { return Op(op::Push, StringItem(text)); }
  // The double's 64 bits are split into two 32-bit halves. The high half is written first, and
  // each half is little-endian.
  ActionAssembler& PushDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes item{6};
    AppendU32(item, static_cast<std::uint32_t>(bits >> 32));
    AppendU32(item, static_cast<std::uint32_t>(bits));
    return Op(op::Push, item);
  }
  ActionAssembler& PushFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes item{1};
    AppendU32(item, bits);
    return Op(op::Push, item);
  }
  ActionAssembler& PushInt(std::int32_t value) {
    // The value is written as four little-endian bytes after the type byte: PushInt(0x01020304)
    // gives 7, 04, 03, 02, 01.
    Bytes item{7};
    AppendU32(item, static_cast<std::uint32_t>(value));
    return Op(op::Push, item);
  }
  ActionAssembler& PushBool(bool value) {
    return Op(op::Push, Bytes{5, static_cast<std::uint8_t>(value ? 1 : 0)});
  }
  ActionAssembler& PushNull() { return Op(op::Push, Bytes{2}); }
  ActionAssembler& PushUndefined() { return Op(op::Push, Bytes{3}); }
  ActionAssembler& PushRegister(std::uint8_t index) { return Op(op::Push, Bytes{4, index}); }
  ActionAssembler& PushConstant8(std::uint8_t index) { return Op(op::Push, Bytes{8, index}); }
  // The index is written low byte first.
  ActionAssembler& PushConstant16(std::uint16_t index) {
    return Op(op::Push, Bytes{9, static_cast<std::uint8_t>(index & 0xFF),
                              static_cast<std::uint8_t>(index >> 8)});
  }
  // The entry count comes first as two little-endian bytes, followed by each entry's bytes with a
  // terminating zero.
  ActionAssembler& ConstantPool(std::initializer_list<std::string> entries) {
    Bytes body{static_cast<std::uint8_t>(entries.size() & 0xFF),
               static_cast<std::uint8_t>(entries.size() >> 8)};
    for (const std::string& entry : entries) {
      body.insert(body.end(), entry.begin(), entry.end());
      body.push_back(0);
    }
    return Op(op::ConstantPool, body);
  }
  ActionAssembler& StoreRegister(std::uint8_t index) { return Op(op::StoreRegister, Bytes{index}); }
  // Jump and If take a byte offset from the end of the branch action.
  ActionAssembler& Jump(std::int16_t offset) { return Op(op::Jump, Offset(offset)); }
  // A negative offset is written in two's complement: -5 becomes 0xFFFB, stored as FB FF.
  ActionAssembler& If(std::int16_t offset) { return Op(op::If, Offset(offset)); }
  ActionAssembler& Trace() { return Op(op::Trace); }
  ActionAssembler& TraceString(const std::string& text) { return PushString(text).Trace(); }
  // The URL and the target are two zero-terminated strings back to back, with no type byte in
  // front of either.
  ActionAssembler& GetUrl(const std::string& url, const std::string& target) {
    Bytes body = Cstring(url);
    const Bytes second = Cstring(target);
    body.insert(body.end(), second.begin(), second.end());
    return Op(op::GetUrl, body);
  }
  ActionAssembler& End() { return Op(op::End); }

  // The byte count so far, which can be read before and after emitting actions to measure a branch
  // distance.
  std::size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  static Bytes Cstring(const std::string& text) {
    Bytes out(text.begin(), text.end());
    out.push_back(0);
    return out;
  }
  // A string push item is a zero type byte followed by the text and its terminating zero.
  static Bytes StringItem(const std::string& text) {
    Bytes out{0};
    const Bytes body = Cstring(text);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
  static Bytes Offset(std::int16_t offset) {
    const auto bits = static_cast<std::uint16_t>(offset);
    return Bytes{static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
  }
  // Writes the least significant byte first.
  static void AppendU32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  Bytes bytes_;
};

// A movie whose frame i holds one DoAction tag per script in frames[i].
inline Bytes MovieWithScripts(std::uint8_t version, const std::vector<std::vector<Bytes>>& frames,
                              std::uint16_t frameRate = 0x0C00) {
  // The frame count written in the header is the number of inner lists, cast to 16 bits. Every
  // frame gets its DoAction tags and then a ShowFrame, in that order, even when it has no scripts,
  // and End comes before Finish.
  swf::SwfWriter writer(version, swf::Rect{0, 11000, 0, 8000}, frameRate,
                        static_cast<std::uint16_t>(frames.size()));
  for (const auto& scripts : frames) {
    for (const Bytes& script : scripts) writer.Tag(swf::tag::DoAction, script);
    writer.ShowFrame();
  }
  writer.End();
  return writer.Finish(swf::Compression::None);
}

}  // namespace velmorax::avm1::testing
