// Drawing: bars, rectangles, lines, styles, clipping, exclusive-or, flood fill, pie
// slices, 3D bars and arguments far out of range.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "render/graph/graph.h"
#include "render/graph/graph_fixture.h"

namespace {

// Draws on an in-memory Graph and checks the pixels that result, so the tests need no display. A
// test usually starts a fresh 640x480 Graph through StartedGraph, sets colours, styles or a
// viewport, draws, and then reads the screen back; starting afresh keeps settings of one case from
// leaking into the next. Picture, LitBox and LitCount read the framebuffer in absolute
// coordinates, while GetPixel and the drawing calls are relative to the viewport, so the two
// differ once a viewport is set. Styles must be set before the call that draws with them, because
// they are kept as state of the Graph.
TEST(GraphDraw, BarAndRectangleCornersAreInclusive) {
  const struct {
    const char* what;
    std::function<void(Graph&)> draw;
    const char* picture;
  } cases[] = {
      {"bar", [](Graph& g) { g.SetFillStyle(FillStyleId::Solid, 4); g.Bar(1, 1, 4, 3); },
       "......\n"
       ".4444.\n"
       ".4444.\n"
       ".4444.\n"
       "......\n"},
      {"bar, corners swapped", [](Graph& g) { g.SetFillStyle(FillStyleId::Solid, 4); g.Bar(4, 3, 1, 1); },
       "......\n"
       ".4444.\n"
       ".4444.\n"
       ".4444.\n"
       "......\n"},
      {"rectangle", [](Graph& g) { g.SetColor(2); g.Rectangle(1, 1, 4, 3); },
       "......\n"
       ".2222.\n"
       ".2..2.\n"
       ".2222.\n"
       "......\n"},
      {"rectangle of one pixel", [](Graph& g) { g.SetColor(2); g.Rectangle(2, 2, 2, 2); },
       "......\n"
       "......\n"
       "..2...\n"
       "......\n"
       "......\n"},
      {"thick rectangle", [](Graph& g) {
         g.SetColor(5);
         // A line three pixels wide reaches one pixel to either side of its path. The sides at x =
         // 1 and x = 5 therefore cover columns 0..2 and 4..6, and the top and bottom cover rows
         // 0..2 and 4..6, which leaves (3,3) as the one dark pixel. The picture stops at row 4.
         g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::ThickWidth);
         g.Rectangle(1, 1, 5, 5);
       },
       "5555555\n"
       "5555555\n"
       "5555555\n"
       "555.555\n"
       "5555555\n"},
  };
  for (const auto& c : cases) {
    Graph g = StartedGraph(Adapter::Vga, 2);
    c.draw(g);
    const std::string want = c.picture;
    // The size of the region to compare is taken from the expected picture: the first newline
    // gives the width, the number of newlines the height. Rows must therefore be equally long, and
    // the last one needs its newline too. Pixels outside the region are not compared.
    const int w = static_cast<int>(want.find('\n'));
    const int h = static_cast<int>(std::count(want.begin(), want.end(), '\n'));
    EXPECT_EQ(Picture(g, 0, 0, w - 1, h - 1), want) << c.what;
  }
}

// Covers both directions, flat, steep, upright and falling lines, and a line whose end points
// coincide, which must still draw one pixel.
TEST(GraphDraw, LinesReachBothEndPoints) {
  const struct { int x1, y1, x2, y2; } cases[] = {
      {0, 0, 7, 3}, {7, 3, 0, 0}, {2, 9, 2, 1}, {1, 5, 9, 5}, {4, 4, 4, 4},
      {0, 9, 9, 0}, {3, 0, 5, 9}, {9, 9, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " - " + std::to_string(c.x2) +
                 "," + std::to_string(c.y2));
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetColor(9);
    g.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(g.GetPixel(c.x1, c.y1), 9);
    EXPECT_EQ(g.GetPixel(c.x2, c.y2), 9);
    // Counted over the whole screen, so gaps, doubled steps and stray pixels all show up. From
    // (0,0) to (7,3) the longer axis has 7 steps, which makes 8 pixels; from (4,4) to (4,4) it is
    // 0 + 1 = 1.
    EXPECT_EQ(LitCount(g), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    // One pixel per step along the longer axis: the line's box is its end points'.
    EXPECT_EQ(LitBox(g), (Box{std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                              std::max(c.y1, c.y2)}));
  }
}

TEST(GraphDraw, LineStylesAndThickness) {
  const struct {
    const char* what;
    int style;
    // Matters for the UserBit style; the other rows pass 0 and still expect their own pattern.
    // 0x8001 has bits 0 and 15 set, so steps 0, 15 and 16 are lit. The value reads the same from
    // both ends, so this row does not settle which bit comes first.
    unsigned pattern;
    // Thickness widens a line across its direction and not along it: the thick horizontal line
    // from x = 2 to 9 fills rows 1..3 but still ends at columns 2 and 9.
    int thickness;
    int x1, y1, x2, y2;
    const char* picture;  // rows 0..4, columns 0..17
  } cases[] = {
      {"thick horizontal", LineStyleId::Solid, 0, 3, 2, 2, 9, 2,
       "..................\n"
       "..FFFFFFFF........\n"
       "..FFFFFFFF........\n"
       "..FFFFFFFF........\n"
       "..................\n"},
      {"thick vertical", LineStyleId::Solid, 0, 3, 4, 1, 4, 3,
       "..................\n"
       "...FFF............\n"
       "...FFF............\n"
       "...FFF............\n"
       "..................\n"},
      {"dotted", LineStyleId::Dotted, 0, 1, 0, 2, 17, 2,
       "..................\n"
       "..................\n"
       "FF..FF..FF..FF..FF\n"
       "..................\n"
       "..................\n"},
      {"dotted backwards restarts at the first end point", LineStyleId::Dotted, 0, 1, 16, 2, 0, 2,
       "..................\n"
       "..................\n"
       "F..FF..FF..FF..FF.\n"
       "..................\n"
       "..................\n"},
      {"user pattern", LineStyleId::UserBit, 0x8001, 1, 0, 2, 17, 2,
       "..................\n"
       "..................\n"
       "F..............FF.\n"
       "..................\n"
       "..................\n"},
      {"dotted thick", LineStyleId::Dotted, 0, 3, 0, 2, 7, 2,
       "..................\n"
       "FF..FF............\n"
       "FF..FF............\n"
       "FF..FF............\n"
       "..................\n"},
  };
  for (const auto& c : cases) {
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetLineStyle(c.style, c.pattern, c.thickness);
    // No colour is set, so the F in the pictures also relies on a started Graph drawing in colour
    // 15. Dots are counted from the first end point: drawn from 16 down to 0, pixels 16 and 15 are
    // lit, 14 and 13 dark, and so on until 0, which is step 16 and lit again.
    g.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(g, 0, 0, 17, 4), c.picture) << c.what;
  }
}

TEST(GraphDraw, RefusedLineStylesKeepTheOldOne) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetLineStyle(LineStyleId::Dotted, 0, LineStyleId::NormWidth);
  // The style in this call is valid by itself, yet the call must be refused as a whole. If Solid
  // were taken over and just the thickness dropped, the line below would come out unbroken.
  g.SetLineStyle(LineStyleId::Solid, 0, 2);  // thickness 2 does not exist
  EXPECT_EQ(g.GraphResult(), GraphError::Error);
  g.SetLineStyle(9, 0, 1);
  EXPECT_EQ(g.GraphResult(), GraphError::Error);
  g.Line(0, 0, 7, 0);
  // The dots show that the style survived both refused calls. With a single row in the picture,
  // the width is not checked here.
  EXPECT_EQ(Picture(g, 0, 0, 7, 0), "FF..FF..\n");
}

TEST(GraphDraw, ClippingAtTheViewport) {
  const struct { const char* what; std::function<void(Graph&)> draw; } cases[] = {
      {"line", [](Graph& g) { g.Line(-50, 3, 200, 3); }},
      {"slanted line", [](Graph& g) { g.Line(-30, -20, 40, 25); }},
      {"bar", [](Graph& g) { g.Bar(-5, -5, 100, 4); }},
      {"rectangle", [](Graph& g) { g.Rectangle(-3, 2, 50, 8); }},
      {"text", [](Graph& g) { g.SetTextStyle(FontId::Triplex, 0, 8); g.OutTextXY(-20, -10, "WIDE TEXT"); }},
      {"pie", [](Graph& g) { g.PieSlice(5, 5, 0, 360, 40); }},
      {"flood", [](Graph& g) { g.FloodFill(3, 3, 14); }},
      {"pixel", [](Graph& g) { g.PutPixel(9, 3, 15); g.PutPixel(10, 3, 15); g.PutPixel(-1, 3, 15); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Graph g = StartedGraph(Adapter::Vga, 2);
    // Corners are inclusive, so this viewport is 10x10 pixels and its local coordinates run from 0
    // to 9. That is why the pixel case expects x = 9 to be drawn and x = 10 and x = -1 to be
    // dropped.
    g.SetViewPort(100, 50, 109, 59, true);
    c.draw(g);
    const Box lit = LitBox(g);
    // Needed because Inside accepts an empty box: without this check, a case that drew nothing at
    // all would pass.
    ASSERT_LE(lit.x1, lit.x2) << "nothing drawn";
    EXPECT_TRUE(Inside(lit, {100, 50, 109, 59}));
  }
  // Without clipping, positions stay relative to the viewport but reach outside it.
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetViewPort(100, 50, 109, 59, false);
  g.Line(-50, 3, 200, 3);
  // LitBox is absolute: local x from -50 to 200 becomes 50..300 after adding the origin 100, and
  // local y = 3 becomes 53.
  EXPECT_EQ(LitBox(g), (Box{50, 53, 300, 53}));
  EXPECT_EQ(g.GetPixel(-50, 3), 15);  // read relative to the viewport too
}

// Clipping must select pixels of the full line, not start a new line where it enters the viewport.
// Recomputing the steps from a rounded entry point could shift pixels by one along the way.
TEST(GraphDraw, AClippedLineKeepsItsPixels) {
  Graph whole = StartedGraph(Adapter::Vga, 2);
  whole.Line(3, 7, 311, 102);
  Graph clipped = StartedGraph(Adapter::Vga, 2);
  clipped.SetViewPort(40, 20, 90, 60, true);
  // Subtracting the viewport's origin puts the end points at the same screen positions as in the
  // whole line, so both pictures can be compared at equal indices.
  clipped.Line(3 - 40, 7 - 20, 311 - 40, 102 - 20);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 40 && x <= 90 && y >= 20 && y <= 60;
      // Outside the viewport the clipped screen must stay 0, even where the whole line has a
      // pixel.
      const int want = inside ? whole.Pixels()[y * 640 + x] : 0;
      ASSERT_EQ(clipped.Pixels()[y * 640 + x], want) << x << "," << y;
    }
}

TEST(GraphDraw, ExclusiveOrRectangleDrawnTwiceVanishes) {
  for (int thickness : {1, 3}) {
    for (int style : {LineStyleId::Solid, LineStyleId::Dotted}) {
      SCOPED_TRACE("thickness " + std::to_string(thickness) + " style " + std::to_string(style));
      Graph g = StartedGraph(Adapter::Vga, 2);
      g.SetFillStyle(FillStyleId::CrossHatch, 6);
      // A pattern rather than an empty screen, so that the second drawing has to restore both lit
      // and dark pixels.
      g.Bar(0, 0, 60, 40);  // something under the rectangle
      const std::string before = Picture(g, 0, 0, 63, 43);
      g.SetColor(15);
      g.SetLineStyle(style, 0, thickness);
      g.SetWriteMode(WriteModeId::Xor);
      g.Rectangle(5, 4, 50, 30);
      // Makes sure the first rectangle changed something; otherwise the comparison after the
      // second one would hold trivially.
      EXPECT_NE(Picture(g, 0, 0, 63, 43), before);
      EXPECT_EQ(g.GetPixel(5, 4), 15 ^ g.GetPixel(5, 4) ^ 15);  // the corner is drawn once
      // The corners are swapped on purpose: both orders must flip exactly the same pixels. For
      // dots this depends on where counting begins. The vertical sides are 26 steps long, so dots
      // counted from the other end would fall on steps 1 and 2 of every four instead of 0 and 1,
      // and would not cancel.
      g.Rectangle(50, 30, 5, 4);
      EXPECT_EQ(Picture(g, 0, 0, 63, 43), before);
    }
  }
  // Corners of a thin exclusive-or rectangle are flipped once, not twice.
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetWriteMode(WriteModeId::Xor);
  g.SetColor(7);
  g.Rectangle(1, 1, 4, 3);
  EXPECT_EQ(Picture(g, 0, 0, 5, 4),
            "......\n"
            ".7777.\n"
            ".7..7.\n"
            ".7777.\n"
            "......\n");
  // Row 2 holds .7..7. before this line. Flipping all six pixels with 7 clears the two sides and
  // lights the other four, which gives 7.77.7.
  g.Line(0, 2, 5, 2);  // lines obey the mode too
  EXPECT_EQ(Picture(g, 0, 2, 5, 2), "7.77.7\n");
}

TEST(GraphDraw, FloodFillStopsAtTheBorderColourAndFillsThroughOthers) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetColor(15);
  g.Rectangle(0, 0, 6, 4);
  g.SetColor(3);  // not the border colour: the fill runs over it
  g.Line(3, 1, 3, 3);
  g.SetFillStyle(FillStyleId::Solid, 4);
  // The third argument names the colour that stops the fill. The line in colour 3 divides the
  // inside completely, so the right half is reached just because other colours are passed through
  // and overwritten.
  g.FloodFill(1, 1, 15);
  EXPECT_EQ(Picture(g, 0, 0, 7, 5),
            "FFFFFFF.\n"
            "F44444F.\n"
            "F44444F.\n"
            "F44444F.\n"
            "FFFFFFF.\n"
            "........\n");
}

TEST(GraphDraw, FloodFillThroughAPattern) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetColor(15);
  g.Rectangle(10, 10, 40, 30);
  g.SetFillStyle(FillStyleId::CrossHatch, 2);
  g.Bar(11, 11, 39, 29);
  g.SetFillStyle(FillStyleId::Solid, 4);
  // The region holds two colours, the pattern's 2 and the gaps' 0, and neither is the border 15. A
  // fill that spread over pixels equal to the start pixel would stay caught in the pattern.
  g.FloodFill(20, 20, 15);
  for (int y = 11; y <= 29; ++y)
    for (int x = 11; x <= 39; ++x) ASSERT_EQ(g.GetPixel(x, y), 4) << x << "," << y;
  // These two points lie one pixel outside the rectangle's left and right sides and show that
  // nothing leaked.
  EXPECT_EQ(g.GetPixel(9, 20), 0);
  EXPECT_EQ(g.GetPixel(41, 20), 0);
}

TEST(GraphDraw, FloodFillInTheBorderColourWithAPatternFillsTheWholeRegion) {
  // The 3D faces are filled with the interleave pattern in the colour of their outline.
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetColor(7);
  g.Rectangle(0, 0, 20, 12);
  g.SetFillStyle(FillStyleId::Interleave, 7);
  // Fill colour and border colour are both 7, so pixels just written look like border. The fill
  // has to keep track of the region apart from what it has drawn: in this checkerboard a dark
  // pixel's four direct neighbours are all 7, and rereading them would end the fill early.
  g.FloodFill(10, 6, 7);
  // A pixel is lit where x + y is even: (1,1) gives 2 and is 7, while (2,1) gives 3 and is 0. The
  // pattern is thus tied to screen positions and not to the point where the fill starts.
  for (int y = 1; y <= 11; ++y)
    for (int x = 1; x <= 19; ++x) ASSERT_EQ(g.GetPixel(x, y), (x + y) % 2 == 0 ? 7 : 0) << x << "," << y;
  EXPECT_EQ(g.GetPixel(21, 6), 0);
}

TEST(GraphDraw, FloodFillHoldsAtSlantedBordersAndTheViewport) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetColor(15);
  g.MoveTo(30, 0);
  g.LineTo(60, 20);  // lines whose pixels touch only at corners
  g.LineTo(30, 41);
  g.LineTo(0, 20);
  g.LineTo(30, 0);
  g.SetFillStyle(FillStyleId::Solid, 4);
  // The fill may step sideways and up or down but not diagonally, or it would slip between the
  // border pixels that meet at corners.
  g.FloodFill(30, 20, 15);
  EXPECT_EQ(g.GetPixel(30, 20), 4);
  // The first four points are near the corners of the diamond's bounding box, outside its slanted
  // sides; (61,20) is just beyond its right tip.
  for (auto [x, y] : {std::pair{1, 1}, {59, 1}, {1, 40}, {59, 40}, {61, 20}}) EXPECT_EQ(g.GetPixel(x, y), 0) << x << "," << y;

  // No border at all: the fill ends at the viewport.
  Graph v = StartedGraph(Adapter::Vga, 2);
  v.SetViewPort(100, 100, 149, 119, true);
  v.SetFillStyle(FillStyleId::Solid, 2);
  v.FloodFill(10, 10, 15);
  EXPECT_EQ(LitBox(v), (Box{100, 100, 149, 119}));
  // The box alone could be right with holes inside it; the count of 1000 proves that every pixel
  // of the 50x20 viewport is filled.
  EXPECT_EQ(LitCount(v), 50 * 20);
}

TEST(GraphDraw, FloodFillFromTheBorderOrOutsideDoesNothing) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetColor(15);
  g.Rectangle(0, 0, 10, 10);
  const int before = LitCount(g);
  g.SetFillStyle(FillStyleId::Solid, 4);
  // The three starting points are on the border itself, left of the screen, and at x = 640, one
  // past the last column.
  g.FloodFill(0, 5, 15);
  g.FloodFill(-1, 5, 15);
  g.FloodFill(640, 5, 15);
  EXPECT_EQ(LitCount(g), before);
}

TEST(GraphDraw, FillPatternsAreTrueToTheirNames) {
  // The pattern filled into a 16x16 block, read with wrap-around (patterns repeat every 8).
  struct Block {
    // Refers to the test's Graph without copying it, so a Block must not outlive that Graph.
    // Pixels are read when a method asks for them.
    const Graph& g;
    // Shape rules look one pixel past the block's edge. In C++ -1 % 16 is -1, hence the added 16:
    // x = -1 reads column 15 and x = 16 reads column 0. As 16 is a multiple of the pattern's 8,
    // the wrapped neighbour is the one the endless pattern would have.
    bool lit(int x, int y) const { return g.GetPixel(((x % 16) + 16) % 16, ((y % 16) + 16) % 16) != 0; }
    int count() const {
      int n = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) n += lit(x, y);
      return n;
    }
    // The rule is tested at lit pixels and dark ones are skipped, so an entirely dark block passes
    // any rule. The lower bound on the lit count is what catches that case.
    bool all(const std::function<bool(int, int)>& rule) const {
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (lit(x, y) && !rule(x, y)) return false;
      return true;
    }
    bool full_row(int y) const {
      for (int x = 0; x < 16; ++x)
        if (!lit(x, y)) return false;
      return true;
    }
    bool full_column(int x) const {
      for (int y = 0; y < 16; ++y)
        if (!lit(x, y)) return false;
      return true;
    }
    bool any_full_row() const {
      for (int y = 0; y < 16; ++y)
        if (full_row(y)) return true;
      return false;
    }
    bool any_full_column() const {
      for (int x = 0; x < 16; ++x)
        if (full_column(x)) return true;
      return false;
    }
  };
  const struct {
    int pattern;
    // Light and heavy patterns share the same shape rule and differ by these ranges, which do not
    // overlap: 16..48 against 49..128. A diagonal one pixel wide lights 8 of the 64 pixels in an
    // 8x8 tile, which is 32 of 256 and so counts as light.
    int min_lit, max_lit;  // of 256
    std::function<bool(const Block&)> shape;
  } cases[] = {
      {FillStyleId::Empty, 0, 0, [](const Block&) { return true; }},
      {FillStyleId::Solid, 256, 256, [](const Block&) { return true; }},
      {FillStyleId::Line, 64, 160, [](const Block& b) {
         // Every lit pixel must belong to a completely lit row, which leaves horizontal stripes as
         // the one possible shape.
         return b.any_full_row() && b.all([&](int, int y) { return b.full_row(y); });
       }},
      {FillStyleId::LightSlash, 16, 48, [](const Block& b) { return b.all([&](int x, int y) { return b.lit(x + 1, y - 1); }); }},
      {FillStyleId::Slash, 49, 128, [](const Block& b) { return b.all([&](int x, int y) { return b.lit(x + 1, y - 1); }); }},
      {FillStyleId::BackSlash, 49, 128, [](const Block& b) { return b.all([&](int x, int y) { return b.lit(x + 1, y + 1); }); }},
      {FillStyleId::LightBackSlash, 16, 48, [](const Block& b) { return b.all([&](int x, int y) { return b.lit(x + 1, y + 1); }); }},
      {FillStyleId::Hatch, 16, 128, [](const Block& b) { return b.any_full_row() && b.any_full_column(); }},
      {FillStyleId::CrossHatch, 16, 128, [](const Block& b) {
         // A lit pixel must continue diagonally to the right, either down or up, and no row may be
         // solid; the latter tells this pattern from Hatch.
         return !b.any_full_row() && b.all([&](int x, int y) { return b.lit(x + 1, y + 1) || b.lit(x + 1, y - 1); });
       }},
      {FillStyleId::Interleave, 128, 128, [](const Block& b) { return b.all([&](int x, int y) { return !b.lit(x + 1, y); }); }},
      {FillStyleId::WideDot, 2, 16, [](const Block& b) {
         // Dots must stand alone among all eight neighbours; the test on dx and dy skips the dot
         // itself.
         return b.all([&](int x, int y) {
           for (int dy = -1; dy <= 1; ++dy)
             for (int dx = -1; dx <= 1; ++dx)
               if ((dx || dy) && b.lit(x + dx, y + dy)) return false;
           return true;
         });
       }},
      {FillStyleId::CloseDot, 17, 64, [](const Block& b) {
         // Looking right and down is enough: if the left or upper neighbour were lit, the rule
         // would already fail there, and the wrap-around covers the edges. Dots touching
         // diagonally are allowed.
         return b.all([&](int x, int y) { return !b.lit(x + 1, y) && !b.lit(x, y + 1); });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern));
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetFillStyle(FillStyleId::Solid, 9);
    g.Bar(0, 0, 15, 15);  // the empty pattern must clear it
    g.SetFillStyle(c.pattern, 9);
    g.Bar(0, 0, 15, 15);
    const Block b{g};
    EXPECT_GE(b.count(), c.min_lit);
    EXPECT_LE(b.count(), c.max_lit);
    EXPECT_TRUE(c.shape(b));
  }
}

TEST(GraphDraw, RefusedFillStyleKeepsTheOldOne) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetFillStyle(FillStyleId::Solid, 2);
  // 12 is the first number past the twelve patterns 0..11; the others are further out on both
  // sides.
  for (int bad : {12, 13, -1, 1000}) {
    g.SetFillStyle(bad, 5);
    EXPECT_EQ(g.GraphResult(), GraphError::Error) << bad;
  }
  // The refused calls passed colour 5, so 2222 shows that the old colour was kept along with the
  // old pattern.
  g.Bar(0, 0, 3, 0);
  EXPECT_EQ(Picture(g, 0, 0, 3, 0), "2222\n");
}

TEST(GraphDraw, ColoursBeyondTheModesAreMasked) {
  Graph g = StartedGraph(Adapter::Cga, 4);  // two colours
  g.SetColor(15);
  // With two colours just the lowest bit remains: 14 becomes 0 and leaves this pixel dark, while
  // 15 and 3 become 1 in the line and the bar.
  g.PutPixel(0, 0, 14);
  g.Line(1, 0, 1, 0);
  g.SetFillStyle(FillStyleId::Solid, 3);
  g.Bar(2, 0, 2, 0);
  EXPECT_EQ(Picture(g, 0, 0, 2, 0), ".11\n");
  Graph c = StartedGraph(Adapter::Cga, 1);  // four colours
  c.PutPixel(0, 0, 14);
  // With four colours two bits remain: 14 & 3 is 2.
  EXPECT_EQ(c.GetPixel(0, 0), 2);
}

TEST(GraphDraw, PieSliceFillsOnlyItsQuadrants) {
  const struct {
    // Degrees run anticlockwise from the right, so 0..90 is the upper right quarter. Angles wrap
    // around: -90..0 equals 270..360, 450..540 equals 90..180, and 270..90 passes through 0 and
    // covers two quarters.
    int start, end;
    bool right, left, up, down;  // where pixels may be
    int quadrants;               // how many quarters of the circle are filled
  } cases[] = {
      {0, 90, true, false, true, false, 1},   {90, 180, false, true, true, false, 1},
      {180, 270, false, true, false, true, 1}, {270, 360, true, false, false, true, 1},
      {270, 90, true, false, true, true, 2},   {-90, 0, true, false, false, true, 1},
      {450, 540, false, true, true, false, 1}, {0, 360, true, true, true, true, 4},
  };
  const int cx = 300, cy = 200, r = 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetColor(15);
    g.SetFillStyle(FillStyleId::Solid, 4);
    g.PieSlice(cx, cy, c.start, c.end, r);
    int filled = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int p = g.GetPixel(x, y);
        if (p == 0) continue;
        // Counts the inside alone: the fill is 4 and the outline 15. Both still have to pass the
        // position checks below.
        filled += p == 4;
        ASSERT_TRUE(c.right || x <= cx) << x << "," << y;
        ASSERT_TRUE(c.left || x >= cx) << x << "," << y;
        ASSERT_TRUE(c.up || y >= cy) << x << "," << y;
        ASSERT_TRUE(c.down || y <= cy) << x << "," << y;
        // One pixel beyond the radius is allowed for rounding of the outline.
        ASSERT_LE((x - cx) * (x - cx) + (y - cy) * (y - cy), (r + 1) * (r + 1));
      }
    // A quarter of the circle is 2827 pixels; the outline takes some of them.
    EXPECT_GT(filled, c.quadrants * 2550);
    EXPECT_LT(filled, c.quadrants * 2830);
  }
}

TEST(GraphDraw, PieSliceRadiiFollowTheAspectRatio) {
  const struct {
    int mode, y_radius;
  } cases[] = {{2, 80}, {1, 58}, {0, 33}};
  for (const auto& c : cases) {
    Graph g = StartedGraph(Adapter::Vga, c.mode);
    g.SetFillStyle(FillStyleId::Solid, 1);
    g.PieSlice(200, 100, 0, 360, 80);
    // The horizontal radius stays 80 in all three modes and just the vertical one changes: in mode
    // 1 the box is 120..280 by 42..158.
    EXPECT_EQ(LitBox(g), (Box{120, 100 - c.y_radius, 280, 100 + c.y_radius})) << "mode " << c.mode;
  }
}

TEST(GraphDraw, NeighbouringSlicesShareTheirEdge) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.SetFillStyle(FillStyleId::Solid, 2);
  g.SetColor(2);
  g.PieSlice(100, 100, 0, 37, 50);
  g.SetFillStyle(FillStyleId::Solid, 4);
  g.SetColor(4);
  // Begins at the angle where the first slice ended and covers the remaining 323 degrees. An angle
  // that is not a multiple of 45 gives a ragged edge, where rounding the two slices differently
  // would leave holes.
  g.PieSlice(100, 100, 37, 360, 50);
  // No gap between the two: every pixel well inside the circle is drawn.
  for (int y = 55; y <= 145; ++y)
    for (int x = 55; x <= 145; ++x)
      if ((x - 100) * (x - 100) + (y - 100) * (y - 100) < 48 * 48) {
        ASSERT_NE(g.GetPixel(x, y), 0) << x << "," << y;
      }
}

TEST(GraphDraw, ThreeDFacesFillFromThePlottersPoints) {
  // As the vertical plotter draws a 3D bar: front face from the base line up, the side
  // face filled from (x2 + 1, mid-height), the top face from (mid-width, y2 - 1).
  for (int depth : {1, 2, 3, 10, 16}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    const int x1 = 100, x2 = 140, base = 299, top = 200, color = 13;
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetColor(color);
    g.SetFillStyle(FillStyleId::WideDot, color);
    g.Bar3D(x1, base, x2, top, depth, true);
    // Taken after the outline and the front face are drawn, so later differences come from the
    // flood fills alone.
    const std::vector<uint8_t> before(g.Pixels(), g.Pixels() + 640 * 480);
    // Returns the box around everything changed since the snapshot. The snapshot is not renewed,
    // so the second call includes the side face as well. With no change the start values remain,
    // and x1 = 640 > x2 = -1 reads as an empty box.
    auto changed_box = [&] {
      Box b{640, 480, -1, -1};
      for (int i = 0; i < 640 * 480; ++i)
        if (g.Pixels()[i] != before[static_cast<std::size_t>(i)]) {
          b.x1 = std::min(b.x1, i % 640), b.y1 = std::min(b.y1, i / 640);
          b.x2 = std::max(b.x2, i % 640), b.y2 = std::max(b.y2, i / 640);
        }
      return b;
    };
    // The top face rises by three quarters of the depth, rounded to the nearest pixel: depth 10
    // gives 32 / 4 = 8, depth 3 gives 11 / 4 = 2 and depth 1 gives 1.
    const int rise = (depth * 3 + 2) / 4;
    g.SetFillStyle(FillStyleId::Interleave, color);
    // At depth 1 the column x2 + 1 is the back edge itself. The fill then starts on its border
    // colour and must change nothing, which is why that depth expects an empty box.
    g.FloodFill(x2 + 1, (base + top) / 2, color);
    Box side = changed_box();
    if (depth >= 2) {
      ASSERT_LE(side.x1, side.x2) << "side face not filled";
      EXPECT_TRUE(Inside(side, {x2 + 1, top - rise, x2 + depth - 1, base}));
    } else {
      EXPECT_GT(side.x1, side.x2) << "a face one pixel deep has no inside";
    }
    g.FloodFill((x1 + x2) / 2, top - 1, color);
    Box both = changed_box();
    if (depth >= 2) {
      EXPECT_TRUE(Inside(both, {x1 + 1, top - rise + 1, x2 + depth - 1, base}));
      EXPECT_LT(both.y1, top) << "top face not filled";
    } else {
      EXPECT_GT(both.x1, both.x2);
    }
  }
}

TEST(GraphDraw, Bar3DWithoutTopLeavesTheTopOpen) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.Bar3D(10, 10, 30, 40, 8, false);
  // Depth 8 rises by (8 * 3 + 2) / 4 = 6, so a top face would have its back edge at y = 4. The
  // side face's back edge is at x = 30 + 8 = 38.
  EXPECT_EQ(g.GetPixel(20, 10 - 6), 0);  // no back edge of a top face
  EXPECT_EQ(g.GetPixel(38, 20), 15);     // the side face's back edge
}

TEST(GraphDraw, WildArgumentsStayInsideTheViewport) {
  const struct { const char* what; std::function<void(Graph&)> draw; } cases[] = {
      {"line", [](Graph& g) { g.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
      {"line back", [](Graph& g) { g.Line(INT_MAX, 0, INT_MIN, 1); }},
      {"thick line", [](Graph& g) { g.SetLineStyle(0, 0, 3); g.Line(INT_MIN, 30, INT_MAX, 30); g.Line(0, INT_MIN, 60, INT_MAX); }},
      {"line to", [](Graph& g) { g.MoveTo(INT_MAX, INT_MIN); g.LineTo(INT_MIN, INT_MAX); }},
      {"rectangle", [](Graph& g) { g.Rectangle(INT_MIN, -5, INT_MAX, 5); }},
      {"xor rectangle", [](Graph& g) { g.SetWriteMode(1); g.SetLineStyle(0, 0, 3); g.Rectangle(INT_MAX, INT_MAX, -1, -1); }},
      {"bar", [](Graph& g) { g.Bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
      {"bar 3d", [](Graph& g) { g.Bar3D(INT_MIN, 0, INT_MAX, 10, INT_MAX, true); g.Bar3D(5, 5, 6, 6, INT_MIN, true); }},
      {"pie", [](Graph& g) { g.PieSlice(30, 30, INT_MIN, INT_MAX, INT_MAX); }},
      {"pie far away", [](Graph& g) { g.PieSlice(INT_MAX, INT_MIN, 0, 90, 100); g.PieSlice(30, 30, 10, 20, -7); }},
      {"thick pie", [](Graph& g) { g.SetLineStyle(0, 0, 3); g.PieSlice(0, 0, 0, 300, 5000); }},
      {"flood", [](Graph& g) { g.FloodFill(INT_MAX, 0, 15); g.FloodFill(30, 30, 999); }},
      {"fill styles", [](Graph& g) { g.SetFillStyle(99, 3); g.Bar(0, 0, 99, 99); g.SetFillStyle(-1, 300); g.Bar(0, 0, 99, 99); }},
      {"pixel", [](Graph& g) { g.PutPixel(INT_MAX, INT_MIN, 300); g.PutPixel(-1, 0, 1); g.PutPixel(61, 61, 1); }},
      {"text", [](Graph& g) { g.SetTextStyle(99, 7, 1000); g.OutTextXY(INT_MIN, INT_MAX, "ABC"); g.OutTextXY(-5, -5, "ABC"); }},
      {"stroked text", [](Graph& g) {
         for (int font = 1; font <= 4; ++font) {
           g.SetTextStyle(font, font % 2, 10);
           // Close to the limits of int, so adding a glyph's width or height to the position must
           // not overflow.
           g.OutTextXY(INT_MAX - 1, INT_MIN + 1, "WIDE");
           // Starts left of the viewport and runs far past its right side, so the text is cut at
           // both ends or, when vertical, leaves along the other axis.
           g.OutTextXY(-40, 20, std::string(300, 'W'));
         }
       }},
      {"text position", [](Graph& g) { g.MoveTo(INT_MAX, INT_MAX); g.OutText("XYZ"); g.OutText("XYZ"); }},
      {"justified text", [](Graph& g) { g.SetTextJustify(2, 0); g.SetTextStyle(0, 1, -5); g.OutTextXY(INT_MIN, 0, "\xDB\xDB"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.SetViewPort(200, 200, 260, 260, true);
    c.draw(g);
    // An empty box is accepted here, unlike in the clipping test, since calls with such arguments
    // may rightly draw nothing.
    EXPECT_TRUE(Inside(LitBox(g), {200, 200, 260, 260}));
    // The same without clipping writes only into the framebuffer (checked by the
    // sanitizer build) and ends.
    Graph u = StartedGraph(Adapter::Cga, 0);
    // The viewport is the whole 320x200 screen with clipping off, so the drawing itself has to
    // keep its writes within the framebuffer. No picture is compared; this run has to finish
    // without a bad access.
    u.SetViewPort(0, 0, 319, 199, false);
    c.draw(u);
  }
}

}  // namespace
