// Values, patterns and colours, decimals, bar width, background colours, and the small
// console steps the dialogs share.
#include "editing/bar_dialogs.h"

#include <gtest/gtest.h>

#include "editing/message_line.h"
#include "editing_harness.h"

namespace {

// Runs the bar dialogs from scripts of keystrokes and checks the chart, the screen and the state
// they leave. An EditingHarness is built with the keys, ThreeBars or MakeChart fills the chart,
// and Run calls the dialog. Run has to come back true, ScriptUsedUp shows that no key was left
// over, and Showed looks for text that was on the screen along the way. A window depth of 0 at the
// end means the dialog closed what it opened.
void ThreeBars(EditingHarness& t) { t.MakeChart({{10, "A"}, {40, "B"}, {25, "C"}}); }

TEST(EditBarValues, NoChangesNothingButMarksModified) {
  // The x passes the listing of the bars and N declines a change.
  EditingHarness t("xN");
  ThreeBars(t);
  ASSERT_TRUE(t.Run([&] { EditBarValues(t.p); }));
  EXPECT_EQ(t.p.chart.BarValue[2], 40);
  EXPECT_FALSE(t.p.chart.Saved);
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(EditBarValues, AnOutOfRangeNumberEndsFirstAndIsAskedAgainLater) {
  // Bar numbers run from 1 to 3 here. As the first answer, 0 or 4 ends the dialog with nothing
  // changed. Once bar 2 has become 55 and Y asks for another, the same 0 is asked again, and bar 3
  // then takes 66.
  const struct {
    std::string keys;
    double second, third;
  } cases[] = {
      {"xY" "0<Enter>", 40, 25},
      {"xY" "4<Enter>", 40, 25},
      {"xY" "2<Enter>55<Enter>Y" "0<Enter>" "3<Enter>66<Enter>N", 55, 66},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(c.keys);
    ThreeBars(t);
    ASSERT_TRUE(t.Run([&] { EditBarValues(t.p); }));
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_EQ(t.p.chart.BarValue[2], c.second);
    EXPECT_EQ(t.p.chart.BarValue[3], c.third);
    EXPECT_EQ(t.p.dialogs.windows.depth, 0);
  }
}

TEST(EditBarValues, TheOldValueIsShownWithTheChartsDecimals) {
  // The second Enter is given on the value field, which already holds the old value, so 40 is
  // kept.
  EditingHarness t("xY2<Enter><Enter>N");
  ThreeBars(t);
  t.p.chart.Decimals = 2;
  ASSERT_TRUE(t.Run([&] { EditBarValues(t.p); }));
  EXPECT_TRUE(t.Showed("Old value = 40.00 - New value? = 40.00"));
}

TEST(SelectBarPatterns, WithoutBarsItReturnsAtOnce) {
  // The script is empty, so a single question would leave the dialog waiting and Run would not
  // return true.
  EditingHarness t;
  ASSERT_TRUE(t.Run([&] { SelectBarPatterns(t.p); }));
  EXPECT_TRUE(t.p.chart.Saved);
}

TEST(SelectBarPatterns, NoReturnsWithoutTheListing) {
  EditingHarness t("N");
  ThreeBars(t);
  ASSERT_TRUE(t.Run([&] { SelectBarPatterns(t.p); }));
  EXPECT_TRUE(t.p.chart.Saved);
  EXPECT_FALSE(t.p.graph.InGraphics());
}

TEST(SelectBarPatterns, FirstAfterLastAsksNothing) {
  // Both numbers are valid bars, but 5 to 3 is an empty range: no pattern or colour is asked. The
  // chart is marked unsaved all the same, and the text screen and direct video must be restored as
  // after a real edit.
  EditingHarness t("Yx" "5<Enter>" "3<Enter>");
  t.MakeChart({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}});
  ASSERT_TRUE(t.Run([&] { SelectBarPatterns(t.p); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  EXPECT_FALSE(t.p.chart.Saved);
  EXPECT_FALSE(t.p.graph.InGraphics());
  EXPECT_TRUE(t.p.console.DirectVideo());
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(SelectBarPatterns, RangeNumbersOutsideTheBarsAreAskedAgain) {
  // For the start 0 and 4 are refused and 2 is taken; for the end 9 is refused and 2 is taken.
  // That leaves bar 2 alone, which gets pattern 7 and colour 1.
  EditingHarness t("Yx" "0<Enter>" "4<Enter>" "2<Enter>" "9<Enter>" "2<Enter>" "7<Enter>1<Enter>");
  ThreeBars(t);
  ASSERT_TRUE(t.Run([&] { SelectBarPatterns(t.p); }));
  EXPECT_TRUE(t.Showed("Starting bar number to edit? (1 through 3 : "));
  EXPECT_EQ(t.p.chart.BarPattern[2], 7);
  EXPECT_EQ(t.p.chart.BarColor[2], 1);
}

TEST(EnterPatternsAndColors, PatternZeroToTenAndColourZeroToFifteen) {
  // Pattern 11 refused, 0 taken; colour 16 and -1 refused, 3 taken; then bar 2.
  EditingHarness t("11<Enter>0<Enter>" "16<Enter>-1<Enter>3<Enter>" "10<Enter>15<Enter>");
  ThreeBars(t);
  ASSERT_TRUE(t.Run([&] { EnterPatternsAndColors(t.p, 1, 2); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  EXPECT_EQ(t.p.chart.BarPattern[1], 0);
  EXPECT_EQ(t.p.chart.BarColor[1], 3);
  EXPECT_EQ(t.p.chart.BarPattern[2], 10);
  EXPECT_EQ(t.p.chart.BarColor[2], 15);
  EXPECT_FALSE(t.p.graph.InGraphics());
  EXPECT_TRUE(t.p.console.DirectVideo());
}

TEST(EnterPatternsAndColors, RangesBeyondTheTableAskOnlyItsBars) {
  EditingHarness t("1<Enter>1<Enter>");
  ThreeBars(t);
  // The limit is the table, not the bar count: 80 to 200 shrinks to slot 80, although the chart
  // has three bars. One pattern and one colour are therefore all the script needs.
  ASSERT_TRUE(t.Run([&] { EnterPatternsAndColors(t.p, 80, 200); }));
  EXPECT_EQ(t.p.chart.BarPattern[80], 1);
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
}

TEST(ShowPatternSamples, TenSamplesInTheContrastColour) {
  EditingHarness t;
  // Samples are drawn straight to the graphics screen, so the mode has to be set before the call.
  t.p.graph.SetGraphMode(t.p.render.VideoMode);
  t.p.chart.ScreenBackground = 0;
  ShowPatternSamples(t.p);
  // Solid fill (pattern 1) in white on black fills its whole sample; samples stand 60
  // pixels apart from x = 1, rows 40 to 100.
  EXPECT_EQ(t.p.graph.GetPixel(1, 40), Color::White);
  EXPECT_EQ(t.p.graph.GetPixel(41, 100), Color::White);
  // The first sample ends at x = 41 and the second starts at 61, so x = 50 lies in the gap and
  // must keep the background.
  EXPECT_EQ(t.p.graph.GetPixel(50, 70), Color::Black);
  // Sample ten starts at 1 + 9 * 60 = 541. Its area is 41 by 61 pixels, 2501 in all; a count above
  // zero but below that shows a pattern which is neither empty nor solid.
  int lit = 0;
  for (int y = 40; y <= 100; ++y)
    for (int x = 541; x <= 581; ++x) lit += t.p.graph.GetPixel(x, y) != 0;
  EXPECT_GT(lit, 0);  // the tenth sample
  EXPECT_LT(lit, 41 * 61);
}

TEST(EditBarWidth, ChoicesAndTheCustomPercentage) {
  // Enter takes choice A. After D the accepted numbers fit limits of 20 and 255 applied to the
  // rounded figure: 19.4 is refused and 19.5 taken, 255.4 taken and 255.5 refused. The width
  // itself is stored unrounded, so 19.5 becomes 0.195. Enter on the untouched field keeps the old
  // width.
  const struct {
    std::string keys;
    double before, after;
  } cases[] = {
      {"<Enter>", 0.5, 1.0},
      {"B", 0.5, 0.9},
      {"c", 0.5, 0.7},
      {"X<Down>C", 0.5, 0.7},
      {"D19.4<Enter>19.5<Enter>", 0.9, 0.195},
      {"D150<Enter>", 0.9, 1.5},
      {"D255.4<Enter>", 0.9, 2.554},
      {"D255.5<Enter>1E30<Enter>20<Enter>", 0.9, 0.2},
      {"D<Enter>", 0.9, 0.9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(c.keys);
    t.p.chart.BarWidth = c.before;
    ASSERT_TRUE(t.Run([&] { EditBarWidth(t.p); }));
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_DOUBLE_EQ(t.p.chart.BarWidth, c.after);
    // Holds for every case, including the one where the width ends as it began.
    EXPECT_FALSE(t.p.chart.Saved);
  }
}

TEST(EditBarWidth, RefusedKeysStayInSightBeforeTheChoice) {
  // Each refused key uses up one cell, letters in capitals and the Down key as a blank. That is
  // why x, Down, b reads \"X B\".
  const struct {
    std::string keys;
    const char* shown;
  } cases[] = {{"C", "A, B, C : C "}, {"XC", "A, B, C : XC "}, {"x<Down>b", "A, B, C : X B "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(c.keys);
    t.p.chart.BarWidth = 1;
    ASSERT_TRUE(t.Run([&] { EditBarWidth(t.p); }));
    EXPECT_TRUE(EditingHarness::ScreenHas(t.Screen(), c.shown));
  }
}

TEST(EditBarWidth, TheCustomFieldStartsWithTheWidthInPercent) {
  EditingHarness t("D<Enter>");
  t.p.chart.BarWidth = 0.9;
  ASSERT_TRUE(t.Run([&] { EditBarWidth(t.p); }));
  EXPECT_TRUE(t.Showed("Key a number from 20 to 100 for the bar width percentage you want: 90.00"));
  EXPECT_TRUE(t.Showed("A, B, C : D"));
}

TEST(EditBackgroundColors, IncrementLinesAreAskedOnlyForAVertical2DChart) {
  // Colour 16 is refused in the first case, and the last Enter takes the default no, which turns
  // the lines off. The horizontal and 3D cases have no key for that question: if it were asked,
  // the script would run dry. Their setting must stay on.
  const struct {
    bool horizontal, three_d;
    std::string keys;
    bool increment_lines;
  } cases[] = {
      {false, false, "16<Enter>3<Enter>4<Enter><Enter>", false},
      {false, false, "3<Enter>4<Enter>Y", true},
      {true, false, "3<Enter>4<Enter>", true},
      {false, true, "3<Enter>4<Enter>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(c.keys);
    ThreeBars(t);
    t.p.chart.Horizontal = c.horizontal;
    t.p.chart.ThreeD = c.three_d;
    t.p.chart.IncrementLines = true;
    ASSERT_TRUE(t.Run([&] { EditBackgroundColors(t.p); }));
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_EQ(t.p.chart.ScreenBackground, 3);
    EXPECT_EQ(t.p.chart.BarBackground, 4);
    EXPECT_EQ(t.p.chart.IncrementLines, c.increment_lines);
    EXPECT_FALSE(t.p.chart.Saved);
    EXPECT_EQ(t.p.dialogs.windows.depth, 0);
  }
}

TEST(EditDecimals, TakenAsTyped) {
  EditingHarness t("7<Enter>");
  ASSERT_TRUE(t.Run([&] { EditDecimals(t.p); }));
  EXPECT_EQ(t.p.chart.Decimals, 7);
}

TEST(WipeScreen, ClearsTheRowsOfTheWindowOnly) {
  EditingHarness t;
  Console& con = t.p.console;
  con.TextBackground(Color::Blue);
  for (int row = 1; row <= 25; ++row) {
    con.GotoXY(1, row);
    // The bottom row gets 79 characters, because writing its last cell would scroll the screen and
    // shift the rows checked below.
    con.Write(std::string(row == 25 ? 79 : 80, 'X'));
  }
  con.Window(1, 10, 80, 15);
  WipeScreen(t.p);
  const auto rows = t.Screen();
  // Screen rows count from 0 in the vector and from 1 in the window: window rows 10 to 15 are
  // rows[9] to rows[14], with one untouched row checked on either side.
  EXPECT_EQ(rows[8], std::string(80, 'X'));
  EXPECT_EQ(rows[9], std::string(80, ' '));
  EXPECT_EQ(rows[14], std::string(80, ' '));
  EXPECT_EQ(rows[15], std::string(80, 'X'));
}

TEST(ReadKeyWithDefault, EnterGivesTheDefaultAndTheKeyShowsInCapitals) {
  // The capital is for display alone: b is answered as b, so a caller has to accept both cases. A
  // function key answers with a zero character and shows a blank.
  const struct {
    std::string keys;
    char answer, shown;
  } cases[] = {{"<Enter>", 'A', 'A'}, {"b", 'b', 'B'}, {"<F1>", '\0', ' '}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(c.keys);
    char answer = 0;
    t.p.console.GotoXY(5, 5);
    ASSERT_TRUE(t.Run([&] { answer = ReadKeyWithDefault(t.p, 'A'); }));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(static_cast<char>(t.p.console.CharAt(5, 5)), c.shown);
    EXPECT_EQ(t.p.console.WhereX(), 6);  // after the key shown
    // Nothing of the function key may stay queued, or the next question would take it for its
    // answer.
    EXPECT_FALSE(t.p.console.KeyQueued());
  }
}

}  // namespace
