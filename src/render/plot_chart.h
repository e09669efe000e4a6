#pragma once
// The chart as the plot command draws it: horizontal bars with the horizontal plotter,
// vertical bars and pies with the vertical one.
#include <string_view>

struct Program;

struct PlotOptions {
  bool first_page_only = false;  // horizontal bars: a full-page chart stops after page 1
  bool no_hardcopy = false;      // vertical bars and pies: no hardcopy offer at the end
};

// Whether the chart is drawn with horizontal bars (a pie never is).
bool HorizontalPlot(const Program& p);

void PlotChart(Program& p, std::string_view file_name, int count, bool upright, PlotOptions options = {});
