// The window's pictures: text cells from the PC glyphs in the PC colours, the cursor in
// its shape, blinking, the graphics screen in its palette, and the 4:3 letterbox.
#include "display/private/window_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "render/graph/graph.h"

namespace {

constexpr uint32_t Black = 0xFF000000, Blue = 0xFF0000AA, Red = 0xFFAA0000, LightGray = 0xFFAAAAAA,
                   Yellow = 0xFFFFFF55, White = 0xFFFFFFFF;

TEST(WindowScreen, PictureKeeps43InAnyWindow) {
  const struct { int w, h; WindowRect expected; } cases[] = {
      {640, 480, {0, 0, 640, 480}},   {1280, 960, {0, 0, 1280, 960}},
      {800, 480, {80, 0, 640, 480}},  // wide: bars left and right
      {640, 600, {0, 60, 640, 480}},  // tall: bars above and below
      {1000, 700, {33, 0, 933, 700}}, {1, 1, {0, 0, 1, 1}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(FitWindowPicture(c.w, c.h), c.expected);
  }
}

TEST(WindowScreen, PointsToTextCellsInsideTheLetterbox) {
  const WindowRect wide{80, 0, 640, 480};  // an 800x480 window
  const struct { int x, y; std::optional<TextCell> cell; } cases[] = {
      {80, 0, TextCell{0, 0}},       {87, 19, TextCell{0, 0}},      {88, 19, TextCell{1, 0}},
      {87, 20, TextCell{0, 1}},      {719, 479, TextCell{79, 24}},  {400, 240, TextCell{40, 12}},
      {79, 240, std::nullopt},       {720, 240, std::nullopt},      // the bars beside
      {400, -1, std::nullopt},       {400, 480, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(TextCellAt(wide, c.x, c.y), c.cell);
  }
  // Halved, a cell is 4 by 9.6 pixels.
  EXPECT_EQ(TextCellAt({0, 0, 320, 240}, 319, 239), (TextCell{79, 24}));
  EXPECT_EQ(TextCellAt({0, 0, 320, 240}, 4, 10), (TextCell{1, 1}));
  EXPECT_EQ(TextCellAt({0, 0, 0, 0}, 0, 0), std::nullopt);
}

// The darkest channel of the out pixels along a line of out, across (a column) or down.
int Darkest(const std::vector<uint32_t>& out, int w, int h, int at, bool column) {
  int darkest = 255;
  for (int i = 0; i < (column ? h : w); ++i) {
    const uint32_t p = out[static_cast<std::size_t>(column ? i * w + at : at * w + i)];
    darkest = std::min({darkest, static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                        static_cast<int>(p & 0xFF)});
  }
  return darkest;
}

// A picture of width x height in white with one black line, one pixel thin, at column at
// (or row at), shrunk to out_w x out_h: how dark the darkest pixel near the line is.
int DarkestNearLine(int width, int height, bool column, int at, int out_w, int out_h) {
  std::vector<uint32_t> in(static_cast<std::size_t>(width * height), White);
  for (int i = 0; i < (column ? height : width); ++i)
    in[static_cast<std::size_t>(column ? i * width + at : at * width + i)] = Black;
  std::vector<uint32_t> out(static_cast<std::size_t>(out_w * out_h));
  ResamplePicture(in, width, height, out, out_w, out_h);
  const int out_length = column ? out_w : out_h;
  const int shown_at = at * out_length / (column ? width : height);
  int darkest = 255;
  for (int near = std::max(shown_at - 1, 0); near <= std::min(shown_at + 1, out_length - 1); ++near)
    darkest = std::min(darkest, Darkest(out, out_w, out_h, near, column));
  return darkest;
}

TEST(WindowScreen, ThinLinesStayWhenThePictureShrinks) {
  // Shrunk down to half (the smallest window shows a 640x480 picture at 320x240), a thin
  // line darkens its part of the picture by a quarter of the contrast or more, at every
  // place it can stand. Keeping every other pixel would lose half of the lines.
  constexpr int Visible = 255 - 255 / 4;
  const struct {
    int w, h;
  } sizes[] = {{80, 60}, {83, 62}, {100, 75}, {125, 94}, {159, 119}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " from 160x120");
    for (int at = 0; at < 160; ++at) ASSERT_LE(DarkestNearLine(160, 120, true, at, size.w, size.h), Visible) << "column " << at;
    for (int at = 0; at < 120; ++at) ASSERT_LE(DarkestNearLine(160, 120, false, at, size.w, size.h), Visible) << "row " << at;
  }
  // The picture of the window at its smallest, odd and even lines alike.
  for (const int at : {0, 1, 2, 3, 239, 478, 479}) {
    SCOPED_TRACE(at);
    EXPECT_LE(DarkestNearLine(640, 480, true, at, 320, 240), Visible);
    EXPECT_LE(DarkestNearLine(640, 480, false, at, 320, 240), Visible);
  }
}

TEST(WindowScreen, ResamplingKeepsAreasOfOneColour) {
  // Left half red, right half yellow: shrunk, each half keeps its colour exactly, and the
  // one column where they meet (when they meet inside a pixel) is between the two.
  std::vector<uint32_t> in(640 * 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) in[static_cast<std::size_t>(y * 640 + x)] = x < 320 ? Red : Yellow;
  std::vector<uint32_t> out(333 * 250);
  ResamplePicture(in, 640, 400, out, 333, 250);
  EXPECT_EQ(out[0], Red);
  EXPECT_EQ(out[165], Red);
  EXPECT_EQ(out[167], Yellow);
  EXPECT_EQ(out[333 * 250 - 1], Yellow);
  EXPECT_NE(out[166], Red);
  EXPECT_NE(out[166], Yellow);
  // Same size: the picture as it was.
  std::vector<uint32_t> same(640 * 400);
  ResamplePicture(in, 640, 400, same, 640, 400);
  EXPECT_EQ(same, in);
}

class TextPicture : public ::testing::Test {
 protected:
  TextPicture() : pixels_(TextScreenWidth * TextScreenHeight, 0) {}

  void Put(int col, int row, uint8_t ch, uint8_t attr) {
    console_.ScreenMemory()[static_cast<std::size_t>(((row - 1) * 80 + col - 1) * 2)] = ch;
    console_.ScreenMemory()[static_cast<std::size_t>(((row - 1) * 80 + col - 1) * 2 + 1)] = attr;
  }
  void Draw(bool blink_on = true, bool cursor_on = false) {
    DrawTextScreen(console_, blink_on, cursor_on, pixels_);
  }
  uint32_t At(int col, int row, int x, int y) const {
    return pixels_[static_cast<std::size_t>(((row - 1) * 16 + y) * TextScreenWidth + (col - 1) * 8 +
                                            x)];
  }
  // Each of the cell's 16 lines as a string: '#' for colour on, '.' for colour off.
  std::vector<std::string> Lines(int col, int row, uint32_t on, uint32_t off) const {
    std::vector<std::string> lines;
    for (int y = 0; y < 16; ++y) {
      std::string line;
      for (int x = 0; x < 8; ++x) {
        const uint32_t p = At(col, row, x, y);
        line += p == on ? '#' : p == off ? '.' : '?';
      }
      lines.push_back(line);
    }
    return lines;
  }

  Console console_;
  std::vector<uint32_t> pixels_;
};

TEST_F(TextPicture, GlyphsStandUprightInTheirColours) {
  Put(1, 1, 219, 0x1E);  // full block, yellow on blue
  Put(2, 1, ' ', 0x1E);
  Put(3, 1, 223, 0x4F);  // upper half block, white on red
  Put(4, 1, 221, 0x4F);  // left half block
  Draw();
  EXPECT_EQ(Lines(1, 1, Yellow, Blue), std::vector<std::string>(16, "########"));
  EXPECT_EQ(Lines(2, 1, Yellow, Blue), std::vector<std::string>(16, "........"));
  // The upper half block lights the top of the cell, not the bottom: rows run downwards.
  const std::vector<std::string> upper = Lines(3, 1, White, Red);
  EXPECT_EQ(upper.front(), "########");
  EXPECT_EQ(upper.back(), "........");
  EXPECT_EQ(Lines(4, 1, White, Red), std::vector<std::string>(16, "####...."));
}

TEST_F(TextPicture, BackgroundTakesThreeBitsAndBlinkHidesTheCharacter) {
  Put(1, 1, 219, 0x9E);  // blinking yellow on blue
  Put(2, 1, 219, 0xF0);  // blinking black on light grey
  Draw(/*blink_on=*/true);
  EXPECT_EQ(At(1, 1, 0, 0), Yellow);
  EXPECT_EQ(At(2, 1, 0, 0), Black);
  Draw(/*blink_on=*/false);
  EXPECT_EQ(At(1, 1, 0, 0), Blue);
  EXPECT_EQ(At(2, 1, 0, 0), LightGray);
}

TEST_F(TextPicture, CursorInItsShape) {
  for (int col = 1; col <= 80; ++col) Put(col, 3, ' ', 0x07);
  console_.GotoXY(5, 3);
  const struct {
    const char* name;
    bool block;
    bool cursor_on;
    int first_line, last_line;  // -1: no cursor
  } cases[] = {
      {"normal cursor: the last two lines", false, true, 14, 15},
      {"block cursor: the whole cell", true, true, 0, 15},
      {"off phase of the blink", false, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.block)
      console_.SetBlockCursor();
    else
      console_.SetNormalCursor();
    Draw(true, c.cursor_on);
    std::vector<std::string> expected(16, "........");
    for (int y = c.first_line; y >= 0 && y <= c.last_line; ++y)
      expected[static_cast<std::size_t>(y)] = "########";
    EXPECT_EQ(Lines(5, 3, LightGray, Black), expected);
    EXPECT_EQ(Lines(6, 3, LightGray, Black), std::vector<std::string>(16, "........"));
  }
}

TEST(WindowScreen, GraphicsInTheModesPalette) {
  Graph graph;
  graph.RegisterBGIdriver(BuiltinDriver::EgaVga);
  int driver = GraphDriverId::Vga, mode = 2;
  graph.InitGraph(driver, mode, "");
  ASSERT_EQ(graph.GraphResult(), GraphError::Ok);
  ASSERT_EQ(graph.Width(), 640);
  ASSERT_EQ(graph.Height(), 480);
  graph.PutPixel(0, 0, 4);
  graph.PutPixel(639, 479, 14);
  graph.SetBkColor(1);  // pixel value 0 now shows blue
  std::vector<uint32_t> out(640 * 480);
  DrawGraphicsScreen(graph, out);
  EXPECT_EQ(out[0], Red);
  EXPECT_EQ(out[640 * 480 - 1], Yellow);
  EXPECT_EQ(out[1], Blue);
}

}  // namespace
