// The graphics screen in a terminal: where the 4:3 picture goes, and that each PC colour
// comes out of chafa as exactly its terminal colour.
#include "display/private/terminal_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "render/graph/graph.h"

namespace {

TEST(TerminalPicture, FitsA43PictureCentred) {
  const struct {
    int cols, rows;
    double cell_aspect;
    PictureArea expected;
  } cases[] = {
      {80, 25, 0.5, {6, 0, 67, 25}},    // the usual terminal: full height
      {200, 25, 0.5, {66, 0, 67, 25}},  // wide: centred across
      {80, 60, 0.5, {0, 15, 80, 30}},   // tall: full width, centred down
      {80, 25, 1.0, {23, 0, 33, 25}},   // square cells
      {80, 25, 0.0, {6, 0, 67, 25}},    // cell size unknown: cells twice as high as wide
      {1, 1, 0.5, {0, 0, 1, 1}},       {0, 25, 0.5, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " aspect " +
                 std::to_string(c.cell_aspect));
    EXPECT_EQ(FitPicture(c.cols, c.rows, c.cell_aspect), c.expected);
  }
}

TEST(TerminalPicture, NearestPcColor) {
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = StandardPalette[static_cast<std::size_t>(i)];
    EXPECT_EQ(NearestPcColor(c.r, c.g, c.b), i);
  }
  EXPECT_EQ(NearestPcColor(0xA0, 0x50, 0x08), 6);  // near brown, not red
  EXPECT_EQ(NearestPcColor(0x10, 0x10, 0x10), 0);
}

// The colour a cell shows where it is not split: a blank shows its background, a full
// block its foreground, any other symbol must have both the same.
int SolidColour(const PictureCell& cell) {
  if (cell.ch == U' ') return cell.bg;
  if (cell.ch == U'\u2588') return cell.fg;
  return cell.fg == cell.bg ? cell.fg : -1;
}

TEST(TerminalPicture, EachPcColourIsItsTerminalColour) {
  for (ColorDepth depth : {ColorDepth::Sixteen, ColorDepth::Eight}) {
    SymbolPicture picture(depth);
    for (int pc = 0; pc < 16; ++pc) {
      SCOPED_TRACE("PC colour " + std::to_string(pc) +
                   (depth == ColorDepth::Eight ? ", eight colours" : ""));
      const std::vector<uint8_t> pixels(64 * 48, static_cast<uint8_t>(pc));
      picture.Convert(pixels, 64, 48, 8, 3);
      const int expected = depth == ColorDepth::Sixteen ? AnsiColor(pc) : (AnsiColor(pc) & 7);
      ASSERT_EQ(picture.Columns(), 8);
      ASSERT_EQ(picture.Rows(), 3);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
          EXPECT_EQ(SolidColour(picture.At(x, y)), expected) << "cell " << x << "," << y;
    }
  }
}

TEST(TerminalPicture, HalvesKeepTheirColours) {
  // Left half red (PC 4), right half light blue (PC 9), split on a cell boundary.
  std::vector<uint8_t> pixels(64 * 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) pixels[static_cast<std::size_t>(y * 64 + x)] = x < 32 ? 4 : 9;
  SymbolPicture picture(ColorDepth::Sixteen);
  picture.Convert(pixels, 64, 48, 8, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(SolidColour(picture.At(x, y)), x < 4 ? AnsiColor(4) : AnsiColor(9))
          << "cell " << x << "," << y;
}

TEST(TerminalPicture, APictureTooSmallForItsSizeStaysBlank) {
  SymbolPicture picture(ColorDepth::Sixteen);
  const std::vector<uint8_t> pixels(10, 15);
  picture.Convert(pixels, 64, 48, 4, 2);  // fewer pixels than 64x48: nothing is read
  EXPECT_EQ(picture.At(3, 1), PictureCell{});
}

TEST(TerminalPicture, PixelImagesAreTheTerminalsEscapes) {
  const std::vector<uint32_t> red(32 * 24, 0xAA0000);
  const std::string sixels = PixelPicture(PixelKind::Sixels, red, 32, 24, 4, 2, 8, 16);
  ASSERT_GE(sixels.size(), 4u);
  EXPECT_EQ(sixels.substr(0, 2), "\x1bP");                // a device control string ...
  EXPECT_NE(sixels.find('q'), std::string::npos);         // ... of sixels
  EXPECT_EQ(sixels.substr(sixels.size() - 2), "\x1b\\");  // ... ended
  const std::string kitty = PixelPicture(PixelKind::Kitty, red, 32, 24, 4, 2, 8, 16);
  EXPECT_EQ(kitty.substr(0, 3), "\x1b_G");
  EXPECT_TRUE(PixelPicture(PixelKind::None, red, 32, 24, 4, 2, 8, 16).empty());
}

TEST(TerminalPicture, PixelKindFollowsTheTerminalType) {
  for (const char* other :
       {"TMUX", "STY", "KITTY_WINDOW_ID", "TERM_PROGRAM", "VTE_VERSION", "WT_SESSION"})
    unsetenv(other);
  const char* saved = std::getenv("TERM");
  const std::string old_term = saved != nullptr ? saved : "";
  const struct {
    const char* term;
    PixelKind expected;
  } cases[] = {
      {"xterm-kitty", PixelKind::Kitty},
      {"foot", PixelKind::Sixels},
      {"xterm-256color", PixelKind::None},
      {"linux", PixelKind::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    setenv("TERM", c.term, 1);
    EXPECT_EQ(DetectPixelKind(), c.expected);
  }
  if (saved != nullptr)
    setenv("TERM", old_term.c_str(), 1);
  else
    unsetenv("TERM");
}

}  // namespace
