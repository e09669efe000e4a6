// The 181-byte printer entry and its 6-byte reals.
#include "hardcopy/printer_codec.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <iterator>

#include <gtest/gtest.h>

#include "host/run_error.h"
#include "support.h"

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

TEST(PrinterRecord, FieldsLieAtTheirOffsets) {
  PrinterDriverRecord r;
  r.PrinterName = "Epson";
  r.Selection = 0x0102;
  r.UprightSize = 0x0304;
  r.SidewaysSize = 0x0506;
  r.MaxWidth = 0x0708;
  r.UprightMargin = -2;
  r.SidewaysMargin = 0x0B0C;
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
  b[168] = 2;
  EXPECT_TRUE(DecodePrinterRecord(b).ModeFlag);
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
    EXPECT_EQ(DecodePrinterRecord(entry).Selection, static_cast<int16_t>(at / PrinterDriverRecordSize + 1));
  }
}

}  // namespace
