// The dot-matrix dump, byte for byte, on screens small enough to write the bytes down.
#include "hardcopy/dot_matrix.h"

#include <gtest/gtest.h>

#include "support.h"

namespace {

std::vector<uint8_t> Dump(const TestScreen& screen, const PrinterDriverRecord& printer, bool upright,
                          HardcopyMonitor& monitor) {
  ByteSink out;
  DotMatrixDump(screen.Image(), printer, upright, out, monitor, "progress");
  return out.bytes();
}

std::vector<uint8_t> Dump(const TestScreen& screen, const PrinterDriverRecord& printer, bool upright = true) {
  RecordingMonitor monitor;
  return Dump(screen, printer, upright, monitor);
}

TEST(ComputeStep, WidthsAgainstTheScreen) {
  const struct {
    int max_x, target;
    DumpStep step;
  } cases[] = {
      {639, 639, {0, true}},    // as wide as the screen: unchanged
      {639, 640, {0, true}},    // GetMaxX + 1: unchanged too
      {639, 641, {319, true}},  // two more dots: one column in 319 twice
      {639, 960, {1, true}},    // 1.5 times: every column twice
      {639, 1200, {1, true}},   // below 2 times: every column twice
      {639, 480, {4, false}},   // one column in 4 left out
      {639, 320, {2, false}},   // the narrowest the setup allows: every second one out
      {639, 0, {1, false}},     // nothing printed at all
      {639, -5, {0, true}},     // a damaged width prints the screen as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(ComputeStep(c.max_x, c.target), c.step);
  }
}

TEST(RightmostLit, LooksAtOneRowMoreThanABandAndNeverAtTheLastTwoColumns) {
  TestScreen screen(16, 20);
  screen.Set(14, 0);  // GetMaxX - 1: never printed
  screen.Set(15, 1);  // GetMaxX: never printed
  EXPECT_EQ(RightmostLit(screen.Image(), 0, 8), 0);
  screen.Set(9, 8);  // the row after an 8-row band still counts
  EXPECT_EQ(RightmostLit(screen.Image(), 0, 8), 9);
  EXPECT_EQ(RightmostLit(screen.Image(), 9, 8), 0);
  screen.Set(13, 17);
  EXPECT_EQ(RightmostLit(screen.Image(), 9, 8), 13);
}

TEST(UprightDump, BlankBandAtStepZero) {
  // UprightSize GetMaxX and GetMaxX + 1 both print one byte per screen column.
  for (int size : {15, 16}) {
    SCOPED_TRACE(size);
    TestScreen screen(16, 8);
    PrinterDriverRecord printer = LetterPrinter();
    printer.UprightSize = static_cast<int16_t>(size);
    printer.UprightMargin = 3;
    EXPECT_TRUE(SameBytes(Dump(screen, printer),
                          Bytes({"IS", "G", 4, 0, /*margin*/ 0, 0, 0, /*column 0*/ 0, /*filler*/ 0, 0, "AB", "R"})));
  }
}

TEST(UprightDump, StepOnePrintsEveryColumnTwice) {
  TestScreen screen(16, 8);
  screen.Set(0, 0);                 // 128
  screen.FillRect(2, 0, 2, 7);      // 255
  screen.Set(5, 7);                 // 1
  screen.Set(14, 3);                // beyond the last printed column
  PrinterDriverRecord printer = LetterPrinter();
  printer.UprightSize = 28;  // 15 + 13: step 15 div 13 = 1
  EXPECT_TRUE(SameBytes(Dump(screen, printer),
                        Bytes({"IS", "G", 12, 0, 128, 128, 0, 0, 255, 255, 0, 0, 0, 0, 1, 1, 0, 0, "AB", "R"})));
}

TEST(UprightDump, ShrinkingLeavesColumnsOutAndFillsTheDifference) {
  TestScreen screen(16, 8);
  for (int x = 0; x <= 13; ++x) screen.Set(x, x % 8);  // column x: byte 128 >> (x % 8)
  PrinterDriverRecord printer = LetterPrinter();
  printer.UprightSize = 10;  // step 15 div 5 = 3: columns 1, 4, 7, 10, 13 left out
  EXPECT_TRUE(SameBytes(Dump(screen, printer),
                        Bytes({"IS", "G", 9, 0, 128, 32, 16, 4, 2, 128, 64, 16, 8, /*13 - 9*/ 0, 0, 0, 0, "AB", "R"})));
}

TEST(UprightDump, CountIsMarginPlusDataLowByteFirst) {
  TestScreen screen(16, 8);
  PrinterDriverRecord printer = LetterPrinter();
  printer.UprightSize = 15;
  printer.UprightMargin = 300;
  const std::vector<uint8_t> bytes = Dump(screen, printer);
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes[3], 301 & 0xFF);
  EXPECT_EQ(bytes[4], 301 >> 8);
  EXPECT_EQ(bytes.size(), 2 + 1 + 2 + 300 + 1 + 2 + 2 + 1u);
}

TEST(UprightDump, OkidataGetsAByteThreeTwiceCountedOnce) {
  TestScreen screen(16, 8);
  screen.Set(0, 0);
  screen.Set(0, 1);
  PrinterDriverRecord printer = LetterPrinter();
  printer.PrinterName = "Okidata 92";
  printer.PinBits = {1, 2, 4, 8, 16, 32, 64, 0};
  printer.UprightSize = 15;
  EXPECT_TRUE(SameBytes(Dump(screen, printer), Bytes({"IS", "G", 1, 0, 3, 3, 0, 0, "AB", "R"})));
  printer.PrinterName = "Epson";  // other printers take 3 as it is
  EXPECT_TRUE(SameBytes(Dump(screen, printer), Bytes({"IS", "G", 1, 0, 3, 0, 0, "AB", "R"})));
}

TEST(UprightDump, UncountedGraphicsSetBitSevenAndSendNoCountOrFiller) {
  TestScreen screen(16, 8);
  screen.Set(1, 0);
  PrinterDriverRecord printer = LetterPrinter(/*counted=*/false);
  printer.UprightSize = 15;
  printer.UprightMargin = 2;
  EXPECT_TRUE(SameBytes(Dump(screen, printer), Bytes({"IS", "G", 0, 0, 128, 128 | 128, "AB", "R"})));
  screen.Set(1, 7);
  EXPECT_TRUE(SameBytes(Dump(screen, printer), Bytes({"IS", "G", 0, 0, 128, 128 | 1, "AB", "R"})));
}

TEST(UprightDump, BandsProgressAndMarkers) {
  TestScreen screen(16, 17);  // GetMaxY 16: bands 0, 1 and 2
  screen.Set(3, 16);
  PrinterDriverRecord printer = LetterPrinter();
  printer.UprightSize = 15;
  RecordingMonitor monitor;
  const std::vector<uint8_t> bytes = Dump(screen, printer, true, monitor);
  // Band 1 looks one row further, sees the pixel of band 2 and so runs to its column.
  EXPECT_TRUE(SameBytes(bytes, Bytes({"IS", "G", 1, 0, 0, 0, 0, "AB",              //
                                      "G", 4, 0, 0, 0, 0, 0, 0, 0, "AB",           //
                                      "G", 4, 0, 0, 0, 0, 128, 0, 0, "AB", "R"})));
  EXPECT_EQ(monitor.texts, std::vector<std::string>{"progress"});
  EXPECT_EQ(monitor.marks, (std::vector<int>{8, 16}));
}

TEST(UprightDump, SevenPinBands) {
  TestScreen screen(16, 8);
  screen.Set(0, 6);  // the last pin of band 0
  screen.Set(0, 7);  // the first pin of band 1
  PrinterDriverRecord printer = LetterPrinter();
  printer.PinBits = {1, 2, 4, 8, 16, 32, 64, 128};
  printer.PinsMinusOne = 6;
  printer.UprightSize = 15;
  EXPECT_TRUE(SameBytes(Dump(screen, printer),
                        Bytes({"IS", "G", 1, 0, 64, 0, 0, "AB", "G", 1, 0, 1, 0, 0, "AB", "R"})));
}

TEST(UprightDump, AKeyStopsBeforeTheNextBandWithoutReset) {
  TestScreen screen(16, 16);
  PrinterDriverRecord printer = LetterPrinter();
  printer.UprightSize = 15;
  RecordingMonitor monitor(/*key_from_call=*/2);
  EXPECT_TRUE(SameBytes(Dump(screen, printer, true, monitor), Bytes({"IS", "G", 1, 0, 0, 0, 0, "AB"})));
}

TEST(UprightDump, AKeyWhileShrinkingCutsTheLine) {
  TestScreen screen(16, 16);
  for (int x = 0; x <= 13; ++x) screen.Set(x, 0);
  PrinterDriverRecord printer = LetterPrinter();
  printer.UprightSize = 10;
  // Call 1 is the band's, call 2 column 0's, call 3 column 1's.
  RecordingMonitor monitor(/*key_from_call=*/3);
  EXPECT_TRUE(SameBytes(Dump(screen, printer, true, monitor), Bytes({"IS", "G", 9, 0, 128})));
}

TEST(SidewaysDump, TwoHundredLineScreenRepeatsEveryRowThreeTimes) {
  TestScreen screen(9, 200);  // GetMaxX 8: bands at x 0 and 8; GetMaxY 199: v = 3
  screen.Set(0, 198);  // band 0, first row printed, pin 0
  screen.Set(3, 0);    // band 0, last row printed, pin 3
  screen.Set(8, 100);  // band 1, pin 0
  screen.Set(1, 199);  // the bottom row is never printed
  PrinterDriverRecord printer = LetterPrinter();
  printer.SidewaysSize = 8;
  const int rows = 199 * 3;
  std::vector<uint8_t> band0(static_cast<std::size_t>(rows), 0), band1 = band0;
  band0[0] = band0[1] = band0[2] = 128;
  band0[rows - 1] = band0[rows - 2] = band0[rows - 3] = 16;
  const std::size_t at = (198 - 100) * 3;
  band1[at] = band1[at + 1] = band1[at + 2] = 128;
  const auto line_start = Bytes({"G", rows & 0xFF, rows >> 8});
  const auto line_end = Join({Repeat(0, 50), Bytes({"AB"})});
  EXPECT_TRUE(SameBytes(Dump(screen, printer, /*upright=*/false),
                        Join({Bytes({"ISI", 10, 10, 10, 10}), line_start, band0, line_end, line_start, band1, line_end,
                              Bytes({"R"})})));
}

TEST(SidewaysDump, RowRepeatsByScreenHeight) {
  const struct {
    int height;
    std::size_t per_line;
  } cases[] = {{200, 199 * 3}, {201, 200 * 3}, {202, 201 * 2}, {480, 479 * 2}};  // GetMaxY below 201: three
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    TestScreen screen(9, c.height);
    PrinterDriverRecord printer = LetterPrinter(/*counted=*/false);
    printer.SidewaysSize = 8;
    // Uncounted: "I S I", then per band G, the data, A B.
    EXPECT_EQ(Dump(screen, printer, false).size(), 3 + 2 * (1 + c.per_line + 2) + 1);
  }
}

TEST(SidewaysDump, CountFollowsTheStepOverRows) {
  TestScreen screen(9, 10);  // rows 8 .. 0, three times each
  PrinterDriverRecord printer = LetterPrinter();
  printer.SidewaysSize = 12;  // d = 4: step 2, rows 7, 5, 3 and 1 twice
  printer.SidewaysMargin = 5;
  const std::vector<uint8_t> bytes = Dump(screen, printer, false);
  const int count = 5 + 3 * 13;
  ASSERT_GT(bytes.size(), 10u);
  EXPECT_EQ(bytes[8] | (bytes[9] << 8), count);  // after "ISI", four line feeds and "G"
  EXPECT_EQ(bytes.size(), 7 + 2 * (1 + 2 + 5 + 39 + 50 + 2) + 1u);
}

TEST(SidewaysDump, AKeyStopsAtOnce) {
  TestScreen screen(9, 10);
  screen.Set(1, 8);
  PrinterDriverRecord printer = LetterPrinter(/*counted=*/false);
  printer.SidewaysSize = 8;
  RecordingMonitor monitor(/*key_from_call=*/3);  // before the third copy of the first row
  EXPECT_TRUE(SameBytes(Dump(screen, printer, false, monitor), Bytes({"ISI", "G", 128 | 64, 128 | 64})));
}

TEST(DotMatrixDump, PrintScreenEntryNeverSendsItsServiceName) {
  TestScreen screen(16, 8);
  PrinterDriverRecord printer = LetterPrinter();
  printer.InitCode = "INT 5";
  printer.UprightSize = printer.SidewaysSize = 16;
  EXPECT_TRUE(SameBytes(Dump(screen, printer, true), Bytes({"S", "G", 1, 0, 0, 0, 0, "AB", "R"})));
  const std::vector<uint8_t> sideways = Dump(screen, printer, false);
  EXPECT_TRUE(SameBytes(std::vector<uint8_t>(sideways.begin(), sideways.begin() + 6), Bytes({"S", 10, 10, 10, 10, "G"})));
}

}  // namespace
