// Each back end's output for a plotted chart, read back into a picture the way the
// printer or film recorder would put it down, against the screen it came from.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "hardcopy/dot_matrix.h"
#include "hardcopy/laserjet.h"
#include "hardcopy/scodl.h"
#include "pcl_decoder.h"
#include "support.h"
#include "support/sample_charts.h"

namespace {

// Dots put down by a printer or recorder, by row and column.
struct Paper {
  // Only dots that were put down are stored. The key is row first, the reverse of the x, y order
  // in the screen calls.
  std::map<std::pair<int, int>, int> dots;  // (row, column) -> colour (1 for printers)
  // One past the highest row and column used, so ExpectPaper can also look at dots that landed
  // outside the expected picture.
  int rows = 0, columns = 0;
  void Put(int row, int column, int colour = 1) {
    dots[{row, column}] = colour;
    rows = std::max(rows, row + 1);
    columns = std::max(columns, column + 1);
  }
  int At(int row, int column) const {
    auto it = dots.find({row, column});
    return it == dots.end() ? 0 : it->second;
  }
};

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  // Stops at the first byte that differs and doesn't go back, so the bytes that matched are
  // already used up.
  bool Expect(std::string_view s) {
    for (char c : s) {
      if (pos_ >= bytes_.size() || bytes_[pos_] != static_cast<uint8_t>(c)) return false;
      ++pos_;
    }
    return true;
  }
  // Returns -1 at the end, which no data byte can equal, so output that is cut short fails a
  // comparison instead of being read past its end.
  int Byte() { return pos_ < bytes_.size() ? bytes_[pos_++] : -1; }
  int WordLe() {
    // The two declarators are initialised from left to right, which fixes the order of the reads.
    // Calling Byte() twice within one expression would leave that order open.
    const int lo = Byte(), hi = Byte();
    return lo | (hi << 8);
  }
  int WordBe() {
    const int hi = Byte(), lo = Byte();
    // Film coordinates are signed: 0x80 0x01 must give -32767 and not 32769.
    return static_cast<int16_t>(static_cast<uint16_t>((hi << 8) | lo));
  }
  void SkipZeros() {
    while (pos_ < bytes_.size() && bytes_[pos_] == 0) ++pos_;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Position() const { return pos_; }

 private:
  // Held by reference, so the byte vector has to outlive the Reader.
  const std::vector<uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

// Counted 8-pin graphics with letter codes (support.h's LetterPrinter), upright.
Paper ReadUprightDump(const std::vector<uint8_t>& bytes, const PrinterDriverRecord& printer, int max_y) {
  Paper paper;
  Reader in(bytes);
  EXPECT_TRUE(in.Expect("IS"));
  const int h = printer.PinsMinusOne + 1;
  // max_y is the last row, not the count. With 8 pins, 479 / 8 = 59 gives bands 0 to 59. At 349
  // the 44 bands cover 352 rows, and the spare ones must stay blank.
  for (int k = 0; k <= max_y / h; ++k) {
    EXPECT_TRUE(in.Expect("G")) << "band " << k;
    // The count sent to the printer includes the margin columns, so they are taken off to leave
    // the columns of the picture.
    const int data = in.WordLe() - printer.UprightMargin;
    for (int m = 0; m < printer.UprightMargin; ++m) EXPECT_EQ(in.Byte(), 0);
    for (int column = 0; column < data; ++column) {
      const int b = in.Byte();
      // PinBits[i] is the bit that fires pin i counted from the top of the band, so pin 3 of band
      // 2 with 8 pins is row 19.
      for (int i = 0; i < h; ++i)
        if (b & printer.PinBits[static_cast<std::size_t>(i)]) paper.Put(k * h + i, column);
    }
    in.SkipZeros();  // the filler
    EXPECT_TRUE(in.Expect("AB")) << "band " << k;
  }
  EXPECT_TRUE(in.Expect("R"));
  EXPECT_TRUE(in.AtEnd());
  return paper;
}

Paper ReadSidewaysDump(const std::vector<uint8_t>& bytes, const PrinterDriverRecord& printer, int max_x) {
  Paper paper;
  Reader in(bytes);
  // Unlike the upright dump, a second "I" and four line feeds come before the first band.
  EXPECT_TRUE(in.Expect("ISI\n\n\n\n"));
  const int h = printer.PinsMinusOne + 1;
  for (int k = 0; k <= max_x / h; ++k) {
    EXPECT_TRUE(in.Expect("G")) << "band " << k;
    const int data = in.WordLe() - printer.SidewaysMargin;
    for (int m = 0; m < printer.SidewaysMargin; ++m) EXPECT_EQ(in.Byte(), 0);
    for (int column = 0; column < data; ++column) {
      const int b = in.Byte();
      for (int i = 0; i < h; ++i)
        if (b & printer.PinBits[static_cast<std::size_t>(i)]) paper.Put(k * h + i, column);
    }
    // The gap after the columns is exactly 50 zero bytes here, so it is counted, whereas the
    // upright filler varies and is skipped.
    for (int z = 0; z < 50; ++z) EXPECT_EQ(in.Byte(), 0);
    EXPECT_TRUE(in.Expect("AB"));
  }
  EXPECT_TRUE(in.Expect("R"));
  EXPECT_TRUE(in.AtEnd());
  return paper;
}

// Raster rows back to dots, the doubled rows taken once.
Paper ReadLaserJet(const std::vector<uint8_t>& bytes, int lines) {
  const PclJob job = DecodePcl(bytes);
  EXPECT_EQ(job.error, "");
  Paper paper;
  std::size_t r = 0;
  for (int i = 0; i <= lines + 1; ++i) {
    // Rows 1, 4, 7 and so on are sent twice, which turns three screen rows into four raster rows.
    // Row 0 is single, since -1 % 3 is -1 in C++.
    const int copies = (i - 1) % 3 == 0 ? 2 : 1;
    if (r + static_cast<std::size_t>(copies) > job.rows.size()) {
      ADD_FAILURE() << "rows missing from " << i;
      return paper;
    }
    if (copies == 2) {
      EXPECT_EQ(job.rows[r], job.rows[r + 1]) << "row " << i;
    }
    for (int x = 0; x < static_cast<int>(job.rows[r].size()) * 8; ++x)
      if (RowDot(job.rows[r], x)) paper.Put(i, x);
    // A blank row puts down no dots, so the height is raised here to count it.
    paper.rows = std::max(paper.rows, i + 1);
    r += static_cast<std::size_t>(copies);
  }
  EXPECT_EQ(r, job.rows.size());
  return paper;
}

// Film commands back to screen runs.
Paper ReadScodl(const std::vector<uint8_t>& bytes, const FilmPicture& picture, int max_x, int max_y,
                std::size_t header_size) {
  Paper paper;
  Reader in(bytes);
  // The header bytes are only stepped over; the reading of commands depends on header_size being
  // exact.
  for (std::size_t i = 0; i < header_size; ++i) in.Byte();
  // Undoes the film scaling. With maxX 639 and width 0.5, film 26 gives (26 / 16383.5 + 1) * 639 /
  // 2 = 320.007, and rounding brings back column 320.
  const auto px = [&](int film) {
    return static_cast<int>(std::lround((film / (32767.0 * picture.image_width) + 1.0) * max_x / 2.0));
  };
  // Film y grows upwards while screen rows grow downwards, so row 0 lies at the positive edge.
  const auto py = [&](int film) {
    return static_cast<int>(std::lround((1.0 - film / (32767.0 * picture.image_height)) * max_y / 2.0));
  };
  for (;;) {
    const int op = in.Byte();
    if (op == 0x80) {
      EXPECT_EQ(in.Byte(), 0x00);
      break;
    }
    int colour = 0, x1 = 0, x2 = 0, y = 0;
    // A line carries its colour and two end points, which must lie on the same row.
    if (op == 0x01) {
      colour = in.Byte();
      x1 = px(in.WordBe());
      y = py(in.WordBe());
      x2 = px(in.WordBe());
      EXPECT_EQ(py(in.WordBe()), y);
    } else if (op == 0x04) {
      colour = in.Byte();
      EXPECT_EQ(in.Byte(), 0);
      EXPECT_EQ(in.Byte(), colour);
      int c[8];
      for (int& v : c) v = in.WordBe();
      x1 = px(c[0]), y = py(c[1]), x2 = px(c[2]);
      // The corners go round the rectangle from the top left, so c[5] is the y of the third one, a
      // row lower, and c[6] the x of the fourth, back at the left.
      EXPECT_EQ(py(c[5]), y + 1);
      EXPECT_EQ(px(c[6]), x1);
    } else {
      ADD_FAILURE() << "unknown command " << op << " at " << in.Position();
      break;
    }
    // The end of a run is the column after its last pixel, so x2 itself isn't painted.
    for (int x = x1; x < x2; ++x) paper.Put(y, x, colour);
  }
  EXPECT_TRUE(in.AtEnd());
  return paper;
}

// Every dot of the paper against what the screen says it should be.
void ExpectPaper(const Paper& paper, int rows, int columns, const std::function<int(int, int)>& expected) {
  int wrong = 0;
  // The larger of both extents is scanned, and outside the expected area the wanted value is 0, so
  // stray dots count as errors too. Only the first five are reported one by one.
  for (int r = 0; r < std::max(rows, paper.rows); ++r)
    for (int c = 0; c < std::max(columns, paper.columns); ++c) {
      const int want = (r < rows && c < columns) ? expected(r, c) : 0;
      if (paper.At(r, c) != want && ++wrong <= 5)
        ADD_FAILURE() << "row " << r << ", column " << c << ": " << paper.At(r, c) << " instead of " << want;
    }
  EXPECT_EQ(wrong, 0);
}

struct Screens : ::testing::TestWithParam<int> {};  // VGA modes: 640x200, 640x350, 640x480

// Guards the tests below: on an almost empty screen they could agree without proving much.
TEST_P(Screens, TheChartCoversTheScreenInManyColours) {
  Graph g;
  StartGraph(g, GetParam());
  DrawSalesScreen(g);
  int lit = 0;
  std::vector<bool> colours(16);
  for (int i = 0; i < g.Width() * g.Height(); ++i) {
    lit += g.Pixels()[i] != 0;
    colours[g.Pixels()[i] & 15] = true;
  }
  EXPECT_GT(lit, g.Width() * g.Height() / 10);
  EXPECT_GE(std::count(colours.begin(), colours.end(), true), 10);
}

TEST_P(Screens, UprightDumpIsTheScreen) {
  Graph g;
  StartGraph(g, GetParam());
  DrawSalesScreen(g);
  const ScreenImage screen = ScreenOf(g);
  PrinterDriverRecord printer = LetterPrinter();
  printer.UprightMargin = 4;
  const int mx = screen.GetMaxX(), my = screen.GetMaxY();
  // The upright dump leaves out the last two screen columns, hence mx - 2. The row limit covers
  // the unused pins of the last band.
  const auto lit = [&](int y, int x) { return (x <= mx - 2 && y <= my && screen.Printed(x, y)) ? 1 : 0; };
  RecordingMonitor monitor;

  printer.UprightSize = static_cast<int16_t>(mx);  // a dot a pixel
  ByteSink out;
  DotMatrixDump(screen, printer, true, out, monitor, "");
  ExpectPaper(ReadUprightDump(out.bytes(), printer, my), my + 1, mx + 1, lit);

  printer.UprightSize = static_cast<int16_t>(mx + mx * 3 / 4);  // step 1: every column twice
  ByteSink doubled;
  DotMatrixDump(screen, printer, true, doubled, monitor, "");
  // Paper columns 0 and 1 both show screen column 0, and so on, hence c / 2.
  ExpectPaper(ReadUprightDump(doubled.bytes(), printer, my), my + 1, 2 * mx, [&](int y, int c) { return lit(y, c / 2); });

  printer.UprightSize = static_cast<int16_t>((mx + 1) / 2);  // step 2: every odd column left out
  ByteSink halved;
  DotMatrixDump(screen, printer, true, halved, monitor, "");
  // With mx 639 the paper has 319 columns, and column c shows screen column 2 * c.
  ExpectPaper(ReadUprightDump(halved.bytes(), printer, my), my + 1, mx / 2, [&](int y, int c) { return lit(y, 2 * c); });
}

TEST_P(Screens, SidewaysDumpIsTheScreenTurnedClockwise) {
  Graph g;
  StartGraph(g, GetParam());
  DrawSalesScreen(g);
  const ScreenImage screen = ScreenOf(g);
  PrinterDriverRecord printer = LetterPrinter();
  printer.SidewaysMargin = 2;
  printer.SidewaysSize = static_cast<int16_t>(screen.GetMaxX());
  const int mx = screen.GetMaxX(), my = screen.GetMaxY();
  // Screen rows become paper columns here and are repeated to widen them: three times in the
  // 200-line mode, twice in the taller ones.
  const int v = my < 201 ? 3 : 2;
  RecordingMonitor monitor;
  ByteSink out;
  // With my 479 and v 2, paper columns 0 and 1 show screen row 478 and columns 956 and 957 show
  // row 0. The bottom screen row, 479, isn't printed.
  DotMatrixDump(screen, printer, false, out, monitor, "");
  // Paper row r is screen column r; paper column j is screen row my - 1 - j / v.
  ExpectPaper(ReadSidewaysDump(out.bytes(), printer, mx), mx + 1, my * v,
              [&](int r, int j) { return screen.Printed(r, my - 1 - j / v) ? 1 : 0; });
}

TEST_P(Screens, LaserJetIsTheScreenUprightAndTurned) {
  Graph g;
  StartGraph(g, GetParam());
  DrawSalesScreen(g);
  const ScreenImage screen = ScreenOf(g);
  const int mx = screen.GetMaxX(), my = screen.GetMaxY();
  PrinterDriverRecord printer;
  printer.PrinterName = "HP Laserjet";
  printer.UprightSize = printer.SidewaysSize = 150;
  RecordingMonitor monitor;

  ByteSink upright;
  LaserJetRaster(screen, printer, true, upright, monitor, "");
  const int row_dots = RasterRowBytes(mx) * 8;
  // my + 2 rows are expected, one more than the screen has, so Printed is also asked about row my
  // + 1 and has to accept it.
  ExpectPaper(ReadLaserJet(upright.bytes(), my), my + 2, row_dots,
              [&](int i, int x) { return screen.Printed(x, i) ? 1 : 0; });

  ByteSink sideways;
  LaserJetRaster(screen, printer, false, sideways, monitor, "");
  const int column_dots = RasterRowBytes(my) * 8;
  // Dot j counts up from the bottom of the screen, so j = 0 is row my. Dots that only fill the
  // last byte have j > my and are kept from giving a negative row.
  ExpectPaper(ReadLaserJet(sideways.bytes(), mx), mx + 2, column_dots,
              [&](int i, int j) { return (j <= my && screen.Printed(i, my - j)) ? 1 : 0; });
}

TEST_P(Screens, FilmIsTheScreenInColour) {
  Graph g;
  StartGraph(g, GetParam());
  DrawSalesScreen(g);
  const ScreenImage screen = ScreenOf(g);
  const int mx = screen.GetMaxX(), my = screen.GetMaxY();
  // Lines and rectangles are different commands for the same picture, so both are held to one
  // expectation.
  for (bool low : {true, false}) {
    SCOPED_TRACE(low ? "lines" : "rectangles");
    FilmPicture film;
    film.low_density = low;
    film.image_width = 0.75;
    // Below 1.0 there is room under the picture for the lower edge of the last row's rectangles,
    // row my + 1. At 1.0 it would be held at the edge of the film and not read back as that row.
    film.image_height = 0.9;
    RecordingMonitor monitor;
    ByteSink out;
    ScodlPicture(screen, film, out, monitor, "", 8);
    // Columns 0 and maxX are never drawn.
    ExpectPaper(ReadScodl(out.bytes(), film, mx, my, 6 + 11 + 27 + 5 + 770 + 3 + 4), my + 1, mx + 1,
                [&](int y, int x) { return (x >= 1 && x < mx) ? screen.GetPixel(x, y) : 0; });
  }
}

INSTANTIATE_TEST_SUITE_P(Vga, Screens, ::testing::Values(0, 1, 2));

}  // namespace
