/*
 * Picks one of the two plotters from the chart's own flags and passes on only the option which
 * that plotter takes; the other has no effect.
 */
#include "render/plot_chart.h"

#include "program.h"
#include "render/horizontal_chart.h"
#include "render/vertical_chart.h"

bool HorizontalPlot(const Program& p) { return p.chart.Horizontal && !p.chart.PieChart; }

void PlotChart(Program& p, std::string_view file_name, int count, bool upright, PlotOptions options) {
  if (HorizontalPlot(p))
    PlotHorizontalChart(p, file_name, count, upright, options.first_page_only);
  else
    PlotVerticalChart(p, file_name, count, upright, options.no_hardcopy);
}
