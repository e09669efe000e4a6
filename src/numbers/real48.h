#pragma once
// The PC's 6-byte real, as chart arithmetic and the printer entries keep numbers.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t Real48Size = 6;
using Real48Bytes = std::array<uint8_t, Real48Size>;

// Byte 0 the exponent biased by 129 (0: the value is zero), bytes 1..5 the mantissa, least
// significant first, the sign in the top bit of byte 5 and the leading 1 implied. Every
// such real is exactly a double.
double Real48ToDouble(const Real48Bytes& bytes);
// Rounded to the 40-bit mantissa (halves to even); a magnitude below the smallest real
// becomes 0. Beyond the largest real: run-time error 205; not a number: 207.
Real48Bytes DoubleToReal48(double value);
// The value as the 6-byte real holds it: what arithmetic in reals gives after each step.
double RoundToReal48(double value);
