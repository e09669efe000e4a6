// LaserJet raster jobs, command by command and row by row.
#include "hardcopy/laserjet.h"

#include <gtest/gtest.h>

#include "pcl_decoder.h"
#include "support.h"

namespace {

PrinterDriverRecord Laser(int dpi = 100, int margin = 5) {
  PrinterDriverRecord r;
  r.PrinterName = "HP Laserjet";
  r.UprightSize = r.SidewaysSize = static_cast<int16_t>(dpi);
  r.UprightMargin = r.SidewaysMargin = static_cast<int16_t>(margin);
  return r;
}

PclJob RasterJob(const TestScreen& screen, const PrinterDriverRecord& printer, bool upright, HardcopyMonitor& monitor) {
  ByteSink out;
  LaserJetRaster(screen.Image(), printer, upright, out, monitor, "progress");
  return DecodePcl(out.bytes());
}

PclJob RasterJob(const TestScreen& screen, const PrinterDriverRecord& printer, bool upright) {
  RecordingMonitor monitor;
  return RasterJob(screen, printer, upright, monitor);
}

TEST(LaserJet, RowPrefixAndRowBytes) {
  const struct {
    int n, bytes;
    std::string prefix;
  } cases[] = {
      {639, 80, "\x1b*b80W"},  // 640 pixels
      {349, 43, "\x1b*b43W"},  // 350 rows sideways: 344 pixels, 6 dropped
      {719, 90, "\x1b*b90W"},
      {199, 25, "\x1b*b25W"},
      {1000, 125, "\x1b*b12W"},  // only two digits of the count fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(RasterRowBytes(c.n), c.bytes);
    EXPECT_EQ(RowPrefix(RasterRowBytes(c.n)), c.prefix);
  }
}

TEST(LaserJet, UprightVgaScreen) {
  TestScreen screen(640, 480);
  screen.Set(0, 1);
  screen.Set(639, 2);
  screen.Set(9, 479);
  const PclJob job = RasterJob(screen, Laser(), true);
  ASSERT_EQ(job.error, "");
  ASSERT_GE(job.commands.size(), 4u);
  EXPECT_EQ(job.commands[0], "*t100R");
  EXPECT_EQ(job.commands[1], "&a5C");
  EXPECT_EQ(job.commands[2], "*r1A");
  EXPECT_EQ(job.commands.back(), "*rB");
  // Rows 0..480 (the viewport's rows plus one), rows 1, 4, ..., 478 twice.
  ASSERT_EQ(job.rows.size(), 481u + 160u);
  EXPECT_EQ(job.commands.size(), 3 + job.rows.size() + 1);
  for (const std::string& c : std::vector<std::string>(job.commands.begin() + 3, job.commands.end() - 1))
    ASSERT_EQ(c, "*b80W");
  std::vector<int> screen_row;  // which screen row each raster row is
  for (int i = 0; i <= 480; ++i) {
    screen_row.push_back(i);
    if ((i - 1) % 3 == 0) screen_row.push_back(i);
  }
  for (std::size_t r = 0; r < job.rows.size(); ++r) {
    const int y = screen_row[r];
    SCOPED_TRACE(y);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(RowDot(job.rows[r], x), y < 480 && screen.At(x, y) != 0);
  }
  EXPECT_EQ(job.rows[1][0], 0x80);  // the leftmost pixel is the top bit
  EXPECT_EQ(job.rows[2][0], 0x80);  // row 1 twice
  EXPECT_EQ(job.rows[3][79], 0x01);
}

TEST(LaserJet, SidewaysEgaScreen) {
  TestScreen screen(640, 350);
  screen.Set(0, 349);  // bottom left: the first dot of the first raster row
  screen.Set(5, 0);    // among the six top rows that do not fit whole bytes
  screen.Set(7, 6);
  const PclJob job = RasterJob(screen, Laser(150), false);
  ASSERT_EQ(job.error, "");
  EXPECT_EQ(job.commands[0], "&l1E");
  EXPECT_EQ(job.commands[1], "*t150R");
  EXPECT_EQ(job.commands[2], "*r1A");  // no horizontal position sideways
  EXPECT_EQ(job.commands.back(), "*rB");
  // Screen columns 0..640, columns 1, 4, ..., 640 twice.
  ASSERT_EQ(job.rows.size(), 641u + 214u);
  for (const auto& row : job.rows) ASSERT_EQ(row.size(), 43u);
  EXPECT_EQ(job.rows[0][0], 0x80);
  for (const auto& row : job.rows) EXPECT_FALSE(RowDot(row, 349));  // row 0 is past the last byte
  // Column 7 is raster row 9 (columns 0, 1, 1, 2, 3, 4, 4, 5, 6, 7); screen row 6 is dot 343.
  EXPECT_TRUE(RowDot(job.rows[9], 343));
}

TEST(LaserJet, DensityAndMarginTexts) {
  const struct {
    bool upright;
    int dpi, margin;
    std::vector<std::string> start;
  } cases[] = {
      {true, 75, 12, {"*t75R", "&a12C", "*r1A"}},
      {true, 300, -12, {"*t300R", "&a12C", "*r1A"}},  // the minus sign is dropped
      {false, 75, 12, {"&l1E", "*t75R", "*r1A"}},     // the margin is not sent sideways
      {true, -32768, 0, {"*t3276R", "&a0C", "*r1A"}},  // five characters, then digits only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    TestScreen screen(16, 8);
    const PclJob job = RasterJob(screen, Laser(c.dpi, c.margin), c.upright);
    ASSERT_GE(job.commands.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(job.commands.begin(), job.commands.begin() + 3), c.start);
  }
}

TEST(LaserJet, ProgressAtRowTenAndAMarkerEveryEightRows) {
  TestScreen screen(16, 40);
  RecordingMonitor monitor;
  RasterJob(screen, Laser(), true, monitor);
  EXPECT_EQ(monitor.texts, std::vector<std::string>{"progress"});
  EXPECT_EQ(monitor.marks, (std::vector<int>{8, 16, 16, 24, 24, 32, 32, 40}));
}

TEST(LaserJet, AKeyStopsTheRowsButEndsTheRaster) {
  TestScreen screen(16, 40);
  // Calls: row 0 (loop, row), row 1 (loop, row, row), row 2 (loop): stop there.
  RecordingMonitor monitor(/*key_from_call=*/6);
  const PclJob job = RasterJob(screen, Laser(), true, monitor);
  EXPECT_EQ(job.rows.size(), 3u);
  EXPECT_EQ(job.commands.back(), "*rB");
  // A key that comes while a row is built: that row is not sent.
  RecordingMonitor during(/*key_from_call=*/2);
  const PclJob cut = RasterJob(screen, Laser(), true, during);
  EXPECT_EQ(cut.rows.size(), 0u);
  EXPECT_EQ(cut.commands.back(), "*rB");
}

TEST(LaserJet, UprightRowsFollowTheViewport) {
  TestScreen screen(16, 40);
  screen.Set(4, 12);
  ScreenImage image = screen.Image();
  image.view = ViewPortType{2, 10, 15, 29, true};  // 19 rows down: rows 0..20 sent
  ByteSink out;
  RecordingMonitor monitor;
  LaserJetRaster(image, Laser(), true, out, monitor, "");
  const PclJob job = DecodePcl(out.bytes());
  EXPECT_EQ(job.rows.size(), 21u + 7u);
  EXPECT_TRUE(RowDot(job.rows[3], 2));  // viewport row 2 (raster rows 0, 1, 1, 2), column 2
}

}  // namespace
