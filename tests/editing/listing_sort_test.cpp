// The chart listing and the bar sort.
#include <gtest/gtest.h>

#include "document/chart_document.h"
#include "editing/listing.h"
#include "editing/sort.h"
#include "editing_harness.h"

namespace {

// Bar lines start in window column 1 (screen column 2), window row 6 (screen row 7).
constexpr int FirstColumn = 2, SecondColumn = 37, FirstRow = 7;

// Fills entries 1 to n, since the bar tables count from 1 and entry 0 is left alone. Entry 16 gets
// the value 16 and the label "L16", so a bar's number can be read off its line. n must not exceed
// the size of the tables.
void MakeBars(EditingHarness& t, int n) {
  for (int i = 1; i <= n; ++i) {
    t.p.chart.BarValue[i] = i;
    t.p.chart.BarLabel[i] = "L" + std::to_string(i);
  }
  t.p.chart.BarCount = static_cast<int16_t>(n);
  t.p.chart.Decimals = 1;
}

// The script is empty, so a listing that stopped at a prompt would have no key to read. The screen
// is copied before the call and compared whole, which also catches a window opened and not taken
// away.
TEST(Listing, NoBarsShowsNothingAndReadsNoKey) {
  EditingHarness t;
  const std::vector<std::string> before = t.Screen();
  EXPECT_TRUE(t.Run([&] { ListChartData(t.p); }));
  EXPECT_EQ(t.Screen(), before);
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(Listing, TitlesBarLinesAndTheExcludedMark) {
  // One key, for the prompt that ends the listing.
  EditingHarness t("x");
  // With one decimal 12.26 is rounded to 12.3 and 3 is filled out to 3.0, both set right in the
  // same five columns.
  t.MakeChart({{12.26, "EAST"}, {3, "WEST"}});
  t.p.chart.TopTitle = "SALES";
  t.p.chart.VerticalTitle = "UNITS";
  t.p.chart.BarExcluded[2] = true;
  t.p.chart.BarColor[1] = 14;
  ASSERT_TRUE(t.Run([&] { ListChartData(t.p); }));
  EXPECT_EQ(t.p.dialogs.windows.depth, 1);  // left open for the caller
  const auto rows = t.Screen();
  // The rows and substr count from 0 while the screen counts from 1: rows[2] is screen row 3, and
  // offset 10 is screen column 11.
  EXPECT_EQ(rows[2].substr(10, 23), "TOP TITLE     --> SALES");
  EXPECT_EQ(rows[4].substr(10, 23), "VERTICAL TITLE -> UNITS");
  EXPECT_EQ(rows[5].substr(5, 17), "Values     Labels");
  // \xB3 is the vertical line of the PC character set. The literal is split before EAST because E
  // and A are hex digits and would be read as part of the escape; W is not one, so WEST needs no
  // split.
  EXPECT_EQ(rows[FirstRow - 1].substr(FirstColumn - 1, 14), "\xB3 1\xB3 12.3\xB3" "EAST");
  EXPECT_EQ(rows[FirstRow].substr(FirstColumn - 1, 16), "\xB3 2\xB3  3.0\xB3WEST *");
  EXPECT_EQ(t.AttrAt(FirstColumn, FirstRow), 0x0E);  // the bar's colour on black
  EXPECT_EQ(rows[22].substr(15, 15), "Press any key..");
}

TEST(Listing, AHorizontalChartHasNoVerticalTitleLine) {
  EditingHarness t("x");
  t.MakeChart({{1, "A"}}, /*horizontal=*/true);
  t.p.chart.VerticalTitle = "UNITS";
  ASSERT_TRUE(t.Run([&] { ListChartData(t.p); }));
  EXPECT_EQ(t.Screen()[4].find("VERTICAL"), std::string::npos);
}

// A column holds 15 bars, so bar 16 already opens the second one, yet the heading above it appears
// only when there are 18. The three counts stand on both sides of that step.
TEST(Listing, SecondColumnHeadingFromEighteenBars) {
  const struct {
    int bars;
    bool heading;
  } cases[] = {{16, false}, {17, false}, {18, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bars);
    EditingHarness t("x");
    MakeBars(t, c.bars);
    ASSERT_TRUE(t.Run([&] { ListChartData(t.p); }));
    const auto rows = t.Screen();
    // The second heading stands 35 columns right of the first, the same distance as from
    // FirstColumn to SecondColumn: offset 5 becomes 40, which is 22 plus the 18 leading blanks.
    // The comparison is made into a bool, so the rows without a heading are tested too.
    EXPECT_EQ(rows[5].substr(22, 35) == "                  Values     Labels", c.heading);
    EXPECT_EQ(rows[FirstRow - 1].substr(SecondColumn - 1, 4), "\xB3" "16\xB3");
  }
}

// Two columns of 15 make a page of 30, so 45 bars fill one page and the first column of another.
// Each page waits for a key, hence the two in the script.
TEST(Listing, FortyFiveBarsTakeTwoPages) {
  EditingHarness t("xx");
  MakeBars(t, 45);
  ASSERT_TRUE(t.Run([&] { ListChartData(t.p); }));
  const auto screens = t.Seen();
  ASSERT_EQ(screens.size(), 2u);
  const auto& first = screens[0];
  EXPECT_EQ(first[FirstRow - 1].substr(FirstColumn - 1, 4), "\xB3 1\xB3");
  // FirstRow + 13 counts from 0, so it is screen row 21, the fifteenth and last bar line of a
  // column.
  EXPECT_EQ(first[FirstRow + 13].substr(SecondColumn - 1, 4), "\xB3" "30\xB3");
  EXPECT_EQ(first[22].substr(1, 37), "Press any key to continue listing ...");
  const auto& second = screens[1];
  EXPECT_EQ(second[FirstRow - 1].substr(FirstColumn - 1, 4), "\xB3" "31\xB3");
  EXPECT_EQ(second[FirstRow + 13].substr(FirstColumn - 1, 4), "\xB3" "45\xB3");
  // Bar 16 stood here on the first page. Blanks show that the old page is cleared before the
  // shorter one is written.
  EXPECT_EQ(second[FirstRow - 1].substr(SecondColumn - 1, 4), "    ");
  EXPECT_EQ(second[22].substr(15, 15), "Press any key..");
}

// An extended key reaches the program as two codes, a zero and then the key's own. If the prompt
// read one of them, the other would stay queued and answer the next question.
TEST(Listing, AnExtendedKeyAtThePromptIsTakenWhole) {
  EditingHarness t("<Down>");
  t.MakeChart({{1, "A"}});
  ASSERT_TRUE(t.Run([&] { ListChartData(t.p); }));
  EXPECT_FALSE(t.h.console.KeyQueued());
}

struct Bar {
  double value;
  const char* label;
  bool excluded;
};

// In the first case the values give B, C, A, D, with B before C because equal values keep their
// order. B is marked and then goes behind the rest: C, A, D, B. The fourth case shows that the
// marked bars stay in descending order among themselves.
TEST(SortBars, DescendingValuesThenTheExcludedBars) {
  const struct {
    std::vector<Bar> before;
    std::vector<const char*> after;
  } cases[] = {
      {{{5, "A", false}, {7, "B", true}, {7, "C", false}, {3, "D", false}}, {"C", "A", "D", "B"}},
      {{{2, "A", false}, {2, "B", false}, {2, "C", false}}, {"A", "B", "C"}},
      {{{1, "A", false}, {9, "B", false}, {4, "C", false}, {9, "D", false}}, {"B", "D", "C", "A"}},
      {{{1, "A", true}, {2, "B", true}, {3, "C", false}}, {"C", "B", "A"}},
      {{{-1, "A", false}, {0, "B", false}}, {"B", "A"}},
      {{{5, "A", false}}, {"A"}},
  };
  for (const auto& c : cases) {
    EditingHarness t;
    int n = 0;
    for (const Bar& b : c.before) {
      ++n;
      t.p.chart.BarValue[n] = b.value;
      t.p.chart.BarLabel[n] = b.label;
      t.p.chart.BarExcluded[n] = b.excluded;
    }
    SortBars(t.p.chart, n);
    for (int i = 1; i <= n; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(t.p.chart.BarLabel[i], c.after[static_cast<std::size_t>(i - 1)]);
    }
  }
}

// The two exchange passes as the order is defined: n - 1 sweeps by value, swapping on a
// strict difference, then n - 1 sweeps moving unmarked bars before marked ones.
std::vector<std::string> ByExchangePasses(std::vector<Bar> bars) {
  // n is unsigned, so the loops compare sweep < n and j + 1 < n. Written with n - 1, an empty
  // table would wrap round to a huge bound.
  const std::size_t n = bars.size();
  // One sweep carries the smallest value left to the end, so n - 1 sweeps are enough for any
  // start. Equal values are not exchanged and keep their order.
  for (std::size_t sweep = 1; sweep < n; ++sweep)
    for (std::size_t j = 0; j + 1 < n; ++j)
      if (bars[j + 1].value > bars[j].value) std::swap(bars[j], bars[j + 1]);
  // An exchange needs a marked bar on the left and an unmarked one on the right, so neither group
  // is reordered within itself and the value order of the first pass survives.
  for (std::size_t sweep = 1; sweep < n; ++sweep)
    for (std::size_t j = 0; j + 1 < n; ++j)
      if (!bars[j + 1].excluded && bars[j].excluded) std::swap(bars[j], bars[j + 1]);
  std::vector<std::string> labels;
  for (const Bar& b : bars) labels.push_back(b.label);
  return labels;
}

TEST(SortBars, TheOrderOfTheTwoExchangePasses) {
  // Tables with many equal values and marks spread in different rhythms.
  static const char* const names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  for (int rhythm = 2; rhythm <= 7; ++rhythm) {
    SCOPED_TRACE(rhythm);
    std::vector<Bar> bars;
    // The values run from -1.5 to 2.5 in steps of 1. Rhythm 5 makes them all -1.5, so there the
    // marks alone decide; rhythm 7 marks every bar, so there the values alone decide. The others
    // mark every second to sixth bar.
    for (int i = 0; i < 26; ++i) bars.push_back({double((i * rhythm) % 5) - 1.5, names[i], (i * 7) % rhythm == 0});
    EditingHarness t;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      t.p.chart.BarValue[n] = bars[i].value;
      t.p.chart.BarLabel[n] = bars[i].label;
      t.p.chart.BarExcluded[n] = bars[i].excluded;
    }
    SortBars(t.p.chart, 26);
    const std::vector<std::string> expected = ByExchangePasses(bars);
    for (int n = 1; n <= 26; ++n) EXPECT_EQ(t.p.chart.BarLabel[n], expected[static_cast<std::size_t>(n - 1)]) << n;
  }
}

// Colour and pattern travel with their bar, while BarBreakout and PieExplode belong to the place
// in the table. After the exchange BIG stands first and has the breakout that was set while SMALL
// was there.
TEST(SortBars, TheBarsFieldsMoveAndThePositionMarksStay) {
  EditingHarness t;
  ChartDocument& c = t.p.chart;
  t.MakeChart({{1, "SMALL"}, {9, "BIG"}});
  c.BarColor[1] = 3, c.BarPattern[1] = 4;
  c.BarColor[2] = 5, c.BarPattern[2] = 6;
  c.BarBreakout[1] = true;
  c.PieExplode[1] = true;
  c.BarExcluded[2] = false;
  SortBars(t.p.chart, 2);
  EXPECT_EQ(c.BarLabel[1], "BIG");
  EXPECT_EQ(c.BarValue[1], 9);
  EXPECT_EQ(c.BarColor[1], 5);
  EXPECT_EQ(c.BarPattern[1], 6);
  EXPECT_EQ(c.BarColor[2], 3);
  EXPECT_EQ(c.BarPattern[2], 4);
  EXPECT_TRUE(c.BarBreakout[1]);
  EXPECT_FALSE(c.BarBreakout[2]);
  EXPECT_TRUE(c.PieExplode[1]);
}

// The count is cut to MaxBars, so nothing past the tables is read. The values go in rising and
// must come out fully reversed, which checks both ends.
TEST(SortBars, ACountBeyondTheTableSortsTheWholeTable) {
  EditingHarness t;
  for (int i = 1; i <= MaxBars; ++i) t.p.chart.BarValue[i] = i;
  SortBars(t.p.chart, 200);
  EXPECT_EQ(t.p.chart.BarValue[1], MaxBars);
  EXPECT_EQ(t.p.chart.BarValue[MaxBars], 1);
}

TEST(SortCommand, NoMakesTheChartUnsortedAndSortsNothing) {
  // x answers the listing's prompt and N the sort question. Pareto is set beforehand so that the
  // test sees it being cleared.
  EditingHarness t("xN");
  t.MakeChart({{1, "A"}, {2, "B"}});
  t.p.chart.Pareto = true;
  ASSERT_TRUE(t.Run([&] { SortCommand(t.p, t.p.chart.BarCount); }));
  EXPECT_FALSE(t.p.chart.Pareto);
  EXPECT_EQ(t.p.chart.BarLabel[1], "A");
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(SortCommand, WhereItsQuestionsStand) {
  // The listing's window starts inside at screen column 2, row 2: window row 21 is screen
  // row 22. Each question, when the program waits for its answer.
  EditingHarness t("x" "Y" "Y" "2<Enter>" "Y" "N");
  t.MakeChart({{1, "A"}, {2, "B"}, {3, "C"}});
  ASSERT_TRUE(t.Run([&] { SortCommand(t.p, t.p.chart.BarCount); }));
  const auto screens = t.Seen();
  // Wait 0 is the listing's prompt, 1 the sort question, 2 the exclusion question, 3 and 4 the
  // digit and Enter of the number, 5 the question about B and 6 the one about another label. Each
  // screen is taken before its key, so the answers shown are the defaults.
  ASSERT_EQ(screens.size(), 7u);  // the bar number takes two keys
  const struct {
    std::size_t wait;
    int row;
    std::string text;
  } cases[] = {
      {1, 22, "Sort? (Y/N): Yes"},
      {1, 23, "              Press any key.."},  // the listing's prompt is still there
      {2, 22, "Sort? (Y/N): Yes "},
      {2, 23, "Exclude some bars from sort? (Y/N): No "},
      {3, 22, "Label number to exclude from sort: 0    "},
      {3, 23, std::string(40, ' ')},
      {5, 22, "Exclude B (Y/N)? No "},
      {6, 22, "Exclude anoter label? (Y/N) Yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(screens[c.wait][static_cast<std::size_t>(c.row - 1)].substr(1, c.text.size()), c.text);
  }
  EXPECT_EQ(t.p.chart.BarLabel[3], "B");  // excluded, so last
  EXPECT_TRUE(t.p.chart.BarExcluded[3]);
}

TEST(SortCommand, ExcludingABarTwiceTakesTheMarkAway) {
  // Yes to sort and to excluding; bar 1 excluded, bar 9 refused, bar 1 again.
  EditingHarness t("xYY" "1<Enter>Y<Enter>" "9<Enter><Enter>" "1<Enter>Y<Enter>" "3<Enter>YN");
  t.MakeChart({{1, "A"}, {2, "B"}, {3, "C"}});
  ASSERT_TRUE(t.Run([&] { SortCommand(t.p, t.p.chart.BarCount); }));
  EXPECT_TRUE(t.Showed("Exclude anoter label? (Y/N) "));
  EXPECT_EQ(t.ErrorBeeps(), 1);
  EXPECT_TRUE(t.p.chart.Pareto);
  // C excluded, A's mark taken away again: B, A, then C.
  EXPECT_EQ(t.p.chart.BarLabel[1], "B");
  EXPECT_EQ(t.p.chart.BarLabel[2], "A");
  EXPECT_EQ(t.p.chart.BarLabel[3], "C");
  // The marks move with their bars, so the one for A is now looked up at position 2 and the one
  // for C at position 3.
  EXPECT_FALSE(t.p.chart.BarExcluded[2]);
  EXPECT_TRUE(t.p.chart.BarExcluded[3]);
}

}  // namespace
