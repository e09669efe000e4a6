// The titles, the date and the file-name stamp, read from the screen.
#include <gtest/gtest.h>

#include <string>

#include "render/render_fixture.h"
#include "render/titles.h"

namespace {

struct TitleCase {
  int color = 15, size = 2, font = FontId::Small, density = 0;
  bool three_d = false;
};

// The second title's font and size are fixed first because the top title is stacked above the
// second one, and its height on the screen depends on them.
Box TopTitleBox(const TitleCase& t) {
  RenderBench b;
  b.chart.SecondTitleFont = FontId::Small;
  b.chart.SecondTitleSize = 4;
  DrawTopTitle(b.p, "SALES 1991", t.color, 200, 100, 500, t.size, t.font, t.density, t.three_d);
  return b.Lit();
}

Box SecondTitleBox(const TitleCase& t) {
  RenderBench b;
  DrawSecondTitle(b.p, "by region", t.color, 200, 100, 500, t.size, t.font, t.density, t.three_d);
  return b.Lit();
}

// The last argument asks for room for the left scale numbers, not for 3D: three_d of the case has
// no effect here.
Box VerticalTitleBox(const TitleCase& t) {
  RenderBench b;
  DrawVerticalTitle(b.p, "UNITS", t.color, 60, 1, 120, 60, 400, t.size, t.font, t.density, true);
  return b.Lit();
}

TEST(Titles, OutOfRangeSettingsAreDrawnWithTheDefaults) {
  // Colour 0 and 16 are drawn in 15; the chart keeps its own values.
  for (int color : {0, 16, -3}) {
    RenderBench b;
    b.chart.TopTitleColor = static_cast<int16_t>(color);
    DrawTopTitle(b.p, "SALES", b.chart.TopTitleColor, 200, 100, 500, 2, FontId::Default, 0, false);
    EXPECT_GT(b.Count(0, 0, 639, 479, 15), 0) << color;
    // The first count takes every colour but 0, so equality means that nothing was lit in a colour
    // other than 15.
    EXPECT_EQ(b.Count(0, 0, 639, 479), b.Count(0, 0, 639, 479, 15)) << color;
    EXPECT_EQ(b.chart.TopTitleColor, color);
  }
  // Each title falls back to a size of its own: 2 for the top title, 1 for the second, 3 for the
  // vertical one. Size 10 must still differ from 3, which puts the upper limit of the vertical
  // title at 10.
  EXPECT_EQ(TopTitleBox({.size = 0}), TopTitleBox({.size = 2}));
  EXPECT_EQ(TopTitleBox({.font = 11}), TopTitleBox({.font = FontId::Triplex}));
  EXPECT_EQ(SecondTitleBox({.size = 0}), SecondTitleBox({.size = 1}));
  EXPECT_EQ(VerticalTitleBox({.size = 11}), VerticalTitleBox({.size = 3}));
  EXPECT_NE(VerticalTitleBox({.size = 10}), VerticalTitleBox({.size = 3}));
}

TEST(Titles, DensityDrawsHeavier) {
  const Box once = TopTitleBox({.density = 0});
  const Box heavy = TopTitleBox({.density = 4});
  // The box grows by 4 pixels to the right and downwards for density 4, while its top left corner
  // stays where the single drawing has it.
  EXPECT_EQ(heavy.width(), once.width() + 4);
  EXPECT_EQ(heavy.height(), once.height() + 4);
  EXPECT_EQ(heavy.x1, once.x1);
  EXPECT_EQ(heavy.y1, once.y1);
  // A loaded chart may hold any rating: it is drawn as the heaviest the dialog offers.
  EXPECT_EQ(TopTitleBox({.density = 30000}), heavy);
  // A negative density counts as 0, so the title is still drawn once.
  EXPECT_EQ(TopTitleBox({.density = -2}), once);
}

TEST(Titles, ThreeDTitlesStandHigher) {
  // Rows count downwards, so flat minus 3D is positive when the 3D title stands higher: by 8
  // pixels for the top title and 11 for the second.
  EXPECT_EQ(TopTitleBox({.three_d = false}).y1 - TopTitleBox({.three_d = true}).y1, 8);
  EXPECT_EQ(SecondTitleBox({.three_d = false}).y1 - SecondTitleBox({.three_d = true}).y1, 11);
}

TEST(Titles, SecondTitleOneDataTextAboveTheTopMarginAndTopTitleAboveIt) {
  // Default data font at size 1: 8 pixels. The second title stands on y = 200 - 8,
  // the top title 8 + 5 + 8 + 2 pixels higher, both centred between left and right.
  RenderBench second;
  DrawSecondTitle(second.p, "by region", 12, 200, 100, 500, 1, FontId::Default, 0, false);
  // Compares whole screens, so a stray pixel anywhere fails as well as a misplaced title. The x is
  // the middle of 100 and 500, and the y is 200 - 8 = 192.
  EXPECT_EQ(second.Screen(), TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Horizontal, 1,
                                       Justify::Centre, Justify::Bottom, 12, 300, 192, "by region"));
  RenderBench top;
  // These two settings give the second title its 8 pixels of height, one of the terms in the 23
  // subtracted below; another font or size would move the top title.
  top.chart.SecondTitleFont = FontId::Default;
  top.chart.SecondTitleSize = 1;
  DrawTopTitle(top.p, "TOP", 12, 200, 100, 500, 1, FontId::Default, 0, false);
  EXPECT_EQ(top.Screen(), TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Horizontal, 1,
                                    Justify::Centre, Justify::Bottom, 12, 300, 200 - 23, "TOP"));
}

TEST(Titles, BlankTopTitleDrawsNothing) {
  RenderBench b;
  // One title holds only blanks and the other is empty; both go to the same screen, so a pixel
  // from either fails the check.
  DrawTopTitle(b.p, "   ", 15, 200, 100, 500, 2, FontId::Default, 0, false);
  DrawVerticalTitle(b.p, "", 15, 60, 1, 120, 60, 400, 3, FontId::Default, 0, true);
  EXPECT_TRUE(b.Lit().empty());
}

TEST(Titles, VerticalTitleReadsUpwardsLeftOfTheScaleNumbers) {
  const struct {
    std::string title;
    bool left_numbers;
    int x, y;
  } cases[] = {
      // Left of x = 120 by "MM" (16) and the upper limit "60.0" (32) when numbers are
      // shown; centred on 60..400: 230 - 40 / 2.
      {"UNITS", true, 120 - 48, 210},
      {"UNITS", false, 120 - 16, 210},
      {std::string(60, 'W'), false, 120 - 16, 60},  // longer than the plot area: from its top
  };
  // For "UNITS" the text is 5 x 8 = 40 pixels long, which gives y = 230 - 20 = 210. Sixty letters
  // take 480 pixels, and centring them would start at 230 - 240 = -10, so the title begins at the
  // plot's top, 60, instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    RenderBench b;
    DrawVerticalTitle(b.p, c.title, 14, 60, 1, 120, 60, 400, 1, FontId::Default, 0, c.left_numbers);
    EXPECT_EQ(b.Screen(), TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Vertical, 1, Justify::Right,
                                    Justify::Top, 14, c.x, c.y, c.title));
  }
}

// The year is printed as the year less 1900 and not cut to two digits, so 2001 reads 101. Month
// and day have no leading zeros.
TEST(ChartDate, WeekdayAndDateOfTheHost) {
  const struct {
    int year, month, day;
    std::string_view text;
  } cases[] = {
      {1991, 3, 5, "Tuesday. 3/5/91"},
      {2001, 1, 1, "Monday. 1/1/101"},
      {1999, 12, 31, "Friday. 12/31/99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RenderBench b;
    ASSERT_TRUE(b.h.host.SetToday(c.year, c.month, c.day));
    b.graph.SetTextJustify(Justify::Right, Justify::Bottom);  // the date sets its own
    DrawChartDate(b.p, 90, 60, true, 11);
    EXPECT_EQ(b.Screen(), TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Horizontal, 1, Justify::Left,
                                    Justify::Top, 11, 90, 60, c.text));
    EXPECT_FALSE(b.p.console.DirectVideo());
  }
  // With the flag false nothing may be drawn, even though position and colour are given.
  RenderBench off;
  DrawChartDate(off.p, 90, 60, false, 11);
  EXPECT_TRUE(off.Lit().empty());
}

// Both kinds of slash end the folder part, and the name is cut at its first dot, not its last:
// Q1.2.BAR gives Q1. A name without a dot is kept whole.
TEST(FilenameStamp, TheBareNameAtTheStampPosition) {
  const struct {
    std::string_view file_name, stamped;
  } cases[] = {
      {"C:\\CHARTS\\SALES.BAR", "SALES"},
      {"/home/ann/charts/west.bar", "west"},
      {"NONAME.BAR", "NONAME"},
      {"Q1.2.BAR", "Q1"},
      {"PLAIN", "PLAIN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    RenderBench b;
    b.chart.FilenameStamp = true;
    b.chart.FilenameStampX = 10;
    b.chart.FilenameStampY = 471;
    // The stamp takes no colour argument and is drawn in the current one, so 13 set here is what
    // the expected screen uses.
    b.graph.SetColor(13);
    DrawFilenameStamp(b.p, c.file_name);
    EXPECT_EQ(b.Screen(), TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Horizontal, 1, Justify::Left,
                                    Justify::Top, 13, 10, 471, c.stamped));
  }
  // FilenameStamp is left as the start-up chart has it, and then no stamp is drawn.
  RenderBench off;
  DrawFilenameStamp(off.p, "SALES.BAR");
  EXPECT_TRUE(off.Lit().empty());
}

}  // namespace
