// The .BAR file: every line as written, read back with its validations, the save and
// load dialogs, breakout files, merge, and what bad files and failing disks do.
#include "document/chart_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "document/file_commands.h"
#include "document_harness.h"
#include "host/host.h"
#include "numbers/number_text.h"
#include "shell/dialogs/windows.h"
#include "support/sample_charts.h"

namespace {

using Line = ChartFileLine;
using Lines = ChartFileLines;

// The list comes in by value, so the caller's lines stay as they were and calls can be nested. The
// first line with the field name is changed and later ones of the same name are left. A name that
// is not in the list fails the test, since otherwise an unchanged file would be tested in its
// place.
Lines With(Lines lines, const std::string& field, const std::string& text) {
  for (Line& l : lines)
    if (l.field == field) {
      l.text = text;
      return lines;
    }
  ADD_FAILURE() << "no line " << field;
  return lines;
}

// Cuts the list in front of the first line with this name, so that line and all after it are gone.
// The result stands for a file that ends early.
Lines Without(Lines lines, const std::string& first_field_dropped) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].field == first_field_dropped) {
      lines.resize(i);
      return lines;
    }
  ADD_FAILURE() << "no line " << first_field_dropped;
  return lines;
}

// Every field a chart file carries, as text, so that two charts can be compared at once.
std::vector<std::string> StoredFields(const ChartDocument& c) {
  std::vector<std::string> f;
  // Text made by a stream has the default six significant digits for a real. Values that need more
  // are formatted before they are passed in, as the bar values and the total are.
  auto add = [&](const std::string& name, const auto& value) {
    std::ostringstream s;
    s << name << "=" << value;
    f.push_back(s.str());
  };
  add("TopTitle", c.TopTitle.str()), add("SecondTitle", c.SecondTitle.str());
  add("VerticalTitle", c.VerticalTitle.str());
  add("Notes", c.Note1.str() + "|" + c.Note2.str() + "|" + c.Note3.str() + "|" + c.Note4.str());
  add("BarCount", c.BarCount), add("ScaleUpper", c.ScaleUpper), add("ScaleLower", c.ScaleLower);
  // Bars count from 1, and entries above BarCount are left out, so leftovers there cannot make two
  // equal charts differ.
  for (int i = 1; i <= c.BarCount; ++i) {
    add("Bar" + std::to_string(i), FormatFixed(c.BarValue[i], 0, 4) + " " + std::to_string(c.BarColor[i]) + " " +
                                       c.BarLabel[i].str() + " " + std::to_string(c.BarExcluded[i]) + " " +
                                       std::to_string(c.BarPattern[i]));
  }
  add("Pareto", c.Pareto), add("Horizontal", c.Horizontal), add("ThreeD", c.ThreeD), add("PieChart", c.PieChart);
  add("TitleColors", std::to_string(c.TopTitleColor) + " " + std::to_string(c.SecondTitleColor) + " " +
                         std::to_string(c.VerticalTitleColor));
  add("Decimals", c.Decimals), add("PlotZeros", c.PlotZeros), add("YAxisLabel", c.YAxisLabel.str());
  add("ScreenBackground", c.ScreenBackground), add("BarWidth", c.BarWidth), add("BarBackground", c.BarBackground);
  add("ShowBarPercent", c.ShowBarPercent), add("DataBoxes", c.DataBoxes), add("Upright", c.Upright);
  add("Fonts", std::to_string(c.TopTitleSize) + " " + std::to_string(c.TopTitleFont) + " " +
                   std::to_string(c.SecondTitleSize) + " " + std::to_string(c.SecondTitleFont) + " " +
                   std::to_string(c.VerticalTitleSize) + " " + std::to_string(c.VerticalTitleFont));
  add("Densities", std::to_string(c.TopTitleDensity) + " " + std::to_string(c.SecondTitleDensity) + " " +
                       std::to_string(c.VerticalTitleDensity));
  add("FullPage", c.FullPage), add("DataFont", c.DataFont), add("DataFontSize", c.DataFontSize);
  std::string slices;
  // One character for each slice from 1 on, so a failed comparison shows at once which slice
  // differs.
  for (int s = 1; s <= MaxExplodedSlices; ++s) slices += c.PieExplode[s] ? '1' : '0';
  add("PieExplode", slices);
  add("ChartDates", c.ChartDates), add("IncrementLines", c.IncrementLines), add("ScaleIncrement", c.ScaleIncrement);
  add("Margins", std::to_string(c.LeftMargin) + " " + std::to_string(c.TopMargin) + " " +
                     std::to_string(c.RightMargin) + " " + std::to_string(c.BottomMargin));
  add("ScaleAndBorder", c.ScaleAndBorder), add("LeftScaleNumbers", c.LeftScaleNumbers);
  add("RightScaleNumbers", c.RightScaleNumbers), add("ParetoTotal", c.ParetoTotal);
  add("CumulativePercent", c.CumulativePercent), add("LabelDescription", c.LabelDescription.str());
  add("SampleSize", c.SampleSize), add("ShowCValue", c.ShowCValue), add("FilenameStamp", c.FilenameStamp);
  add("Stamp", std::to_string(c.FilenameStampX) + " " + std::to_string(c.FilenameStampY));
  // The cast makes the base print as a number even where a stream would show its type as a
  // character.
  add("CValueBase", static_cast<int>(c.CValueBase)), add("TotalEntered", c.TotalEntered);
  add("Total", FormatExponent(c.Total)), add("DisplayValues", c.DisplayValues);
  return f;
}

// Saves the chart in memory to name without questions.
void SaveQuietly(Program& p, const std::string& name, bool breakout = false) {
  // The save rewrites the name it is given, for example "part" to "PART.BAR", so it works on a
  // local copy and the caller's string stays as it was.
  Text80 n = name;
  const ChartDocument& c = p.chart;
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, n, false, breakout);
}

// Loads name the way a merge does, without windows, into a chart.
int LoadQuietly(Program& p, const std::string& name) {
  // The full name that the load writes back ends in this copy and is dropped. The bar count goes
  // in as the chart's own field, so the value returned below is what the load left there.
  Text80 n = name;
  LoadChartFile(p, true, false, n, p.chart.BarCount);
  return p.chart.BarCount;
}

// The file is compared as one string, so line order, padding and line ends all count. The name
// goes in as "small" and has to come out as SMALL.BAR. Saved is cleared first so that the last
// check proves the save set it.
TEST(ChartFile, SmallChartIsWrittenLineByLine) {
  DocumentHarness d;
  SmallSalesChart(d.p.chart);
  d.p.chart.Saved = false;
  SaveQuietly(d.p, "small");
  EXPECT_EQ(d.folder.Read("SMALL.BAR"), ChartFileText(SmallSalesChartLines()));
  EXPECT_TRUE(d.p.chart.Saved);
}

TEST(ChartFile, OptionalLines) {
  // Lines that only some charts carry, each shown by the lines around it.
  struct Case {
    std::string name;
    // Both members are plain function pointers, which the lambdas convert to because they capture
    // nothing. The first changes the chart in memory, the second turns the small chart's lines
    // into the ones expected for that change.
    void (*set)(ChartDocument&);
    Lines (*expect)(Lines);
  };
  const Case cases[] = {
      {"pie slices follow the pie flag",
       [](ChartDocument& c) {
         // Slices 2 and 15 are chosen so that a row shifted by one place shows, and so that the
         // last slice is covered. All fifteen lines are expected right after the pie flag, with a
         // 0 for a slice that stays in place.
         c.PieChart = true;
         c.PieExplode[2] = true;
         c.PieExplode[15] = true;
       },
       [](Lines l) {
         l = With(l, "PieChart", "1");
         Lines out;
         for (const Line& x : l) {
           out.push_back(x);
           if (x.field == "PieChart")
             for (int s = 1; s <= 15; ++s) out.push_back({"Slice", s == 2 || s == 15 ? "1" : "0"});
         }
         return out;
       }},
      {"stamp position follows the stamp flag",
       [](ChartDocument& c) {
         c.FilenameStamp = true;
         c.FilenameStampX = 12;
         c.FilenameStampY = 455;
       },
       [](Lines l) {
         l = With(l, "FilenameStamp", "1");
         Lines out;
         // The list is copied line by line so that the two positions land directly behind their
         // flag. A chart without the stamp has no such lines, so they cannot be set with With.
         for (const Line& x : l) {
           out.push_back(x);
           if (x.field == "FilenameStamp") out.insert(out.end(), {{"StampX", "12"}, {"StampY", "455"}});
         }
         return out;
       }},
      {"the total follows its flag in exponent form",
       [](ChartDocument& c) {
         c.TotalEntered = true;
         // A negative value with a fraction checks sign, digits and exponent together: -1234.5 is
         // -1.2345 times 10 to the third, written with ten digits after the point.
         c.Total = -1234.5;
       },
       [](Lines l) {
         l = With(l, "TotalEntered", "1");
         Lines out;
         for (const Line& x : l) {
           out.push_back(x);
           if (x.field == "TotalEntered") out.push_back({"Total", "-1.2345000000E+03"});
         }
         return out;
       }},
      {"no decimals rounds the values",
       [](ChartDocument& c) {
         // With no decimals the numbers are padded to four places: 2.6 becomes three blanks and a
         // 3, and 100 gets one blank. The two scale limits follow the same setting, so they have
         // to be changed here as well.
         c.Decimals = 0;
         c.BarValue[1] = 2.6;
       },
       [](Lines l) {
         l = With(l, "Decimals", "0");
         l = With(l, "ScaleUpper", " 150");
         l = With(l, "ScaleLower", "   0");
         l = With(l, "BarValue1", "   3");
         return With(l, "BarValue2", " 100");
       }},
      {"a background of 10 or more has no leading blank",
       [](ChartDocument& c) { c.BarBackground = 12; },
       [](Lines l) { return With(l, "BarBackground", "12"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case gives it an empty folder and a fresh chart, so a flag set by one
    // case cannot add lines to the next.
    DocumentHarness d;
    SmallSalesChart(d.p.chart);
    c.set(d.p.chart);
    SaveQuietly(d.p, "OPT.BAR");
    EXPECT_EQ(d.folder.Read("OPT.BAR"), ChartFileText(c.expect(SmallSalesChartLines())));
  }
}

TEST(ChartFile, BreakoutFileHoldsTheMarkedBarsOnly) {
  DocumentHarness d;
  ChartDocument& c = d.p.chart;
  SmallSalesChart(c);
  // Bars 2 and 3 of the three are marked, so the file must number them anew from 1. BreakoutCount
  // is set by hand to agree with the two marks.
  c.BarCount = 3;
  c.BarValue[3] = 7, c.BarColor[3] = 2, c.BarLabel[3] = "North", c.BarExcluded[3] = false, c.BarPattern[3] = 5;
  c.BarBreakout[2] = true;
  c.BarBreakout[3] = true;
  c.BreakoutCount = 2;
  c.FullPage = true;
  c.Saved = false;
  // Data entry opens the window in which the breakout name was asked; the save closes it.
  OpenWindow(d.p, 10, 10, 70, 15, 15, 4, true);
  // The name is passed as a variable because the save puts the finished name back into it, which
  // is checked below.
  Text80 name = "part";
  SaveChartFile(d.p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, name, true, true);
  EXPECT_EQ(d.p.dialogs.windows.depth, 0);
  EXPECT_EQ(name, "PART.BAR");
  EXPECT_TRUE(c.Saved);

  Lines l = SmallSalesChartLines();
  // Old bar 2, East with 100, colour 14 and the excluded flag, is now the file's bar 1, and North
  // is its bar 2. The count line needs no change, since the small chart has two bars as well.
  l = With(l, "BarValue1", "100.0"), l = With(l, "BarColor1", "14"), l = With(l, "BarLabel1", "East");
  l = With(l, "BarExcluded1", "1");
  l = With(l, "BarValue2", " 7.0"), l = With(l, "BarColor2", "2"), l = With(l, "BarLabel2", "North");
  l = With(l, "BarExcluded2", "0");
  l = With(l, "Separator", "2");
  l = With(l, "BarPattern1", "10"), l = With(l, "BarPattern2", "5");
  // The chart in memory is full page, yet the breakout file says 0. Its margins are marked as not
  // valid too, because they were worked out for three bars and not for two.
  l = With(l, "FullPage", "0");
  l = With(l, "MarginsValid", "0");
  EXPECT_EQ(d.folder.Read("PART.BAR"), ChartFileText(l));

  // Loading it lays the chart out afresh: the margins are the default ones.
  DocumentHarness e;
  // The expected text is loaded in a second harness, so neither the folder nor the chart of the
  // first one can influence the result.
  e.folder.Put("PART.BAR", ChartFileText(l));
  EXPECT_EQ(LoadQuietly(e.p, "PART"), 2);
  EXPECT_EQ(e.p.chart.TopMargin, 60);
  // The margin line in the file still says 400. A different value in the chart shows that the load
  // did not take it over.
  EXPECT_NE(e.p.chart.BottomMargin, 400);
}

TEST(ChartFile, EveryChartTypeComesBack) {
  const struct {
    const char* type;
    // The flags are independent fields, and these are the combinations tested. Pie is not combined
    // with the others.
    bool horizontal, pareto, three_d, pie;
  } types[] = {
      {"horizontal", true, false, false, false},      {"horizontal pareto", true, true, false, false},
      {"vertical", false, false, false, false},       {"vertical pareto", false, true, false, false},
      {"vertical 3D", false, false, true, false},     {"vertical 3D pareto", false, true, true, false},
      {"pie", false, false, false, true},
  };
  for (const auto& t : types) {
    SCOPED_TRACE(t.type);
    DocumentHarness d;
    ChartDocument& c = d.p.chart;
    SmallSalesChart(c);
    c.Horizontal = t.horizontal, c.Pareto = t.pareto, c.ThreeD = t.three_d, c.PieChart = t.pie;
    // Two decimals are enough to write 12.25 and -3.5 without loss, so the values can be compared
    // after the round trip. With fewer decimals the save itself would round them.
    c.Decimals = 2;
    c.BarValue[1] = 12.25;
    c.BarValue[2] = -3.5;
    // Slice lines go into the file with the pie flag on. A slice set for another chart type would
    // be lost in the file and the comparison would fail.
    if (t.pie) c.PieExplode[3] = true;
    c.FilenameStamp = true, c.FilenameStampX = 33, c.FilenameStampY = 444;
    // The total does not follow the chart's two decimals. Its exponent form has ten digits after
    // the point, enough to keep 98765.4321 whole.
    c.TotalEntered = true, c.Total = 98765.4321;
    // Font 2 allows sizes up to 5, so size 3 comes back unchanged. With the default font the load
    // would set the size to 1.
    c.DataFont = 2, c.DataFontSize = 3;
    c.CumulativePercent = false;
    SaveQuietly(d.p, "ROUND.BAR");
    const std::vector<std::string> saved = StoredFields(c);

    DocumentHarness e;
    // The bytes are carried over to the second harness's folder. The chart loaded there can get
    // the saved values from the file alone.
    e.folder.Put("ROUND.BAR", d.folder.Read("ROUND.BAR"));
    // Cleared so that the check at the end proves that the load marks the chart as saved.
    e.p.chart.Saved = false;
    Text80 name = "round";
    LoadChartFile(e.p, true, false, name, e.p.chart.BarCount);
    EXPECT_EQ(StoredFields(e.p.chart), saved);
    EXPECT_EQ(name, "ROUND.BAR");
    EXPECT_TRUE(e.p.chart.Saved);
  }
}

TEST(ChartFile, ASaveRoundsToTheChartsDecimals) {
  // The same chart is saved and loaded again, so the values in memory are replaced by the rounded
  // ones from the file. 2.6 comes back as 3.
  DocumentHarness d;
  SmallSalesChart(d.p.chart);
  d.p.chart.Decimals = 0;
  d.p.chart.BarValue[1] = 2.6;
  d.p.chart.BarValue[2] = -2.5;
  SaveQuietly(d.p, "ROUNDED");
  LoadQuietly(d.p, "ROUNDED");
  EXPECT_EQ(d.p.chart.BarValue[1], 3);
  EXPECT_EQ(d.p.chart.BarValue[2], -3);  // halves away from zero
}

TEST(ChartFile, ReadingRules) {
  // One line of the small chart's file changed, and what the chart holds after loading it.
  const struct {
    // The integers wrap as in fields of fixed size: 40000 does not fit 16 signed bits and gives
    // 40000 - 65536 = -25536. In the byte fields 256 leaves 0, 257 leaves 1 and 258 leaves 2. A
    // missing increment becomes a sixth of the scale, (150 - 0) / 6 = 25.
    std::string field, text;
    // The condition looks at the fields that the changed line affects, and in the case of the long
    // title also at the bar count. That count shows that the rest of an overlong line was skipped
    // and not read as the next lines.
    bool (*holds)(const ChartDocument&);
    const char* what;
  } cases[] = {
      {"N", "  2", [](const ChartDocument& c) { return c.BarCount == 2; }, "leading blanks"},
      {"N", "2 \t", [](const ChartDocument& c) { return c.BarCount == 2; }, "trailing blanks"},
      {"BarColor1", "$F", [](const ChartDocument& c) { return c.BarColor[1] == 15; }, "hexadecimal"},
      {"BarColor1", "40000", [](const ChartDocument& c) { return c.BarColor[1] == -25536; }, "low 16 bits"},
      {"BarExcluded1", "256", [](const ChartDocument& c) { return !c.BarExcluded[1]; }, "low byte 0"},
      {"BarExcluded2", "257", [](const ChartDocument& c) { return c.BarExcluded[2]; }, "low byte 1"},
      {"CValueBase", "258", [](const ChartDocument& c) { return c.CValueBase == 2; }, "low byte of the base"},
      {"Pareto", "2", [](const ChartDocument& c) { return !c.Pareto; }, "Pareto only when 1"},
      {"Horizontal", "1", [](const ChartDocument& c) { return c.Horizontal; }, "horizontal when 1"},
      {"PlotZeros", "2", [](const ChartDocument& c) { return c.PlotZeros; }, "flags above 0"},
      {"ThreeD", "-1", [](const ChartDocument& c) { return !c.ThreeD; }, "flags not below 1"},
      {"DataFont", "3", [](const ChartDocument& c) { return c.DataFont == 0 && c.DataFontSize == 1; },
       "an unknown data font"},
      {"DataFontSize", "9", [](const ChartDocument& c) { return c.DataFontSize == 1; },
       "size out of 1..7 is 4, then 1 with the default font"},
      {"ScaleIncrement", "0.0", [](const ChartDocument& c) { return c.ScaleIncrement == 25; },
       "no increment: a sixth of the range"},
      {"RightScaleNumbers", "0", [](const ChartDocument& c) { return c.LeftScaleNumbers && !c.RightScaleNumbers; },
       "one side of numbers"},
      {"TopTitle", std::string(100000, 'T'),
       [](const ChartDocument& c) { return c.TopTitle == std::string(80, 'T') && c.BarCount == 2; },
       "a very long text cut to 80"},
      {"BarLabel1", std::string(41, 'L'), [](const ChartDocument& c) { return c.BarLabel[1] == std::string(40, 'L'); },
       "a label cut to 40"},
      {"Upright2", "not a number", [](const ChartDocument& c) { return c.Upright; }, "the second Upright"},
      {"Separator", "junk", [](const ChartDocument& c) { return c.BarPattern[1] == 3; }, "the separator"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d;
    // All other lines stay valid, so a condition that fails points to the one line that was
    // changed.
    d.folder.Put("X.BAR", ChartFileText(With(SmallSalesChartLines(), c.field, c.text)));
    LoadQuietly(d.p, "X");
    EXPECT_TRUE(c.holds(d.p.chart));
  }
}

// These rules depend on two settings at once: the limit for a size depends on the font, and scale
// numbers switched off on both sides are read as on for both.
TEST(ChartFile, ReadingRulesThatNeedTwoLines) {
  struct Case {
    const char* what;
    Lines lines;
    bool (*holds)(const ChartDocument&);
  };
  Lines small = SmallSalesChartLines();
  const Case cases[] = {
      {"both scale sides off loads as both on",
       With(With(small, "LeftScaleNumbers", "0"), "RightScaleNumbers", "0"),
       [](const ChartDocument& c) { return c.LeftScaleNumbers && c.RightScaleNumbers; }},
      {"small font keeps sizes up to 5", With(With(small, "DataFont", "2"), "DataFontSize", "5"),
       [](const ChartDocument& c) { return c.DataFont == 2 && c.DataFontSize == 5; }},
      {"small font cuts size 7 to 5", With(With(small, "DataFont", "2"), "DataFontSize", "7"),
       [](const ChartDocument& c) { return c.DataFont == 2 && c.DataFontSize == 5; }},
      {"a stamp never placed goes to the bottom left", [&] {
         // The small chart has no stamp and so no position lines. After the flag is set, two zeros
         // have to be put in behind it, or the lines that follow would be read as the position.
         // The load then replaces 0, 0 by 10, 459.
         Lines l = With(small, "FilenameStamp", "1");
         Lines out;
         for (const Line& x : l) {
           out.push_back(x);
           if (x.field == "FilenameStamp") out.insert(out.end(), {{"X", "0"}, {"Y", "0"}});
         }
         return out;
       }(),
       [](const ChartDocument& c) { return c.FilenameStamp && c.FilenameStampX == 10 && c.FilenameStampY == 459; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d;
    d.folder.Put("X.BAR", ChartFileText(c.lines));
    LoadQuietly(d.p, "X");
    EXPECT_TRUE(c.holds(d.p.chart));
  }
}

TEST(ChartFile, LineEndsOfOtherSystems) {
  // The same lines with a bare line feed in place of the carriage return and line feed pair that
  // the program writes.
  std::string lf;
  for (const Line& l : SmallSalesChartLines()) lf += l.text + "\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"LF", lf},
      {"CR LF with a final Ctrl-Z", ChartFileText(SmallSalesChartLines()) + "\x1a"},
      {"LF, Ctrl-Z right after the last setting",
       [] {
         std::string s;
         // Cutting the list at End0 puts the Ctrl-Z directly behind the last setting. It has to
         // count as the end of the file there, and the text after it must not be read.
         for (const Line& l : Without(SmallSalesChartLines(), "End0")) s += l.text + "\n";
         return s + "\x1a garbage after the end";
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d;
    d.folder.Put("X.BAR", c.bytes);
    // The count, a label and a later flag are checked because one line end taken wrongly would
    // shift the lines behind it into the wrong fields.
    EXPECT_EQ(LoadQuietly(d.p, "X"), 2);
    EXPECT_EQ(d.p.chart.BarLabel[2], "East");
    EXPECT_TRUE(d.p.chart.DisplayValues);
  }
}

TEST(ChartFile, BadFilesEndInTheErrorScreenWithWhatWasRead) {
  const struct {
    const char* what;
    // Most cases change or cut one line. The binary case passes its length of 12, because its
    // first byte is zero and a plain string would end there and be empty. Its first line is the
    // four bytes before the line end, hence the title of size 4.
    std::string bytes;
    // 106 stands for text that is no acceptable number, which includes a count outside 0 to 80 and
    // a value too large for its type. 100 stands for a file that ends before all the lines were
    // read.
    int code;
    // The load fills the chart as it goes and does not undo that on an error. The conditions look
    // at fields read before the bad line, and in some cases at a bar that must still be empty.
    bool (*kept)(const ChartDocument&);
  } cases[] = {
      {"letters in a number line", ChartFileText(With(SmallSalesChartLines(), "BarColor2", "12A")), 106,
       [](const ChartDocument& c) { return c.BarCount == 2 && c.BarLabel[1] == "West" && c.BarValue[2] == 100; }},
      {"an empty number line", ChartFileText(With(SmallSalesChartLines(), "Decimals", "")), 106,
       [](const ChartDocument& c) { return c.Pareto && c.VerticalTitleColor == 15; }},
      {"beyond 32 bits", ChartFileText(With(SmallSalesChartLines(), "SampleSize", "5000000000")), 106,
       [](const ChartDocument& c) { return c.LabelDescription == "Region"; }},
      {"a long number line", ChartFileText(With(SmallSalesChartLines(), "BarColor1", std::string(100000, '7'))), 106,
       [](const ChartDocument& c) { return c.BarValue[1] == 12.3; }},
      {"more bars than a chart holds", ChartFileText(With(SmallSalesChartLines(), "N", "81")), 106,
       [](const ChartDocument& c) { return c.Note4 == " " && c.BarLabel[1].empty(); }},
      {"fewer than none", ChartFileText(With(SmallSalesChartLines(), "N", "-1")), 106,
       [](const ChartDocument& c) { return c.TopTitle == "Sales 1990"; }},
      {"a real too large", ChartFileText(With(SmallSalesChartLines(), "BarWidth", "1E999")), 106,
       [](const ChartDocument& c) { return c.ScreenBackground == 1; }},
      {"ends early", ChartFileText(Without(SmallSalesChartLines(), "ScaleAndBorder")), 100,
       [](const ChartDocument& c) { return c.TopMargin == 60 && c.RightMargin == 616; }},
      {"ends in the middle of the bars", ChartFileText(Without(SmallSalesChartLines(), "BarColor2")), 100,
       [](const ChartDocument& c) { return c.BarValue[2] == 100; }},
      {"empty", "", 100, [](const ChartDocument& c) { return c.BarLabel[1].empty(); }},
      {"binary garbage", std::string("\x00\xff\x01\x80\r\n\x9b\x1b[2J\x00", 12), 100,
       [](const ChartDocument& c) { return c.TopTitle.size() == 4; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d;
    // A load that fails must not mark the chart as saved. Starting from false makes such a mistake
    // visible.
    d.p.chart.Saved = false;
    d.folder.Put("BAD.BAR", c.bytes);
    Text80 name = "BAD";
    EXPECT_EQ(CodeOf([&] { LoadChartFile(d.p, true, false, name, d.p.chart.BarCount); }), c.code);
    EXPECT_TRUE(c.kept(d.p.chart));
    EXPECT_FALSE(d.p.chart.Saved);
  }
}

TEST(ChartFile, MarginsOfTheFileOrANewLayout) {
  DocumentHarness d;
  d.folder.Put("KEEP.BAR", ChartFileText(SmallSalesChartLines()));
  // Both files hold the same margin lines and differ in the flag that says whether to use them.
  d.folder.Put("NEW.BAR", ChartFileText(With(SmallSalesChartLines(), "MarginsValid", "0")));
  LoadQuietly(d.p, "KEEP");
  EXPECT_EQ(d.p.chart.BottomMargin, 400);
  EXPECT_TRUE(d.p.chart.CumulativePercent);
  LoadQuietly(d.p, "NEW");
  // Laid out for a 640x480 screen; the settings after the margins still come from the
  // file, those before them as the layout left them.
  EXPECT_EQ(d.p.chart.TopMargin, 60);
  EXPECT_EQ(d.p.chart.LeftMargin, 70);
  EXPECT_LT(d.p.chart.BottomMargin, 479);
  EXPECT_TRUE(d.p.chart.CumulativePercent);
  EXPECT_EQ(d.p.chart.ScaleUpper, 150.0);  // 1.5 times the largest value, 100
  // The layout is worked out for a graphics screen, but a load must leave the program in text mode
  // afterwards.
  EXPECT_FALSE(d.p.graph.InGraphics());
}

// --- The save dialog ----------------------------------------------------------------------

struct SaveResult {
  // The name as the call left it, which also tells whether a refused or abandoned save changed it.
  Text80 name;
  std::vector<std::string> files;  // every file under the folder, by relative path
  bool saved = false;
  int windows = 0;
};

// Runs one save with its dialog on the small chart and gathers what it left behind: the name, the
// files, the saved flag and the open windows. A new harness is made for each call, so calls do not
// affect one another.
SaveResult SaveWithKeys(const std::string& keys, const std::string& file_name, const std::string& data_path,
                        const std::vector<std::string>& existing) {
  DocumentHarness d(keys);
  SmallSalesChart(d.p.chart);
  d.p.chart.Saved = false;
  d.p.shell.DataPath = data_path;
  d.folder.MakeFolder("DATA");
  d.folder.MakeFolder("SUB");
  // A path with a folder in it also creates that folder, which the case with SUB.OLD relies on.
  for (const std::string& f : existing) d.folder.Put(f, "old");
  SaveResult r;
  r.name = file_name;
  const ChartDocument& c = d.p.chart;
  SaveChartFile(d.p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, r.name, true, false);
  // Folders are skipped, so the empty DATA and SUB do not appear in the result. A temporary file
  // left by the save would appear and fail the comparison.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(d.folder.path()))
    if (entry.is_regular_file())
      r.files.push_back(std::filesystem::relative(entry.path(), d.folder.path()).string());
  // A directory is walked in no fixed order, so the list is sorted before it is compared.
  std::sort(r.files.begin(), r.files.end());
  r.saved = d.p.chart.Saved;
  r.windows = d.p.dialogs.windows.depth;
  // Keys left over mean that a question the test expected was not asked.
  EXPECT_TRUE(d.h.device.ScriptUsedUp());
  return r;
}

TEST(SaveChartFile, NameDialog) {
  using V = std::vector<std::string>;
  const struct {
    const char* what;
    std::string keys, old_name, data_path;
    V existing;
    // After Esc the offered name comes back in capitals, while a no to the replace question gives
    // back the old name untouched, "sales" and not "SALES.BAR".
    std::string name;
    V files;
    bool saved;
  } cases[] = {
      {"Enter keeps the offered name", "<Enter>", "sales.bar", "", {}, "SALES.BAR", {"SALES.BAR"}, true},
      {"an empty name is NONAME.BAR in the data directory", "<Enter>", "", "DATA\\", {}, "DATA\\NONAME.BAR",
       {"DATA/NONAME.BAR"}, true},
      {"Esc writes nothing and leaves the old name in capitals", "<Esc>", "sales.bar", "", {}, "SALES.BAR", {},
       false},
      {"Esc on no name at all", "<Esc>", "", "", {}, "NONAME.BAR", {}, false},
      {"a typed name gets the path and the extension", "west<Enter>", "SALES.BAR", "DATA\\", {},
       "DATA\\WEST.BAR", {"DATA/WEST.BAR"}, true},
      {"a typed name with a folder gets no path", "sub/west.chr<Enter>", "SALES.BAR", "DATA\\", {},
       "SUB/WEST.CHR", {"SUB/WEST.CHR"}, true},
      {"a dot in a folder's name is no extension", "sub.old/west<Enter>", "SALES.BAR", "", {"SUB.OLD/KEEP"},
       "SUB.OLD/WEST.BAR", {"SUB.OLD/KEEP", "SUB.OLD/WEST.BAR"}, true},
      {"replacing another file needs a yes", "west<Enter>y", "SALES.BAR", "", {"WEST.BAR"}, "WEST.BAR",
       {"WEST.BAR"}, true},
      {"no keeps the old file and the old name", "west<Enter>n", "sales", "", {"WEST.BAR"}, "sales",
       {"WEST.BAR"}, false},
      {"the offered name is replaced without a question", "<Enter>", "WEST.BAR", "", {"WEST.BAR"}, "WEST.BAR",
       {"WEST.BAR"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveResult r = SaveWithKeys(c.keys, c.old_name, c.data_path, c.existing);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.files, c.files);
    EXPECT_EQ(r.saved, c.saved);
    // No way out of the dialog may leave a window open, neither Esc nor a refusal nor a finished
    // save.
    EXPECT_EQ(r.windows, 0);
  }
}

TEST(SaveChartFile, ScreenTexts) {
  DocumentHarness d("west<Enter>n");
  SmallSalesChart(d.p.chart);
  d.folder.Put("WEST.BAR", "old");
  Text80 name = "sales";
  // The margins can be zero here, since the test looks at the screen texts and the old file, not
  // at a chart file that was written.
  SaveChartFile(d.p, 2, 0, 0, 0, 0, name, true, false);
  EXPECT_TRUE(d.Showed("Press ESC to abort."));
  EXPECT_TRUE(d.Showed("Filename to save (enter for SALES): SALES"));
  // The blank after WEST matters: the typed name is one letter shorter than SALES, and the last S
  // of the offered name must be wiped from the screen.
  EXPECT_TRUE(d.Showed("Filename to save (enter for SALES): WEST "));
  EXPECT_TRUE(d.Showed("File WEST already exists."));
  EXPECT_TRUE(d.Showed("Replace (Y/N) "));
  EXPECT_EQ(d.folder.Read("WEST.BAR"), "old");

  // Without a window of its own the message stays on the screen.
  DocumentHarness e;
  SmallSalesChart(e.p.chart);
  Text80 other = "report";
  SaveChartFile(e.p, 2, 0, 0, 0, 0, other, false, false);
  EXPECT_TRUE(e.Showed("Saving REPORT"));
}

// The extension decides the format. With .DIF the table export writes the file, and the chart
// still counts as unsaved because no chart file holds it.
TEST(SaveChartFile, DifNameGoesToTheExport) {
  DocumentHarness d("table.dif<Enter>");
  SmallSalesChart(d.p.chart);
  d.p.chart.Saved = false;
  Text80 name = "SALES.BAR";
  SaveChartFile(d.p, 2, 0, 0, 0, 0, name, true, false);
  EXPECT_EQ(name, "TABLE.DIF");
  EXPECT_FALSE(d.p.chart.Saved);
  // Seven characters are the word TABLE and its line end, the first line of a DIF file.
  EXPECT_EQ(d.folder.Read("TABLE.DIF").substr(0, 7), "TABLE\r\n");
  EXPECT_EQ(d.p.dialogs.windows.depth, 0);
}

TEST(SaveChartFile, FailedSaveKeepsTheOldFile) {
  const struct {
    const char* what;
    HostOp op;
    // The first operation of the given kind fails with this system error, and the last number is
    // the code the save must end with. Several causes share 101, while a folder without write
    // permission gives 5 and a read-only file system 150.
    int nth, error, code;
  } cases[] = {
      {"disk full", HostOp::Write, 1, ENOSPC, 101},
      {"disk full at the flush", HostOp::Sync, 1, ENOSPC, 101},
      {"read-only folder", HostOp::Open, 1, EACCES, 5},
      {"read-only file system", HostOp::Open, 1, EROFS, 150},
      {"the medium gone on the last step", HostOp::Rename, 1, EIO, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Enter accepts the offered name, which replaces the old file without a question, so the save
    // goes straight on to the failing step.
    DocumentHarness d("<Enter>");
    SmallSalesChart(d.p.chart);
    d.p.chart.Saved = false;
    const std::string old_bytes = "the chart on the disk\r\n";
    d.folder.Put("SALES.BAR", old_bytes);
    // Set after the old file is in place and right before the save, so that the failure hits the
    // save and not the preparation.
    d.p.host.InjectFault(c.op, c.nth, c.error);
    Text80 name = "SALES.BAR";
    const int code = CodeOf([&] { SaveChartFile(d.p, 2, 0, 0, 0, 0, name, true, false); });
    EXPECT_EQ(code, c.code);
    // The old bytes must survive even when the last step, the rename, fails. The folder must also
    // hold no second file, so what was written up to then has to be removed again.
    EXPECT_EQ(d.folder.Read("SALES.BAR"), old_bytes);
    EXPECT_EQ(d.folder.Entries(), std::vector<std::string>{"SALES.BAR"});
    EXPECT_FALSE(d.p.chart.Saved);
  }
}

// --- The load dialog ----------------------------------------------------------------------

TEST(LoadChartFile, FromTheMenu) {
  DocumentHarness d("west<Enter>");
  d.p.shell.DataPath = "DATA\\";
  d.folder.Put("DATA/WEST.BAR", ChartFileText(SmallSalesChartLines()));
  // The chart's own name and count are passed by reference, so a load from the menu changes them
  // directly. The name comes back with the data directory and the extension.
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  EXPECT_EQ(d.p.chart.FileName, "DATA\\WEST.BAR");
  EXPECT_EQ(d.p.chart.BarCount, 2);
  EXPECT_EQ(d.p.chart.TopTitle, "Sales 1990");
  EXPECT_EQ(d.p.dialogs.windows.depth, 0);
  EXPECT_TRUE(d.Showed(" Press ENTER for file listing."));
  EXPECT_TRUE(d.Showed(" Filename : "));
}

TEST(LoadChartFile, UnsavedChartIsOfferedForSaving) {
  // Yes saves under the offered name first, then the other chart is loaded.
  DocumentHarness d("y<Enter>other<Enter>");
  // The script answers three questions in order: y to saving, Enter to accept MINE.BAR, then the
  // name of the chart to load.
  SmallSalesChart(d.p.chart);
  d.p.chart.FileName = "MINE.BAR";
  d.p.chart.Saved = false;
  // Only the title differs from the chart in memory, which is enough to tell the two apart after
  // the load.
  d.folder.Put("OTHER.BAR", ChartFileText(With(SmallSalesChartLines(), "TopTitle", "Other")));
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  EXPECT_TRUE(d.Showed(" You haven't saved your data since it was last modified."));
  EXPECT_TRUE(d.Showed(" Do you want to save it now? (Y/N): Yes"));
  // The old chart must be written before the new one is read into the same memory. In the other
  // order MINE.BAR would get the title "Other".
  EXPECT_EQ(d.folder.Read("MINE.BAR"), ChartFileText(SmallSalesChartLines()));
  EXPECT_EQ(d.p.chart.TopTitle, "Other");
  EXPECT_EQ(d.p.chart.FileName, "OTHER.BAR");
  EXPECT_TRUE(d.p.chart.Saved);
}

TEST(LoadChartFile, AnswersThatLoadNothing) {
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      {"Esc at the name", "<Esc>"},
      {"a missing file, then abort", "gone<Enter>y"},
      {"a folder is no chart file", "sub<Enter>y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d(c.keys);
    // A folder whose name fits the typed "sub" with its extension added. It has to be treated like
    // a missing file.
    d.folder.MakeFolder("SUB.BAR");
    SmallSalesChart(d.p.chart);
    d.p.chart.FileName = "MINE.BAR";
    LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
    // The name typed in vain must not reach the chart, or a later save would offer a name that
    // does not belong to the data.
    EXPECT_EQ(d.p.chart.FileName, "MINE.BAR");
    EXPECT_EQ(d.p.chart.TopTitle, "Sales 1990");
    EXPECT_EQ(d.p.dialogs.windows.depth, 0);
    EXPECT_TRUE(d.h.device.ScriptUsedUp());
  }
}

TEST(LoadChartFile, MissingFileAsksAgain) {
  DocumentHarness d("gone<Enter>n<Enter>west<Enter>");
  d.folder.Put("WEST.BAR", ChartFileText(SmallSalesChartLines()));
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  EXPECT_TRUE(d.Showed("File GONE.BAR not found."));
  EXPECT_TRUE(d.Showed("Do you want to abort? (Y/N) "));
  // The one wrong name gives one beep, and the second, good name adds none.
  EXPECT_EQ(d.h.device.ErrorBeeps(), 1);
  EXPECT_EQ(d.p.chart.FileName, "WEST.BAR");
  EXPECT_EQ(d.p.chart.BarCount, 2);
}

TEST(LoadChartFile, EnterShowsTheListingFirst) {
  DocumentHarness d("<Enter>west<Enter>");
  d.folder.Put("WEST.BAR", ChartFileText(SmallSalesChartLines()));
  d.folder.Put("EAST.BAR", ChartFileText(SmallSalesChartLines()));
  // A file with another extension, put there to show that it stays out of the listing.
  d.folder.Put("NOTES.TXT", "");
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  const auto& seen = d.h.device.ScreensSeen();
  // An assertion that ends the test, because the next line takes the last screen and the list must
  // not be empty then.
  ASSERT_GE(seen.size(), 2u);
  const auto listing = DocumentHarness::Rows(seen.back());
  // EAST was created after WEST but stands first, so the listing is sorted. The blank third row
  // shows that NOTES.TXT is left out, and the prompts take the last two of the 25 rows.
  EXPECT_EQ(listing[0].substr(0, 4), "EAST");
  EXPECT_EQ(listing[1].substr(0, 4), "WEST");
  EXPECT_EQ(listing[2].substr(0, 5), "     ");
  EXPECT_EQ(listing[23].substr(0, 30), " Press ENTER for file listing.");
  EXPECT_EQ(listing[24].substr(0, 12), " Filename : ");
  EXPECT_EQ(d.p.chart.BarCount, 2);
}

// --- Merge --------------------------------------------------------------------------------

TEST(MergeChartFile, MatchingLabelsAddAndTheRestIsAppendedOnRequest) {
  const struct {
    const char* what;
    std::string answer;
    int bars;
  } cases[] = {
      {"append", "y", 3},
      {"no append", "n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d("other<Enter>" + c.answer);
    ChartDocument& ch = d.p.chart;
    SmallSalesChart(ch);
    // Written in capitals while the merged file has "west", so the two match only if case is
    // ignored.
    ch.BarLabel[1] = "WEST";
    ch.Saved = true;
    // The merged file: west (a match in other letters), north, east with nothing, south.
    Lines l = SmallSalesChartLines();
    l = With(l, "TopTitle", "Not taken"), l = With(l, "N", "4");
    Lines merged;
    for (const Line& x : l) {
      // Drops the lines of the two original bars, their patterns included, by a name that starts
      // with Bar and ends in 1 or 2. Settings such as BarWidth end in a letter and stay.
      if (x.field.rfind("Bar", 0) == 0 && x.field.back() == '1') continue;
      if (x.field.rfind("Bar", 0) == 0 && x.field.back() == '2') continue;
      merged.push_back(x);
      if (x.field == "ScaleLower") {
        // The new bars go in behind ScaleLower, where the file keeps them, as value, colour, label
        // and excluded flag. Their four patterns belong after the separator, so they are added
        // there.
        const char* bars[][2] = {{"5.5", "west"}, {"7.25", "North"}, {"0", "East"}, {"-2", "South"}};
        for (auto& b : bars) merged.insert(merged.end(), {{"v", b[0]}, {"c", "9"}, {"l", b[1]}, {"x", "1"}});
      }
      if (x.field == "Separator")
        for (int i = 0; i < 4; ++i) merged.push_back({"p", "1"});
    }
    // Both settings differ from the small chart's, so the checks below can tell where the merged
    // chart's settings came from.
    merged = With(merged, "Horizontal", "1");
    merged = With(merged, "ScreenBackground", "6");
    d.folder.Put("OTHER.BAR", ChartFileText(merged));

    OpenWindow(d.p, 14, 6, 70, 25, 15, 4, true);  // the data entry grid
    MergeChartFile(d.p);
    // The window opened above must still be there. The merge closes its own windows and not the
    // one it was called from.
    EXPECT_EQ(d.p.dialogs.windows.depth, 1);
    EXPECT_EQ(ch.BarCount, c.bars);
    // West's values are added at full precision, 12.26 + 5.5 = 17.76. The comparison allows the
    // tiny error of a sum of reals.
    EXPECT_DOUBLE_EQ(ch.BarValue[1], 12.26 + 5.5);
    EXPECT_EQ(ch.BarValue[2], 100);
    EXPECT_EQ(ch.BarColor[1], 4);  // the chart's own colours and patterns stay
    EXPECT_EQ(ch.BarPattern[2], 10);
    EXPECT_EQ(ch.TopTitle, "Sales 1990");
    EXPECT_TRUE(ch.Horizontal);  // the settings come from the merged file
    EXPECT_EQ(ch.ScreenBackground, 6);
    EXPECT_FALSE(ch.Saved);
    // Both flags change how a load behaves, so they must be off again or the next ordinary load
    // would act as part of a merge.
    EXPECT_FALSE(ch.MergeMode);
    EXPECT_FALSE(d.p.shell.BatchLoad);
    EXPECT_TRUE(d.Showed("File to merge: "));
    EXPECT_TRUE(d.Showed("Append mismatch labels at end of chart? (Y/N) : "));
    // Only bars with a value above 0 are merged: East's 0 and South's -2 go nowhere.
    if (c.bars == 3) {
      // North is the one unmatched bar with a value above 0 and takes the next free number. The
      // work file holds it as two lines, its label and its value.
      EXPECT_EQ(ch.BarLabel[3], "North");
      EXPECT_EQ(ch.BarValue[3], 7.25);
      EXPECT_EQ(d.folder.Read("BARS.TMP"), "North\r\n 7.25\r\n");
    } else {
      EXPECT_EQ(d.folder.Read("BARS.TMP"), "");
    }
  }
}

TEST(MergeChartFile, AFullChartOverwritesItsLastBar) {
  DocumentHarness d("other<Enter>y");
  ChartDocument& ch = d.p.chart;
  SmallSalesChart(ch);
  // One place is left below the limit of 80. The labels from 3 on are filled in so that neither A
  // nor Z matches an existing bar.
  ch.BarCount = 79;
  for (int i = 3; i <= 79; ++i) ch.BarLabel[i] = "B" + std::to_string(i);
  d.folder.Put("OTHER.BAR", ChartFileText(With(With(With(SmallSalesChartLines(), "BarLabel1", "A"), "BarLabel2", "Z"),
                                      "BarValue2", "9")));
  MergeChartFile(d.p);
  // A is appended as bar 80, and Z then finds the chart full and takes the same place, so A is
  // lost. Bar 79 must not be touched.
  EXPECT_EQ(ch.BarCount, 80);
  EXPECT_EQ(ch.BarLabel[80], "Z");
  EXPECT_EQ(ch.BarValue[80], 9);
  EXPECT_EQ(ch.BarLabel[79], "B79");
}

TEST(MergeChartFile, WaysOut) {
  const struct {
    const char* what;
    std::string keys;
    std::string file;
    // 0 means that the merge ended without an error, whether or not a file was merged.
    int code;
  } cases[] = {
      {"Esc at the name", "<Esc>", "", 0},
      {"no name", "<Enter>", "", 0},
      {"a missing file, abort", "gone<Enter>n<Enter>y", "", 0},
      {"a DIF file is not merged", "t.dif<Enter>n", "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,2\r\n\"\"\r\nTUPLES\r\n0,10\r\n", 106},
      {"a bad file", "bad<Enter>n", "t1\r\nt2\r\nt3\r\nn1\r\nn2\r\nn3\r\nn4\r\n1\r\n1\r\n0\r\nx\r\n", 106},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d(c.keys);
    ChartDocument& ch = d.p.chart;
    SmallSalesChart(ch);
    // The same bytes go under both names, and the typed keys choose which one is opened. Without
    // content no file is made, so the name is missing from the folder.
    if (!c.file.empty()) {
      d.folder.Put("T.DIF", c.file);
      d.folder.Put("BAD.BAR", c.file);
    }
    // In the bad file three titles, four notes, the count and two scale limits are read before the
    // x, which stands where the first bar's value belongs. The failure therefore comes in the
    // middle of the load.
    EXPECT_EQ(CodeOf([&] { MergeChartFile(d.p); }), c.code);
    EXPECT_EQ(ch.BarCount, 2);
    // The chart's own bars have to be unchanged after an error as well as after a cancel, and the
    // two flags must be off on both ways.
    EXPECT_EQ(ch.BarValue[1], 12.26);
    EXPECT_EQ(ch.BarLabel[2], "East");
    EXPECT_FALSE(ch.MergeMode);
    EXPECT_FALSE(d.p.shell.BatchLoad);
  }
}

TEST(MergeChartFile, NameIsLookedForInTheDataDirectory) {
  DocumentHarness d("other<Enter>n");
  // This path ends in a forward slash where other tests use a backslash, and both have to work.
  d.p.shell.DataPath = "DATA/";
  SmallSalesChart(d.p.chart);
  d.folder.Put("DATA/OTHER.BAR", ChartFileText(With(SmallSalesChartLines(), "BarValue2", "1")));
  MergeChartFile(d.p);
  // East's 100 plus the 1 from the file. If the file were not found in the data directory the
  // value would stay at 100.
  EXPECT_EQ(d.p.chart.BarValue[2], 101);
}

}  // namespace
