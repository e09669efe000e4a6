#pragma once
// The vertical bar chart: bars standing on the bottom edge of the plot area, the value
// scale at the left and right, labels under the bars, titles above, notes and the Y axis
// label below, flat or 3D; and the frame of every pie chart, whose slices take the place
// of scale, bars and labels. Ends in the hardcopy prompt.
#include <string_view>

struct Program;

// Draws the chart of count bars (BarCount) on the graphics screen the caller switched
// to; file_name goes whole to the stamp (a long path must not cut the name off) and its
// first 40 characters to the hardcopy. no_hardcopy: only the drawing (the
// first of two plots of the margin positioning). Back in text mode at the end unless
// BatchLoad. No bars: nothing is drawn.
void PlotVerticalChart(Program& p, std::string_view file_name, int count, bool upright, bool no_hardcopy);

// What the scale of a plot in progress depends on.
struct VerticalPlotArea {
  int bottom = 0;          // base line of the bars: BottomMargin less the Y axis label's room
  double thickness = 0;    // width of a bar, for the depth of the 3D faces
};
// Scale numbers, increment lines and frame (3D: floor, wall posts, back wall) for
// lines scale lines.
void DrawVerticalScale(Program& p, const VerticalPlotArea& area, int lines);
// The widest non-empty label of bars 1..count written upwards in font and size, plus
// the width of "MM"; the upward text style stays set.
int WidestLabelWidth(Program& p, int count, int font, int size);
