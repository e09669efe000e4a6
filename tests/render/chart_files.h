/*
 * Turns short set-up functions into chart files on disk that a batch render can read. A caller
 * pairs a chart of Gallery() with a screen and hands both to SaveGalleryChart, which builds a
 * whole program in memory, applies the set-up to a start-up document, lays it out and saves it.
 * The render should use the same adapter and mode, because the saved margins come from a layout
 * made for that screen. InFolder then makes the chart's folder the current one for as long as the
 * render runs.
 */
#pragma once
// Chart files for the batch render tests and the gallery: charts of every kind set up in
// memory, laid out for a screen and saved as the program saves them; and PNG pictures
// read back (support/png_reader.h).
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <string>
#include <vector>

#include "document/chart_file.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "render/render_fixture.h"
#include "support/png_reader.h"

// setup runs on a document StartUpChart has filled, so it states only what differs from that. name
// is also the key GalleryChartNamed looks for.
struct GalleryChart {
  const char* name;  // the chart file's base name
  std::function<void(ChartDocument&)> setup;
};

// Fills the bars from slot 1 in the order given and sets the count to match; slots after the last
// one keep what they had. An empty list gives a count of 0.
inline void Labelled(ChartDocument& c, std::initializer_list<std::pair<const char*, double>> bars) {
  int i = 0;
  for (const auto& [label, value] : bars) {
    ++i;
    c.BarLabel[i] = label;
    c.BarValue[i] = value;
    // Runs through 1 to 15 and never gives 0: bar 1 gets 10, bar 6 gets 15, bar 7 starts again at
    // 1.
    c.BarColor[i] = static_cast<int16_t>(1 + (i + 8) % 15);
    // Runs through 1 to 11, so bar 12 has pattern 1 again. The cycles differ in length, so bars
    // that share a pattern here differ in colour.
    c.BarPattern[i] = static_cast<int16_t>(1 + (i - 1) % 11);
  }
  c.BarCount = static_cast<int16_t>(i);
}

// Built at the first call and kept until the program ends, so references to its charts stay valid.
inline const std::vector<GalleryChart>& Gallery() {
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
         // The one chart here with zeros and a negative value, so it shows how bars at and below
         // zero are drawn.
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
         // The values add up to 100, so a share of their sum reads like the value itself: 48 is 48
         // percent.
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
         // With 21 bars this is the one chart long enough for the patterns to repeat, from S12 on.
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

// The screens the gallery is drawn on.
struct GalleryScreen {
  // The word for the render's command line, while id is the value Graph takes; a row must keep the
  // two in step.
  const char* adapter;
  Adapter id;
  int mode;
};
inline constexpr GalleryScreen GalleryScreens[] = {
    {"vga", Adapter::Vga, 2},  // 640x480, 16 colours
    {"ega", Adapter::Ega, 1},  // 640x350, 16 colours
    {"cga", Adapter::Cga, 4},  // 640x200, 2 colours
    {"cga", Adapter::Cga, 1},  // 320x200, 4 colours
};

// The match is exact, capitals included. An unknown name throws, so a misspelt one cannot pass for
// another chart.
inline const GalleryChart& GalleryChartNamed(std::string_view name) {
  for (const GalleryChart& c : Gallery())
    if (c.name == name) return c;
  throw std::invalid_argument(std::string(name));
}

// The chart laid out for the screen of adapter and mode and saved in folder as NAME.BAR.
inline void SaveGalleryChart(const GalleryChart& chart, const std::filesystem::path& folder, Adapter adapter, int mode) {
  // These three are declared before p, which is built on them, so p is destroyed first.
  Console console;
  Graph graph(adapter);
  Host host(folder.string());
  Program p(console, graph, host);
  DetectGraphics(p);
  // Comes after the detection, so that the mode asked for replaces whatever was detected, and
  // before the reset, which lays the chart out for it.
  p.render.VideoMode = static_cast<int16_t>(mode);
  StartUpChart(p.chart);
  chart.setup(p.chart);
  // The layout reset forgets a few options: they are the chart's own again afterwards.
  ChartDocument options = p.chart;
  ResetLayout(p, false, p.chart.BarCount);
  // Just these three are put back from the copy; the margins stay as the reset made them and are
  // passed to the save below.
  p.chart.CumulativePercent = options.CumulativePercent;
  p.chart.TotalEntered = options.TotalEntered;
  p.chart.PlotZeros = options.PlotZeros;
  Text80 name = std::string(chart.name) + ".BAR";
  const ChartDocument& c = p.chart;
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, name, false, false);
}

// The process works in folder while this lives (the batch renderer uses the current one).
class InFolder {
 public:
  // old_ is read in the initialiser, before the body changes the folder. The current folder
  // belongs to the whole process, so other threads see the change too.
  explicit InFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // Runs on an early return or an exception as well. Let this object go before the folder itself
  // is removed.
  ~InFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};
