/*
 * Fills chart documents with fixed values, spells out the expected file text of one of them, runs
 * a gallery of charts through the program's own layout and save, and paints a test screen on a
 * Graph. Bars go in array slots counted from 1, so slot 0 is left alone and BarCount is also the
 * last slot used. The fillers assign on top of whatever the document holds, so a caller who needs
 * a known result resets it first, as SaveGalleryChart does through StartUpChart before it applies
 * a gallery entry. SaveGalleryChart also relies on DetectGraphics having run before the layout.
 */
#include "support/sample_charts.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "document/chart_file.h"
#include "host/host.h"
#include "render/layout.h"
#include "render/video_mode.h"
#include "shell/console/console.h"

void StartUpChart(ChartDocument& chart) {
  // The reset has to come first, so that the three colours below stand whatever it puts in those
  // fields.
  ResetDocument(chart);
  chart.TopTitleColor = 15;
  chart.SecondTitleColor = 11;
  chart.VerticalTitleColor = 15;
}

// SmallSalesChartLines spells out the file for these values, so a value changed here needs its
// line changed there too.
void SmallSalesChart(ChartDocument& c) {
  c.TopTitle = "Sales 1990";
  c.SecondTitle = "By region";
  c.VerticalTitle = "Units";
  c.Note1 = "n1";
  c.Note2 = "n2";
  // Note3 is empty and Note4 is a single blank; the expected file keeps the two apart.
  c.Note3 = "";
  c.Note4 = " ";
  c.BarCount = 2;
  c.ScaleUpper = 150;
  c.ScaleLower = 0;
  c.Decimals = 1;
  // 12.26 has one digit more than Decimals = 1 keeps: the expected line is 12.3, which tells
  // rounding from cutting off (12.2).
  c.BarValue[1] = 12.26, c.BarColor[1] = 4, c.BarLabel[1] = "West", c.BarExcluded[1] = false, c.BarPattern[1] = 3;
  c.BarValue[2] = 100, c.BarColor[2] = 14, c.BarLabel[2] = "East", c.BarExcluded[2] = true, c.BarPattern[2] = 10;
  c.Pareto = true;
  c.Horizontal = false;
  c.TopTitleColor = 15, c.SecondTitleColor = 11, c.VerticalTitleColor = 15;
  c.PlotZeros = false;
  c.YAxisLabel = "Dollars";
  c.ScreenBackground = 1;
  c.BarWidth = 0.9;
  c.BarBackground = 3;
  c.ThreeD = true;
  c.ShowBarPercent = false;
  c.DataBoxes = true;
  c.Upright = true;
  c.TopTitleSize = 8, c.TopTitleFont = 2, c.SecondTitleSize = 6, c.SecondTitleFont = 2;
  c.VerticalTitleSize = 6, c.VerticalTitleFont = 2;
  c.FullPage = false;
  c.DataFontSize = 1;
  c.TopTitleDensity = 1, c.SecondTitleDensity = 1, c.VerticalTitleDensity = 1;
  c.PieChart = false;
  c.ChartDates = true;
  c.DataFont = 0;
  c.IncrementLines = true;
  c.ScaleIncrement = 25;
  c.LeftMargin = 70, c.TopMargin = 60, c.RightMargin = 616, c.BottomMargin = 400;
  c.ScaleAndBorder = true;
  c.LeftScaleNumbers = true;
  c.RightScaleNumbers = false;
  c.ParetoTotal = false;
  c.CumulativePercent = true;
  c.LabelDescription = "Region";
  c.SampleSize = 250;
  c.ShowCValue = false;
  c.FilenameStamp = false;
  c.CValueBase = 2;
  c.TotalEntered = false;
  c.DisplayValues = true;
}

void SalesWithNotesChart(ChartDocument& c) {
  c.TopTitle = "Sales 1990";
  c.SecondTitle = "By region";
  c.VerticalTitle = "Units";
  c.YAxisLabel = "Dollars";
  c.Note1 = "n1", c.Note2 = "n2", c.Note3 = "n3", c.Note4 = "n4";
  c.BarCount = 2;
  c.BarValue[1] = 12.26, c.BarLabel[1] = "West";
  c.BarValue[2] = 100, c.BarLabel[2] = "East";
  c.Decimals = 3;
}

void OldBarsChart(ChartDocument& c) {
  c.TopTitle = "Mine";
  c.BarCount = 2;
  c.BarLabel[1] = "Old1", c.BarValue[1] = 5, c.BarColor[1] = 2, c.BarPattern[1] = 10;
  c.BarLabel[2] = "Old2", c.BarValue[2] = 6, c.BarColor[2] = 7, c.BarPattern[2] = 10;
  // The values rise from 5 to 6 although Pareto is on; nothing here puts the bars in order.
  c.Pareto = true;
  c.Saved = true;
}

void QuotedLabelsChart(ChartDocument& c) {
  c.TopTitle = "Defects";
  c.Decimals = 1;
  c.BarCount = 3;
  c.BarLabel[1] = "Scratch, deep", c.BarValue[1] = 2.5, c.BarColor[1] = 4, c.BarPattern[1] = 3;
  c.BarLabel[2] = "5\" dent", c.BarValue[2] = 6.5, c.BarColor[2] = 1, c.BarPattern[2] = 10;
  // \x82 is é in code page 437. A hex escape runs on over any hex digits that follow, so a letter
  // from a to f straight after it would be swallowed; here the closing quote ends it.
  c.BarLabel[3] = "Caf\x82", c.BarValue[3] = 1, c.BarColor[3] = 15, c.BarPattern[3] = 1, c.BarExcluded[3] = true;
}

void DefectsWeek12Chart(ChartDocument& c) {
  c.TopTitle = "Defects";
  c.SecondTitle = "Week 12";
  c.BarCount = 3;
  c.BarLabel[1] = "Scratch", c.BarValue[1] = 2, c.BarColor[1] = 4;
  // The values 2, 6 and 2 add up to 10, giving shares of 20, 60 and 20 percent, with a tie between
  // the first and last bars.
  c.BarLabel[2] = "Dent", c.BarValue[2] = 6, c.BarColor[2] = 0;
  c.BarLabel[3] = "Caf\x82", c.BarValue[3] = 2, c.BarColor[3] = 15;
}

void DefectsMay1991Chart(ChartDocument& c) {
  static constexpr const char* labels[] = {"Wiring", "Solder", "Casing", "Labels", "Paint", "Screws", "Other"};
  c.BarCount = 7;
  for (int i = 1; i <= 7; ++i) {
    // The first term shrinks faster than the second grows, so the bars already fall from left to
    // right: 123.526, 62.008, 41.782 and so on down to about 21.067.
    c.BarValue[i] = 123.456 / i + 0.07 * i * i;
    c.BarLabel[i] = labels[i - 1];
    // Seven bars get colours 9 to 15; an eighth would get 16, one past the last of sixteen
    // colours.
    c.BarColor[i] = static_cast<int16_t>(i + 8);
    c.BarPattern[i] = static_cast<int16_t>(i % 12);
    c.BarBreakout[i] = i % 2 == 1;
  }
  c.TopTitle = "Defects by cause";
  c.SecondTitle = "Line 3, May 1991";
  c.VerticalTitle = "Defects";
  c.Note1 = "Sample of 250 boards";
  c.YAxisLabel = "Count";
  c.LabelDescription = "Cause";
  c.Decimals = 2;
  c.TotalEntered = true;
  // The bars add up to only about 329.90, so a result based on the entered total cannot be
  // mistaken for one based on the sum.
  c.Total = 987.654321;
  c.SampleSize = 250;
  c.ShowBarPercent = true;
  c.FilenameStamp = true;
  c.PieExplode[3] = true;
  c.ChartDates = true;
}

void SixRegionsChart(ChartDocument& c) {
  static constexpr const char* labels[] = {"WEST", "EAST", "NORTH", "SOUTH", "CENTRE", "ISLANDS"};
  c.BarCount = 6;
  for (int i = 1; i <= 6; ++i) {
    c.BarValue[i] = 12.5 * i;
    c.BarLabel[i] = labels[i - 1];
    c.BarColor[i] = static_cast<int16_t>(i + 8);
    c.BarPattern[i] = static_cast<int16_t>(i);
    // True for bars 3 and 6.
    c.BarBreakout[i] = i % 3 == 0;
  }
  c.TopTitle = "Sales by region";
  c.SecondTitle = "1991";
  c.FileName = "SALES.BAR";
  c.LeftMargin = 60, c.TopMargin = 40, c.RightMargin = 600, c.BottomMargin = 180;
  c.Saved = false;
}

void EveryOptionChart(ChartDocument& c) {
  c.TopTitle = "TOP TITLE";
  c.SecondTitle = "second";
  c.VerticalTitle = "UNITS";
  c.YAxisLabel = "REGION";
  c.Note1 = "note one";
  c.Note3 = "note three";
  c.LabelDescription = "AREA";
  c.BarCount = 6;
  for (int i = 1; i <= 6; ++i) {
    c.BarValue[i] = 10.0 * i;
    c.BarLabel[i] = "BAR " + std::to_string(i);
    c.BarColor[i] = static_cast<int16_t>(i);
    c.BarPattern[i] = static_cast<int16_t>(i);
  }
  c.LeftMargin = 70, c.TopMargin = 60, c.RightMargin = 615, c.BottomMargin = 400;
  // Steps of 18 reach the upper end exactly, 5 x 18 = 90, and the tallest bar, 60, stays well
  // below it.
  c.ScaleLower = 0, c.ScaleUpper = 90, c.ScaleIncrement = 18;
  c.DisplayValues = c.DataBoxes = c.IncrementLines = c.ShowBarPercent = c.ShowCValue = true;
  c.ParetoTotal = c.ChartDates = c.FilenameStamp = true;
  c.SampleSize = 50;
  c.FilenameStampX = 10, c.FilenameStampY = 470;
}

std::string ChartFileText(const ChartFileLines& lines) {
  std::string out;
  // Only the text is written; the field name is dropped. An entry with empty text, such as
  // Separator, still yields a line of its own holding just CR LF.
  for (const ChartFileLine& l : lines) out += l.text + "\r\n";
  return out;
}

ChartFileLines SmallSalesChartLines() {
  // The text is written as literals rather than formatted from SmallSalesChart, so it can serve as
  // an independent check. Order and padding count: the patterns follow the separator instead of
  // sitting with their bars, the lower scale is " 0.0" with a leading blank, and BarWidth 0.9
  // becomes "0.90".
  ChartFileLines lines = {
      {"TopTitle", "Sales 1990"}, {"SecondTitle", "By region"}, {"VerticalTitle", "Units"},
      {"Note1", "n1"}, {"Note2", "n2"}, {"Note3", ""}, {"Note4", " "},
      {"N", "2"}, {"ScaleUpper", "150.0"}, {"ScaleLower", " 0.0"},
      {"BarValue1", "12.3"}, {"BarColor1", "4"}, {"BarLabel1", "West"}, {"BarExcluded1", "0"},
      {"BarValue2", "100.0"}, {"BarColor2", "14"}, {"BarLabel2", "East"}, {"BarExcluded2", "1"},
      {"Separator", ""},
      {"BarPattern1", "3"}, {"BarPattern2", "10"},
      {"Pareto", "1"}, {"Horizontal", "0"},
      {"TopTitleColor", "15"}, {"SecondTitleColor", "11"}, {"VerticalTitleColor", "15"},
      {"Decimals", "1"}, {"PlotZeros", "0"}, {"YAxisLabel", "Dollars"}, {"ScreenBackground", "1"},
      {"BarWidth", "0.90"}, {"BarBackground", " 3"}, {"ThreeD", "1"}, {"ShowBarPercent", "0"},
      {"DataBoxes", "1"}, {"Upright", "1"},
      {"TopTitleSize", "8"}, {"TopTitleFont", "2"}, {"SecondTitleSize", "6"}, {"SecondTitleFont", "2"},
      {"VerticalTitleSize", "6"}, {"VerticalTitleFont", "2"},
      {"FullPage", "0"}, {"Upright2", "1"}, {"DataFontSize", "1"},
      {"TopTitleDensity", "1"}, {"SecondTitleDensity", "1"}, {"VerticalTitleDensity", "1"},
      {"PieChart", "0"}, {"ChartDates", "1"}, {"DataFont", "0"}, {"IncrementLines", "1"},
      {"ScaleIncrement", " 25.0"},
      {"TopMargin", "60"}, {"BottomMargin", "400"}, {"LeftMargin", "70"}, {"RightMargin", "616"},
      {"MarginsValid", "1"},
      {"ScaleAndBorder", "1"}, {"LeftScaleNumbers", "1"}, {"RightScaleNumbers", "0"},
      {"ParetoTotal", "0"}, {"CumulativePercent", "1"}, {"LabelDescription", "Region"},
      {"SampleSize", "250"}, {"ShowCValue", "0"}, {"FilenameStamp", "0"}, {"CValueBase", "2"},
      {"TotalEntered", "0"}, {"DisplayValues", "1"},
  };
  // Fifty empty lines close the file. Their names, End0 to End49, differ so that each can be found
  // by field.
  for (int i = 0; i < 50; ++i) lines.push_back({"End" + std::to_string(i), ""});
  return lines;
}

std::string SmallSalesChartFile() { return ChartFileText(SmallSalesChartLines()); }

namespace {

// Bars of the labels and values, each in a colour and pattern of its own.
void Labelled(ChartDocument& c, std::initializer_list<std::pair<const char*, double>> bars) {
  int i = 0;
  for (const auto& [label, value] : bars) {
    // Counting up before the writes puts the first bar in slot 1 and leaves i equal to the number
    // of bars, which becomes BarCount; an empty list gives 0.
    ++i;
    c.BarLabel[i] = label;
    c.BarValue[i] = value;
    // Runs from 10 up to 15 for bars 1 to 6, then on from 1 at bar 7. The result is never 0, and
    // colours repeat from bar 16, which gets 10 again.
    c.BarColor[i] = static_cast<int16_t>(1 + (i + 8) % 15);
    // Patterns run from 1 to 11 and start over at bar 12, so 0 is never used.
    c.BarPattern[i] = static_cast<int16_t>(1 + (i - 1) % 11);
  }
  c.BarCount = static_cast<int16_t>(i);
}

}  // namespace

const std::vector<GalleryChart>& Gallery() {
  // Built on the first call and kept until the program ends, so the references GalleryChartNamed
  // hands out stay valid.
  static const std::vector<GalleryChart> charts = {
      {"SALES",
       [](ChartDocument& c) {
         c.TopTitle = "SALES BY REGION";
         c.SecondTitle = "first quarter 1991";
         c.VerticalTitle = "UNITS";
         c.YAxisLabel = "REGION";
         c.Note1 = "Source:";
         c.Note2 = "branch reports";
         Labelled(c, {{"NORTH", 120}, {"SOUTH", 85.5}, {"EAST", 60}, {"WEST", 142}, {"CENTRAL", 30}, {"EXPORT", 12}});
         c.IncrementLines = true;
         c.ChartDates = true;
         c.FilenameStamp = true;
       }},
      {"SALES3D",
       [](ChartDocument& c) {
         c.TopTitle = "SALES BY REGION";
         c.SecondTitle = "in three dimensions";
         Labelled(c, {{"NORTH", 120}, {"SOUTH", 85.5}, {"EAST", 60}, {"WEST", 142}, {"CENTRAL", 30}});
         c.ThreeD = true;
         c.BarBackground = 1;
         c.DataBoxes = true;
         c.TopTitleDensity = 2;
       }},
      {"OPEN",
       [](ChartDocument& c) {
         c.TopTitle = "PROFIT AND LOSS";
         // The only gallery chart with zero values and a negative one.
         Labelled(c, {{"JAN", 12}, {"FEB", 0}, {"MAR", -8}, {"APR", 20}, {"MAY", 15}, {"JUN", 0}, {"JUL", 4}});
         c.LeftScaleNumbers = false;
         c.ScreenBackground = 8;
       }},
      {"DEFECTS",
       [](ChartDocument& c) {
         c.TopTitle = "DEFECTS BY CAUSE";
         c.SecondTitle = "line 3, week 12";
         c.LabelDescription = "CAUSE";
         c.Note1 = "Sample of 400 boards";
         c.Note2 = "inspected at test";
         // The values add up to 100, so each bar's value is also its percentage of the sum.
         Labelled(c, {{"SOLDER", 12}, {"PLACEMENT", 48}, {"DAMAGE", 7}, {"MISSING", 20}, {"WRONG PART", 3}, {"OTHER", 10}});
         c.Horizontal = c.Pareto = true;
         c.ShowBarPercent = c.CumulativePercent = c.ParetoTotal = true;
         c.TotalEntered = false;
         c.SampleSize = 400;
       }},
      {"CVALUES",
       [](ChartDocument& c) {
         c.TopTitle = "DEFECTS PER 1000";
         Labelled(c, {{"SOLDER", 12}, {"PLACEMENT", 48}, {"DAMAGE", 7}, {"MISSING", 20}});
         c.Horizontal = true;
         c.DataBoxes = c.ShowBarPercent = c.ShowCValue = true;
         c.CValueBase = 2;
         c.SampleSize = 400;
         c.BarBackground = 8;
         c.Decimals = 0;
         c.TotalEntered = false;
       }},
      {"TALL",
       [](ChartDocument& c) {
         c.TopTitle = "ALL STORES";
         // With 21 bars, both the colours and the patterns from Labelled come round again.
         Labelled(c, {{"S01", 40}, {"S02", 35}, {"S03", 33}, {"S04", 30}, {"S05", 28}, {"S06", 26}, {"S07", 25},
                      {"S08", 22}, {"S09", 20}, {"S10", 19}, {"S11", 17}, {"S12", 15}, {"S13", 14}, {"S14", 12},
                      {"S15", 11}, {"S16", 9},  {"S17", 8},  {"S18", 6},  {"S19", 5},  {"S20", 3},  {"S21", 2}});
         c.Horizontal = c.FullPage = true;
         c.ParetoTotal = true;
         c.TotalEntered = false;
         c.Note1 = "Stores 1 to 21";
       }},
      {"SHARE",
       [](ChartDocument& c) {
         c.TopTitle = "MARKET SHARE";
         c.SecondTitle = "1990";
         Labelled(c, {{"ACME", 35}, {"GLOBAL", 25}, {"UNITED", 15}, {"NATIONAL", 10}, {"OTHERS", 15}});
         c.PieChart = true;
         c.PieExplode[1] = true;
         c.ShowBarPercent = true;
       }},
  };
  return charts;
}

const GalleryChart& GalleryChartNamed(std::string_view name) {
  // The comparison is by content and case-sensitive, since name is a string_view: "sales" does not
  // find "SALES".
  for (const GalleryChart& c : Gallery())
    if (c.name == name) return c;
  throw std::invalid_argument(std::string(name));
}

int DetectGraphics(Program& p) {
  RegisterGraphics(p);
  // Detect asks InitGraph to choose the adapter and put its number in driver, which is then
  // returned; the mode goes into detected and is dropped.
  int driver = GraphDriverId::Detect, detected = 0;
  p.graph.InitGraph(driver, detected, "");
  return driver;
}

void SaveGalleryChart(const GalleryChart& chart, const std::filesystem::path& folder, Adapter adapter, int mode) {
  Console console;
  Graph graph(adapter);
  Host host(folder.string());
  Program p(console, graph, host);
  DetectGraphics(p);
  // Set after detection and before ResetLayout, so the layout is made for the requested mode.
  p.render.VideoMode = static_cast<int16_t>(mode);
  StartUpChart(p.chart);
  // Runs after StartUpChart, whose reset would otherwise undo the entry's settings.
  chart.setup(p.chart);
  // The layout reset forgets a few options: they are the chart's own again afterwards.
  ChartDocument options = p.chart;
  ResetLayout(p, false, p.chart.BarCount);
  // These three come back from the copy taken before the reset; DEFECTS, for one, turns
  // CumulativePercent on. Another option that the reset clears would need its own line here.
  p.chart.CumulativePercent = options.CumulativePercent;
  p.chart.TotalEntered = options.TotalEntered;
  p.chart.PlotZeros = options.PlotZeros;
  Text80 name = std::string(chart.name) + ".BAR";
  const ChartDocument& c = p.chart;
  // The margins are read after ResetLayout, so the file gets those of the finished layout.
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, name, false, false);
}

void DrawSalesScreen(Graph& g) {
  const int mx = g.GetMaxX(), my = g.GetMaxY();
  g.SetColor(15);
  g.Rectangle(5, 5, mx - 5, my - 5);
  for (int i = 0; i < 6; ++i) {
    g.SetFillStyle(i + 1, i + 1);
    // Multiplying before dividing spreads the rounding. With mx = 639 the bars start at 40, 133,
    // 226 and so on to 505, each 62 wide, leaving gaps of about 31.
    const int x = 40 + i * (mx - 80) / 6;
    // Each top is a twentieth of the height lower than the last: with my = 479 they go from 159 to
    // 278, above the common bottom at 449.
    g.Bar(x, my / 3 + i * my / 20, x + (mx - 80) / 9, my - 30);
  }
  g.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 3);
  g.SetColor(14);
  g.OutTextXY(30, 12, "SALES 1990");
  g.SetTextStyle(FontId::Small, TextDirection::Vertical, 5);
  g.SetColor(11);
  g.OutTextXY(12, my / 3, "Units");
  g.SetLineStyle(LineStyleId::Dotted, 0, LineStyleId::NormWidth);
  g.SetColor(7);
  g.Line(20, my / 2, mx - 20, my / 2);
  // The line style stays in force until changed, so without this the outlines of the pie slice and
  // the 3D bar would be dotted too.
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  g.SetFillStyle(FillStyleId::Solid, 12);
  g.SetColor(13);
  g.PieSlice(mx - mx / 6, my / 5, 20, 140, my / 8);
  g.SetFillStyle(FillStyleId::CrossHatch, 10);
  g.Bar3D(mx / 2, my / 4, mx / 2 + 30, my / 2 - 10, 10, true);
  // The two rightmost columns and the bottom row.
  g.PutPixel(mx - 1, my / 2 + 3, 9);
  // Coordinates start at 0, so mx and my are themselves the last column and row.
  g.PutPixel(mx, my / 2 + 5, 9);
  g.PutPixel(mx / 3, my, 9);
}
