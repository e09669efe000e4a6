// The font dialogs and the file-name stamp dialog, on the graphics screen.
#include <gtest/gtest.h>

#include "editing/font_dialogs.h"
#include "editing/stamp_dialog.h"
#include "editing_harness.h"

namespace {

// What the dialog left in the fields it was asked to edit.
struct FontRun {
  int size, font;
};

// The top title "SALES", or the data display.
FontRun RunFontDialog(std::string_view keys, int16_t size, int16_t font, FontText text, bool* used_up = nullptr) {
  // Runs the dialog once on a chart without bars. The title and the data display start with the
  // same size and font, and the text argument decides which pair is returned. A caller that passes
  // used_up also learns whether the dialog took all the keys.
  EditingHarness t(keys);
  ChartDocument& c = t.p.chart;
  c.TopTitle = "SALES";
  c.TopTitleSize = c.DataFontSize = size;
  c.TopTitleFont = c.DataFont = font;
  c.Saved = true;
  // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
  EXPECT_TRUE(t.Run([&] { FontSizeDialog(t.p, text); }));
  // This holds for every way out, also after Esc has put the old size and font back.
  EXPECT_FALSE(c.Saved);
  // The dialog works on the graphics screen, so console output must be back to direct video when
  // it returns.
  EXPECT_TRUE(t.p.console.DirectVideo());
  if (used_up) *used_up = t.h.device.ScriptUsedUp();
  if (text == FontText::DataDisplay) return {c.DataFontSize, c.DataFont};
  return {c.TopTitleSize, c.TopTitleFont};
}

TEST(FontSizeDialog, KeysChangeSizeAndFont) {
  // All cases start from size 6 and font 2. Twelve Ups give 18, while nine Downs would pass below
  // 1 and stop there. A PC keyboard sends Up, Down and Alt+1 as a zero followed by 72, 80 or 120,
  // which are also the codes of H, P and x, so the letters act like those keys: HHHP is 6 + 3 - 1
  // = 8. N at the question returns to the loop with the new size, so a second Up counts on from 7
  // to 8.
  const struct {
    const char* name;
    std::string keys;
    int size, font;
  } cases[] = {
      {"Up twelve times", Repeat("<Up>", 12) + "<Enter>Y", 18, 2},
      {"Down stops at 1", Repeat("<Down>", 9) + "<Enter>y", 1, 2},
      {"Alt+7", "<A-7><Enter><Enter>", 7, 2},
      {"Alt+0", "<A-0><Enter>Y", 10, 2},
      {"H and P are Up and Down", "HHHP<Enter>Y", 8, 2},
      {"x is Alt+1", "x<Enter>Y", 1, 2},
      {"digits choose fonts", "1<Enter>Y", 6, 4},
      {"digit 2", "2<Enter>Y", 6, 1},
      {"digit 3", "3<Enter>Y", 6, 3},
      {"digit 5", "5<Enter>Y", 6, 0},
      {"digits 6 to 9 do nothing", "9<Enter>Y", 6, 2},
      {"other keys are ignored", "Q<F5><Enter>Y", 6, 2},
      {"Esc in the loop only redraws", "<Up><Esc><Enter>Y", 7, 2},
      {"Esc at the question restores", "<Up>1<Enter><Esc>", 6, 2},
      {"N at the question keeps the choice", "<Up><Enter>N<Up><Enter>Y", 8, 2},
      {"F1 opens the style menu", "<F1><F2><Enter>Y", 6, 1},
      {"Esc in the style menu keeps the font", "<F1><Esc><Enter>Y", 6, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool used_up = false;
    const FontRun r = RunFontDialog(c.keys, 6, 2, FontText::TopTitle, &used_up);
    EXPECT_TRUE(used_up);
    EXPECT_EQ(r.size, c.size);
    EXPECT_EQ(r.font, c.font);
  }
}

TEST(FontSizeDialog, TheDataDisplayTakesOnlyTheSmallAndTheDefaultFont) {
  // Font 2 is set at the start, so a refused choice shows as 2. The last case first goes to font 0
  // with 5, so that the 2 after F4 is a real change and not the starting value.
  const struct {
    std::string keys;
    int font;
  } cases[] = {
      {"1<Enter>Y", 2}, {"3<Enter>Y", 2}, {"5<Enter>Y", 0}, {"<F1><F1><Enter>Y", 2},
      {"<F1><F3><Enter>Y", 2}, {"<F1><F5><Enter>Y", 0}, {"5<F1><F4><Enter>Y", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunFontDialog(c.keys, 1, 2, FontText::DataDisplay).font, c.font);
  }
}

TEST(FontStyleMenu, TheDataDisplayMenuShowsOnlyItsFonts) {
  for (const bool data_display : {false, true}) {
    SCOPED_TRACE(data_display);
    EditingHarness t("<Esc>");
    // The harness starts in text mode, and the menu needs the graphics screen to draw on.
    t.p.graph.SetGraphMode(t.p.render.VideoMode);
    int16_t font = 2;
    bool seen_gothic_row = false;
    // The menu is drawn before the key is read: look at the picture when it waits.
    struct Peek : ConsoleDevice {
      // A local class cannot use the variables of the function around it, so the harness and the
      // result are handed in as pointers.
      EditingHarness* t;
      bool* lit;
      // The menu has finished drawing when it waits for a key. The picture is examined first and
      // Esc pushed after it, because the key lets the menu go on and return.
      void WaitForKey(Console& console) override {
        // The first row of the menu stands at GetMaxY / 7, from x = 50.
        const int y = t->p.graph.GetMaxY() / 7;
        for (int dy = 0; dy < 30; ++dy)
          for (int x = 50; x < 250; ++x) *lit = *lit || t->p.graph.GetPixel(x, y + dy) != 0;
        console.PushKey(27);
      }
      void PollKeys(Console&) override {}
      void Delay(int) override {}
      void Sound(int) override {}
      void NoSound() override {}
    } peek;
    peek.t = &t;
    peek.lit = &seen_gothic_row;
    // From here on the console asks this device for keys, and the harness's own script is not
    // used.
    t.h.console.AttachDevice(&peek);
    // Esc returns the font that was passed in.
    EXPECT_EQ(FontStyleMenu(t.p, font, data_display), 2);
    // The full menu lights pixels in its first row. The menu for the data display must leave that
    // area dark.
    EXPECT_EQ(seen_gothic_row, !data_display);
  }
}

TEST(EditFonts, ABlankTitleIsRefusedWithTheBeep) {
  // The second title holds two blanks, so a title counts as blank without being empty. On the
  // horizontal chart F3 is refused although the vertical title is "V".
  const struct {
    bool horizontal;
    const char* keys;
  } cases[] = {{false, "<F2>"}, {true, "<F3>"}, {false, "<F3>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(c.keys);
    t.MakeChart({{1, "A"}}, c.horizontal);
    t.p.chart.TopTitle = "TOP";
    t.p.chart.SecondTitle = "  ";
    t.p.chart.VerticalTitle = c.horizontal ? "V" : "";
    // The script has a single key, so the dialog must end by itself after the refusal, without
    // waiting for Esc.
    ASSERT_TRUE(t.Run([&] { EditFonts(t.p); }));
    EXPECT_EQ(t.ErrorBeeps(), 1);
    // A choice that would be refused is left out of the list as well.
    EXPECT_FALSE(t.Showed("F2: Edit Second Title Font"));
    EXPECT_TRUE(t.Showed("F1: Edit Top Title Font"));
    EXPECT_TRUE(t.p.chart.Saved);
  }
}

TEST(EditFonts, EachKeyEditsItsOwnFields) {
  const struct {
    const char* keys;
    // A pointer to member, so each row names the field its key must change.
    int16_t ChartDocument::*size;
  } cases[] = {
      {"<F1><Up><Enter>Y", &ChartDocument::TopTitleSize},
      {"<F2><Up><Enter>Y", &ChartDocument::SecondTitleSize},
      {"<F3><Up><Enter>Y", &ChartDocument::VerticalTitleSize},
      {"<F4><Up><Enter>Y", &ChartDocument::DataFontSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditingHarness t(std::string("Z") + c.keys);  // Z is no choice
    t.MakeChart({{1, "A"}});
    ChartDocument& d = t.p.chart;
    d.TopTitle = "T", d.SecondTitle = "S", d.VerticalTitle = "V";
    // One common starting size lets the loop below find a changed field by comparing it with 3.
    d.TopTitleSize = d.SecondTitleSize = d.VerticalTitleSize = d.DataFontSize = 3;
    ASSERT_TRUE(t.Run([&] { EditFonts(t.p); }));
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_EQ(d.*c.size, 4);
    int changed = 0;
    // Each field that is no longer 3 adds one. A count of 1 means that the key did not touch the
    // sizes of the other texts.
    for (auto field : {&ChartDocument::TopTitleSize, &ChartDocument::SecondTitleSize, &ChartDocument::VerticalTitleSize,
                       &ChartDocument::DataFontSize})
      changed += d.*field != 3;
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(d.Saved);
  }
}

TEST(FilenameStampDialog, TheNameBecomesBareAndEscLeaves) {
  const struct {
    const char *before, *after;
  } cases[] = {
      {"C:\\DATA\\SALES.BAR", "SALES"},
      {"/home/ann/charts/west.bar", "west"},
      {"EAST.BAR", "EAST"},
      {"NORTH", "NORTH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // Esc is the first key, so the folder and the extension are removed on opening the dialog,
    // even if nothing is chosen.
    EditingHarness t("<Esc>");
    t.p.chart.FileName = c.before;
    ASSERT_TRUE(t.Run([&] { FilenameStampDialog(t.p); }));
    EXPECT_EQ(t.p.chart.FileName, c.after);
  }
}

TEST(FilenameStampDialog, ThreeItemsWithTheStampOffAndFourWithItOn) {
  // Item 1 switches the stamp on; the menu comes back with four items; Esc.
  EditingHarness t("<Enter><Esc>");
  t.p.chart.FileName = "SALES";
  ASSERT_TRUE(t.Run([&] { FilenameStampDialog(t.p); }));
  EXPECT_TRUE(t.p.chart.FilenameStamp);
  // Switching the stamp on adds the item for its position, which makes four.
  EXPECT_EQ(t.p.dialogs.PickerItemCount, 4);
  const auto screens = t.Seen();
  // The item names what it will do and not the present state: it offers ON while the stamp is off.
  EXPECT_TRUE(EditingHarness::ScreenHas(screens[0], " DISPLAY FILENAME ON  "));
  EXPECT_TRUE(EditingHarness::ScreenHas(screens[0], " EXIT"));
  EXPECT_TRUE(EditingHarness::ScreenHas(screens[1], " DISPLAY FILENAME OFF "));
  EXPECT_TRUE(EditingHarness::ScreenHas(screens[1], " POSITION FILENAME"));
}

TEST(FilenameStampDialog, ExitIsTheLastItem) {
  for (const bool stamp : {false, true}) {
    SCOPED_TRACE(stamp);
    // The position item stands before the exit when the stamp is on, so the exit is two steps down
    // without it and three with it.
    EditingHarness t(Repeat("<Down>", stamp ? 3 : 2) + "<Enter>");
    t.p.chart.FilenameStamp = stamp;
    t.p.chart.FileName = "SALES";
    ASSERT_TRUE(t.Run([&] { FilenameStampDialog(t.p); }));
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_EQ(t.p.chart.FilenameStamp, stamp);
  }
}

TEST(FilenameStampDialog, EditingTheNameKeepsEightCharacters) {
  // The typed name replaces "SALES" without any erasing. Of its ten letters eight fit.
  EditingHarness t("<Down><Enter>" "NEWNAMEXYZ<Enter>" "<Esc>");
  t.p.chart.FileName = "SALES";
  ASSERT_TRUE(t.Run([&] { FilenameStampDialog(t.p); }));
  EXPECT_EQ(t.p.chart.FileName, "NEWNAMEX");
  EXPECT_EQ(t.ErrorBeeps(), 2);  // Y and Z found the field full
}

TEST(FilenameStampDialog, PositioningMovesTheStampWithItsCursorSteps) {
  // PgUp ten times: steps of 15; then PgDn twenty times: steps of 1.
  const std::string keys = "<Down><Down><Enter>" + Repeat("<PgUp>", 10) + "<Right><Up>" + Repeat("<PgDn>", 20) +
                           "<Left><Down><Down>" + "<Enter>" + "x" + "<Esc>";
  EditingHarness t(keys);
  t.MakeChart({{10, "A"}, {20, "B"}});
  ChartDocument& c = t.p.chart;
  // Needed for the keys above: the third item is the position only while the stamp is on,
  // otherwise it is the exit.
  c.FilenameStamp = true;
  c.FilenameStampX = 100, c.FilenameStampY = 200;
  t.p.shell.DataPath = "C:\\DATA\\";
  t.p.chart.FileName = "C:\\OLD\\sales.bar";
  ASSERT_TRUE(t.Run([&] { FilenameStampDialog(t.p); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  // The step starts at 5, and ten PgUps bring it to 15. Twenty PgDns then take it down to 1, where
  // it stops. Right and Left give +15 and -1, Up and the two Downs give -15 and +2, since y grows
  // downwards.
  EXPECT_EQ(c.FilenameStampX, 100 + 15 - 1);
  EXPECT_EQ(c.FilenameStampY, 200 - 15 + 2);
  // Drawing the chart for the positioning leaves the name in capitals behind the data path. The
  // old folder and the extension are gone.
  EXPECT_EQ(t.p.chart.FileName, "C:\\DATA\\SALES");
  EXPECT_FALSE(t.p.shell.BatchLoad);
  EXPECT_TRUE(t.p.shell.GraphicsUsed);
  EXPECT_FALSE(t.p.graph.InGraphics());
  EXPECT_TRUE(t.p.console.DirectVideo());
}

TEST(FilenameStampDialog, TheCursorStepLastsAsLongAsTheDialog) {
  // Steps of 15 after ten PgUps; then one Right in a second positioning of the same
  // dialog, or of a dialog opened afresh.
  const std::string faster = "<Down><Down><Enter>" + Repeat("<PgUp>", 10) + "<Enter>x";
  // The first positioning moves nothing, so x shows the step of the single Right that follows: 15
  // if the step was kept, 5 if it began anew.
  const struct {
    const char* name;
    std::vector<std::string> dialogs;
    int x;
  } cases[] = {
      {"same dialog", {faster + "<Enter><Right><Enter>x<Esc>"}, 100 + 15},
      {"dialog opened again", {faster + "<Esc>", "<Down><Down><Enter><Right><Enter>x<Esc>"}, 100 + 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string keys;
    // One harness has one script, so the keys of all the dialogs are joined, and each call below
    // goes on where the one before it stopped reading.
    for (const std::string& d : c.dialogs) keys += d;
    EditingHarness t(keys);
    t.MakeChart({{10, "A"}});
    t.p.chart.FilenameStamp = true;
    t.p.chart.FilenameStampX = 100, t.p.chart.FilenameStampY = 200;
    t.p.chart.FileName = "SALES";
    for (std::size_t i = 0; i < c.dialogs.size(); ++i)
      ASSERT_TRUE(t.Run([&] { FilenameStampDialog(t.p); }));
    EXPECT_TRUE(t.h.device.ScriptUsedUp());
    EXPECT_EQ(t.p.chart.FilenameStampX, c.x);
  }
}

TEST(FilenameStampDialog, TheStampIsWipedAtItsOldPlaceAndTheMarkerErased) {
  // A vertical chart: only the stamp and the marker are drawn. The screen is looked at
  // while the dialog waits for the last key.
  EditingHarness t("<Down><Down><Enter>" + Repeat("<Right>", 20) + "<Enter>");
  ChartDocument& c = t.p.chart;
  t.MakeChart({{10, "A"}});
  c.FilenameStamp = true;
  c.FilenameStampX = 100, c.FilenameStampY = 200;
  t.p.chart.FileName = "SALES";
  // False is wanted here: the script runs out inside the dialog, so the graphics screen stays up
  // and can be examined.
  EXPECT_FALSE(t.Run([&] { FilenameStampDialog(t.p); }));
  ASSERT_TRUE(t.p.graph.InGraphics());
  // Counts the pixels that are not background, with both corners included.
  auto lit_in = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += t.p.graph.GetPixel(x, y) != 0;
    return n;
  };
  EXPECT_EQ(lit_in(95, 190, 140, 210), 0);   // old stamp and the first marker: gone
  EXPECT_GT(lit_in(200, 190, 260, 215), 0);  // the stamp at x = 200
}

}  // namespace
