#pragma once
// A program on a started graphics screen for the chart tests: a scripted console, a
// graph of the chosen adapter and mode, a host in a scratch folder of its own. Plots stay on the
// graphics screen and do not wait for the hardcopy key. And helpers that read what the
// plots drew.
#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "document/chart_document.h"
#include "render/graph/graph.h"
#include "render/video_mode.h"
#include "support/run_pareto.h"
#include "support/sample_charts.h"
#include "support/scripted_program.h"

struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // empty when x2 < x1
  bool empty() const { return x2 < x1; }
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  friend bool operator==(const Box&, const Box&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

class RenderBench : public ProgramInFolder {
 public:
  explicit RenderBench(Adapter adapter = Adapter::Vga, int mode = 2, std::string_view keys = "")
      : ProgramInFolder(keys) {
    graph.SetAdapter(adapter);
    p.render.GraphDriver = static_cast<int16_t>(DetectGraphics(p));
    p.render.VideoMode = static_cast<int16_t>(mode);
    graph.SetGraphMode(mode);
    p.shell.BatchLoad = true;       // the screen stays up after a plot
    p.shell.GraphicsUsed = false;   // the hardcopy prompt does not wait
    StartUpChart(chart);
  }

  // count bars of the values, colours 1, 2, ... (never 0), solid, no labels.
  void Bars(std::initializer_list<double> values) {
    int i = 0;
    for (double v : values) {
      ++i;
      chart.BarValue[i] = v;
      chart.BarColor[i] = static_cast<int16_t>(1 + (i - 1) % 15);
      chart.BarPattern[i] = 1;
      chart.BarLabel[i] = "";
    }
    chart.BarCount = static_cast<int16_t>(i);
  }
  void Area(int left, int top, int right, int bottom) {
    chart.LeftMargin = static_cast<int16_t>(left);
    chart.TopMargin = static_cast<int16_t>(top);
    chart.RightMargin = static_cast<int16_t>(right);
    chart.BottomMargin = static_cast<int16_t>(bottom);
  }
  void Scale(double lower, double upper, double increment) {
    chart.ScaleLower = lower;
    chart.ScaleUpper = upper;
    chart.ScaleIncrement = increment;
  }
  // Only the bars: no titles, values, scale or frame to read around.
  void BarsOnly() {
    chart.TopTitle = chart.SecondTitle = chart.VerticalTitle = "";
    chart.DisplayValues = false;
    chart.ScaleAndBorder = false;
    chart.ChartDates = false;
    chart.FilenameStamp = false;
  }

  int Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= graph.Width() || y >= graph.Height()) return 0;
    return graph.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(graph.Width()) +
                          static_cast<std::size_t>(x)];
  }
  // Pixels of colour (any colour but 0 when color < 0) in a region, inclusive.
  int Count(int x1, int y1, int x2, int y2, int color = -1) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += color < 0 ? Pixel(x, y) != 0 : Pixel(x, y) == color;
    return n;
  }
  // The box around the lit pixels of a region (the whole screen by default).
  Box Lit(int x1 = 0, int y1 = 0, int x2 = 1 << 20, int y2 = 1 << 20, int color = -1) const {
    Box b{1 << 30, 1 << 30, -1, -1};
    x2 = std::min(x2, graph.Width() - 1);
    y2 = std::min(y2, graph.Height() - 1);
    for (int y = std::max(y1, 0); y <= y2; ++y)
      for (int x = std::max(x1, 0); x <= x2; ++x) {
        const int c = Pixel(x, y);
        if (color < 0 ? c != 0 : c == color) {
          b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
          b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
        }
      }
    return b.x2 < 0 ? Box{} : b;
  }
  struct Span {
    int from = 0, to = 0, color = 0;
    friend bool operator==(const Span&, const Span&) = default;
  };
  // Stretches of one colour other than 0 along a row or a column.
  std::vector<Span> RowRuns(int y, int x1 = 0, int x2 = 1 << 20) const {
    return Runs(std::max(x1, 0), std::min(x2, graph.Width() - 1), [&](int x) { return Pixel(x, y); });
  }
  std::vector<Span> ColumnRuns(int x, int y1 = 0, int y2 = 1 << 20) const {
    return Runs(std::max(y1, 0), std::min(y2, graph.Height() - 1), [&](int y) { return Pixel(x, y); });
  }
  // The stretches among pixel(from) .. pixel(to).
  template <typename PixelAt>
  static std::vector<Span> Runs(int from, int to, PixelAt pixel) {
    std::vector<Span> runs;
    for (int i = from; i <= to; ++i) {
      const int c = pixel(i);
      if (c == 0) continue;
      if (!runs.empty() && runs.back().to == i - 1 && runs.back().color == c)
        runs.back().to = i;
      else
        runs.push_back({i, i, c});
    }
    return runs;
  }
  std::vector<uint8_t> Screen() const {
    return std::vector<uint8_t>(graph.Pixels(), graph.Pixels() + graph.Width() * graph.Height());
  }

  Graph& graph = h.graph;
  ChartDocument& chart = p.chart;
};

inline std::ostream& operator<<(std::ostream& os, const RenderBench::Span& r) {
  return os << "[" << r.from << ".." << r.to << " c" << r.color << "]";
}

// The pixels of a region (columns x1..x2, rows y1..y2) of a 640x480 screen, row by row.
inline std::vector<uint8_t> Region(const std::vector<uint8_t>& screen, int x1, int x2, int y1, int y2) {
  std::vector<uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)]);
  return out;
}

// What a text drawn alone looks like: a screen of the same mode holding only the text.
inline std::vector<uint8_t> TextAlone(Adapter adapter, int mode, int font, int direction, int size, int h_justify,
                                      int v_justify, int color, int x, int y, std::string_view text) {
  RenderBench b(adapter, mode);
  b.graph.SetTextStyle(font, direction, size);
  b.graph.SetTextJustify(h_justify, v_justify);
  b.graph.SetColor(color);
  b.graph.OutTextXY(x, y, text);
  return b.Screen();
}
