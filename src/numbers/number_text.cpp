/*
 * Turns reals and integers into decimal text and reads them back. For output a double becomes a
 * string of at most 12 decimal digits with a separate point position, that string is rounded to
 * the places wanted, and the formatters then copy digits from it, with zeros wherever it has none.
 * Rounding therefore works on decimal digits and not on the binary value. For input the whole text
 * is first checked against the accepted form, and a text that does not fit gives an empty result
 * instead of a run-time error.
 */
#include "numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "numbers/arith.h"

namespace {

// The most characters KeepNumberChars keeps.
constexpr std::size_t KeptNumberCharsAtMost = 10;

// A real's digits: |value| = 0.d1 d2 ... dn * 10^point, no leading zero digit (none at
// all for zero).
struct Digits {
  // Taken from the sign bit, so -0.0 sets it too; the formatters ignore it when digits is empty.
  bool negative = false;
  std::string digits;
  // 123.45 is "12345" with point 3; 0.00123 is "123" with point -2.
  int point = 0;
};

// The value taken to the 12 significant decimal digits a real holds, trailing zeros
// dropped. to_chars rounds the exact binary value correctly, as printf does but without
// its locale and stream machinery (a chart formats hundreds of numbers); 12 digits are
// well inside a double's precision, so the result is the real's own decimal expansion.
Digits SignificantDigits(double value) {
  Digits d;
  d.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || !std::isfinite(magnitude)) return d;
  char buf[40];
  // Precision 11 means one digit before the point and 11 after it, 12 in all: 123.45 gives
  // "1.23450000000e+02". The longest such text is far below 40 characters, so the call cannot run
  // out of room.
  const auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 11).ptr;
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));  // d.ddddddddddde[+-]xx
  const std::size_t e = text.find('e');
  d.digits.push_back(text[0]);
  d.digits.append(text.substr(2, e - 2));
  int exponent = 0;
  // from_chars takes a minus sign but no plus sign, so a "+" is stepped over.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // One more than the printed exponent, because the point moves in front of the first digit:
  // 1.2345e+02 is 0.12345 * 10^3.
  d.point = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first keep digits, rounding the rest off with halves away from zero.
void RoundTo(Digits& d, int keep) {
  // The rounding place lies more than one digit left of the first digit, so the value is below
  // half a unit there: 0.004 to 1 decimal has point -2 and keep -1, and becomes zero. With keep 0
  // the first digit still decides: 0.06 to 1 decimal gives 0.1.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return;
  }
  // Carries through trailing nines. 9.996 to 2 decimals keeps "999" and rounds up: all three turn
  // to 0, a 1 goes in front and point grows from 1 to 2, which gives 10.00.
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.point;
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Indices outside the string are expected. With point -2, as in 0.00123, the first two decimals
// are indices -2 and -1 and come out as zeros.
char DigitAt(const Digits& d, int i) {  // i-th digit after the leading "0."
  return (i >= 0 && static_cast<std::size_t>(i) < d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
}

std::string RightAligned(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

bool IsBlankChar(char c) { return c == ' '; }

}  // namespace

std::string FormatInteger(long long value, int width) { return RightAligned(std::to_string(value), width); }

std::string FormatFixed(double value, int width, int decimals) {
  // Has to come first, as SignificantDigits returns no digits for these values and they would
  // print as zero.
  if (!std::isfinite(value)) return RightAligned(std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF"), width);
  decimals = std::clamp(decimals, 0, MaxFormatDecimals);
  Digits d = SignificantDigits(value);
  RoundTo(d, d.point + decimals);
  std::string out;
  // Looked at only after RoundTo, which may have emptied the digits: -0.001 to 2 decimals gives
  // "0.00". The point is also read after it, since a carry may have moved it.
  if (d.negative && !d.digits.empty()) out.push_back('-');
  if (d.point <= 0 || d.digits.empty()) {
    out.push_back('0');
  } else {
    for (int i = 0; i < d.point; ++i) out.push_back(DigitAt(d, i));
  }
  if (decimals > 0) {
    out.push_back('.');
    const int first = d.digits.empty() ? 0 : d.point;
    for (int i = 0; i < decimals; ++i) out.push_back(d.digits.empty() ? '0' : DigitAt(d, first + i));
  }
  return RightAligned(std::move(out), width);
}

std::string FormatExponent(double value) {
  Digits d = SignificantDigits(value);
  // One digit before the point and ten after. The twelfth digit is rounded off here, and a carry
  // may raise the exponent.
  RoundTo(d, 11);
  std::string out(1, d.negative && !d.digits.empty() ? '-' : ' ');
  out.push_back(DigitAt(d, 0));
  out.push_back('.');
  for (int i = 1; i <= 10; ++i) out.push_back(DigitAt(d, i));
  // Zero has point 0, which would otherwise print as exponent -1.
  const int exponent = d.digits.empty() ? 0 : d.point - 1;
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const std::string e = std::to_string(std::abs(exponent));
  if (e.size() < 2) out.push_back('0');
  out += e;
  return out;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlankChar(text[i])) ++i;
  bool negative = false;
  // The sign comes before the "$", so "-$10" is -16.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  const std::string_view digits = text.substr(i);
  if (digits.empty()) return std::nullopt;
  int64_t magnitude = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Stopping at the first excess keeps the 64-bit product from overflowing, however long the
    // text is. 2147483648 itself gets through here because it is valid after a minus sign; without
    // one it is refused below.
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<double> ParseReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlankChar(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  auto is_digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  int mantissa_digits = 0;
  bool integer_part_nonzero = false;
  while (is_digit(i)) {
    integer_part_nonzero = integer_part_nonzero || text[i] != '0';
    ++i, ++mantissa_digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (is_digit(i)) ++i, ++mantissa_digits;
  }
  // "5." and ".5" pass, while "." or a sign alone does not.
  if (mantissa_digits == 0) return std::nullopt;
  bool exponent_negative = false;
  const bool has_exponent = i < text.size() && (text[i] == 'E' || text[i] == 'e');
  if (has_exponent) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (!is_digit(i)) return std::nullopt;
    while (is_digit(i)) ++i;
  }
  if (i != text.size()) return std::nullopt;
  double magnitude = 0.0;
  // Starts after the sign, because from_chars refuses a leading "+"; the sign is put back at the
  // end.
  const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), magnitude);
  if (ec == std::errc::result_out_of_range) {
    // Beyond a double either way: tiny magnitudes underflow to zero, huge ones are refused.
    if (exponent_negative) return 0.0;
    // "1E400" is refused here. A long plain fraction, "0." with 400 zeros and then a 1, goes on to
    // become 0.
    if (has_exponent || integer_part_nonzero) return std::nullopt;
    return 0.0;
  }
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (magnitude > MaxReal) return std::nullopt;
  if (magnitude < MinReal) magnitude = 0.0;
  return negative ? -magnitude : magnitude;
}

std::string KeepNumberChars(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // The limit counts characters kept, not read: "-1,250.50" gives "1250.50".
    if (kept.size() >= KeptNumberCharsAtMost) break;
    if ((c >= '0' && c <= '9') || c == '.') kept.push_back(c);
  }
  return kept;
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}
