#pragma once
// The horizontal bar chart: bars running from left to right one under the other, labels
// right-aligned in a column left of the plot area, the value scale along the top edge,
// value texts at the bar ends with the Pareto figures (percent or cumulative percent,
// C-value, total), and a notes box at the lower right. A full-page chart is drawn as two
// screens, each handed to the hardcopy, so that the printed halves make one tall chart.
#include <string>
#include <string_view>

struct Program;
struct ChartDocument;

// Draws the chart of count bars on the graphics screen the caller switched to;
// file_name as for the vertical chart: whole for the stamp, 40 characters for the hardcopy.
// first_page_only: returns right after the bars and the date of the first screen, in
// graphics, without total, notes, stamp or hardcopy. Back in text mode at the end
// unless BatchLoad. A full-page chart of a single bar is drawn as a half-page chart.
void PlotHorizontalChart(Program& p, std::string_view file_name, int count, bool upright, bool first_page_only);

// Scale numbers with full ticks, and half ticks between them, above the frame's top.
void DrawHorizontalScale(Program& p, int lines, int top);
// The value text fits inside its bar, with 5 pixels to spare each way.
bool ValueFitsInBar(Program& p, std::string_view text, double thickness, double length);
// Total := the sum of the values, unless a total was entered.
void ComputeTotal(Program& p, int count);

// The Pareto figures of one bar, and their texts as the chart shows them.
struct BarFigures {
  double percent = 0;  // of Total
  double c_value = 0;  // per 100 units of SampleSize, or per 1000 (CValueBase 2)
  double shown = 0;    // the percent shown: with CumulativePercent the running sum
  std::string percent_text;
  std::string c_text;
  bool percent_shown = false;
  bool c_shown = false;  // only with a sample and without CumulativePercent
};
// The figures of a bar of value; running carries the cumulative percent from bar to bar.
BarFigures ComputeBarFigures(const ChartDocument& c, double value, double& running);
// The value text followed by the bracketed percent and the C-value in parentheses.
std::string PlainFiguresText(std::string_view value_text, const BarFigures& figures);
