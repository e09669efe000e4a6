/*
 * Converts between double and the 6-byte real by splitting off exponent and mantissa with frexp
 * and ldexp, so nothing depends on how the machine lays out a double; rounding a value is a trip
 * through both directions.
 */
#include "numbers/real48.h"

#include <cmath>

#include "host/run_error.h"

namespace {

constexpr int Real48Bias = 129;
constexpr int Real48FractionBits = 39;  // below the implied leading 1

}  // namespace

double Real48ToDouble(const Real48Bytes& bytes) {
  if (bytes[0] == 0) return 0.0;
  uint64_t fraction = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[static_cast<std::size_t>(i)];
  const double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -Real48FractionBits);
  const double magnitude = std::ldexp(mantissa, bytes[0] - Real48Bias);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

Real48Bytes DoubleToReal48(double value) {
  Real48Bytes out{};
  if (std::isnan(value)) Fail(ErrorCode::InvalidFloatingOperation);
  if (value == 0.0) return out;
  if (std::isinf(value)) Fail(ErrorCode::FloatingOverflow);
  const bool negative = value < 0;
  int exponent = 0;
  const double f = std::frexp(std::fabs(value), &exponent);  // 0.5 <= f < 1
  // 2f is the mantissa 1.xxx; its fraction part, in 39 bits, rounded half to even.
  double scaled = std::ldexp(2.0 * f - 1.0, Real48FractionBits);
  uint64_t fraction = static_cast<uint64_t>(std::nearbyint(scaled));
  // frexp's mantissa is below 1, so its exponent is one higher than that of the form 1.xxx: 1.0
  // comes as 0.5 with exponent 1 and gets 129.
  int biased = exponent - 1 + Real48Bias;
  // Rounding reached 2.0, which is 1.0 at the next exponent. This must precede the range checks,
  // as it can lift 255 to 256.
  if (fraction == (uint64_t{1} << Real48FractionBits)) {
    fraction = 0;
    ++biased;
  }
  if (biased > 255) Fail(ErrorCode::FloatingOverflow);
  if (biased < 1) return out;  // too small for a real: zero
  out[0] = static_cast<uint8_t>(biased);
  for (std::size_t i = 1; i <= 5; ++i) {
    out[i] = static_cast<uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  if (negative) out[5] |= 0x80;
  return out;
}

double RoundToReal48(double value) { return Real48ToDouble(DoubleToReal48(value)); }
