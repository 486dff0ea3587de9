// Conversions between ActionScript values, per SWF version.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "flash/avm1/Value.h"

namespace velmorax::avm1 {
namespace {

// NaN rows are checked with isnan, since NaN never equals itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberText {
  double number;
  const char* text;
};

TEST(Avm1Value, NumbersPrintAsTheRuntimePrintsThem) {
  // Up to 15 significant digits (1/3 prints 0.333333333333333), with exponent form from 1e15 up
  // and below 0.00001 (0.000001 prints 1e-6, with no padded exponent digits); -0 prints "0".
  const NumberText cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1.5, "-1.5"},
      {100, "100"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123.456, "123.456"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1e+15"},  // rounding to 15 digits carries into the exponent
      {1e15, "1e+15"},
      {-8.64e15, "-8.64e+15"},
      {1e21, "1e+21"},
      {1.5e-7, "1.5e-7"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {0.000001, "1e-6"},
      {0.00012345, "0.00012345"},
      {4.94065645841247e-324, "4.94065645841247e-324"},
      {1.7976931348623157e308, "1.79769313486232e+308"},
      {4294967295.0, "4294967295"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const NumberText& c : cases) {
    EXPECT_EQ(NumberToString(c.number), c.text) << "for " << c.number;
  }
}

struct TextNumber {
  const char* text;
  int version;
  double number;  // NaN for "not a number"
};

TEST(Avm1Value, StringsReadAsNumbersByVersion) {
  // Leading whitespace is accepted but trailing is not ("12 " is NaN). From v6 a "0x" prefix reads
  // hex with a sign and wraps to 32 bits ("0xFFFFFFFF" is -1), and a leading zero reads octal
  // ("010" is 8, but "09" is 9). In v5 "010" is 10, and v4 reads non-numeric text as 0.
  const TextNumber cases[] = {
      {"", 6, kNaN},
      {"", 7, kNaN},
      {"12", 5, 12},
      {"  12", 6, 12},
      {"\t\n12.5", 7, 12.5},
      {"12 ", 6, kNaN},
      {"-12.5", 6, -12.5},
      {"+3", 6, 3},
      {".5", 6, 0.5},
      {"5.", 6, 5},
      {"1e3", 6, 1000},
      {"1.5E-2", 7, 0.015},
      {"1e", 6, kNaN},
      {"e5", 6, kNaN},
      {"abc", 6, kNaN},
      {"150a", 6, kNaN},
      {"Infinity", 7, kNaN},
      {"0x1F", 6, 31},
      {"0x96", 15, 150},
      {"-0x10", 6, -16},
      {"0xFFFFFFFF", 6, -1},
      {"0x", 6, kNaN},
      {"0xG1", 6, kNaN},
      {"010", 5, 10},
      {"010", 6, 8},
      {"010", 15, 8},
      {"-017", 7, -15},
      {"09", 6, 9},
      {"0", 6, 0},
      {"abc", 4, 0},
      {"", 4, 0},
      {"12", 4, 12},
  };
  for (const TextNumber& c : cases) {
    const double got = StringToNumber(c.text, c.version);
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" v" << c.version << " gave " << got;
    } else {
      EXPECT_EQ(got, c.number) << '"' << c.text << "\" v" << c.version;
    }
  }
}

struct Conversion {
  Value value;
  int version;
  const char* asString;
  double asNumber;  // NaN for "not a number"
  bool asBoolean;
};

TEST(Avm1Value, ConversionsDependOnTheVersion) {
  // Undefined converts to "" and 0 in v6 but to "undefined" and NaN in v7. In v7 any non-empty
  // string is true ("0" and "abc"), while v6 goes through the number. Booleans print as 1 and 0 in
  // v4.
  const Conversion cases[] = {
      {Value(), 6, "", 0, false},
      {Value(), 7, "undefined", kNaN, false},
      {Value(Null{}), 6, "null", 0, false},
      {Value(Null{}), 7, "null", kNaN, false},
      {Value(true), 6, "true", 1, true},
      {Value(true), 4, "1", 1, true},
      {Value(false), 4, "0", 0, false},
      {Value("true"), 4, "true", 0, false},
      {Value(false), 7, "false", 0, false},
      {Value(2.5), 6, "2.5", 2.5, true},
      {Value(kNaN), 7, "NaN", kNaN, false},
      {Value(-0.0), 7, "0", -0.0, false},
      {Value("0"), 6, "0", 0, false},
      {Value("0"), 7, "0", 0, true},
      {Value("abc"), 6, "abc", kNaN, false},
      {Value("abc"), 7, "abc", kNaN, true},
      {Value("2"), 6, "2", 2, true},
      {Value(""), 6, "", kNaN, false},
      {Value(""), 7, "", kNaN, false},
  };
  for (const Conversion& c : cases) {
    // Labels every failure in this pass with the type, expected text and version.
    SCOPED_TRACE(std::string(TypeName(c.value)) + " \"" + c.asString + "\" v" +
                 std::to_string(c.version));
    EXPECT_EQ(ToString(c.value, c.version), c.asString);
    const double number = ToNumber(c.value, c.version);
    if (std::isnan(c.asNumber)) {
      EXPECT_TRUE(std::isnan(number)) << number;
    } else {
      // -0.0 compares equal to 0 here, so the sign of zero is not checked.
      EXPECT_EQ(number, c.asNumber);
    }
    EXPECT_EQ(ToBoolean(c.value, c.version), c.asBoolean);
  }
}

TEST(Avm1Value, ToInt32TruncatesAndWraps) {
  // Values wrap modulo 2^32 after truncation: 4294967296 + 5 gives 5, 2147483648 gives
  // -2147483648, and NaN and both infinities give 0.
  const std::pair<double, std::int32_t> cases[] = {
      {0, 0},          {10.9, 10},     {-10.9, -10},         {4294967295.0, -1},
      {2147483648.0, -2147483648},     {4294967296.0 + 5, 5}, {kNaN, 0},
      {kInf, 0},       {-kInf, 0},     {-4294967297.0, -1},
  };
  for (const auto& [number, expected] : cases) EXPECT_EQ(ToInt32(number), expected) << number;
}

TEST(Avm1Value, TypeNames) {
  EXPECT_STREQ(TypeName(Value()), "undefined");
  EXPECT_STREQ(TypeName(Value(Null{})), "null");
  EXPECT_STREQ(TypeName(Value(false)), "boolean");
  EXPECT_STREQ(TypeName(Value(0.0)), "number");
  EXPECT_STREQ(TypeName(Value("")), "string");
}

}  // namespace
}  // namespace velmorax::avm1
