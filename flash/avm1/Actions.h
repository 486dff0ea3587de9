#pragma once
// Action records in DoAction bytes: a one-byte code, and for codes from 0x80 a 16-bit length and
// that many bytes of operands. Decoding never reads past the bytes it is given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace velmorax::avm1 {

namespace op {
inline constexpr std::uint8_t End = 0x00;
inline constexpr std::uint8_t NextFrame = 0x04;
inline constexpr std::uint8_t PrevFrame = 0x05;
inline constexpr std::uint8_t Play = 0x06;
inline constexpr std::uint8_t Stop = 0x07;
inline constexpr std::uint8_t Add = 0x0A;
inline constexpr std::uint8_t Subtract = 0x0B;
inline constexpr std::uint8_t Multiply = 0x0C;
inline constexpr std::uint8_t Divide = 0x0D;
inline constexpr std::uint8_t Equals = 0x0E;
inline constexpr std::uint8_t Less = 0x0F;
inline constexpr std::uint8_t And = 0x10;
inline constexpr std::uint8_t Or = 0x11;
inline constexpr std::uint8_t Not = 0x12;
inline constexpr std::uint8_t StringEquals = 0x13;
inline constexpr std::uint8_t StringLength = 0x14;
inline constexpr std::uint8_t StringExtract = 0x15;
inline constexpr std::uint8_t Pop = 0x17;
inline constexpr std::uint8_t ToInteger = 0x18;
inline constexpr std::uint8_t GetVariable = 0x1C;
inline constexpr std::uint8_t SetVariable = 0x1D;
inline constexpr std::uint8_t StringAdd = 0x21;
inline constexpr std::uint8_t Trace = 0x26;
inline constexpr std::uint8_t StringLess = 0x29;
inline constexpr std::uint8_t MBStringLength = 0x31;
inline constexpr std::uint8_t CharToAscii = 0x32;
inline constexpr std::uint8_t AsciiToChar = 0x33;
inline constexpr std::uint8_t GetTime = 0x34;
inline constexpr std::uint8_t MBStringExtract = 0x35;
inline constexpr std::uint8_t MBCharToAscii = 0x36;
inline constexpr std::uint8_t MBAsciiToChar = 0x37;
inline constexpr std::uint8_t Delete = 0x3A;
inline constexpr std::uint8_t Delete2 = 0x3B;
inline constexpr std::uint8_t DefineLocal = 0x3C;
inline constexpr std::uint8_t Modulo = 0x3F;
inline constexpr std::uint8_t DefineLocal2 = 0x41;
inline constexpr std::uint8_t TypeOf = 0x44;
inline constexpr std::uint8_t Add2 = 0x47;
inline constexpr std::uint8_t Less2 = 0x48;
inline constexpr std::uint8_t Equals2 = 0x49;
inline constexpr std::uint8_t ToNumber = 0x4A;
inline constexpr std::uint8_t ToString = 0x4B;
inline constexpr std::uint8_t PushDuplicate = 0x4C;
inline constexpr std::uint8_t StackSwap = 0x4D;
inline constexpr std::uint8_t Increment = 0x50;
inline constexpr std::uint8_t Decrement = 0x51;
inline constexpr std::uint8_t StrictEquals = 0x66;
inline constexpr std::uint8_t Greater = 0x67;
inline constexpr std::uint8_t GotoFrame = 0x81;
inline constexpr std::uint8_t GetUrl = 0x83;
inline constexpr std::uint8_t StoreRegister = 0x87;
inline constexpr std::uint8_t ConstantPool = 0x88;
inline constexpr std::uint8_t GotoLabel = 0x8C;
inline constexpr std::uint8_t Push = 0x96;
inline constexpr std::uint8_t Jump = 0x99;
inline constexpr std::uint8_t GetUrl2 = 0x9A;
inline constexpr std::uint8_t If = 0x9D;
}  // namespace op

struct Action {
  std::uint8_t code = 0;
  std::size_t offset = 0;  // of the code byte
  std::span<const std::uint8_t> operands;
  std::size_t next = 0;  // offset of the following action
};

// The action at `offset`, or nothing when the bytes end there or its operands run past the end.
std::optional<Action> DecodeAction(std::span<const std::uint8_t> bytes, std::size_t offset);

}  // namespace velmorax::avm1
