/*
 * Converts ActionScript primitive values between number, string and boolean according to the
 * movie's SWF version, and prints and parses numbers the way the runtime does. ToNumber and
 * ToBoolean read strings through StringToNumber, which runs ParseNumber and then maps NaN to 0 for
 * version 4. ToString prints numbers through NumberToString. The helpers in the unnamed namespace
 * are local to this file and share no state.
 */
#include "flash/avm1/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velmorax::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal and octal integers wrap to 32 bits, as the runtime reads them.
double WrapInteger(double magnitude, bool negative) {
  // fmod keeps the low 32 bits of the magnitude. The int32 cast then reads bit 31 as the sign, so
  // 0xFFFFFFFF gives -1. The sign from the text is applied afterwards, so -0xFFFFFFFF gives 1.
  const auto wrapped = static_cast<std::uint32_t>(std::fmod(magnitude, 4294967296.0));
  const auto value = static_cast<double>(static_cast<std::int32_t>(wrapped));
  return negative ? -value : value;
}

// Declared ahead so that StringToNumber can call it; its body follows in a second unnamed
// namespace.
double ParseNumber(std::string_view text, int version);

}  // namespace

std::string NumberToString(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  if (number == 0) return "0";
  // Fifteen significant digits, rounded, then the exponent of the rounded value.
  char buffer[40];
  // "%.14e" rounds to one digit before the point and fourteen after it, so digits ends up holding
  // fifteen. For example, 0.30000000000000004 prints as 3.00000000000000e-01 and ends as "0.3".
  // The sign is dropped here and added to out below.
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(number));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (IsDigit(*p)) digits += *p;
  }
  // The exponent belongs to the rounded value. So 999999999999999.9 rounds to 1.00000000000000e+15
  // and takes exponent form, giving "1e+15".
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = number < 0 ? "-" : "";
  // Exponent form is used outside [1e-5, 1e15), and the exponent is not padded. For example,
  // 1.5e-7 has exponent -7, keeps digits "15" and prints as "1.5e-7".
  if (exponent >= 15 || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(exponent));
  } else if (exponent >= 0) {
    // whole counts the digits before the point. 123.456 has exponent 2, so whole is 3 and digits
    // "123456" splits as "123.456". 100 has digits "1" and is padded with two zeros.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    // Exponents -1 to -5 put (-exponent - 1) zeros after "0.". For example, 0.000015 has exponent
    // -5, so four zeros come before "15", giving "0.000015".
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

double StringToNumber(std::string_view text, int version) {
  const double number = ParseNumber(text, version);
  // Version 4 knows no NaN in conversions: text that is not a number reads as 0.
  return version < 5 && std::isnan(number) ? 0.0 : number;
}

namespace {

double ParseNumber(std::string_view text, int version) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  text.remove_prefix(i);
  // Empty or all-white-space text is NaN. This return also keeps the text[0] reads below in range.
  if (text.empty()) return kNaN;

  // 0x1F and -0x1F.
  {
    bool negative = false;
    std::string_view rest = text;
    if (rest[0] == '-' || rest[0] == '+') {
      negative = rest[0] == '-';
      rest.remove_prefix(1);
    }
    // Requiring size > 2 means at least one hex digit, so "0x" alone falls through to the decimal
    // parse and fails there as NaN. Any non-hex character, trailing space included, makes the
    // whole string NaN.
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
      double magnitude = 0;
      for (char c : rest.substr(2)) {
        const int d = HexDigit(c);
        if (d < 0) return kNaN;
        // Reducing modulo 2^32 after every digit keeps the double exact however many digits
        // follow.
        magnitude = std::fmod(magnitude * 16 + d, 4294967296.0);
      }
      return WrapInteger(magnitude, negative);
    }
    // 017 is octal from version 6 when every digit is an octal one.
    if (version >= 6 && rest.size() > 1 && rest[0] == '0') {
      bool octal = true;
      double magnitude = 0;
      for (char c : rest) {
        if (c < '0' || c > '7') {
          octal = false;
          break;
        }
        magnitude = std::fmod(magnitude * 8 + (c - '0'), 4294967296.0);
      }
      if (octal) return WrapInteger(magnitude, negative);
    }
  }

  // [sign] digits [. digits] [e [sign] digits], the whole string.
  std::size_t pos = 0;
  // The decimal grammar is checked by hand so that only a whole string of this form is accepted.
  // strtod then converts only text already checked; words like "inf" and any trailing white space
  // give NaN instead.
  if (text[pos] == '-' || text[pos] == '+') ++pos;
  std::size_t mantissaDigits = 0;
  while (pos < text.size() && IsDigit(text[pos])) ++pos, ++mantissaDigits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++mantissaDigits;
  }
  // A point with no digits on either side, as in "." or "-", is NaN; "5." and ".5" both pass.
  if (mantissaDigits == 0) return kNaN;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
    std::size_t exponentDigits = 0;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++exponentDigits;
    if (exponentDigits == 0) return kNaN;
  }
  if (pos != text.size()) return kNaN;
  return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace

double ToNumber(const Value& value, int version) {
  switch (value.type()) {
    case Type::Undefined:
    case Type::Null:
      // Before version 7, undefined and null count as 0 in arithmetic; from version 7 on they are
      // NaN.
      return version < 7 ? 0.0 : kNaN;
    case Type::Boolean:
      return value.boolean() ? 1.0 : 0.0;
    case Type::Number:
      return value.number();
    case Type::String:
      return StringToNumber(value.string(), version);
  }
  return kNaN;
}

std::string ToString(const Value& value, int version) {
  switch (value.type()) {
    case Type::Undefined:
      return version < 7 ? "" : "undefined";
    case Type::Null:
      return "null";
    case Type::Boolean:
      // Version 4 has no booleans of its own; its comparisons print as 1 and 0.
      if (version < 5) return value.boolean() ? "1" : "0";
      return value.boolean() ? "true" : "false";
    case Type::Number:
      return NumberToString(value.number());
    case Type::String:
      return value.string();
  }
  return {};
}

bool ToBoolean(const Value& value, int version) {
  switch (value.type()) {
    case Type::Undefined:
    case Type::Null:
      return false;
    case Type::Boolean:
      return value.boolean();
    case Type::Number:
      // NaN is false, like 0.
      return value.number() != 0 && !std::isnan(value.number());
    case Type::String: {
      // From version 7, any non-empty string is true. Before that, the text must read as a
      // non-zero number, so "abc" and "0" are false and "0x10" is true.
      if (version >= 7) return !value.string().empty();
      const double n = StringToNumber(value.string(), version);
      return n != 0 && !std::isnan(n);
    }
  }
  return false;
}

std::int32_t ToInt32(double number) {
  // Example: -1.5 truncates to -1, and fmod leaves -1. Adding 2^32 gives 4294967295, which the
  // casts read as -1. Likewise 2^32+5 gives 5.
  if (!std::isfinite(number)) return 0;
  const double truncated = std::trunc(number);
  double wrapped = std::fmod(truncated, 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

const char* TypeName(const Value& value) {
  switch (value.type()) {
    case Type::Undefined:
      return "undefined";
    case Type::Null:
      return "null";
    case Type::Boolean:
      return "boolean";
    case Type::Number:
      return "number";
    case Type::String:
      return "string";
  }
  return "undefined";
}

}  // namespace velmorax::avm1
