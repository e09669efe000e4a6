#pragma once
// The pie: the first bars of the chart as slices counter-clockwise from three o'clock,
// each labelled outside the pie with its label, its value and on request its percent.
// Exploded slices stand out along their bisector by a tenth of the radius.
#include <array>
#include <string_view>

#include "document/chart_document.h"

struct Program;

// A pie is drawn from working copies of the first bars.
constexpr int PieBufferSlices = 15;
// Slices a pie shows: bars beyond are neither drawn nor counted.
constexpr int MaxPieSlices = 10;

struct PieBuffers {
  // Slice numbers 1..PieBufferSlices; entry 0 is unused.
  std::array<LabelText, PieBufferSlices + 1> labels{};
  std::array<double, PieBufferSlices + 1> values{};
  std::array<int, PieBufferSlices + 1> patterns{};
  std::array<int, PieBufferSlices + 1> colors{};
};

// The pie of the chart's first bars inside the plot area: centred in it, as high as it.
void PlotPie(Program& p, int count);
// n slices of the buffers around (cx, cy). Slices of value 0 or less are skipped but
// count in the total; a total of 0 or less draws no slice at all.
void DrawPie(Program& p, int cx, int cy, int radius, int n, const PieBuffers& slices,
             const NumberedArray<bool, 1, MaxExplodedSlices>& explode, int decimals, bool show_percent);
// The point r pixels from the centre at angle degrees, its height corrected by the
// aspect ratio as the pie's own radius is; y upwards is negative.
void PolarOffset(Program& p, int angle, int r, int& dx, int& dy);
