#pragma once
// The one chart the program holds in memory: up to 80 bars in parallel arrays numbered
// 1..80, titles, notes, chart type, display options, fonts, scale, margins, the file-name
// stamp, the exploded pie slices, the file state and the merge buffers.
#include <array>
#include <cstdint>

#include "host/fixed_text.h"
#include "host/run_error.h"

constexpr int MaxBars = 80;
constexpr int MaxExplodedSlices = 15;
constexpr std::size_t LabelLength = 40;
constexpr std::size_t TextLength = 80;

using LabelText = FixedText<LabelLength>;
using Text80 = FixedText<TextLength>;

// Invalid index: a program fault, reported like the run-time range check it stands for.
inline constexpr int RangeCheckError = 201;

// An array numbered First..Last; any other number is a run-time error, never an access
// outside the table.
template <typename T, int First, int Last>
class NumberedArray {
 public:
  T& operator[](int n) {
    if (n < First || n > Last) Fail(RangeCheckError);
    return items_[static_cast<std::size_t>(n - First)];
  }
  const T& operator[](int n) const {
    if (n < First || n > Last) Fail(RangeCheckError);
    return items_[static_cast<std::size_t>(n - First)];
  }
  void Fill(const T& value) { items_.fill(value); }
  static constexpr int first() { return First; }
  static constexpr int last() { return Last; }

 private:
  std::array<T, Last - First + 1> items_{};
};

template <typename T>
using BarArray = NumberedArray<T, 1, MaxBars>;

struct ChartDocument {
  // Bars.
  BarArray<double> BarValue;
  BarArray<LabelText> BarLabel;
  BarArray<int16_t> BarColor;
  BarArray<int16_t> BarPattern;
  BarArray<bool> BarExcluded;
  BarArray<bool> BarBreakout;

  // Counters.
  int16_t BarCount = 0;
  int16_t BreakoutCount = 0;

  // Texts.
  Text80 TopTitle;
  Text80 SecondTitle;
  Text80 VerticalTitle;
  Text80 Note1, Note2, Note3, Note4;
  Text80 YAxisLabel;
  Text80 LabelDescription;

  // Chart type.
  bool PieChart = false;
  bool Horizontal = false;
  bool Pareto = false;
  bool ThreeD = false;

  // Display options.
  bool PlotZeros = false;
  bool DisplayValues = true;
  bool DataBoxes = false;
  bool IncrementLines = false;
  bool ScaleAndBorder = true;
  bool LeftScaleNumbers = true;
  bool RightScaleNumbers = true;
  bool ShowBarPercent = false;
  bool ShowCValue = false;
  uint8_t CValueBase = 1;
  bool CumulativePercent = false;
  bool ParetoTotal = false;
  bool ChartDates = false;
  bool FullPage = false;
  bool Upright = true;
  int16_t ScreenBackground = 0;
  int16_t BarBackground = 0;
  double BarWidth = 0.9;
  int16_t Decimals = 1;

  // Statistics.
  bool TotalEntered = true;
  double Total = 0;
  int16_t SampleSize = 0;

  // Title colours and fonts.
  int16_t TopTitleColor = 15;
  int16_t SecondTitleColor = 11;
  int16_t VerticalTitleColor = 15;
  int16_t TopTitleFont = 2, TopTitleSize = 8, TopTitleDensity = 1;
  int16_t SecondTitleFont = 2, SecondTitleSize = 6, SecondTitleDensity = 1;
  int16_t VerticalTitleFont = 2, VerticalTitleSize = 6, VerticalTitleDensity = 1;
  int16_t DataFont = 0;
  int16_t DataFontSize = 1;

  // Scale: axis 1 is the value axis; axis 2 is never stored in the chart file.
  double ScaleUpper = 0, ScaleLower = 0, ScaleIncrement = 0;
  double Scale2Upper = 0, Scale2Lower = 0, Scale2Increment = 0;

  // Plot margins, in pixels of the current graphics mode.
  int16_t LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;

  // File-name stamp.
  bool FilenameStamp = false;
  int16_t FilenameStampX = 0, FilenameStampY = 0;

  // Pie slices.
  NumberedArray<bool, 1, MaxExplodedSlices> PieExplode;

  // File state.
  Text80 FileName;
  bool Saved = true;

  // Merge buffers.
  bool MergeMode = false;
  BarArray<double> MergeValue;
  BarArray<LabelText> MergeLabel;

  ChartDocument();
};

// Everything to zero, false or empty except the settings a new chart inherits.
void ClearChartArea(ChartDocument& chart);
// The start-up reset of bars, slices, title fonts, Y-axis label and notes.
void ResetDocument(ChartDocument& chart);
void SetDefaultTitleFonts(ChartDocument& chart);
// What a create gives a chart once its type is chosen: display options, title colours,
// notes, decimals and bar width, and every bar's value and label cleared.
void SetNewChartDefaults(ChartDocument& chart);

// Bars 1..count of the table, whatever count a caller hands in.
inline int BarsInTable(int count) { return count < 0 ? 0 : (count > MaxBars ? MaxBars : count); }

// Sorts bars 1..count in place, largest value first, equal values in their old order;
// then the bars excluded from the sort go behind the others, again largest first. Value,
// label, colour, pattern and the exclusion mark move with their bar; the breakout marks
// and the exploded pie slices stay with the position: what makes a chart a Pareto chart.
void SortBars(ChartDocument& chart, int count);
