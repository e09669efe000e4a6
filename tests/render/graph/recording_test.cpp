// The recorder: what a plot drew, kept as steps that can be drawn again.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "render/graph/recording.h"
#include "render/graph/graph_fixture.h"

namespace {

using drawing::Corner;

// Whether the centre of pixel (x, y) lies inside the outlines, by the even-odd rule.
bool InsideOutlines(const std::vector<std::vector<Corner>>& outlines, int x, int y) {
  // The centre is half a unit in from the pixel's sides, so it cannot fall on an outline that runs
  // along pixel edges.
  const double px = x + 0.5, py = y + 0.5;
  bool inside = false;
  // All outlines flip the same flag, so a point inside a hole is flipped in by the outer outline
  // and out again by the inner one. In the inner loop j trails i and starts at the last corner,
  // which brings in the closing edge.
  for (const auto& outline : outlines)
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const Corner a = outline[i], b = outline[j];
      // An edge counts if its ends lie on different sides of py and it crosses that height to the
      // right of px. A horizontal edge fails the first test, so the division by b.y - a.y is not
      // reached with zero.
      if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
  return inside;
}

const drawing::RegionStep& LastRegion(const Graph& g) {
  const auto& steps = g.GetRecording()->steps;
  EXPECT_FALSE(steps.empty());
  const auto* region = std::get_if<drawing::RegionStep>(&steps.back().what);
  EXPECT_NE(region, nullptr);
  static const drawing::RegionStep none;
  // The reference points into the recording, so it is to be used before more is drawn. If the step
  // is of another kind, an empty region is returned and the test can report its failures without
  // following a null pointer.
  return region ? *region : none;
}

TEST(Recording, AFloodFillIsKeptAsTheOutlineOfExactlyThePixelsItFilled) {
  // Shapes whose outlines are easy to get wrong: a hole, pixels that touch only at a
  // corner (a diagonal border), a region clipped by the viewport.
  const struct { const char* name; void (*draw)(Graph&); int x, y; } cases[] = {
      {"ring",
       [](Graph& g) {
         g.Rectangle(10, 10, 60, 50);
         g.Rectangle(25, 20, 40, 35);
       },
       12, 12},
      {"diagonal",
       [](Graph& g) {
         g.Line(10, 10, 70, 40);
         g.Line(10, 10, 10, 40);
         g.Line(10, 40, 70, 40);
       },
       20, 35},
      {"3d side face",
       [](Graph& g) {
         // Filling the front with 0 leaves just the outlines lit. The seed at x = 51 is one pixel
         // right of the front's edge, within the side face 12 deep.
         g.SetFillStyle(FillStyleId::Solid, 0);
         g.Bar3D(20, 30, 50, 90, 12, true);
       },
       51, 60},
      {"viewport",
       [](Graph& g) {
         // The seed and rectangle are relative to the viewport: (5, 5) is screen (35, 35), and the
         // rectangle runs from (10, 10) to (70, 50). Its left and top sides are cut off, so the
         // viewport's edge bounds the fill there.
         g.SetViewPort(30, 30, 90, 70, true);
         g.Rectangle(-20, -20, 40, 20);
       },
       5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g = StartedGraph(Adapter::Vga, 2);
    g.StartRecording();
    g.SetColor(15);
    c.draw(g);
    const std::vector<uint8_t> before(g.Pixels(), g.Pixels() + g.Width() * g.Height());
    g.SetFillStyle(FillStyleId::Solid, 4);
    g.FloodFill(c.x, c.y, 15);
    const drawing::RegionStep& region = LastRegion(g);
    EXPECT_EQ(region.fill.color, 4);
    int filled = 0, wrong = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * g.Width() + x);
        // The earlier copy of the screen separates pixels the fill painted from those that already
        // had colour 4.
        const bool painted = g.Pixels()[i] == 4 && before[i] != 4;
        filled += painted;
        wrong += painted != InsideOutlines(region.outlines, x, y);
      }
    // Without this, a fill that painted nothing and recorded no outline would pass with no wrong
    // pixels.
    EXPECT_GT(filled, 50);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Recording, StepsHoldScreenCoordinatesTheClipAndTheStyles) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.StartRecording();
  g.SetViewPort(100, 50, 300, 200, true);
  g.SetColor(14);
  g.SetLineStyle(LineStyleId::Dotted, 0, LineStyleId::ThickWidth);
  g.Line(0, 0, 500, 10);
  g.SetFillStyle(FillStyleId::Hatch, 3);
  // The corners are given in reverse. Sorted and moved by the viewport's origin (100, 50), x runs
  // from 10 + 100 = 110 to 30 + 100 = 130, and y starts at 20 + 50 = 70.
  g.Bar(30, 40, 10, 20);
  const auto& steps = g.GetRecording()->steps;
  ASSERT_EQ(steps.size(), 2u);
  const auto& line = std::get<drawing::LineStep>(steps[0].what);
  EXPECT_EQ(line.x1, 100);
  EXPECT_EQ(line.y1, 50);
  EXPECT_EQ(line.x2, 600);  // beyond the viewport: the clip says what shows
  EXPECT_EQ(line.line.pattern, 0xCCCC);
  EXPECT_EQ(line.line.thickness, 3);
  EXPECT_EQ(line.line.color, 14);
  EXPECT_EQ(steps[0].clip.x1, 100);
  EXPECT_EQ(steps[0].clip.y2, 200);
  const auto& bar = std::get<drawing::BarStep>(steps[1].what);
  EXPECT_EQ(bar.x1, 110);  // corners put in order
  EXPECT_EQ(bar.y1, 70);
  EXPECT_EQ(bar.x2, 130);
  EXPECT_EQ(bar.fill.pattern, FillStyleId::Hatch);
  EXPECT_EQ(bar.fill.color, 3);
}

// A second identical exclusive-or shape removes the first from the steps, even with another shape
// drawn in between: the rectangle and the long line cancel in turn, and the plain line remains. A
// mode switch empties the steps and takes over the new height.
TEST(Recording, ExclusiveOrDrawnTwiceLeavesNothingAndAClearStartsAfresh) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  g.StartRecording();
  g.Line(0, 0, 50, 50);
  g.SetWriteMode(WriteModeId::Xor);
  g.Rectangle(10, 10, 40, 40);
  g.Line(0, 100, 639, 100);
  g.Rectangle(10, 10, 40, 40);
  g.Line(0, 100, 639, 100);
  ASSERT_EQ(g.GetRecording()->steps.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<drawing::LineStep>(g.GetRecording()->steps[0].what));
  g.SetGraphMode(1);
  EXPECT_TRUE(g.GetRecording()->steps.empty());
  EXPECT_EQ(g.GetRecording()->height, 350);
  g.StopRecording();
  g.Line(0, 0, 50, 50);
  EXPECT_EQ(g.GetRecording(), nullptr);
}

TEST(Recording, StrokedTextStrokesLieOnThePixelsTheTextDrew) {
  for (int font : {FontId::Triplex, FontId::Small, FontId::SansSerif, FontId::Gothic})
    for (int direction : {TextDirection::Horizontal, TextDirection::Vertical}) {
      SCOPED_TRACE(font * 10 + direction);
      Graph g = StartedGraph(Adapter::Vga, 2);
      g.StartRecording();
      g.SetColor(12);
      g.SetTextStyle(font, direction, 5);
      g.SetTextJustify(Justify::Centre, Justify::Centre);
      g.OutTextXY(320, 240, "Quality 42%");
      const auto& text = std::get<drawing::TextStep>(g.GetRecording()->steps.back().what);
      int points = 0, off = 0;
      drawing::ForEachStroke(text, [&](const std::vector<std::pair<double, double>>& polyline) {
        for (const auto& [x, y] : polyline) {
          ++points;
          // The rasteriser rounds each end to the nearest pixel (either one, half way).
          bool lit = false;
          for (double dx : {-0.01, 0.01})
            for (double dy : {-0.01, 0.01})
              lit = lit || g.GetPixel(static_cast<int>(std::floor(x + dx)), static_cast<int>(std::floor(y + dy))) == 12;
          // A point counts as off when none of the four pixels tried around it has the text
          // colour. For x = 10.0 the columns tried are 9 and 10.
          off += !lit;
        }
      });
      EXPECT_GT(points, 40);
      EXPECT_EQ(off, 0);
    }
}

}  // namespace
