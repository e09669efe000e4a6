// The 181-byte printer entry.
#include "hardcopy/printer_codec.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <iterator>

#include <gtest/gtest.h>

#include "host/run_error.h"
#include "support.h"

namespace {

// Holds the encoder and decoder of the printer entry to a fixed byte layout. One record is encoded
// and its fields compared at their offsets, which a plain round trip can't replace, since two
// routines sharing a wrong offset would still agree. A damaged entry then shows which values the
// decoder bounds, and last the entries of PRINTERS.DAT are decoded and encoded again and must come
// back unchanged.
TEST(PrinterRecord, FieldsLieAtTheirOffsets) {
  PrinterDriverRecord r;
  r.PrinterName = "Epson";
  r.Selection = 0x0102;
  r.UprightSize = 0x0304;
  r.SidewaysSize = 0x0506;
  r.MaxWidth = 0x0708;
  // A negative margin checks the sign: -2 is stored low byte first as 0xFE 0xFF and must not come
  // back as 65534.
  r.UprightMargin = -2;
  r.SidewaysMargin = 0x0B0C;
  // The explicit length keeps the final zero byte, which a plain C string would lose; the entry's
  // count byte, not a terminator, gives a code its length.
  r.InitCode = std::string("\x1b" "3\0", 3);
  r.GraphicsCode = "G";
  r.EndLineCodeB = "B";
  r.ResetCode = "R";
  r.SetupCode = "S";
  r.EndLineCodeA = "A";
  r.PinBits = {1, 2, 3, 4, 5, 6, 7, 8};
  r.PinsMinusOne = 6;
  r.ModeFlag = true;
  r.MaxImageWidth = 1.0;
  r.MaxImageHeight = 0.5;
  const RecordBytes b = EncodePrinterRecord(r);
  const struct {
    std::size_t at;
    std::vector<uint8_t> bytes;
  } fields[] = {
      {0, Bytes({5, "Epson", 0})},
      {21, Bytes({0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0xFE, 0xFF, 0x0C, 0x0B})},
      {33, Bytes({3, 27, '3', 0, 0})},
      {54, Bytes({1, 'G'})},
      {75, Bytes({1, 'B'})},
      {96, Bytes({1, 'R'})},
      {117, Bytes({1, 'S'})},
      {138, Bytes({1, 'A'})},
      {159, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 6, 1})},
      {169, Bytes({0x81, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0})},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.at);
    EXPECT_TRUE(SameBytes(std::vector<uint8_t>(b.begin() + static_cast<long>(f.at),
                                               b.begin() + static_cast<long>(f.at + f.bytes.size())),
                          f.bytes));
  }
  const PrinterDriverRecord back = DecodePrinterRecord(b);
  EXPECT_EQ(EncodePrinterRecord(back), b);
  EXPECT_EQ(back.InitCode.str(), std::string("\x1b" "3\0", 3));
  EXPECT_EQ(back.UprightMargin, -2);
}

TEST(PrinterRecord, DamagedFieldsAreKeptInBounds) {
  RecordBytes b{};
  b.fill(0xFF);  // every length byte 255, PinsMinusOne 255, ModeFlag 255
  const PrinterDriverRecord r = DecodePrinterRecord(b);
  EXPECT_EQ(r.PrinterName.size(), 20u);
  EXPECT_EQ(r.InitCode.size(), 20u);
  EXPECT_EQ(r.EndLineCodeA.size(), 20u);
  EXPECT_EQ(r.PinsMinusOne, 7);
  EXPECT_TRUE(r.ModeFlag);
  EXPECT_EQ(r.Selection, -1);
  // 2 reads as true, so the flag is neither compared with 1 nor cut to its lowest bit.
  b[168] = 2;
  EXPECT_TRUE(DecodePrinterRecord(b).ModeFlag);
  // 8 is the first value past 0..7 and tells a clamp from a mask: 8 & 7 would give 0.
  b[167] = 8;
  EXPECT_EQ(DecodePrinterRecord(b).PinsMinusOne, 7);
}

TEST(PrinterRecord, ShippedDriverFileComesBackByteForByte) {
  std::ifstream in(std::string(PARETO_PRINTER_FILES_DIR) + "/PRINTERS.DAT", std::ios::binary);
  const std::vector<uint8_t> dat((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(dat.empty());
  ASSERT_EQ(dat.size() % PrinterDriverRecordSize, 0u);
  for (std::size_t at = 0; at < dat.size(); at += PrinterDriverRecordSize) {
    SCOPED_TRACE(at / PrinterDriverRecordSize + 1);
    const std::span<const uint8_t, PrinterDriverRecordSize> entry(dat.data() + at, PrinterDriverRecordSize);
    const RecordBytes again = EncodePrinterRecord(DecodePrinterRecord(entry));
    EXPECT_TRUE(SameBytes(std::vector<uint8_t>(again.begin(), again.end()), std::vector<uint8_t>(entry.begin(), entry.end())));
    // Selection counts entries from 1, so the entry at byte 181 holds 2.
    EXPECT_EQ(DecodePrinterRecord(entry).Selection, static_cast<int16_t>(at / PrinterDriverRecordSize + 1));
  }
}

}  // namespace
