#pragma once
// The benchmarks' charts: a program on a VGA screen in mode 2 whose plots stay up and wait
// for no key, and the 80-bar chart EIGHTY.BAR saved as the program saves it.
#include <filesystem>
#include <string>

#include "document/chart_document.h"
#include "document/chart_file.h"
#include "host/host.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "render/video_mode.h"
#include "shell/console/console.h"

namespace bench_support {

// The bars of every benchmark chart.
inline int BarValue(int i) { return 5 + (i * 37) % 100; }
inline std::string BarLabel(int i) { return "BAR " + std::to_string(i); }

// A program on a VGA screen in mode 2 whose plots stay up and wait for no key.
struct Bench {
  Bench() : host(std::filesystem::temp_directory_path().string()), p(console, graph, host) {
    RegisterGraphics(p);
    int driver = GraphDriverId::Detect, mode = 0;
    graph.InitGraph(driver, mode, "");
    p.render.VideoMode = 2;
    graph.SetGraphMode(2);
    p.shell.BatchLoad = true;
    p.shell.GraphicsUsed = false;
    ResetDocument(p.chart);
    p.chart.TopTitleColor = 15, p.chart.SecondTitleColor = 11, p.chart.VerticalTitleColor = 15;
    p.chart.TopTitle = "EIGHTY BARS";
    p.chart.SecondTitle = "a benchmark";
    p.chart.Note1 = "note";
  }
  void Bars(int n) {
    ChartDocument& c = p.chart;
    for (int i = 1; i <= n; ++i) {
      c.BarValue[i] = BarValue(i);
      c.BarLabel[i] = BarLabel(i);
      c.BarColor[i] = static_cast<int16_t>(1 + i % 15);
      c.BarPattern[i] = static_cast<int16_t>(1 + i % 11);
    }
    c.BarCount = static_cast<int16_t>(n);
    ResetLayout(p, true, n);
  }
  Console console;
  Graph graph;
  Host host;
  Program p;
};

// EIGHTY.BAR, a chart of 80 bars, saved into folder under the given name.
inline void SaveEightyBarChart(const std::filesystem::path& folder, const std::string& name = "EIGHTY.BAR") {
  Bench b;
  b.host.SetCurrentDirectory(folder.string());
  b.Bars(80);
  Text80 file_name = name;
  const ChartDocument& c = b.p.chart;
  SaveChartFile(b.p, 80, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, file_name, false, false);
}

}  // namespace bench_support
