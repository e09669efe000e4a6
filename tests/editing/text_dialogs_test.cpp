// Titles, notes and labels.
#include "editing/text_dialogs.h"

#include <gtest/gtest.h>

#include "editing_harness.h"

namespace {

// A horizontal chart has no vertical title to enter, so Up has no field to return to: 7 is typed
// into the colour and replaces 15. A vertical chart goes back to its third title, where 7 replaces
// OLD and the colour stays 15.
TEST(EditTitles, UpAtTheTopTitleColourGoesBackWhereThereIsAField) {
  // Titles kept, then Up at the top-title colour and "7".
  const struct {
    bool horizontal;
    std::string keys;
    int top_color;
    const char* vertical_title;
  } cases[] = {
      {true, "<Enter><Enter><Up>7<Enter><Enter><Enter>N", 7, "OLD"},
      {false, "<Enter><Enter><Enter><Up>7<Enter><Enter><Enter><Enter>N", 15, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.horizontal);
    EditingHarness t(c.keys);
    t.MakeChart({{1, "A"}}, c.horizontal);
    t.p.chart.VerticalTitle = "OLD";
    t.p.chart.TopTitleColor = 15;
    ASSERT_TRUE(t.Run([&] { EditTitles(t.p); }));
    // Keys left over would mean that fewer questions were asked than the script answers, so this
    // checks the number of fields as well as their order.
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_EQ(t.p.chart.TopTitleColor, c.top_color);
    EXPECT_EQ(t.p.chart.VerticalTitle, c.vertical_title);
    EXPECT_FALSE(t.p.chart.Saved);
  }
}

TEST(EditTitles, EscInAFieldGoesOnLikeEnter) {
  // The third Esc passes the vertical title without typing. The digits are then the three colours
  // in turn, and N declines the densities.
  EditingHarness t("NEW<Esc>TWO<Esc><Esc>3<Esc>4<Esc>5<Esc>N");
  t.MakeChart({{1, "A"}});
  ASSERT_TRUE(t.Run([&] { EditTitles(t.p); }));
  EXPECT_EQ(t.p.chart.TopTitle, "NEW");
  EXPECT_EQ(t.p.chart.SecondTitle, "TWO");
  EXPECT_EQ(t.p.chart.TopTitleColor, 3);
  EXPECT_EQ(t.p.chart.SecondTitleColor, 4);
  EXPECT_EQ(t.p.chart.VerticalTitleColor, 5);
}

TEST(EditTitles, AHorizontalChartIsAskedTheVerticalColourButNotItsDensity) {
  // Two titles and two colours are kept, and 9 goes to the vertical colour. Y needs no Enter; 2
  // and 3 then answer the two densities, and a third question would find the script empty.
  EditingHarness t("<Enter><Enter><Enter><Enter>9<Enter>Y2<Enter>3<Enter>");
  t.MakeChart({{1, "A"}}, /*horizontal=*/true);
  ASSERT_TRUE(t.Run([&] { EditTitles(t.p); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  EXPECT_EQ(t.p.chart.VerticalTitleColor, 9);
  EXPECT_EQ(t.p.chart.TopTitleDensity, 2);
  EXPECT_EQ(t.p.chart.SecondTitleDensity, 3);
  EXPECT_FALSE(t.Showed("Density rating for Vertical Title"));
}

// The range is 0 to 4: 5 and -1 lie just outside it and the same question comes again. The start
// values 1, 1 and 3 all differ from the results 0, 4 and 1, so a field that was skipped would
// show.
TEST(EditTitleDensities, ZeroIsTakenAndFiveAskedAgain) {
  EditingHarness t("5<Enter>0<Enter>4<Enter>-1<Enter>1<Enter>");
  ChartDocument& c = t.p.chart;
  c.TopTitleDensity = 1, c.SecondTitleDensity = 1, c.VerticalTitleDensity = 3;
  ASSERT_TRUE(t.Run([&] { EditTitleDensities(t.p, true); }));
  EXPECT_EQ(c.TopTitleDensity, 0);
  EXPECT_EQ(c.SecondTitleDensity, 4);
  EXPECT_EQ(c.VerticalTitleDensity, 1);
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

// A vertical chart starts with the axis label and goes on to the four notes; a horizontal one
// starts with the notes and ends with the description. In the second case C replaces the A typed
// before. In the last one Up keeps the Q but leaves the description, so R is not typed there.
TEST(EditNotes, FieldsInOrderWithUpAndEsc) {
  const struct {
    bool horizontal;
    std::string keys;
    const char *y_axis, *note1, *note2, *description;
  } cases[] = {
      // Esc in the first note ends the dialog with the text typed kept.
      {false, "Y<Enter>AB<Esc>", "Y", "AB", "N2", "LD"},
      // Up at the second note goes back to the first.
      {false, "<Enter>A<Enter><Up>C<Enter>D<Enter><Enter><Enter>", " ", "C", "D", "LD"},
      // A horizontal chart: Up at the first note goes on; the description comes last.
      {true, "X<Up>Y<Enter><Enter><Enter>DESC<Enter>", " ", "X", "Y", "DESC"},
      {true, "<Enter><Enter><Enter><Enter>Q<Up>R<Esc>", " ", "N1", "N2", "Q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(c.keys);
    t.MakeChart({{1, "A"}}, c.horizontal);
    ChartDocument& d = t.p.chart;
    d.YAxisLabel = " ";
    d.Note1 = "N1", d.Note2 = "N2", d.Note3 = "N3", d.Note4 = "N4";
    d.LabelDescription = "LD";
    ASSERT_TRUE(t.Run([&] { EditNotes(t.p); }));
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_EQ(d.YAxisLabel, c.y_axis);
    EXPECT_EQ(d.Note1, c.note1);
    EXPECT_EQ(d.Note2, c.note2);
    EXPECT_EQ(d.LabelDescription, c.description);
    // Checked for every way out, so leaving by Esc also counts as a change to the chart.
    EXPECT_FALSE(d.Saved);
    EXPECT_EQ(t.p.dialogs.windows.depth, 0);
  }
}

// The one Esc is spent on the first field, the axis label, so the row of note 1 is seen as drawn
// and not as edited.
TEST(EditNotes, ALongNoteIsShownInFullAndEditedWithinTheField) {
  EditingHarness t("<Esc>");
  t.MakeChart({{1, "A"}});
  t.p.chart.Note1 = "NOTE FROM A FILE THAT IS LONGER";
  ASSERT_TRUE(t.Run([&] { EditNotes(t.p); }));
  EXPECT_TRUE(t.Showed("Note 1: NOTE FROM A FILE THAT IS LONGER"));
}

// x passes the listing, then 9 and 0 try both sides of the range 1 to 3, one beep each. Entry 9
// exists in the table although the chart has three bars, so a number let through would leave its
// text there.
TEST(EditLabels, ANumberOutsideTheBarsIsRefusedAndAskedAgain) {
  EditingHarness t("x" "9<Enter>" "0<Enter>" "2<Enter>NEW<Enter>" "N");
  t.MakeChart({{1, "A"}, {2, "B"}, {3, "C"}});
  ASSERT_TRUE(t.Run([&] { EditLabels(t.p); }));
  EXPECT_EQ(t.ErrorBeeps(), 2);
  EXPECT_EQ(t.p.chart.BarLabel[2], "NEW");
  EXPECT_EQ(t.p.chart.BarLabel[9], "");
  EXPECT_TRUE(t.Showed("B = "));
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(EditLabels, AnotherLabelIsAskedOnTheSameRow) {
  EditingHarness t("x" "1<Enter>P<Enter>" "Y" "3<Enter>Q<Enter>" "N");
  t.MakeChart({{1, "A"}, {2, "B"}, {3, "C"}}, /*horizontal=*/true);
  ASSERT_TRUE(t.Run([&] { EditLabels(t.p); }));
  EXPECT_EQ(t.p.chart.BarLabel[1], "P");
  EXPECT_EQ(t.p.chart.BarLabel[3], "Q");
  // The expected text runs from one question into the next without a break, which is what proves
  // that the number is asked behind the answer.
  EXPECT_TRUE(t.Showed("Change another label? (Y/N) Yes Label number to change --> "));
}

// The empty script shows that neither a listing prompt nor a number question is reached.
TEST(EditLabels, WithoutBarsItEndsAtOnce) {
  EditingHarness t;
  ASSERT_TRUE(t.Run([&] { EditLabels(t.p); }));
  EXPECT_FALSE(t.p.chart.Saved);
}

}  // namespace
