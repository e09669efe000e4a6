#pragma once
// The printer entry as it lies on disk: 181 bytes, the same in PRINTERS.DAT (one entry
// after another) and in chrtmode.dat (one entry). Integers are 16-bit little-endian, a
// text is a length byte and its field, a real is the PC's 6-byte real.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "hardcopy/printer_record.h"
#include "numbers/real48.h"

constexpr std::size_t PrinterDriverRecordSize = 181;
using RecordBytes = std::array<uint8_t, PrinterDriverRecordSize>;
static_assert(sizeof(RecordBytes) == PrinterDriverRecordSize);

// A text longer than its field (a length byte above the field's size) is cut to the
// field; PinsMinusOne above 7 is taken as 7; a ModeFlag byte other than 0 is true.
PrinterDriverRecord DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize> bytes);
// Bytes after a text's length are written as 0.
RecordBytes EncodePrinterRecord(const PrinterDriverRecord& record);
