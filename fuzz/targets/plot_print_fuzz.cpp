// A fuzzed .BAR file loaded, then plotted as each chart kind, each plot handed to a
// different back end after P: the file's own kind (vertical, 3D or Pareto as it says)
// to the dot-matrix dump, a horizontal chart to the LaserJet output, a pie to the film
// output. The load ends in 100 or 106, a plot or a hardcopy in an arithmetic error of
// the chart's numbers (200, 205, 207) or goes to the end; the first byte of the keys
// picks the adapter (CGA by default, a small screen for many runs a minute).
#include <string>

#include "document/chart_document.h"
#include "document/chart_file.h"
#include "hardcopy/printer_setup.h"
#include "render/plot_chart.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

enum class Kind { AsFiled, Horizontal, Pie };

void PlotAndPrint(fuzz::FuzzProgram& f, const fuzz::ScratchFolder& folder, Kind kind, const PrinterDriverRecord& printer) {
  Program& p = f.p;
  ChartDocument& c = p.chart;
  if (kind == Kind::Horizontal) c.Horizontal = true, c.PieChart = false;
  if (kind == Kind::Pie) c.PieChart = true;
  p.hardcopy.PrinterConfig = printer;
  fuzz::WriteChosenPrinter(folder, printer);  // the dot-matrix dump reads it again
  if (c.Pareto) SortBars(c, c.BarCount);
  p.graph.SetGraphMode(p.render.VideoMode);
  p.shell.GraphicsUsed = true;  // as the plot command sets it: the hardcopy key is asked
  const std::string name = c.FileName.str().substr(0, 40);
  PlotChart(p, name, c.BarCount, c.Upright);
  if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
}

}  // namespace

void FuzzPlotPrint(std::span<const uint8_t> data) {
  const fuzz::SplitInput input = fuzz::SplitAtKeys(data);
  static constexpr Adapter adapters[] = {Adapter::Cga, Adapter::Vga, Adapter::Herc, Adapter::EgaMono,
                                         Adapter::Att400, Adapter::Pc3270};
  const Adapter adapter = input.keys.empty() ? Adapter::Cga : adapters[input.keys[0] % 6];
  fuzz::ScratchFolder folder;
  folder.Write("CHART.BAR", input.file);
  // P after every page; the film output reads and ignores none of them.
  fuzz::FuzzProgram f(folder, std::vector<uint8_t>(12, 'P'), adapter);
  Program& p = f.p;
  StartUp(f.p, 0);
  p.hardcopy.DeviceName = "OUT.PRN";
  p.hardcopy.OutputKind = 7;
  ChartDocument& c = p.chart;
  c.FileName = "CHART.BAR";
  try {
    LoadChartFile(p, /*batch=*/true, /*keep_margins=*/false, c.FileName, c.BarCount);
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError, ErrorCode::InvalidNumericFormat}, ".BAR load");
    return;
  }
  if (c.BarCount < 1) return;
  const struct {
    Kind kind;
    const char* printer;
  } plots[] = {{Kind::AsFiled, "Epson 8-pin 60"}, {Kind::Horizontal, "Laserjet"}, {Kind::Pie, "Film"}};
  for (const auto& plot : plots) {
    try {
      PlotAndPrint(f, folder, plot.kind, fuzz::ShippedPrinter(plot.printer));
    } catch (const RunError& e) {
      fuzz::ExpectCode(e,
                       {ErrorCode::DivisionByZero, ErrorCode::FloatingOverflow, ErrorCode::InvalidFloatingOperation},
                       "a plot and its hardcopy");
      if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
      } catch (const fuzz::KeysUsedUp&) {
      fuzz::Fault("a plot asked for more keys than its pages");
    }
  }
}
