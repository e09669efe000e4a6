/*
 * Turns the chart's first bars into a pie: PlotPie copies them into buffers and fits a circle to
 * the plot area, then DrawPie walks the slices with a running angle. PolarOffset gives both the
 * push of an exploded slice and the place of its label. The running angle stays unrounded and only
 * the drawn edges are rounded, so rounding errors do not add up from slice to slice.
 */
#include "render/pie_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "numbers/arith.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/private/plot_support.h"
#include "shell/console/console.h"

using render_detail::Pixel;

namespace {

// Limit for the value line when it carries a percent; without one the line is not cut.
constexpr std::size_t SecondLineLength = 20;

// Labels stand away from the pie on the side of their slice.
void JustifyForAngle(Graph& g, int m) {
  if (m >= 0 && m <= 90)
    g.SetTextJustify(Justify::Left, Justify::Top);
  else if (m >= 91 && m <= 180)
    g.SetTextJustify(Justify::Right, Justify::Top);
  else if (m >= 181 && m <= 270)
    g.SetTextJustify(Justify::Right, Justify::Bottom);
  else if (m >= 271 && m <= 360)
    g.SetTextJustify(Justify::Left, Justify::Top);
}

}  // namespace

void PolarOffset(Program& p, int angle, int r, int& dx, int& dy) {
  int xasp = 0, yasp = 0;
  p.graph.GetAspectRatio(xasp, yasp);
  const double a = angle * std::numbers::pi / 180.0;
  dx = RoundReal(r * std::cos(a));
  // The product is taken in 64 bits so that a large radius cannot overflow it. With xasp equal to
  // yasp, r 100 at 90 degrees gives dx 0 and dy -100.
  dy = static_cast<int>(-IntDiv<int64_t>(int64_t{RoundReal(r * std::sin(a))} * xasp, yasp));
}

void PlotPie(Program& p, int count) {
  const ChartDocument& c = p.chart;
  p.graph.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  // Keeps the copy inside the buffers; DrawPie cuts further to the slices it shows.
  const int n = std::clamp(count, 0, PieBufferSlices);
  PieBuffers slices;
  for (int i = 1; i <= n; ++i) {
    const auto s = static_cast<std::size_t>(i);
    slices.values[s] = c.BarValue[i];
    slices.labels[s] = c.BarLabel[i];
    slices.colors[s] = c.BarColor[i];
    slices.patterns[s] = c.BarPattern[i];
  }
  const int cx = (c.RightMargin + c.LeftMargin) / 2;
  const int cy = (c.TopMargin + c.BottomMargin) / 2;
  // Margins of 50 and 250 give a centre at 150 and a radius of 100; the width is not looked at.
  const int radius = (c.BottomMargin - c.TopMargin) / 2;
  DrawPie(p, cx, cy, radius, n, slices, c.PieExplode, c.Decimals, c.ShowBarPercent);
}

void DrawPie(Program& p, int cx, int cy, int radius, int n, const PieBuffers& slices,
             const NumberedArray<bool, 1, MaxExplodedSlices>& explode, int decimals, bool show_percent) {
  Graph& g = p.graph;
  const ChartDocument& c = p.chart;
  p.console.SetDirectVideo(false);
  n = std::clamp(n, 0, MaxPieSlices);
  double total = 0;
  for (int i = 1; i <= n; ++i) total = CheckedReal(total + slices.values[static_cast<std::size_t>(i)]);
  double angle = 0;
  p.console.GotoXY(1, 1);
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  // Negative values can leave nothing to share out: such a pie has no slices.
  if (total <= 0) return;
  for (int i = 1; i <= n; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const double value = slices.values[s];
    // Skipped before the angle moves, so the slice leaves no gap.
    if (!(value > 0)) continue;
    int x0 = cx, y0 = cy;
    g.SetFillStyle(slices.patterns[s], slices.colors[s]);
    // Values 1 and 3 give slices 0 to 90 and 90 to 360, with bisectors at 45 and 225.
    const double start = RoundReal(angle);
    angle = CheckedReal(angle + RealDivide(value, total) * 360);
    const double mid = (angle + start) / 2;
    const int m = RoundReal(mid);
    if (explode[i]) {
      int dx = 0, dy = 0;
      PolarOffset(p, m, radius / 10, dx, dy);
      x0 = cx + dx;
      y0 = cy + dy;
    }
    JustifyForAngle(g, m);
    g.SetColor(slices.colors[s]);
    // Every start is the rounded end of the slice before, so neighbours share an edge.
    g.PieSlice(x0, y0, Pixel(start), Pixel(angle), radius);
    // An exploded slice already reaches 1.1 radii, so its label moves further out to stay clear of
    // it.
    const double label_radius = radius * (explode[i] ? 1.3 : 1.1);
    std::string second = FormatFixed(value, 5, decimals);
    if (show_percent) {
      second += " ( " + FormatFixed(RealDivide(value, total) * 100, 4, 1) + "% )";
      if (second.size() > SecondLineLength) second.resize(SecondLineLength);
    }
    // Labels are placed from the pie's centre, also for exploded slices.
    int dx = 0, dy = 0;
    PolarOffset(p, m, Pixel(label_radius), dx, dy);
    g.OutTextXY(cx + dx, cy + dy, slices.labels[s]);
    g.OutTextXY(cx + dx, cy + dy + g.TextHeight("I"), second);
  }
}
