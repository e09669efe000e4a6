#pragma once
// How a chart comes into being and grows: the chart type, the two titles and a
// scrolling grid of values and labels, with merging another chart (F2) and marking bars
// for a breakout file (PgDn).
struct Program;

enum class EntryMode { Create, Add };

// Create: asks the chart type, clears the chart and sets the defaults of a new chart,
// then takes titles and bars. Add: takes titles and bars behind the chart's bars. The
// chart changes as the user types; there is no cancel.
void EnterChartData(Program& p, EntryMode mode);

// The grid of values and labels.
inline constexpr int GridRows = 18;
inline constexpr int HorizontalLabelWidth = 40;
inline constexpr int VerticalLabelWidth = 23;
inline constexpr int GridValueColumn = 4;
inline constexpr int GridLabelColumn = 13;
inline constexpr int BreakoutNameLength = 8;
