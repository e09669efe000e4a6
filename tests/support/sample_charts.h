#pragma once
// The sample charts of the tests, each built in one place and named for the chart it
// builds: charts set up in memory, the chart file of one of them line by line, the
// gallery of every chart kind laid out and saved as the program saves it, and a screen
// drawn with the graphics library's own operations. Tests write their expected bytes and
// pictures against these charts: a chart changed here changes what those tests expect.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/chart_document.h"
#include "program.h"
#include "render/graph/graph.h"

// --- Charts in memory -------------------------------------------------------------------
// Each sets the fields it names and leaves the others as the chart held them.

// The chart as start-up leaves it: reset, with the start-up title colours.
void StartUpChart(ChartDocument& c);

// "Sales 1990" by region: a small vertical Pareto chart of two bars (West, East, the
// second excluded), every field a chart file holds set one by one.
void SmallSalesChart(ChartDocument& c);

// "Sales 1990" by region with four notes: two bars without colours, three decimals.
void SalesWithNotesChart(ChartDocument& c);

// "Mine": two saved Pareto bars, Old1 and Old2, for a load to replace.
void OldBarsChart(ChartDocument& c);

// "Defects": three bars whose labels need quoting ("Scratch, deep", 5" dent) and the code
// page (Café, excluded), with fractional values.
void QuotedLabelsChart(ChartDocument& c);

// "Defects", "Week 12": Scratch, Dent and Café, one of them in colour 0.
void DefectsWeek12Chart(ChartDocument& c);

// "Defects by cause", "Line 3, May 1991": seven bars of values with many digits, every
// other one marked for breakout, a total entered, a sample, percents, dates, the stamp.
void DefectsMay1991Chart(ChartDocument& c);

// "Sales by region", "1991": six bars, every third marked for breakout, margins set, not
// saved since its last change, named SALES.BAR.
void SixRegionsChart(ChartDocument& c);

// "TOP TITLE": six bars with every title, note, label, value, scale and statistic shown.
void EveryOptionChart(ChartDocument& c);

// --- The small sales chart's file -------------------------------------------------------

// One line of a chart file, named after the field it holds, so a test can change one.
struct ChartFileLine {
  std::string field;
  std::string text;
};
using ChartFileLines = std::vector<ChartFileLine>;

// The lines as a file: CR LF after each.
std::string ChartFileText(const ChartFileLines& lines);
// The file SmallSalesChart saves as, line by line as a reader of the format expects it.
ChartFileLines SmallSalesChartLines();
std::string SmallSalesChartFile();

// --- The gallery: a chart of every kind -------------------------------------------------

struct GalleryChart {
  const char* name;  // the chart file's base name
  std::function<void(ChartDocument&)> setup;
};
const std::vector<GalleryChart>& Gallery();
// The gallery chart of that name; std::invalid_argument when there is none.
const GalleryChart& GalleryChartNamed(std::string_view name);

// The screens the gallery is drawn on.
struct GalleryScreen {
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

// Graphics registered and the adapter detected, as the program starts them; the driver
// found.
int DetectGraphics(Program& p);

// The chart from start-up, laid out for the screen of adapter and mode and saved in
// folder as NAME.BAR.
void SaveGalleryChart(const GalleryChart& chart, const std::filesystem::path& folder, Adapter adapter, int mode);

// --- A screen drawn directly ------------------------------------------------------------

// A chart drawn on a started graphics screen with the library's own operations: bars in
// patterns and colours, stroked titles, a vertical label, a dotted grid line, a pie slice,
// a 3D bar, and pixels at the edges that the hardcopy back ends leave out.
void DrawSalesScreen(Graph& g);
