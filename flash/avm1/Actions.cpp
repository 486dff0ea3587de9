/*
 * Decodes one action record at an offset: a code below 0x80 takes one byte, and any other code
 * takes a three-byte header plus its operands.
 */
#include "flash/avm1/Actions.h"

namespace velmorax::avm1 {

std::optional<Action> DecodeAction(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset >= bytes.size()) return std::nullopt;
  Action action;
  action.code = bytes[offset];
  action.offset = offset;
  if (action.code < 0x80) {
    action.next = offset + 1;
    return action;
  }
  if (bytes.size() - offset < 3) return std::nullopt;
  const std::size_t length = bytes[offset + 1] | (std::size_t{bytes[offset + 2]} << 8);
  // Subtracting before comparing cannot overflow. For example, with 5 bytes left and a length of 4
  // this fails, since only 2 operand bytes follow the header.
  if (bytes.size() - offset - 3 < length) return std::nullopt;
  action.operands = bytes.subspan(offset + 3, length);
  action.next = offset + 3 + length;
  return action;
}

}  // namespace velmorax::avm1
