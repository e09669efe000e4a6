#pragma once
// Checked arithmetic for the places where the program divides or turns reals into
// integers. Each fault becomes the program's run-time error (division by zero 200,
// floating point overflow 205, invalid floating point operation 207) at the caller's
// place, so that no infinity or undefined conversion travels on into a chart.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "host/run_error.h"

// The largest and the smallest positive real (40-bit mantissa, 8-bit exponent of two).
inline constexpr double MaxReal = 1.7014118346046e38;
inline constexpr double MinReal = 2.9387358770557e-39;

// A result of real arithmetic: NaN is an invalid operation, a magnitude beyond MaxReal an
// overflow; below MinReal it becomes 0, as the real type underflows to zero.
inline double CheckedReal(double x, SourcePlace where = SourcePlace::Current()) {
  if (std::isnan(x)) Fail(ErrorCode::InvalidFloatingOperation, ErrorSite::Here(where));
  if (std::fabs(x) > MaxReal) Fail(ErrorCode::FloatingOverflow, ErrorSite::Here(where));
  if (std::fabs(x) < MinReal) return 0.0;
  return x;
}

// a / b for reals.
inline double RealDivide(double a, double b, SourcePlace where = SourcePlace::Current()) {
  if (b == 0.0) Fail(ErrorCode::DivisionByZero, ErrorSite::Here(where));
  return CheckedReal(a / b, where);
}

// Integer div and mod (truncating towards zero, the remainder taking the sign of a).
template <std::integral T>
T IntDiv(T a, T b, SourcePlace where = SourcePlace::Current()) {
  if (b == 0) Fail(ErrorCode::DivisionByZero, ErrorSite::Here(where));
  if constexpr (std::is_signed_v<T>) {
    // The one quotient that does not fit (the lowest value by -1) wraps, as on the PC.
    if (b == -1) return static_cast<T>(std::make_unsigned_t<T>{0} - static_cast<std::make_unsigned_t<T>>(a));
  }
  return static_cast<T>(a / b);
}
template <std::integral T>
T IntMod(T a, T b, SourcePlace where = SourcePlace::Current()) {
  if (b == 0) Fail(ErrorCode::DivisionByZero, ErrorSite::Here(where));
  if constexpr (std::is_signed_v<T>) {
    if (b == -1) return 0;
  }
  return static_cast<T>(a % b);
}

// Round (halves away from zero) into a long integer; a value that does not fit is an
// invalid floating point operation.
inline int32_t RoundReal(double x, SourcePlace where = SourcePlace::Current()) {
  const double r = std::round(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Fail(ErrorCode::InvalidFloatingOperation, ErrorSite::Here(where));
  return static_cast<int32_t>(r);
}

// The same into the 16-bit integers of screen positions and counts.
inline int16_t RoundToInt16(double x, SourcePlace where = SourcePlace::Current()) {
  const double r = std::round(x);
  if (!(r >= -32768.0 && r <= 32767.0)) Fail(ErrorCode::InvalidFloatingOperation, ErrorSite::Here(where));
  return static_cast<int16_t>(r);
}
inline int16_t TruncToInt16(double x, SourcePlace where = SourcePlace::Current()) {
  const double t = std::trunc(x);
  if (!(t >= -32768.0 && t <= 32767.0)) Fail(ErrorCode::InvalidFloatingOperation, ErrorSite::Here(where));
  return static_cast<int16_t>(t);
}

// Square root and natural logarithm outside their domains.
inline double RealSqrt(double x, SourcePlace where = SourcePlace::Current()) {
  if (x < 0.0 || std::isnan(x)) Fail(ErrorCode::InvalidFloatingOperation, ErrorSite::Here(where));
  return std::sqrt(x);
}
inline double RealLn(double x, SourcePlace where = SourcePlace::Current()) {
  if (!(x > 0.0)) Fail(ErrorCode::InvalidFloatingOperation, ErrorSite::Here(where));
  return std::log(x);
}
