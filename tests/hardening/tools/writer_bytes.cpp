// hardening_writer_bytes OUT_DIR: writes what the byte-exact writers make for one fixed
// chart into OUT_DIR: the .BAR file, a breakout file, the DIF export, the graphics screen
// of each chart kind as raw colour numbers, and the hardcopy of each screen by every
// shipped printer (dot-matrix upright and sideways, LaserJet at every density, film high
// and low density). scripts/byte-exact builds it with several compilers and options and
// compares the folders: the bytes must not depend on how the program was built.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/chart_document.h"
#include "document/chart_file.h"
#include "document/dif.h"
#include "hardcopy/hardcopy.h"
#include "render/layout.h"
#include "render/plot_chart.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "support/sample_charts.h"

namespace {

bool Copy(const fuzz::ScratchFolder& from, const std::string& name, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::copy_file(from.path() / name, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hardening_writer_bytes OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  fuzz::ScratchFolder folder;
  fuzz::WritePrinterFiles(folder);
  fuzz::FuzzProgram f(folder, {}, Adapter::Vga);
  Program& p = f.p;
  StartUp(f.p, 2);
  DefectsMay1991Chart(p.chart);
  ChartDocument& c = p.chart;
  ResetLayout(p, false, c.BarCount);
  try {
    Text80 name = "CHART.BAR";
    SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, name, false, false);
    Text80 part = "PART.BAR";
    SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, part, false, true);
    SaveDifFile(p, c.BarCount, "CHART.DIF");
    for (const char* file : {"CHART.BAR", "PART.BAR", "CHART.DIF"})
      if (!Copy(folder, file, out / file)) return 1;

    const struct {
      const char* kind;
      bool horizontal, pie, pareto, three_d;
    } kinds[] = {{"vertical", false, false, false, true}, {"pareto", true, false, true, false},
                 {"pie", false, true, false, false}};
    const auto printers = fuzz::ShippedPrinters();
    for (const auto& k : kinds) {
      c.Horizontal = k.horizontal, c.PieChart = k.pie, c.Pareto = k.pareto, c.ThreeD = k.three_d;
      if (c.Pareto) SortBars(c, c.BarCount);
      p.shell.BatchLoad = true;  // the plotter leaves the chart on the screen
      p.graph.SetGraphMode(p.render.VideoMode);
      PlotChart(p, "CHART.BAR", c.BarCount, c.Upright, {.first_page_only = true, .no_hardcopy = true});
      {
        std::ofstream screen(out / (std::string(k.kind) + ".screen"), std::ios::binary);
        screen.write(reinterpret_cast<const char*>(p.graph.Pixels()),
                     static_cast<std::streamsize>(p.graph.Width()) * p.graph.Height());
      }
      for (std::size_t n = 1; n <= printers.size(); ++n) {
        // The PDF entry hands the system's print queue a document drawn from the
        // recorded chart, not a byte stream of its own: its tests read it as a PDF.
        if (printers[n - 1].record.PrinterName.str().find("PDF") != std::string::npos) continue;
        for (bool upright : {true, false}) {
          c.Upright = upright;
          const std::string file = std::string(k.kind) + "." + std::to_string(n) + (upright ? ".upright" : ".sideways");
          PrintChartToFile(p, static_cast<int>(n), "OUT.PRN");
          if (!Copy(folder, "OUT.PRN", out / file)) return 1;
        }
      }
      c.Upright = true;
      if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
    }
  } catch (const RunError& e) {
    std::fprintf(stderr, "hardening_writer_bytes: run-time error %d at %04X:%04X\n", e.code, e.site.segment,
                 e.site.offset);
    return 1;
  }
  return 0;
}
