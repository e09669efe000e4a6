// The 6-byte real: known values, every stored real back byte for byte, and the values
// beyond its range.
#include "numbers/real48.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "host/run_error.h"

namespace {

Real48Bytes R48(std::initializer_list<int> b) {
  Real48Bytes out{};
  std::size_t i = 0;
  for (int v : b) out[i++] = static_cast<uint8_t>(v);
  return out;
}

TEST(Real48, KnownValues) {
  const struct {
    double value;
    Real48Bytes bytes;
  } cases[] = {
      {0.0, R48({0, 0, 0, 0, 0, 0})},
      {1.0, R48({0x81, 0, 0, 0, 0, 0})},
      {-1.0, R48({0x81, 0, 0, 0, 0, 0x80})},
      {0.5, R48({0x80, 0, 0, 0, 0, 0})},
      {0.75, R48({0x80, 0, 0, 0, 0, 0x40})},
      {0.1, R48({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C})},
      {0.9, R48({0x80, 0x66, 0x66, 0x66, 0x66, 0x66})},
      {32767.0, R48({0x8F, 0, 0, 0, 0xFE, 0x7F})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DoubleToReal48(c.value), c.bytes);
    EXPECT_EQ(Real48ToDouble(c.bytes), RoundToReal48(c.value));
  }
  EXPECT_EQ(Real48ToDouble(R48({0x81, 0, 0, 0, 0, 0})), 1.0);
}

TEST(Real48, EveryStoredRealComesBackByteForByte) {
  const Real48Bytes stored[] = {
      R48({0x01, 0x00, 0x00, 0x00, 0x00, 0x00}),  // the smallest
      R48({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),  // the largest
      R48({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
      R48({0x80, 0x01, 0x00, 0x00, 0x00, 0x00}),  // the lowest mantissa bit
      R48({0x9C, 0x12, 0x34, 0x56, 0x78, 0x9A}),
  };
  for (const Real48Bytes& r : stored) EXPECT_EQ(DoubleToReal48(Real48ToDouble(r)), r);
  // An exponent of 0 is zero whatever the other bytes hold.
  EXPECT_EQ(Real48ToDouble(R48({0, 0x12, 0x34, 0x56, 0x78, 0x9A})), 0.0);
}

TEST(Real48, OutOfRange) {
  const auto code = [](double v) {
    try {
      DoubleToReal48(v);
    } catch (const RunError& e) {
      return e.code;
    }
    return 0;
  };
  EXPECT_EQ(code(1e39), ErrorCode::FloatingOverflow);
  EXPECT_EQ(code(std::numeric_limits<double>::infinity()), ErrorCode::FloatingOverflow);
  EXPECT_EQ(code(std::nan("")), ErrorCode::InvalidFloatingOperation);
  EXPECT_EQ(DoubleToReal48(1e-40), R48({0, 0, 0, 0, 0, 0}));  // too small: zero
  // Rounding to the 40-bit mantissa: halves to even.
  EXPECT_EQ(DoubleToReal48(1.0 + std::ldexp(1.0, -40)), R48({0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DoubleToReal48(1.0 + 3 * std::ldexp(1.0, -40)), R48({0x81, 2, 0, 0, 0, 0}));
}

}  // namespace
