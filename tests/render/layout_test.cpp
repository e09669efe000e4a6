// Default margins and the automatic scale, the scale dialog, moving the margins, the
// number-text rule, the count of scale lines and the colour rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/layout.h"
#include "render/render_fixture.h"

namespace {

// The upper end is one and a half times the largest value and the increment a fifth of that: 40
// gives 60 and 12, which makes 60 / 12 + 1 = 6 lines. The largest of -4 and -8 is -4, so the scale
// runs from 0 down to -6 in steps of -1.2. The lower end stays 0 throughout.
TEST(AutoScale, FromTheLargestValue) {
  const struct {
    std::vector<double> values;
    double upper, increment;
    int lines;
  } cases[] = {
      {{10, 40, 25}, 60, 12, 6},
      {{0, 0, 0}, 0, 0, 0},  // the plotters widen such a scale and draw no lines
      {{-4, -8}, -6, -1.2, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upper);
    RenderBench b;
    // Bars are numbered from 1, so the value at index 0 goes to bar 1.
    for (std::size_t i = 0; i < c.values.size(); ++i) b.chart.BarValue[static_cast<int>(i) + 1] = c.values[i];
    AutoScale(b.p, static_cast<int>(c.values.size()));
    EXPECT_EQ(b.chart.ScaleLower, 0);
    EXPECT_DOUBLE_EQ(b.chart.ScaleUpper, c.upper);
    EXPECT_DOUBLE_EQ(b.chart.ScaleIncrement, c.increment);
    EXPECT_EQ(ScaleLineCount(b.p), c.lines);
  }
}

// The count is the range divided by the increment, rounded, plus one for the line at the lower
// end: 60 / 12 gives 5 + 1 = 6, and 100 / -10 gives -10 + 1 = -9. An increment of 0 gives 0 lines
// instead of a division by zero.
TEST(ScaleLineCount, RoundsHalvesAwayFromZero) {
  const struct {
    double lower, upper, increment;
    int lines;
  } cases[] = {
      {0, 60, 12, 6},   {0, 100, 0, 0},     {0, 100, -10, -9},
      {0, 1, 0.4, 4},   // 2.5 steps round up to 3
      {1, 0, 0.4, -2},  // -2.5 steps round down to -3
      {0, 1e9, 1e-3, 32767},  // more lines than a 16-bit count holds are held at 32767
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.increment);
    RenderBench b;
    b.Scale(c.lower, c.upper, c.increment);
    EXPECT_EQ(ScaleLineCount(b.p), c.lines);
  }
}

// The longer of the bar labels and the description counts, at 8 pixels a letter: "HEADING" beats
// "A" with (7 + 2) * 8 = 72. With both empty the width is 25, not the 16 of two letters. A pie
// takes 100 off, so the result can be negative, here 40 - 100 = -60.
TEST(LabelTextWidth, LongestLabelPlusTwoLetters) {
  const struct {
    std::string label, description;
    bool pie;
    int width;
  } cases[] = {
      {"", "", false, 25},
      {"ABC", "", false, 5 * 8},
      {"A", "HEADING", false, 9 * 8},
      {std::string(45, 'W'), "", false, 42 * 8},  // at most 40 letters are measured
      {"ABC", "", true, 5 * 8 - 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label + "/" + c.description);
    RenderBench b;
    b.chart.BarLabel[1] = c.label;
    // This label has 31 letters and would give 33 * 8 = 264 if it were measured, so the short
    // cases show that bars past the count are ignored.
    b.chart.BarLabel[2] = "LABEL OF A BAR BEYOND THE COUNT";
    b.chart.LabelDescription = c.description;
    b.chart.PieChart = c.pie;
    b.chart.DataFontSize = 1;
    EXPECT_EQ(LabelTextWidth(b.p, FontId::Default, 1), c.width);
  }
}

// Only horizontal charts take the left margin from the labels: eight letters give (8 + 2) * 8 =
// 80. One letter gives 24 and the horizontal pie 80 - 100 = -20, and both are raised to 40.
// Vertical charts keep 70 whatever the label, and a shown notes box costs them 30 pixels at the
// bottom.
TEST(ResetLayout, MarginsInPixelsOfTheVideoMode) {
  const struct {
    const char* name;
    bool horizontal, pie, full_page, notes_box;
    std::string label;
    int left, top, right, bottom;
  } cases[] = {
      {"vertical", false, false, false, false, "ABC", 70, 60, 615, 479 - 40 - 10},
      {"vertical, notes box", false, false, false, true, "ABC", 70, 60, 615, 479 - 40 - 10 - 30},
      {"horizontal", true, false, false, false, "ABCDEFGH", 80, 60, 615, 471},
      {"horizontal, short labels", true, false, false, false, "A", 40, 60, 615, 471},
      {"horizontal full page", true, false, true, false, "ABCDEFGH", 80, 60, 615, 480},
      {"vertical pie", false, true, false, false, "ABC", 70, 50, 615, 469},
      {"horizontal pie", true, true, false, false, "ABCDEFGH", 40, 50, 615, 469},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RenderBench b;
    ChartDocument& ch = b.chart;
    b.Bars({10, 40, 25});
    ch.BarLabel[2] = c.label;
    ch.Horizontal = c.horizontal;
    ch.PieChart = c.pie;
    ch.FullPage = c.full_page;
    ch.DataFontSize = 1;
    b.p.render.NotesBoxShown = c.notes_box;
    // These flags start opposite to the values expected below, so a reset that left one of them
    // alone would fail.
    ch.ScaleAndBorder = false;
    ch.CumulativePercent = ch.PlotZeros = ch.TotalEntered = true;
    // Measured in the video mode even when another mode was the last one shown.
    b.graph.SetGraphMode(0);
    b.graph.RestoreCrtMode();
    ResetLayout(b.p, false, 3);
    // With false as its second argument, ResetLayout has to be back in text mode when it returns,
    // although it measures in the graphics mode.
    EXPECT_FALSE(b.graph.InGraphics());
    EXPECT_EQ(ch.LeftMargin, c.left);
    EXPECT_EQ(ch.TopMargin, c.top);
    EXPECT_EQ(ch.RightMargin, c.right);
    EXPECT_EQ(ch.BottomMargin, c.bottom);
    EXPECT_EQ(ch.FilenameStampX, 10);
    EXPECT_EQ(ch.FilenameStampY, 471);
    EXPECT_TRUE(ch.ScaleAndBorder);
    EXPECT_FALSE(ch.CumulativePercent || ch.PlotZeros || ch.TotalEntered);
    // The reset also runs the automatic scale over the bars: the largest value 40 gives 60.
    EXPECT_DOUBLE_EQ(ch.ScaleUpper, 60);
  }
}

// The data font changes only if both conditions hold, graphics on and an argument present; either
// one alone leaves the default font at size 1.
TEST(ResetLayout, ArgumentsGiveAHorizontalPieTheSmallFontInGraphics) {
  const struct {
    bool in_graphics, with_argument;
    int font, size;
  } cases[] = {
      {true, true, FontId::Small, 4},
      {true, false, FontId::Default, 1},
      {false, true, FontId::Default, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in_graphics << c.with_argument);
    RenderBench b;
    b.Bars({1, 2});
    b.chart.Horizontal = b.chart.PieChart = true;
    b.chart.DataFont = FontId::Default;
    b.chart.DataFontSize = 1;
    if (c.with_argument) b.p.arguments = {"SALES.BAR"};
    ResetLayout(b.p, c.in_graphics, 2);
    EXPECT_EQ(b.chart.DataFont, c.font);
    EXPECT_EQ(b.chart.DataFontSize, c.size);
    EXPECT_EQ(b.chart.LeftMargin, 40);  // never narrower than five letters
    // The bench starts in graphics, so in the false case it is ResetLayout that leaves it.
    EXPECT_EQ(b.graph.InGraphics(), c.in_graphics);
  }
}

// The rows the scale dialog has shown, from the screens seen at each key.
bool DialogShowed(const RenderBench& b, std::string_view text) {
  // The screens are searched as they stood at each key because a message may be gone by the time
  // the dialog ends. Each row is compared by itself, so a text broken over two rows is not found.
  for (const auto& screen : b.h.device.ScreensSeen())
    for (int row = 1; row <= 25; ++row)
      if (CellsText(screen, 1, row, 80).find(text) != std::string::npos) return true;
  return false;
}

// The dialog asks for the upper limit, the lower limit and then the increment. Equal limits (5 and
// 5) bring the message and both questions again. For 0 to 100 the increment may be 50 but not
// 50.01, and only the increment is asked again. The bare Enter in the third case takes the offered
// (10 - 0) / 5 = 2.
TEST(EditScale, LimitsOrderedAndIncrementAtMostHalfTheRange) {
  const struct {
    const char* keys;
    double upper, lower, increment;
    bool limits_message, increment_message;
  } cases[] = {
      {"100<Enter>0<Enter>50<Enter>", 100, 0, 50, false, false},
      {"100<Enter>0<Enter>50.01<Enter>50<Enter>", 100, 0, 50, false, true},
      {"5<Enter>5<Enter>10<Enter>0<Enter><Enter>", 10, 0, 2, true, false},
      {"100<Enter>0<Enter>-5<Enter>", 100, 0, -5, false, false},  // accepted: no scale lines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RenderBench b(Adapter::Vga, 2, c.keys);
    b.graph.RestoreCrtMode();
    b.Scale(0, 60, 12);
    EditScale(b.p);
    // A script used up to its last key shows that the dialog asked neither more nor fewer
    // questions than expected.
    EXPECT_TRUE(b.h.device.ScriptUsedUp());
    EXPECT_DOUBLE_EQ(b.chart.ScaleUpper, c.upper);
    EXPECT_DOUBLE_EQ(b.chart.ScaleLower, c.lower);
    EXPECT_DOUBLE_EQ(b.chart.ScaleIncrement, c.increment);
    // The second scale receives the same three numbers as the first.
    EXPECT_DOUBLE_EQ(b.chart.Scale2Upper, c.upper);
    EXPECT_DOUBLE_EQ(b.chart.Scale2Lower, c.lower);
    EXPECT_DOUBLE_EQ(b.chart.Scale2Increment, c.increment);
    EXPECT_EQ(DialogShowed(b, ScaleLimitsMessage), c.limits_message);
    EXPECT_EQ(DialogShowed(b, IncrementRangeMessage), c.increment_message);
    // Each window the dialog opened must be closed again, also after a refused entry.
    EXPECT_EQ(b.p.dialogs.windows.depth, 0);
  }
}

// Half the range of 30 to 80 is 25, which is why 40 is refused. The offer comes from the limits
// just entered, not from the refused number.
TEST(EditScale, OffersAFifthOfTheRangeEveryTime) {
  RenderBench b(Adapter::Vga, 2, "80<Enter>30<Enter>40<Enter><Enter>");
  b.graph.RestoreCrtMode();
  EditScale(b.p);
  // Increment 40 is refused, Enter then takes the offer again: (80 - 30) / 5.
  EXPECT_DOUBLE_EQ(b.chart.ScaleIncrement, 10);
}

// The top left corner moves first and Enter switches between it and the bottom right one. The step
// starts at 10 pixels; PgUp adds 1 and PgDn takes 1 off, but never below 1: twelve PgDn from 10
// end at 1, so Down then moves the top from 100 to 101.
TEST(PositionMargins, ArrowsMoveOneCornerAtATime) {
  const struct {
    const char* keys;
    int left, top, right, bottom, step;
  } cases[] = {
      {"<Up><Left><Esc>", 90, 90, 500, 400, 10},
      {"<Up><Enter><Down><Right><Esc>", 100, 90, 510, 410, 10},
      // The first Enter only switches to the other corner, the next one back again.
      {"<Enter><Up><Enter><Up><Esc>", 100, 90, 500, 390, 10},
      {"HKPM<Esc>", 100, 100, 500, 400, 10},  // the capitals act like the arrows
      {"<PgUp><PgUp><PgUp><Right><Esc>", 113, 100, 500, 400, 13},
      {"<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><Down><Esc>", 100, 101, 500, 400, 1},
      {"x<Down><Esc>", 100, 110, 500, 400, 10},  // other keys move nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RenderBench b(Adapter::Vga, 2, c.keys);
    b.chart.LeftMargin = 100, b.chart.TopMargin = 100, b.chart.RightMargin = 500, b.chart.BottomMargin = 400;
    PositionMargins(b.p);
    EXPECT_TRUE(b.h.device.ScriptUsedUp());
    EXPECT_EQ(b.chart.LeftMargin, c.left);
    EXPECT_EQ(b.chart.TopMargin, c.top);
    EXPECT_EQ(b.chart.RightMargin, c.right);
    EXPECT_EQ(b.chart.BottomMargin, c.bottom);
    // The step is kept in the render state and can still be read after the call.
    EXPECT_EQ(b.p.render.MarginStep, c.step);
    // Direct video output must be on when the function returns.
    EXPECT_TRUE(b.p.console.DirectVideo());
  }
}

TEST(PositionMargins, TheRectangleFollowsTheCorner) {
  RenderBench b(Adapter::Vga, 2, "<Up><Esc>");
  b.chart.LeftMargin = 100, b.chart.TopMargin = 100, b.chart.RightMargin = 500, b.chart.BottomMargin = 400;
  PositionMargins(b.p);
  EXPECT_EQ(b.Pixel(300, 90), 15);    // the new top edge
  EXPECT_EQ(b.Pixel(300, 100), 0);    // the old one erased
  // This point lies on both the old and the new rectangle, so erasing the old one must not leave a
  // gap here.
  EXPECT_EQ(b.Pixel(100, 300), 15);   // the left edge, drawn twice, still shows
  EXPECT_EQ(b.Pixel(300, 400), 15);
}

// Light grey (7) and white (15) get red (4), the other backgrounds from 0 to 15 tried here get
// white. Outside that range the caller's colour stays, here 9, but it is still set as drawing and
// text colour.
TEST(ContrastColor, StandsOutOnTheBackground) {
  const struct {
    int background, color;
  } cases[] = {{0, 15}, {6, 15}, {7, 4}, {15, 4}, {8, 15}, {14, 15}, {16, 9}, {-1, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    RenderBench b;
    int color = 9;
    ContrastColor(b.p, color, c.background);
    EXPECT_EQ(color, c.color);
    EXPECT_EQ(b.graph.GetColor(), c.color);
    // The low four bits of the text attribute are the foreground colour.
    EXPECT_EQ(b.p.console.TextAttr() & 0x0F, c.color);
  }
}

// On this adapter a pixel is either on or off, so colours become 1 and backgrounds 0. Only as many
// bars are changed as the second argument says.
TEST(Monochrome, EveryColourBecomesOneOnZero) {
  RenderBench b(Adapter::Herc, 0);
  b.Bars({1, 2, 3});
  b.chart.BarColor[4] = 7;
  b.chart.TopTitleColor = 11;
  b.chart.ScreenBackground = 4;
  b.chart.BarBackground = 2;
  ApplyMonochrome(b.p, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.chart.BarColor[i], 1);
  EXPECT_EQ(b.chart.BarColor[4], 7);  // beyond the bars of the chart
  EXPECT_EQ(b.chart.TopTitleColor, 1);
  EXPECT_EQ(b.chart.SecondTitleColor, 1);
  EXPECT_EQ(b.chart.VerticalTitleColor, 1);
  EXPECT_EQ(b.chart.ScreenBackground, 0);
  EXPECT_EQ(b.chart.BarBackground, 0);

  // Background 7 would give 4 on a colour screen; here the answer is 1.
  int color = 9;
  ContrastColor(b.p, color, 7);
  EXPECT_EQ(color, 1);
}

// On VGA the same calls must change nothing: bar 2 keeps colour 2, and the drawing colour 12 is
// passed on as it is.
TEST(Monochrome, ColourScreensKeepTheChartsColours) {
  RenderBench b;
  b.Bars({1, 2});
  b.chart.TopTitleColor = 11;
  ApplyMonochrome(b.p, 2);
  SetDrawColor(b.p, 12);
  EXPECT_EQ(b.chart.BarColor[2], 2);
  EXPECT_EQ(b.chart.TopTitleColor, 11);
  EXPECT_EQ(b.graph.GetColor(), 12);
}

// Fifteen numbers in fields of three columns fill columns 1 to 45 of the given row. Number n ends
// in column 3 * n, so column 3 holds the 1 and column 45 the last digit of 15.
TEST(ShowColorNumbers, EachNumberInItsColour) {
  RenderBench b;
  b.graph.RestoreCrtMode();
  ShowColorNumbers(b.p, 3);
  EXPECT_EQ(CellsText(b.p.console, 1, 3, 45), "  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15");
  EXPECT_EQ(b.p.console.AttrAt(3, 3) & 0x0F, 1);
  EXPECT_EQ(b.p.console.AttrAt(45, 3) & 0x0F, 15);
}

}  // namespace
