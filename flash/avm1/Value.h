#pragma once
// ActionScript values and the conversions between them. How a value converts depends on the
// movie's SWF version: before version 7, undefined reads as "" in string context and 0 in number
// context, and a string is true when it reads as a non-zero number; version 4 prints booleans as
// 1 and 0 and reads text that is not a number as 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace velmorax::avm1 {

struct Undefined {
  friend bool operator==(Undefined, Undefined) { return true; }
};
struct Null {
  friend bool operator==(Null, Null) { return true; }
};

enum class Type { Undefined, Null, Boolean, Number, String };

// A primitive value. Objects join the variant when the interpreter grows them.
class Value {
 public:
  Value() = default;
  Value(Undefined) {}
  Value(Null) : type_(Type::Null) {}
  Value(bool v) : type_(Type::Boolean), boolean_(v) {}
  Value(double v) : type_(Type::Number), number_(v) {}
  Value(int v) : type_(Type::Number), number_(v) {}
  Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
  Value(const char* v) : type_(Type::String), string_(v) {}

  Type type() const { return type_; }
  bool isUndefined() const { return type_ == Type::Undefined; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBoolean() const { return type_ == Type::Boolean; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }

  // Meaningful for their own type only.
  bool boolean() const { return boolean_; }
  double number() const { return number_; }
  const std::string& string() const { return string_; }

  // Same type and same contents (so NaN equals NaN here; StrictEquals treats NaN itself).
  friend bool operator==(const Value& a, const Value& b) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
      case Type::Boolean:
        return a.boolean_ == b.boolean_;
      case Type::Number:
        return a.number_ == b.number_ || (a.number_ != a.number_ && b.number_ != b.number_);
      case Type::String:
        return a.string_ == b.string_;
      default:
        return true;
    }
  }

 private:
  Type type_ = Type::Undefined;
  bool boolean_ = false;
  double number_ = 0;
  std::string string_;
};

// A number as the runtime prints it: integers without a fraction, at most 15 significant digits,
// exponent form ("1e+21", "1.5e-7") outside [1e-5, 1e15), and "NaN", "Infinity", "-Infinity".
std::string NumberToString(double number);

// A string read as a number: optional leading white space, then a decimal number with optional
// sign, fraction and exponent, a "0x" hexadecimal integer, or (from version 6) a "0"-led octal
// integer. Anything else, the empty string included, is NaN (0 in version 4).
double StringToNumber(std::string_view text, int version);

double ToNumber(const Value& value, int version);
std::string ToString(const Value& value, int version);
bool ToBoolean(const Value& value, int version);
// Truncated toward zero and wrapped to 32 bits; NaN and the infinities give 0.
std::int32_t ToInt32(double number);
// "undefined", "null", "boolean", "number" or "string".
const char* TypeName(const Value& value);

}  // namespace velmorax::avm1
