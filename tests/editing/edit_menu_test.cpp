// The edit menu: its screen, the options carried out whether shown or not, what marks the
// chart modified, and the small dialogs of its own.
#include "editing/edit_menu.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "editing_harness.h"
#include "render/layout.h"

namespace {

// Menu window row r is screen row r + 2.
constexpr int MenuTop = 3;

// Rows and columns count from 1, as on the text screen, while the vector and the string count from
// 0. Window row 2, column 40 is screen row 4, so it reads index 2 + 3 - 2 = 3 from offset 39. The
// column must lie within the stored line, because substr throws when its start is past the end.
std::string TextAt(const std::vector<std::string>& screen, int window_row, int col, std::size_t length) {
  return screen[static_cast<std::size_t>(window_row + MenuTop - 2)].substr(static_cast<std::size_t>(col - 1), length);
}

// One menu session over a scripted keyboard. The constructor only builds the chart of three bars,
// with Saved true, so a test can still change the chart before it calls Run.
struct MenuRun {
  explicit MenuRun(std::string_view keys) : t(keys) {
    t.MakeChart({{10, "A"}, {40, "B"}, {25, "C"}});
  }
  // False means the menu asked for a key after the script had ended, so a key script has to lead
  // all the way out of the menu. The tests therefore assert on it before they look at results.
  bool Run() { return t.Run([&] { EditMenu(t.p); }); }
  EditingHarness t;
  // A reference into t, so it must stay declared after t: members are initialised in the order of
  // their declaration.
  ChartDocument& c = t.p.chart;
};

TEST(EditMenu, ScreenOfAVerticalBarChart) {
  // Esc at once: no option runs, so the screen shows what the document's own defaults and
  // MakeChart give.
  MenuRun m("<Esc>");
  ASSERT_TRUE(m.Run());
  // Seen holds one screen for each wait for a key. The first one is the menu as drawn before any
  // key was taken.
  const auto screen = m.t.Seen().front();
  EXPECT_EQ(screen[0].substr(29, 20), "BAR CHART EDIT MENU:");
  // The mode line is screen row 2, above the first window row on screen row 3, so it is read by
  // index and not through TextAt.
  EXPECT_EQ(screen[1].substr(0, 24), "2D. No Zeros. Upright.  ");
  const struct {
    int row, col;
    std::string text;
  } cases[] = {
      {2, 1, " 1: - EDIT TITLES - TITLE COLORS"},
      {3, 1, " 2: - CHANGE TO HORIZONTAL BARS"},
      {4, 1, " 3: - EDIT NOTES/LABEL DESC./Y-AXIS"},
      {9, 1, " 8: - SET PLOT ZEROS ON "},
      {12, 1, "11: - CHANGE TO FULL PAGE CHART"},
      {15, 1, "14: - SWITCH TO PIE CHART"},
      {16, 1, "15: - SWITCH TO SIDEWAYS  HARDCOPY"},
      {2, 40, "16: - SET CHART DATES ON"},
      {3, 40, "17: - SWITCH TO 3D BARS"},
      {7, 40, "21: - INCREMENT LINES"},
      {8, 40, "22: - SET SCALE AND BORDER OFF"},
      {9, 40, "23: - SET PARETO BAR PERCENT: "},
      {10, 40, "                       "},  // 24 is for pie charts
      {11, 40, "25: - LEFT RIGHT SCALE NUMBERS"},
      {13, 40, "                       "},  // 27 is for horizontal charts
      {14, 40, "28: - SWITCH CUMULATIVE PERCENT ON "},
      {16, 40, "30: - DISPLAY/EDIT FILENAME"},
      {18, 1, "ESC: - EXIT EDIT   "},
      {20, 1, "Number command: 1"},
  };
  // Each text is compared over its own length, trailing blanks included. An entry made of blanks
  // therefore proves that the place of a hidden option is really empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextAt(screen, c.row, c.col, c.text.size()), c.text);
  }
}

TEST(EditMenu, ScreenOfAHorizontalPieChartWithItsOptionsOn) {
  MenuRun m("<Esc>");
  ChartDocument& c = m.c;
  // The flags are turned against the state of the previous test, so the options that name an
  // action show the opposite wording: zeros that are plotted give "SET PLOT ZEROS OFF".
  c.Horizontal = c.PieChart = c.PlotZeros = c.FullPage = c.ChartDates = c.IncrementLines = true;
  c.ParetoTotal = c.CumulativePercent = c.ShowBarPercent = c.ShowCValue = c.ThreeD = true;
  c.Upright = c.ScaleAndBorder = c.LeftScaleNumbers = false;
  c.CValueBase = 2;
  ASSERT_TRUE(m.Run());
  const auto screen = m.t.Seen().front();
  // Horizontal reads "Inclines." here because the chart is a pie. The same flag on a bar chart
  // reads "Horiz Labels.", as the test after this one expects.
  EXPECT_EQ(screen[1].substr(0, 58), "PieChart. Inclines. 3D. Plot zeros. Sideways. Cumulative. ");
  const struct {
    int row, col;
    std::string text;
  } cases[] = {
      {3, 1, "                               "},  // 2 is not shown for a pie
      {4, 1, " 3: - EDIT NOTES/LABEL DESC.    "},
      {9, 1, " 8: - SET PLOT ZEROS OFF"},
      {12, 1, "11: - CHANGE TO HALF PAGE CHART"},
      {15, 1, "14: - SWITCH TO BAR CHART"},
      {16, 1, "15: - SWITCH TO UPRIGHT  HARDCOPY"},
      {2, 40, "16: - SET CHART DATES OFF"},
      {3, 40, "                       "},  // 17 is not shown for a horizontal chart
      {7, 40, "21: - NO INCREMENT LINES"},
      {8, 40, "22: - SET SCALE AND BORDER ON"},
      {9, 40, "23: - SET PIE SLICE PERCENT: BARS C100 "},
      {10, 40, "24: - EXPLODE PIE SLICE"},
      {11, 40, "                              "},
      {13, 40, "27: - SWITCH PARETO TOTAL OFF"},
      {14, 40, "28: - SWITCH CUMULATIVE PERCENT OFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextAt(screen, c.row, c.col, c.text.size()), c.text);
  }
}

TEST(EditMenu, HorizontalBarChartsModeLine) {
  MenuRun m("<Esc>");
  m.c.Horizontal = true;
  ASSERT_TRUE(m.Run());
  EXPECT_EQ(m.t.Seen().front()[1].substr(0, 37), "Horiz Labels. 2D. No Zeros. Upright. ");
}

// One option typed, then Esc at the prompt.
struct OptionCase {
  const char* name;
  // The whole session, including the Esc that leaves the menu. Keys after the option number go to
  // whatever dialog the option opens.
  std::string keys;
  // Changes the chart after MakeChart has filled it and before the menu starts.
  std::function<void(ChartDocument&)> before;
  std::function<void(const ChartDocument&)> check;
  // MakeChart leaves Saved true, so false here means that the option marked the chart as modified,
  // and true that it left the mark alone.
  bool saved_after;
};

// Runs the menu on one case's keys and checks what it left.
void ExpectOption(const OptionCase& oc, std::optional<int> beeps = std::nullopt) {
  SCOPED_TRACE(oc.name);
  // A fresh program and chart for each case, so nothing one option changed can reach the next.
  MenuRun m(oc.keys);
  oc.before(m.c);
  // ASSERT returns from this function only. The loop of the calling test goes on with its next
  // case, and the trace above names the one that failed.
  ASSERT_TRUE(m.Run());
  // Keys left over would mean that a dialog closed earlier than the script expects, even if the
  // chart happens to look right.
  EXPECT_TRUE(m.t.h.device.ScriptUsedUp());
  oc.check(m.c);
  EXPECT_EQ(m.c.Saved, oc.saved_after);
  // Whatever the option opened must be closed again by now: the program is back in text mode, and
  // the window stack is empty.
  EXPECT_FALSE(m.t.p.graph.InGraphics());
  EXPECT_EQ(m.t.p.dialogs.windows.depth, 0);
  // Beeps are compared only when the caller gives a number. The typed cases leave them open, the
  // clicked ones demand 0.
  if (beeps) {
    EXPECT_EQ(m.t.ErrorBeeps(), *beeps);
  }
}

TEST(EditMenu, OptionsTypedAreCarriedOutWhetherShownOrNot) {
  // For cases that start from the chart exactly as MakeChart left it.
  auto none = [](ChartDocument&) {};
  const OptionCase cases[] = {
      {"2 for a pie switches the orientation", "2<Enter><Esc>", [](ChartDocument& c) { c.PieChart = true; },
       [](const ChartDocument& c) {
         // The menu does not show option 2 for a pie, yet typing its number still works. The top
         // margin of 50 belongs to the horizontal layout; the reset of a vertical chart in the
         // case for 26 gives 60.
         EXPECT_TRUE(c.Horizontal);
         EXPECT_EQ(c.TopMargin, 50);
       },
       false},
      {"17 for a horizontal chart switches 3D", "17<Enter><Esc>", [](ChartDocument& c) { c.Horizontal = true; },
       [](const ChartDocument& c) { EXPECT_TRUE(c.ThreeD); }, false},
      {"25 for a horizontal chart steps the sides", "25<Enter><Esc>", [](ChartDocument& c) { c.Horizontal = true; },
       [](const ChartDocument& c) {
         // Both sides are on at the start, and one step of the round leaves the left side alone.
         EXPECT_TRUE(c.LeftScaleNumbers);
         EXPECT_FALSE(c.RightScaleNumbers);
       },
       false},
      {"27 for a vertical chart changes nothing", "27<Enter><Esc>", none,
       [](const ChartDocument& c) { EXPECT_FALSE(c.ParetoTotal); }, false},
      {"27 for a horizontal chart", "27<Enter><Esc>", [](ChartDocument& c) { c.Horizontal = true; },
       [](const ChartDocument& c) { EXPECT_TRUE(c.ParetoTotal); }, false},
      {"33 only redraws", "33<Enter><Esc>", none, [](const ChartDocument&) {}, true},
      {"36 and 0 repeat the prompt", "36<Enter>0<Enter><Esc>", none, [](const ChartDocument&) {}, true},
      {"Esc leaves with a valid number", "8<Esc>", none, [](const ChartDocument& c) { EXPECT_FALSE(c.PlotZeros); },
       true},
      {"8 plot zeros", "8<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.PlotZeros); }, false},
      {"11 full page", "11<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.FullPage); }, false},
      {"14 pie", "14<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.PieChart); }, false},
      {"15 sideways", "15<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_FALSE(c.Upright); }, false},
      {"16 dates", "16<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.ChartDates); }, false},
      {"21 increment lines", "21<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.IncrementLines); },
       false},
      {"22 scale and border", "22<Enter><Esc>", none,
       [](const ChartDocument& c) { EXPECT_FALSE(c.ScaleAndBorder); }, false},
      {"28 off turns bar percent on and the C-value off", "28<Enter><Esc>",
       [](ChartDocument& c) { c.CumulativePercent = c.ShowCValue = true; },
       [](const ChartDocument& c) {
         // Switching cumulative percent off does more than clear its own flag: bar percent takes
         // its place, and the C-value goes too.
         EXPECT_FALSE(c.CumulativePercent);
         EXPECT_TRUE(c.ShowBarPercent);
         EXPECT_FALSE(c.ShowCValue);
       },
       false},
      {"28 on", "28<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.CumulativePercent); }, false},
      {"26 resets the layout and its switches", "26<Enter><Esc>",
       [](ChartDocument& c) {
         // Each of these differs from what the reset must leave, so the checks cannot pass on
         // values that were simply never touched.
         c.CumulativePercent = c.PlotZeros = c.TotalEntered = true;
         c.ScaleAndBorder = false;
         c.TopMargin = 3;
       },
       [](const ChartDocument& c) {
         EXPECT_FALSE(c.CumulativePercent || c.PlotZeros || c.TotalEntered);
         EXPECT_TRUE(c.ScaleAndBorder);
         EXPECT_EQ(c.TopMargin, 60);
         // The scale is worked out from the bars: with 40 as the largest value the upper end is
         // 60, and steps of 12 divide it into five.
         EXPECT_EQ(c.ScaleUpper, 60);  // bars 10, 40, 25
         EXPECT_EQ(c.ScaleIncrement, 12);
       },
       false},
      {"20 answered no keeps the boxes", "20<Enter>N<Esc>", [](ChartDocument& c) { c.DataBoxes = true; },
       [](const ChartDocument& c) {
         // N answers the question about the values, and the one about the boxes is then not asked:
         // the next key is already the Esc for the menu.
         EXPECT_FALSE(c.DisplayValues);
         EXPECT_TRUE(c.DataBoxes);
       },
       false},
      {"20 answered yes twice", "20<Enter><Enter><Enter><Esc>", [](ChartDocument& c) { c.DisplayValues = false; },
       [](const ChartDocument& c) {
         // The first Enter ends the option number. The other two accept yes, once for the values
         // and once for the boxes.
         EXPECT_TRUE(c.DisplayValues);
         EXPECT_TRUE(c.DataBoxes);
       },
       false},
      {"23 with the C-value turns cumulative off and asks the base", "23<Enter>YY3<Enter>2<Enter><Esc>",
       [](ChartDocument& c) {
         c.CumulativePercent = true;
         c.CValueBase = 2;
       },
       [](const ChartDocument& c) {
         // The two Y answers turn on the percent and the C-value, and the C-value drives out
         // cumulative percent. The keys then enter 3 and after it 2 for the base, which has to end
         // as 2.
         EXPECT_TRUE(c.ShowBarPercent && c.ShowCValue);
         EXPECT_FALSE(c.CumulativePercent);
         EXPECT_EQ(c.CValueBase, 2);
       },
       false},
      {"23 without the C-value", "23<Enter>NN<Esc>",
       [](ChartDocument& c) {
         c.CumulativePercent = true;
         c.CValueBase = 2;
       },
       [](const ChartDocument& c) {
         // Without the C-value there is no reason to drop cumulative percent, so it stays on, and
         // the base is neither asked for nor changed.
         EXPECT_FALSE(c.ShowBarPercent || c.ShowCValue);
         EXPECT_TRUE(c.CumulativePercent);
         EXPECT_EQ(c.CValueBase, 2);
       },
       false},
      {"29 with an entered total", "29<Enter>N40<Enter>99.5<Enter><Esc>", none,
       [](const ChartDocument& c) {
         // N turns down the computed total, so two numbers follow: the sample size 40 and the
         // total 99.5.
         EXPECT_TRUE(c.TotalEntered);
         EXPECT_EQ(c.SampleSize, 40);
         EXPECT_EQ(c.Total, 99.5);
       },
       false},
      {"29 with a computed total asks only the sample size", "29<Enter>Y65000<Enter><Esc>", none,
       [](const ChartDocument& c) {
         EXPECT_FALSE(c.TotalEntered);
         // Compared as an unsigned 16-bit number, because 65000 is above 32767: a signed 16-bit
         // field would hold it as 65000 - 65536 = -536.
         EXPECT_EQ(static_cast<uint16_t>(c.SampleSize), 65000);
         EXPECT_EQ(c.Total, 0);
       },
       false},
      {"1 edits the titles", "1<Enter>T<Enter><Enter><Enter><Enter><Enter><Enter>N<Esc>", none,
       [](const ChartDocument& c) { EXPECT_EQ(c.TopTitle, "T"); }, false},
      {"3 edits the notes", "3<Enter>Y<Esc><Esc>", none, [](const ChartDocument& c) { EXPECT_EQ(c.YAxisLabel, "Y"); },
       false},
      {"4 edits the values", "4<Enter>xY2<Enter>7<Enter>N<Esc>", none,
       [](const ChartDocument& c) { EXPECT_EQ(c.BarValue[2], 7); }, false},
      {"5 edits the labels", "5<Enter>x2<Enter>Q<Enter>N<Esc>", none,
       [](const ChartDocument& c) { EXPECT_EQ(c.BarLabel[2], "Q"); }, false},
      {"6 Esc in the font menu", "6<Enter><Esc><Esc>", none, [](const ChartDocument&) {}, false},
      {"7 answered no", "7<Enter>N<Esc>", none, [](const ChartDocument&) {}, false},
      {"9 decimals", "9<Enter>2<Enter><Esc>", none, [](const ChartDocument& c) { EXPECT_EQ(c.Decimals, 2); }, false},
      {"10 bar width", "10<Enter>C<Esc>", none, [](const ChartDocument& c) { EXPECT_EQ(c.BarWidth, 0.7); }, false},
      {"12 deletes a bar", "12<Enter>x1<Enter>x<Esc>", none,
       [](const ChartDocument& c) {
         // The bars behind the deleted one move up, so the former second bar "B" is now at index
         // 1.
         EXPECT_EQ(c.BarCount, 2);
         EXPECT_EQ(c.BarLabel[1], "B");
       },
       false},
      {"13 inserts a bar", "13<Enter>x3<Enter><Enter>D<Enter><Enter>5<Enter>x<Esc>", none,
       [](const ChartDocument& c) {
         // With 3 entered as the place, the new bar is expected at index 4, behind the three that
         // were there.
         EXPECT_EQ(c.BarCount, 4);
         EXPECT_EQ(c.BarLabel[4], "D");
       },
       false},
      {"19 background colours", "19<Enter>1<Enter>2<Enter>N<Esc>", none,
       [](const ChartDocument& c) {
         EXPECT_EQ(c.ScreenBackground, 1);
         EXPECT_EQ(c.BarBackground, 2);
       },
       false},
      {"24 for a bar chart only lists", "24<Enter>x<Esc>", none, [](const ChartDocument&) {}, false},
      {"30 the file-name stamp", "30<Enter><Esc><Esc>", [](ChartDocument& c) { c.FileName = "C:\\D\\X.BAR"; },
       [](const ChartDocument& c) { EXPECT_EQ(c.FileName, "X"); }, false},
      {"35 with factor 0 zeroes every value", "35<Enter>0<Enter><Esc>", none,
       [](const ChartDocument& c) {
         // Bars are numbered from 1, so index 0 of the array is no bar.
         for (int i = 1; i <= 3; ++i) EXPECT_EQ(c.BarValue[i], 0);
       },
       true},
  };
  for (const OptionCase& oc : cases) ExpectOption(oc);
}

TEST(EditMenu, ClickedOptionsAreCarriedOutAsTypedOnes) {
  // Option n of the left column stands on screen row n + 3 from column 1, option n of the
  // right column on row n - 12 from column 40.
  auto none = [](ChartDocument&) {};
  // Examples of the rule above: option 8 is clicked on row 11, option 17 on row 17 - 12 = 5. The
  // text of 28 is 35 cells long from column 40, so 74 is its last cell and 75 already lies beside
  // it. Unlike a typed number, a click reaches only options that are shown: 17 does nothing on a
  // horizontal chart.
  const OptionCase cases[] = {
      {"8 clicked", "<click:1,11><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.PlotZeros); }, false},
      {"what was typed before goes", "3<click:24,11><Esc>", none,
       [](const ChartDocument& c) { EXPECT_TRUE(c.PlotZeros); }, false},
      {"17 in the right column", "<click:40,5><Esc>", none, [](const ChartDocument& c) { EXPECT_TRUE(c.ThreeD); },
       false},
      {"28 at its last cell", "<click:74,16><Esc>", none,
       [](const ChartDocument& c) { EXPECT_TRUE(c.CumulativePercent); }, false},
      {"20 and its question clicked", "<click:41,8><click:48,14><Esc>", [](ChartDocument& c) { c.DataBoxes = true; },
       [](const ChartDocument& c) {
         // The second click answers the question with no, with the same result as typing N.
         EXPECT_FALSE(c.DisplayValues);
         EXPECT_TRUE(c.DataBoxes);
       },
       false},
      {"17 is not shown for a horizontal chart", "<click:40,5><Esc>", [](ChartDocument& c) { c.Horizontal = true; },
       [](const ChartDocument& c) { EXPECT_FALSE(c.ThreeD); }, true},
      // Beside the options: after the text of 8, after 1, after 28, the title, the mode
      // line, the Esc hint, the prompt.
      {"clicks beside every option", "<click:25,11><click:39,4><click:75,16><click:30,1><click:5,2><click:3,20>"
       "<click:20,22><Esc>", none,
       [](const ChartDocument& c) { EXPECT_FALSE(c.PlotZeros || c.CumulativePercent); }, true},
  };
  // A click beside the options is ignored without a sound, so 0 beeps holds for the hits and the
  // misses alike.
  for (const OptionCase& oc : cases) ExpectOption(oc, /*beeps=*/0);
}

TEST(EditMenu, ScaleNumberSidesGoRoundLeftRightBoth) {
  // The number field keeps the last command, so each bare Enter carries out 25 once more.
  MenuRun m("25<Enter><Enter><Enter><Esc>");
  ASSERT_TRUE(m.Run());
  const auto screens = m.t.Seen();
  // Waits: before "2", "5" and Enter, then after each of the three passes.
  ASSERT_EQ(screens.size(), 6u);
  // The steps are left, right and then both again, which closes the round after three passes.
  const struct {
    std::size_t wait;
    const char* shown;
  } cases[] = {{0, "25: - LEFT RIGHT SCALE NUMBERS"},
               {3, "25: - LEFT SCALE NUMBERS      "},
               {4, "25: - RIGHT SCALE NUMBERS     "},
               {5, "25: - LEFT RIGHT SCALE NUMBERS"}};
  // All 30 cells are compared, so the blanks after a shorter text prove that no letters of the
  // longer one are left behind.
  for (const auto& c : cases) EXPECT_EQ(TextAt(screens[c.wait], 11, 40, 30), c.shown) << c.wait;
}

TEST(EditMenu, ScaleNumberSidesStayWhenNeitherIsSet) {
  MenuRun m("25<Enter><Esc>");
  // This state is not part of the round, so the option has no next step from it and must leave
  // both flags off.
  m.c.LeftScaleNumbers = m.c.RightScaleNumbers = false;
  ASSERT_TRUE(m.Run());
  EXPECT_FALSE(m.c.LeftScaleNumbers || m.c.RightScaleNumbers);
}

TEST(EditMenu, PercentOptionTextShowsC100AlsoForTheBase1000) {
  MenuRun m("23<Enter>YY2<Enter><Esc>");
  ASSERT_TRUE(m.Run());
  // The last wait comes after the menu has been drawn again with the answers Y, Y and 2. The
  // wording is the same as for the pie above, except for PARETO BAR.
  EXPECT_EQ(TextAt(m.t.Seen().back(), 9, 40, 40), "23: - SET PARETO BAR PERCENT: BARS C100 ");
}

TEST(EditMenu, ValueFactorIsKeptForTheNextUse) {
  MenuRun m("35<Enter><Enter><Esc>");
  // The factor belongs to the program's editing state and not to the chart. The bare Enter accepts
  // it as offered, so bar 2 becomes 40 * 2 = 80.
  m.t.p.editing.ValueFactor = 2;
  ASSERT_TRUE(m.Run());
  EXPECT_TRUE(m.t.Showed("Factor? :  2.00"));
  EXPECT_EQ(m.c.BarValue[2], 80);
  EXPECT_EQ(m.t.p.editing.ValueFactor, 2);
}

TEST(EditMenu, TheNumberFieldShowsTheLastCommand) {
  MenuRun m("21<Enter><Esc>");
  ASSERT_TRUE(m.Run());
  EXPECT_EQ(TextAt(m.t.Seen().back(), 20, 1, 18), "Number command: 21");
}

TEST(EditMenu, MarginsMovedOnTheDrawnVerticalChart) {
  // Right once in the top left corner, Esc; then the hardcopy offer of the second plot.
  MenuRun m("18<Enter><Right><Esc>x<Esc>");
  ResetLayout(m.t.p, false, 3);
  // Read after the layout and before the menu runs, so the check measures the move itself and does
  // not depend on the margin the layout chose.
  const int16_t left = m.c.LeftMargin;
  ASSERT_TRUE(m.Run());
  // One press of Right moves the corner by 10.
  EXPECT_EQ(m.c.LeftMargin, left + 10);
  EXPECT_FALSE(m.c.Saved);
  EXPECT_FALSE(m.t.p.shell.BatchLoad);
  EXPECT_TRUE(m.t.p.shell.GraphicsUsed);
  EXPECT_FALSE(m.t.p.graph.InGraphics());
}

TEST(EditMenu, MarginsMovedOnTheDrawnHorizontalChart) {
  // Down in the top left corner, Esc; the key the horizontal chart waits for.
  MenuRun m("18<Enter><Down><Esc>x<Esc>");
  // Set before the layout is made, so that the margins are those of a horizontal chart.
  m.c.Horizontal = true;
  ResetLayout(m.t.p, false, 3);
  const int16_t top = m.c.TopMargin;
  ASSERT_TRUE(m.Run());
  // Down adds to the top margin, since y grows downwards on the graphics screen.
  EXPECT_EQ(m.c.TopMargin, top + 10);
  EXPECT_FALSE(m.t.p.shell.BatchLoad);
  EXPECT_FALSE(m.t.p.graph.InGraphics());
}

}  // namespace
