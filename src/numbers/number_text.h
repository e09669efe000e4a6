#pragma once
// Numbers as the program writes and reads them: fixed-point and exponent texts as the
// real-to-text conversion of the 6-byte real makes them, and the numeric reading of
// fields and files (leading blanks allowed, nothing after the number).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Most decimals a fixed-point text gets; a chart's decimal places are not range-checked
// where they are typed, so the formatter bounds them (negative counts give none).
inline constexpr int MaxFormatDecimals = 18;

// The integer right-aligned in a field of at least width characters.
std::string FormatInteger(long long value, int width = 0);

// The real in fixed-point notation with decimals digits after the point (none and no point
// for 0), right-aligned in a field of at least width characters. The value is first taken
// to the 12 significant digits a real holds, then rounded at the last decimal with halves
// away from zero, so 2.675 with 2 decimals gives 2.68 and -0.125 gives -0.13. A value that
// rounds to zero has no minus sign.
std::string FormatFixed(double value, int width, int decimals);

// The real in exponent form, 17 characters: a blank or "-", one digit, ".", ten digits,
// "E", a sign and two digits (" 1.2345678900E+02").
std::string FormatExponent(double value);

// An integer: leading blanks, an optional sign, decimal digits or "$" and hexadecimal
// digits, and nothing after. Empty or blank text, other characters or a value outside
// -2147483648..2147483647 give nothing; each caller checks its own type's range.
std::optional<int32_t> ParseInteger(std::string_view text);

// A real: leading blanks, an optional sign, digits with an optional point and fraction
// (at least one digit in all), an optional exponent ("E" or "e", optional sign, digits),
// and nothing after. A magnitude beyond the largest real gives nothing; one below the
// smallest becomes 0.
std::optional<double> ParseReal(std::string_view text);

// The text without the blanks and tabs around it: a number field or line may have them
// (the reading of numbers skips them), but nothing else beside the number.
std::string_view TrimBlanks(std::string_view text);

// Keeps only the digits and the point of a number text, at most 10 characters.
std::string KeepNumberChars(std::string_view text);
