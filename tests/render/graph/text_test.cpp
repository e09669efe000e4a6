// Text: the bitmap and stroked fonts, sizes, directions, justification, measuring, and
// console text cells on the graphics screen.
#include <gtest/gtest.h>

#include <functional>

#include "render/graph/cp437_glyphs.h"
#include "render/graph/graph.h"
#include "render/graph/graph_fixture.h"

namespace {

TEST(GraphText, BitmapGlyphsAtTheirPlaceAndSize) {
  for (int size : {1, 2, 3}) {
    SCOPED_TRACE("size " + std::to_string(size));
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetColor(14);
    g.SetTextStyle(FontId::Default, TextDirection::Horizontal, size);
    g.OutTextXY(10, 20, "AB");
    for (int y = 0; y < 8 * size; ++y)
      for (int x = 0; x < 16 * size; ++x) {
        // The left half of the box belongs to A and the right half to B. Dividing by the size maps
        // a block of screen pixels to one glyph pixel: at size 2, x = 19 gives 19 / 2 = 9, column
        // 1 of B. Bit 0x80 is the leftmost column.
        const auto& glyph = cp437::Glyphs8x8[x < 8 * size ? 'A' : 'B'];
        const int gx = (x / size) % 8, gy = y / size;
        const bool on = glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx);
        ASSERT_EQ(g.GetPixel(10 + x, 20 + y), on ? 14 : 0) << x << "," << y;
      }
    // Nothing right of the text box.
    EXPECT_LE(LitBox(g).x2, 10 + 16 * size - 1);
    EXPECT_EQ(g.TextWidth("AB"), 16 * size);
    EXPECT_EQ(g.TextHeight("AB"), 8 * size);
  }
}

TEST(GraphText, VerticalBitmapTextIsTheHorizontalTurnedToReadUpwards) {
  for (int size : {1, 2}) {
    Graph h = StartedGraph(Adapter::Vga, 2);
    h.SetTextStyle(FontId::Default, TextDirection::Horizontal, size);
    h.OutTextXY(100, 100, "Ab3");
    Graph v = StartedGraph(Adapter::Vga, 2);
    v.SetTextStyle(FontId::Default, TextDirection::Vertical, size);
    v.OutTextXY(300, 100, "Ab3");
    const int along = v.TextWidth("Ab3"), across = v.TextHeight("Ab3");
    ASSERT_EQ(along, 24 * size);
    // a runs in reading direction and c across it. The start of the text is at the bottom of the
    // turned box, so at size 1 the horizontal pixel (100, 100) matches the vertical one at (300,
    // 123).
    for (int a = 0; a < along; ++a)
      for (int c = 0; c < across; ++c)
        ASSERT_EQ(v.GetPixel(300 + c, 100 + along - 1 - a), h.GetPixel(100 + a, 100 + c)) << a << "," << c;
    // Equal counts show that the vertical text lit nothing outside the box compared above.
    EXPECT_EQ(LitCount(v), LitCount(h));
  }
}

TEST(GraphText, VerticalTextStartsAtTheBottom) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetTextStyle(FontId::Default, TextDirection::Vertical, 1);
  g.OutTextXY(50, 50, "\xDB ");  // a full block, then a blank
  // The two characters fill y 50 to 65. The first one takes the lower half, 58 to 65, because the
  // text reads upwards.
  EXPECT_EQ(LitBox(g), (Box{50, 58, 57, 65}));
}

// Full blocks light their whole cells, so the lit box is the text box. Two of them at size 1
// measure 16x8. Left and Top start at 50; Centre starts half the extent earlier, at 42 and 46;
// Right and Bottom end at 49, just before the point. Direction 1 swaps the extents to 8x16.
TEST(GraphText, JustificationPlacesTheTextBox) {
  const struct { int direction, size, h, v; Box box; } cases[] = {
      {0, 1, Justify::Left, Justify::Top, {50, 50, 65, 57}},
      {0, 1, Justify::Centre, 1, {42, 46, 57, 53}},
      {0, 1, Justify::Right, Justify::Bottom, {34, 42, 49, 49}},
      {0, 1, Justify::Left, Justify::Bottom, {50, 42, 65, 49}},
      {0, 1, Justify::Right, Justify::Top, {34, 50, 49, 57}},
      {0, 2, Justify::Centre, 1, {34, 42, 65, 57}},
      {1, 1, Justify::Left, Justify::Top, {50, 50, 57, 65}},
      {1, 1, Justify::Centre, 1, {46, 42, 53, 57}},
      {1, 1, Justify::Right, Justify::Bottom, {42, 34, 49, 49}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction) + " size " + std::to_string(c.size) +
                 " justify " + std::to_string(c.h) + "," + std::to_string(c.v));
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetTextStyle(FontId::Default, c.direction, c.size);
    g.SetTextJustify(c.h, c.v);
    g.OutTextXY(50, 50, "\xDB\xDB");
    EXPECT_EQ(LitBox(g), c.box);
  }
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetTextJustify(Justify::Centre, Justify::Centre);
  // The horizontal value 3 is not valid, and the call is refused as a whole, so the vertical
  // setting stays centred as well.
  g.SetTextJustify(3, 0);
  EXPECT_EQ(g.GraphResult(), GraphError::Error);
  g.OutTextXY(50, 50, "\xDB\xDB");
  EXPECT_EQ(LitBox(g), (Box{42, 46, 57, 53}));  // the refused justification changed nothing
}

// OutText adds the text's width to the current x when the text is horizontal and left justified,
// so that further text can follow on. Centred, right justified or vertical text leaves the point
// where it was, and y stays the same in all rows.
TEST(GraphText, OutTextMovesOnOnlyAfterHorizontalLeftJustifiedText) {
  const struct { int font, direction, h; bool moves; } cases[] = {
      {FontId::Default, 0, Justify::Left, true},  {FontId::Triplex, 0, Justify::Left, true},
      {FontId::Default, 0, Justify::Centre, false}, {FontId::Default, 0, Justify::Right, false},
      {FontId::Default, 1, Justify::Left, false}, {FontId::Small, 1, Justify::Left, false},
  };
  for (const auto& c : cases) {
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetTextStyle(c.font, c.direction, 4);
    g.SetTextJustify(c.h, Justify::Top);
    g.MoveTo(10, 20);
    g.OutText("ABC");
    EXPECT_EQ(g.GetX(), c.moves ? 10 + g.TextWidth("ABC") : 10) << c.font << " " << c.direction << " " << c.h;
    EXPECT_EQ(g.GetY(), 20);
  }
}

TEST(GraphText, ExtentsGrowWithSize) {
  for (int font = FontId::Default; font <= FontId::Gothic; ++font) {
    SCOPED_TRACE("font " + std::to_string(font));
    Graph g = StartedGraph(Adapter::Vga, 2);
    int last_width = 0, last_height = 0;
    Box last_drawn{};
    for (int size = 1; size <= 10; ++size) {
      g.SetTextStyle(font, TextDirection::Horizontal, size);
      EXPECT_EQ(g.GraphResult(), GraphError::Ok);
      const int w = g.TextWidth("Ch 9"), h = g.TextHeight("Ch 9");
      EXPECT_GT(w, last_width) << "size " << size;
      EXPECT_GT(h, last_height) << "size " << size;
      // Clearing first keeps the previous size's pixels out of the lit box.
      g.ClearDevice();
      g.OutTextXY(0, 100, "Ch 9");
      const Box drawn = LitBox(g);
      EXPECT_GE(drawn.x2 - drawn.x1, last_drawn.x2 - last_drawn.x1) << "size " << size;
      // The text starts at x = 0, so its right edge can be compared with the width directly, with
      // one pixel allowed for rounding strokes.
      EXPECT_LE(drawn.x2, w + 1) << "size " << size;  // the drawing stays within its width
      last_width = w, last_height = h, last_drawn = drawn;
    }
    // Sizes beyond the range are clamped.
    g.SetTextStyle(font, TextDirection::Horizontal, 40);
    // last_width still holds the width at size 10, the largest size, and size 40 must give the
    // same. Size 0 is likewise taken as 1.
    EXPECT_EQ(g.TextWidth("Ch 9"), last_width);
    g.SetTextStyle(font, TextDirection::Horizontal, 0);
    const int w0 = g.TextWidth("Ch 9");
    g.SetTextStyle(font, TextDirection::Horizontal, 1);
    EXPECT_EQ(w0, g.TextWidth("Ch 9"));
  }
}

// The height is the distance from cap line to base line, so the lit rows number one more: at
// height 21 they run from 100 to 121. It grows with the size, 21 at size 4 and 42 at size 8. Small
// has half the scale, and its 10.5 at size 4 becomes 11.
TEST(GraphText, StrokedTextStandsOnItsBaseLine) {
  const struct { int font, size, height; } cases[] = {
      {FontId::Triplex, 4, 21}, {FontId::SansSerif, 4, 21}, {FontId::Gothic, 4, 21},
      {FontId::Small, 8, 21},   {FontId::Small, 4, 11},     {FontId::Triplex, 8, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font) + " size " + std::to_string(c.size));
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetTextStyle(c.font, TextDirection::Horizontal, c.size);
    EXPECT_EQ(g.TextHeight("H"), c.height);
    g.SetTextJustify(Justify::Left, Justify::Top);
    g.OutTextXY(100, 100, "HIH");
    Box top = LitBox(g);
    EXPECT_EQ(top.y1, 100);  // the cap line at y
    EXPECT_EQ(top.y2, 100 + c.height);
    EXPECT_GE(top.x1, 100);
    EXPECT_LT(top.x2, 100 + g.TextWidth("HIH"));
    g.ClearDevice();
    g.SetTextJustify(Justify::Left, Justify::Bottom);
    g.OutTextXY(100, 300, "HIH");
    EXPECT_EQ(LitBox(g).y2, 300);  // the base line at y
  }
}

TEST(GraphText, VerticalStrokedTextIsTheHorizontalTurned) {
  for (int font = FontId::Triplex; font <= FontId::Gothic; ++font) {
    SCOPED_TRACE("font " + std::to_string(font));
    Graph h = StartedGraph(Adapter::Vga, 2);
    // Small at size 8 has the same height as the other fonts at size 4, which gives it enough
    // pixels to compare.
    const int size = font == FontId::Small ? 8 : 4;
    h.SetTextStyle(font, TextDirection::Horizontal, size);
    h.OutTextXY(50, 100, "Rq7");
    Graph v = StartedGraph(Adapter::Vga, 2);
    v.SetTextStyle(font, TextDirection::Vertical, size);
    v.OutTextXY(300, 50, "Rq7");
    const int along = v.TextWidth("Rq7");
    // Every pixel of either, turned onto the other, lands within a pixel of a lit one.
    auto near_lit = [](const Graph& g, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (g.GetPixel(x + dx, y + dy) != 0) return true;
      return false;
    };
    int checked = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (h.GetPixel(x, y) != 0) {
          ++checked;
          // The distance along the horizontal text becomes a height above the bottom, and the
          // distance down becomes one to the right: (50, 100) maps to (300, 50 + along - 1). The
          // check below maps the other way, so neither text may have strokes the other lacks. A
          // pixel of slack is needed because the turned strokes can round differently.
          ASSERT_TRUE(near_lit(v, 300 + (y - 100), 50 + along - 1 - (x - 50))) << x << "," << y;
        }
        if (v.GetPixel(x, y) != 0) {
          ASSERT_TRUE(near_lit(h, 50 + (50 + along - 1 - y), 100 + (x - 300))) << x << "," << y;
        }
      }
    // Two blank screens would match as well, so a fair number of pixels must have been compared.
    EXPECT_GT(checked, 100);
  }
}

TEST(GraphText, TheStrokedFontsLookDifferent) {
  std::vector<std::string> pictures;
  for (int font : {FontId::Triplex, FontId::SansSerif, FontId::Gothic}) {
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetTextStyle(font, TextDirection::Horizontal, 4);
    g.OutTextXY(10, 10, "Sales 1990");
    pictures.push_back(Picture(g, 0, 0, 300, 50));
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
  // The small font is the sans serif one at half the scale.
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetTextStyle(FontId::SansSerif, TextDirection::Horizontal, 4);
  const int sans_width = g.TextWidth("Sales 1990"), sans_height = g.TextHeight("S");
  g.SetTextStyle(FontId::Small, TextDirection::Horizontal, 4);
  // Both measures are rounded to whole pixels, and doubling the small one doubles its rounding
  // error. For the letter H the heights are 11 and 21, and 22 against 21 is within the 2 allowed.
  EXPECT_NEAR(g.TextWidth("Sales 1990") * 2, sans_width, 2);
  EXPECT_NEAR(g.TextHeight("S") * 2, sans_height, 2);
}

// In code page 437, 0x82 is an accented e, and 0x81 and 0x9A are u and U with two dots. Stroked
// fonts use the plain letter's glyph, so both width and picture equal those of the unaccented
// text. Characters without a stroked glyph take no width.
TEST(GraphText, AccentedLettersAreDrawnPlainInStrokedFonts) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 4);
  EXPECT_EQ(g.TextWidth("Caf\x82"), g.TextWidth("Cafe"));
  EXPECT_EQ(g.TextWidth("\xB0\xB1"), 0);  // shades have no stroked glyph
  g.OutTextXY(10, 10, "\x81\x9A");
  const std::string accented = Picture(g, 0, 0, 80, 50);
  g.ClearDevice();
  g.OutTextXY(10, 10, "uU");
  EXPECT_EQ(Picture(g, 0, 0, 80, 50), accented);
}

// Font numbers up to 10 are valid but may have no font registered, which gives FontNotFound; 11
// and -1 are outside the range and give InvalidFontNum. In both cases the default font takes over
// at the size asked for: at size 3 a character is 24x24, so AB is 48 wide.
TEST(GraphText, FontsThatAreNotThereFallBackToTheDefaultFont) {
  const struct { int font; bool register_fonts; int result; } cases[] = {
      {FontId::Triplex, false, GraphError::FontNotFound}, {FontId::Gothic, false, GraphError::FontNotFound},
      {7, true, GraphError::FontNotFound},                {10, true, GraphError::FontNotFound},
      {11, true, GraphError::InvalidFontNum},             {-1, true, GraphError::InvalidFontNum},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font));
    // The graph is set up by hand so that at most Triplex is registered.
    Graph g(Adapter::Vga);
    g.RegisterBGIdriver(BuiltinDriver::EgaVga);
    if (c.register_fonts) g.RegisterBGIfont(BuiltinFont::Triplex);
    int driver = 0, mode = 0;
    g.InitGraph(driver, mode, "");
    g.SetTextStyle(c.font, TextDirection::Horizontal, 3);
    EXPECT_EQ(g.GraphResult(), c.result);
    EXPECT_EQ(g.TextHeight("A"), 24);
    EXPECT_EQ(g.TextWidth("AB"), 48);
  }
}

// The rows column is the height of a text row in pixels. Screens of 200 lines use 8, those of 348
// or 350 use 14, and those of 400 or 480 use 16, which makes 25 rows at 200 lines and 30 at 480.
TEST(GraphText, TextRowHeightOfEveryScreenHeight) {
  const struct { Adapter adapter; int mode, rows; } cases[] = {
      {Adapter::Vga, 0, 8},  {Adapter::Vga, 1, 14},    {Adapter::Vga, 2, 16}, {Adapter::Cga, 0, 8},
      {Adapter::Herc, 0, 14}, {Adapter::Att400, 5, 16}, {Adapter::Mcga, 5, 16}, {Adapter::Pc3270, 0, 14},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartedGraph(c.adapter, c.mode).TextRowHeight(), c.rows) << AdapterName(c.adapter) << " " << c.mode;
}

TEST(GraphText, ConsoleTextCellsUseTheModesCharacterSet) {
  const struct { int mode, rows; const uint8_t* glyph; } cases[] = {
      {2, 16, cp437::Glyphs8x16['R'].data()},
      {1, 14, cp437::Glyphs8x14['R'].data()},
      {0, 8, cp437::Glyphs8x8['R'].data()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Graph g = StartedGraph(Adapter::Vga, c.mode);
    g.SetViewPort(100, 100, 200, 150, true);  // the console does not care about it
    g.DrawTextCell(3, 2, 'R', 14, uint8_t{1});
    for (int y = 0; y < g.Height(); ++y)
      for (int x = 0; x < g.Width(); ++x) {
        // Cells count from 1 and are 8 pixels wide, so column 3 starts at x = 2 * 8 = 16 and row 2
        // at y = one row height. The whole screen is checked: pixels in the cell take the text or
        // background colour, and those outside must still be 0.
        const int gx = x - 16, gy = y - c.rows;
        int want = 0;
        if (gx >= 0 && gx < 8 && gy >= 0 && gy < c.rows) want = (c.glyph[gy] & (0x80 >> gx)) ? 14 : 1;
        ASSERT_EQ(g.Pixels()[y * g.Width() + x], want) << x << "," << y;
      }
  }
}

TEST(GraphText, ConsoleTextCellWithoutBackgroundKeepsTheScreen) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetFillStyle(FillStyleId::Solid, 2);
  g.Bar(0, 0, 7, 15);
  // The bar covers the cell exactly. With no background given, the glyph's clear bits leave its
  // colour 2 showing.
  g.DrawTextCell(1, 1, 'o', 15, std::nullopt);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(g.GetPixel(x, y), (cp437::Glyphs8x16['o'][static_cast<std::size_t>(y)] & (0x80 >> x)) ? 15 : 2);
}

TEST(GraphText, ConsoleTextCellsOffTheScreenAndMaskedColours) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  // This screen has 80 columns and 30 rows, counted from 1, so 0, 81 and 31 all lie outside.
  for (auto [col, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 31}, {-5, -5}}) g.DrawTextCell(col, row, 0xDB, 15, uint8_t{4});
  EXPECT_EQ(LitCount(g), 0);
  g.DrawTextCell(80, 30, 0xDB, 15, uint8_t{4});  // the last cell of a 640x480 screen
  EXPECT_EQ(LitBox(g), (Box{632, 464, 639, 479}));

  // Row 25 starts at 24 * 14 = 336 and would end at 349, but the last line is 347, so 12 of its 14
  // lines are drawn.
  Graph mono = StartedGraph(Adapter::Herc);  // 720x348: the 25th row is cut short
  mono.DrawTextCell(90, 25, 0xDB, 15, uint8_t{0});
  EXPECT_EQ(LitBox(mono), (Box{712, 336, 719, 347}));
  // Colour 15 is reduced to what two colours can hold, which is 1.
  EXPECT_EQ(mono.GetPixel(715, 340), 1);
}

TEST(GraphText, ClearingAndScrollingTextCells) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.DrawTextCell(1, 1, 'A', 15, uint8_t{0});
  g.DrawTextCell(1, 2, 'B', 15, uint8_t{0});
  g.DrawTextCell(1, 3, 'C', 15, uint8_t{0});
  const std::string a = Picture(g, 0, 0, 7, 15), b = Picture(g, 0, 16, 7, 31), c = Picture(g, 0, 32, 7, 47);
  const std::string blank4 = Picture(StartedGraph(Adapter::Vga, 2), 0, 0, 7, 15);

  g.ScrollTextCells(1, 1, 1, 3, 1, 0);  // up
  EXPECT_EQ(Picture(g, 0, 0, 7, 15), b);
  EXPECT_EQ(Picture(g, 0, 16, 7, 31), c);
  EXPECT_EQ(Picture(g, 0, 32, 7, 47), blank4);

  // The rows now hold B, C and blank. Moving down by two takes B to row 3, pushes C out of the
  // area and clears the two rows at the top.
  g.ScrollTextCells(1, 1, 1, 3, -2, 0);  // down by two
  EXPECT_EQ(Picture(g, 0, 0, 7, 15), blank4);
  EXPECT_EQ(Picture(g, 0, 32, 7, 47), b);

  // Columns 2 to 3 and rows 2 to 3 cover x 8 to 23 and y 16 to 47. The reads test two corners
  // inside and the pixels just beyond.
  g.ClearTextCells(2, 2, 3, 3, 4);
  EXPECT_EQ(g.GetPixel(8, 16), 4);
  EXPECT_EQ(g.GetPixel(23, 47), 4);
  EXPECT_EQ(g.GetPixel(24, 47), 0);
  EXPECT_EQ(g.GetPixel(8, 48), 0);

  g.ScrollTextCells(1, 1, 80, 30, 99, 6);  // more than the rows: all cleared
  EXPECT_EQ(LitCount(g), 640 * 480);
  // The area is cut to the 80x30 cells of the screen and moves down one row. The top row is
  // cleared to 0, while the row from y = 16 receives the colour 6 from above it.
  g.ScrollTextCells(-100, -100, 1000, 1000, -1, 0);  // cells beyond the screen are cut off
  EXPECT_EQ(g.GetPixel(0, 0), 0);
  EXPECT_EQ(g.GetPixel(0, 16), 6);
}

TEST(GraphText, CodePageGlyphSets) {
  auto lit = [](const uint8_t* rows, int n) {
    int count = 0;
    for (int r = 0; r < n; ++r)
      for (int b = 0; b < 8; ++b) count += (rows[r] >> b) & 1;
    return count;
  };
  // Counts the lit pixels of the left four columns and subtracts those of the right four. A
  // triangle pointing right has its broad side on the left, so the sum is positive; one pointing
  // left gives a negative sum.
  auto left_minus_right = [](const uint8_t* rows, int n) {
    int d = 0;
    for (int r = 0; r < n; ++r)
      for (int b = 0; b < 8; ++b) d += ((rows[r] >> (7 - b)) & 1) * (b < 4 ? 1 : -1);
    return d;
  };
  // The three tables have rows of different lengths and so different types. Each lambda returns a
  // plain pointer to a glyph's bytes, which lets one loop check them all with the row count beside
  // it.
  const struct { int rows; std::function<const uint8_t*(int)> glyph; } sets[] = {
      {8, [](int c) { return cp437::Glyphs8x8[static_cast<std::size_t>(c)].data(); }},
      {14, [](int c) { return cp437::Glyphs8x14[static_cast<std::size_t>(c)].data(); }},
      {16, [](int c) { return cp437::Glyphs8x16[static_cast<std::size_t>(c)].data(); }},
  };
  for (const auto& s : sets) {
    SCOPED_TRACE(std::to_string(s.rows) + " rows");
    EXPECT_EQ(lit(s.glyph(0xDB), s.rows), 8 * s.rows);  // the full block
    EXPECT_EQ(lit(s.glyph(' '), s.rows), 0);
    EXPECT_EQ(lit(s.glyph(0), s.rows), 0);
    for (int c = 33; c < 127; ++c) EXPECT_GT(lit(s.glyph(c), s.rows), 0) << c;
    // The glyphs some console fonts lack are there in every set.
    for (int c : {16, 17, 158, 169, 236, 239, 240, 252}) EXPECT_GT(lit(s.glyph(c), s.rows), 2) << c;
    EXPECT_GT(left_minus_right(s.glyph(0x10), s.rows), 0);  // a triangle pointing right
    EXPECT_LT(left_minus_right(s.glyph(0x11), s.rows), 0);  // and one pointing left
    // Different counts show that the letters have shapes of their own and not one shared
    // placeholder.
    EXPECT_NE(lit(s.glyph('O'), s.rows), lit(s.glyph('I'), s.rows));
  }
}

}  // namespace
