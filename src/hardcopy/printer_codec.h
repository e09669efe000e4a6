#pragma once
// The printer entry as it lies on disk: 181 bytes, the same in PRINTERS.DAT (one entry
// after another) and in chrtmode.dat (one entry). Integers are 16-bit little-endian, a
// text is a length byte and its field, a real is the PC's 6-byte real.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "hardcopy/printer_record.h"

constexpr std::size_t PrinterDriverRecordSize = 181;
using RecordBytes = std::array<uint8_t, PrinterDriverRecordSize>;
static_assert(sizeof(RecordBytes) == PrinterDriverRecordSize);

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

// A text longer than its field (a length byte above the field's size) is cut to the
// field; PinsMinusOne above 7 is taken as 7; a ModeFlag byte other than 0 is true.
PrinterDriverRecord DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize> bytes);
// Bytes after a text's length are written as 0.
RecordBytes EncodePrinterRecord(const PrinterDriverRecord& record);
