#include "document/chart_document.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

ChartDocument::ChartDocument() {
  // At program load the fields that ClearChartArea keeps hold their start-up values
  // (the member initialisers); every other field is zero, false or empty.
  ClearChartArea(*this);
}

void ClearChartArea(ChartDocument& chart) {
  ChartDocument kept_from = std::move(chart);
  ChartDocument& c = chart;
  // Zero everything by hand: a default-constructed document would recurse.
  c.BarValue.Fill(0);
  c.BarLabel.Fill(LabelText{});
  c.BarColor.Fill(0);
  c.BarPattern.Fill(0);
  c.BarExcluded.Fill(false);
  c.BarBreakout.Fill(false);
  c.BarCount = 0;
  c.BreakoutCount = 0;
  c.TopTitle.clear();
  c.SecondTitle.clear();
  c.VerticalTitle.clear();
  c.Note1.clear(), c.Note2.clear(), c.Note3.clear(), c.Note4.clear();
  c.YAxisLabel.clear();
  c.LabelDescription.clear();
  c.Horizontal = c.Pareto = c.ThreeD = false;
  c.PlotZeros = c.DataBoxes = c.IncrementLines = false;
  c.ShowBarPercent = c.ShowCValue = c.CumulativePercent = c.ParetoTotal = false;
  c.Decimals = 0;
  c.Total = 0;
  c.SampleSize = 0;
  c.TopTitleColor = c.SecondTitleColor = c.VerticalTitleColor = 0;
  c.TopTitleFont = c.TopTitleSize = c.TopTitleDensity = 0;
  c.SecondTitleFont = c.SecondTitleSize = c.SecondTitleDensity = 0;
  c.VerticalTitleFont = c.VerticalTitleSize = c.VerticalTitleDensity = 0;
  c.ScaleUpper = c.ScaleLower = 0;
  c.Scale2Upper = c.Scale2Lower = 0;
  c.LeftMargin = c.RightMargin = c.TopMargin = c.BottomMargin = 0;
  c.FilenameStampX = c.FilenameStampY = 0;
  c.FileName.clear();
  c.MergeValue.Fill(0);
  c.MergeLabel.Fill(LabelText{});

  // The settings a new chart inherits from the last one.
  c.PieChart = kept_from.PieChart;
  c.ChartDates = kept_from.ChartDates;
  c.FullPage = kept_from.FullPage;
  c.Upright = kept_from.Upright;
  c.ScaleAndBorder = kept_from.ScaleAndBorder;
  c.LeftScaleNumbers = kept_from.LeftScaleNumbers;
  c.RightScaleNumbers = kept_from.RightScaleNumbers;
  c.DisplayValues = kept_from.DisplayValues;
  c.CValueBase = kept_from.CValueBase;
  c.ScreenBackground = kept_from.ScreenBackground;
  c.BarBackground = kept_from.BarBackground;
  c.BarWidth = kept_from.BarWidth;
  c.DataFont = kept_from.DataFont;
  c.DataFontSize = kept_from.DataFontSize;
  c.TotalEntered = kept_from.TotalEntered;
  c.FilenameStamp = kept_from.FilenameStamp;
  c.Saved = kept_from.Saved;
  c.MergeMode = kept_from.MergeMode;
  c.PieExplode = kept_from.PieExplode;
  c.ScaleIncrement = kept_from.ScaleIncrement;
  c.Scale2Increment = kept_from.Scale2Increment;
}

void SetDefaultTitleFonts(ChartDocument& c) {
  // Per title: size, font, colour, density.
  c.TopTitleSize = 8, c.TopTitleFont = 2, c.TopTitleColor = 11, c.TopTitleDensity = 1;
  c.SecondTitleSize = 6, c.SecondTitleFont = 2, c.SecondTitleColor = 15, c.SecondTitleDensity = 1;
  c.VerticalTitleSize = 6, c.VerticalTitleFont = 2, c.VerticalTitleColor = 14, c.VerticalTitleDensity = 1;
}

void ResetDocument(ChartDocument& chart) {
  chart.Decimals = 1;
  for (int i = 1; i <= MaxBars; ++i) {
    chart.BarValue[i] = 0;
    chart.BarColor[i] = 7;
    chart.BarPattern[i] = 10;
    chart.BarLabel[i] = " ";
    chart.BarExcluded[i] = false;
  }
  for (int i = 1; i <= MaxExplodedSlices; ++i) chart.PieExplode[i] = false;
  SetDefaultTitleFonts(chart);
  chart.YAxisLabel = " ";
  chart.Note1 = " ";
  chart.Note2 = " ";
  chart.Note3 = " ";
  chart.Note4 = " ";
}

void SetNewChartDefaults(ChartDocument& c) {
  c.FullPage = false;
  c.IncrementLines = c.DataBoxes = c.ShowBarPercent = c.ChartDates = false;
  c.LeftScaleNumbers = c.RightScaleNumbers = true;
  c.ScreenBackground = c.BarBackground = 0;
  c.TopTitleColor = 15;
  c.SecondTitleColor = 11;
  c.VerticalTitleColor = 15;
  c.DisplayValues = true;
  c.Note1 = c.Note2 = c.Note3 = c.Note4 = " ";
  c.LabelDescription.clear();
  c.Decimals = 1;
  c.BarWidth = 1.0;
  for (int i = 1; i <= MaxBars; ++i) c.BarValue[i] = 0;
  c.FileName.clear();
  c.SampleSize = 0;
  c.TopTitle = c.SecondTitle = c.VerticalTitle = " ";
  for (int i = 1; i <= MaxBars; ++i) c.BarLabel[i] = " ";
}

void SortBars(ChartDocument& c, int count) {
  const int n = BarsInTable(count);
  if (n <= 1) return;
  // The order of two exchange passes that swap only on a strict difference, first by
  // value (largest first), then by the exclusion mark (unmarked first): bars of equal
  // value keep their order, and each group keeps the value order of the first pass. One
  // stable sort on (mark, value) gives exactly that order.
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (c.BarExcluded[a] != c.BarExcluded[b]) return !c.BarExcluded[a];
    return c.BarValue[a] > c.BarValue[b];
  });
  struct MovingFields {
    double value;
    LabelText label;
    int16_t color, pattern;
    bool excluded;
  };
  std::vector<MovingFields> moved;
  moved.reserve(order.size());
  for (int from : order)
    moved.push_back({c.BarValue[from], std::move(c.BarLabel[from]), c.BarColor[from], c.BarPattern[from],
                     c.BarExcluded[from]});
  for (int to = 1; to <= n; ++to) {
    MovingFields& bar = moved[static_cast<std::size_t>(to - 1)];
    c.BarValue[to] = bar.value;
    c.BarLabel[to] = std::move(bar.label);
    c.BarColor[to] = bar.color;
    c.BarPattern[to] = bar.pattern;
    c.BarExcluded[to] = bar.excluded;
  }
}
