/*
 * Checks turning numbers into text and back, the arithmetic that raises run errors, and two
 * filters that work on characters. Parsing reports bad text as an empty optional, while arithmetic
 * faults are thrown and CodeOf turns them into a number, 0 when nothing was thrown. Formatted
 * numbers are also parsed again, so a change to either side has to keep the two in step.
 */
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "numbers/arith.h"
#include "numbers/upper_case.h"
#include "support/temp_folder.h"

namespace {

// Rounding works on the decimal digits of the value, at most 12 of them. 2.675 is stored as
// slightly less than 2.675, so rounding the binary value would give 2.67 where 2.68 is wanted.
// Width is a minimum: short text is padded on the left and long text is not cut.
TEST(NumberText, FormatFixed) {
  const struct {
    double value;
    int width, decimals;
    std::string_view text;
  } cases[] = {
      {3.5, 5, 2, " 3.50"},
      {12.26, 4, 1, "12.3"},
      {2.6, 0, 0, "3"},
      {2.5, 1, 0, "3"},              // halves away from zero
      {-2.5, 1, 0, "-3"},
      {2.675, 0, 2, "2.68"},         // as typed, not as the binary fraction falls
      {1.005, 0, 2, "1.01"},
      {0.125, 0, 2, "0.13"},
      {-0.125, 0, 2, "-0.13"},
      {-0.004, 0, 2, "0.00"},        // no minus on a zero
      {0.005, 0, 2, "0.01"},
      {0.0004, 0, 2, "0.00"},
      {1234.56, 5, 1, "1234.6"},     // the field grows
      {-2, 5, 1, " -2.0"},
      {0, 5, 1, "  0.0"},
      {0.04, 5, 1, "  0.0"},
      {99.95, 0, 1, "100.0"},        // the carry adds a digit
      {9.999, 6, 2, " 10.00"},
      {0.1 + 0.2, 0, 2, "0.30"},
      {1e20, 0, 0, "100000000000000000000"},
      {123456789012345.0, 0, 1, "123456789012000.0"},  // a real's 12 digits
      {1.5, 4, -3, "   2"},          // negative decimals give none
      {1.0 / 3.0, 0, 30, "0.333333333333000000"},  // at most 18
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
  }
}

TEST(NumberText, FormatIntegerAndExponent) {
  EXPECT_EQ(FormatInteger(42), "42");
  EXPECT_EQ(FormatInteger(-7, 3), " -7");
  EXPECT_EQ(FormatInteger(12345, 3), "12345");
  // The first column holds a blank or the minus, so both signs give 17 characters: sign, digit,
  // point, ten decimals and a four-character exponent.
  EXPECT_EQ(FormatExponent(123.45678901), " 1.2345678901E+02");
  EXPECT_EQ(FormatExponent(0), " 0.0000000000E+00");
  EXPECT_EQ(FormatExponent(-0.001), "-1.0000000000E-03");
  EXPECT_EQ(FormatExponent(9.999999999996), " 1.0000000000E+01");
  EXPECT_EQ(FormatExponent(1.7e38).size(), 17u);
}

// Leading blanks are skipped, but a trailing blank or a tab is refused. -2147483648 must pass
// although 2147483648 does not, so the range check has to know the sign.
TEST(NumberText, ParseInteger) {
  const struct {
    std::string_view text;
    std::optional<int32_t> value;
  } cases[] = {
      {"42", 42},          {"  42", 42},       {"-17", -17},     {"+5", 5},
      {"$1F", 31},         {"-$10", -16},      {"0", 0},         {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},              {"2147483648", std::nullopt},
      {"42 ", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt},
      {"12A", std::nullopt}, {"4.0", std::nullopt}, {"$", std::nullopt}, {"$G", std::nullopt},
      {"\t4", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInteger(c.text), c.value);
  }
}

// Too large is refused but too small becomes 0.0, so 1e999 and 1e-999, both outside a double's
// range, must be told apart. nan, inf and 0x10 are refused although strtod takes them.
TEST(NumberText, ParseReal) {
  const struct {
    std::string_view text;
    std::optional<double> value;
  } cases[] = {
      {"3.50", 3.5},    {" 3.5", 3.5},  {"-2.", -2.0},        {".5", 0.5},
      {"+7", 7.0},      {"1e3", 1000.0}, {"2.5E-1", 0.25},    {" 1.2345678900E+02", 123.456789},
      {"1.7E38", 1.7e38}, {"1e39", std::nullopt}, {"1e-40", 0.0}, {"1e-999", 0.0},
      {"1e999", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt}, {"abc", std::nullopt},
      {"1.2.3", std::nullopt}, {"e5", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt},
      {"3.5 ", std::nullopt}, {"-", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseReal(c.text), c.value);
  }
}

TEST(NumberText, WrittenNumbersReadBack) {
  for (double v : {0.0, 2.6, -13.25, 1234.5, 0.05}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(ParseReal(FormatFixed(v, 8, 2)).has_value());
    // Two decimals can be off by half a hundredth, hence 0.005.
    EXPECT_NEAR(*ParseReal(FormatFixed(v, 8, 2)), v, 0.005);
    EXPECT_DOUBLE_EQ(*ParseReal(FormatExponent(v)), v);
  }
}

// 1e38 / 1e-5 is 1e43, which fits a double but must still count as overflow. 32767.5 rounds to
// 32768 and fails, while -32768.4 rounds to -32768 and passes.
TEST(Arithmetic, FaultsBecomeRunErrors) {
  const struct {
    const char* what;
    int code;
    std::function<void()> operation;
  } cases[] = {
      {"real division by zero", 200, [] { RealDivide(1.0, 0.0); }},
      {"integer div by zero", 200, [] { IntDiv(5, 0); }},
      {"integer mod by zero", 200, [] { IntMod<int16_t>(5, 0); }},
      {"overflowing quotient", 205, [] { RealDivide(1e38, 1e-5); }},
      {"overflowing product", 205, [] { CheckedReal(1e30 * 1e30); }},
      {"not a number", 207, [] { CheckedReal(std::nan("")); }},
      {"round beyond 16 bits", 207, [] { RoundToInt16(32767.5); }},
      {"trunc beyond 16 bits", 207, [] { TruncToInt16(-32769.0); }},
      {"round beyond 32 bits", 207, [] { RoundReal(3e9); }},
      {"round of nothing", 207, [] { RoundToInt16(std::nan("")); }},
      {"square root of a negative", 207, [] { RealSqrt(-1.0); }},
      {"logarithm of zero", 207, [] { RealLn(0.0); }},
      {"fine division", 0, [] { RealDivide(1.0, 4.0); }},
      {"fine round", 0, [] { RoundToInt16(-32768.4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CodeOf(c.operation), c.code);
  }
}

TEST(Arithmetic, ResultsAndTheCallersAddress) {
  EXPECT_EQ(RoundToInt16(2.5), 3);
  EXPECT_EQ(RoundToInt16(-2.5), -3);
  EXPECT_EQ(TruncToInt16(-2.9), -2);
  EXPECT_EQ(RoundReal(1e9 + 0.5), 1000000001);
  // Division cuts towards zero and the remainder takes the dividend's sign: -3 * 2 + -1 = -7.
  EXPECT_EQ(IntDiv(-7, 2), -3);
  EXPECT_EQ(IntMod(-7, 2), -1);
  // The quotient 32768 does not fit 16 bits and wraps to -32768 without an error.
  EXPECT_EQ(IntDiv<int16_t>(-32768, -1), -32768);
  EXPECT_EQ(CheckedReal(1e-40), 0.0);
  EXPECT_EQ(RealDivide(1.0, 4.0), 0.25);
  // The error must carry the line of the failing call, two lines below this one. A line added
  // between here and RealDivide breaks the test.
  const int line = __LINE__ + 2;
  try {
    RealDivide(1.0, 0.0);
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.site.offset, line);
    EXPECT_EQ(e.site.Segment(), ErrorSite::Here().Segment());
  }
}

// Dropping the other characters joins what is left, so 1.2E+03 becomes 1.203, and the result stops
// at ten characters.
TEST(KeepNumberChars, DigitsAndPointOnly) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"  12.5", "12.5"}, {"-3.0", "3.0"}, {"12345678901234", "1234567890"}, {" 1.2E+03", "1.203"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KeepNumberChars(c.in), c.out) << c.in;
}

// The text form also cuts its result to 80 characters.
TEST(UpperCase, OnlyTheLettersAToZChange) {
  EXPECT_EQ(UpperCaseText("abc xyz{|}~ 09 \x81"), "ABC XYZ{|}~ 09 \x81");
  EXPECT_EQ(UpperCaseText(std::string(90, 'a')), std::string(80, 'A'));
  EXPECT_EQ(UpperCaseKey('q'), 'Q');
  EXPECT_EQ(UpperCaseKey(0x84), 0x84);  // an accented letter of code page 437 stays
}

}  // namespace
