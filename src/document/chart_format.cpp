#include "document/chart_format.h"

#include <string>
#include <string_view>
#include <vector>

#include "host/run_error.h"
#include "host/text_file.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"

namespace {

// A stamp position of 0, 0 in a file means "never placed": it goes to the bottom left.
constexpr int DefaultStampX = 10;
constexpr int DefaultStampRise = 20;

// One field per line, in the notation the reader below takes back. The lines are put
// together in memory and go to the file in one write.
class LineWriter {
 public:
  void Text(std::string_view text) { Line(text); }
  void Integer(long long value, int width = 0) { Line(FormatInteger(value, width)); }
  void Flag(bool value) { Line(value ? "1" : "0"); }
  void Real(double value, int width, int decimals) { Line(FormatFixed(value, width, decimals)); }
  void Exponent(double value) { Line(FormatExponent(value)); }
  void Empty() { Line({}); }
  void WriteTo(TextFile& file) const { file.Write(text_); }

 private:
  void Line(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
  }
  std::string text_;
};

class LineReader {
 public:
  explicit LineReader(TextFile& file) : file_(file) {}

  std::string Text(std::size_t max_chars) { return file_.ReadLine(max_chars); }
  void Skip() { (void)file_.ReadLine(0); }

  // An integer field, read as a 32-bit number of which the field keeps the low 16 bits
  // without a range check, so 40000 reads as -25536: chart files written that way keep
  // their meaning. Beyond 32 bits there is no number: code 106.
  int16_t Integer() {
    const auto value = ParseInteger(TrimBlanks(file_.ReadLine()));
    if (!value) Fail(ErrorCode::InvalidNumericFormat);
    return static_cast<int16_t>(*value);  // modulo 65536
  }
  // The low byte of an integer field.
  uint8_t Byte() { return static_cast<uint8_t>(Integer()); }
  bool Above0() { return Integer() > 0; }
  bool IsOne() { return Integer() == 1; }
  double Real() {
    const auto value = ParseReal(TrimBlanks(file_.ReadLine()));
    if (!value) Fail(ErrorCode::InvalidNumericFormat);
    return *value;
  }

 private:
  TextFile& file_;
};

// The bars a file of count bars holds, in bar order: a breakout file takes only the bars
// of the chart marked for it.
std::vector<int> BarsToWrite(const ChartDocument& c, int count, bool breakout) {
  std::vector<int> bars;
  if (breakout) {
    for (int i = 1; i <= c.BarCount && i <= MaxBars; ++i)
      if (c.BarBreakout[i]) bars.push_back(i);
  } else {
    for (int i = 1; i <= count && i <= MaxBars; ++i) bars.push_back(i);
  }
  return bars;
}

}  // namespace

void WriteChartLines(Program& p, TextFile& file, int count, int left, int top, int right, int bottom,
                     bool breakout) {
  const ChartDocument& c = p.chart;
  const std::vector<int> bars = BarsToWrite(c, count, breakout);
  const int n = static_cast<int>(bars.size());
  LineWriter out;
  out.Text(c.TopTitle);
  out.Text(c.SecondTitle);
  out.Text(c.VerticalTitle);
  out.Text(c.Note1);
  out.Text(c.Note2);
  out.Text(c.Note3);
  out.Text(c.Note4);
  out.Integer(n);
  out.Real(c.ScaleUpper, 4, c.Decimals);
  out.Real(c.ScaleLower, 4, c.Decimals);
  for (int i : bars) {
    out.Real(c.BarValue[i], 4, c.Decimals);
    out.Integer(c.BarColor[i]);
    out.Text(c.BarLabel[i]);
    out.Flag(c.BarExcluded[i]);
  }
  if (breakout)
    out.Integer(n);  // a breakout file repeats its bar count where a chart has a blank line
  else
    out.Empty();
  for (int i : bars) out.Integer(c.BarPattern[i]);
  out.Flag(c.Pareto);
  out.Flag(c.Horizontal);
  out.Integer(c.TopTitleColor);
  out.Integer(c.SecondTitleColor);
  out.Integer(c.VerticalTitleColor);
  out.Integer(c.Decimals);
  out.Flag(c.PlotZeros);
  out.Text(c.YAxisLabel);
  out.Integer(c.ScreenBackground);
  out.Real(c.BarWidth, 1, 2);
  out.Integer(c.BarBackground, 2);
  out.Flag(c.ThreeD);
  out.Flag(c.ShowBarPercent);
  out.Flag(c.DataBoxes);
  out.Flag(c.Upright);
  out.Integer(c.TopTitleSize);
  out.Integer(c.TopTitleFont);
  out.Integer(c.SecondTitleSize);
  out.Integer(c.SecondTitleFont);
  out.Integer(c.VerticalTitleSize);
  out.Integer(c.VerticalTitleFont);
  out.Flag(breakout ? false : c.FullPage);
  out.Flag(c.Upright);  // a second time; the reader passes over it
  out.Integer(c.DataFontSize);
  out.Integer(c.TopTitleDensity);
  out.Integer(c.SecondTitleDensity);
  out.Integer(c.VerticalTitleDensity);
  out.Flag(c.PieChart);
  if (c.PieChart)
    for (int s = 1; s <= MaxExplodedSlices; ++s) out.Flag(c.PieExplode[s]);
  out.Flag(c.ChartDates);
  out.Integer(c.DataFont);
  out.Flag(c.IncrementLines);
  out.Real(c.ScaleIncrement, 5, 1);
  out.Integer(top);
  out.Integer(bottom);
  out.Integer(left);
  out.Integer(right);
  // Margins are pixels of the chart's own bars; a breakout chart is laid out afresh.
  out.Flag(!breakout);
  out.Flag(c.ScaleAndBorder);
  out.Flag(c.LeftScaleNumbers);
  out.Flag(c.RightScaleNumbers);
  out.Flag(c.ParetoTotal);
  out.Flag(c.CumulativePercent);
  out.Text(c.LabelDescription);
  out.Integer(c.SampleSize);
  out.Flag(c.ShowCValue);
  out.Flag(c.FilenameStamp);
  if (c.FilenameStamp) {
    out.Integer(c.FilenameStampX);
    out.Integer(c.FilenameStampY);
  }
  out.Integer(c.CValueBase);
  out.Flag(c.TotalEntered);
  if (c.TotalEntered) out.Exponent(c.Total);
  out.Flag(c.DisplayValues);
  for (int i = 0; i < ChartFileTrailingLines; ++i) out.Empty();
  out.WriteTo(file);
}

void ReadChartLines(Program& p, TextFile& file, int16_t& count, bool keep_margins) {
  ChartDocument& c = p.chart;
  const bool merge = c.MergeMode;
  if (!merge) {
    c.BarLabel.Fill(LabelText{});
    c.BarValue.Fill(0);
  }
  c.MergeLabel.Fill(LabelText{});
  c.MergeValue.Fill(0);

  LineReader in(file);
  if (merge) {
    for (int i = 0; i < 7; ++i) in.Skip();
  } else {
    c.TopTitle = in.Text(TextLength);
    c.SecondTitle = in.Text(TextLength);
    c.VerticalTitle = in.Text(TextLength);
    c.Note1 = in.Text(TextLength);
    c.Note2 = in.Text(TextLength);
    c.Note3 = in.Text(TextLength);
    c.Note4 = in.Text(TextLength);
  }
  const int16_t n = in.Integer();
  // More bars than the chart holds (or fewer than none) is no bar count.
  if (n < 0 || n > MaxBars) Fail(ErrorCode::InvalidNumericFormat);
  count = n;
  if (merge) {
    in.Skip();
    in.Skip();
  } else {
    c.ScaleUpper = in.Real();
    c.ScaleLower = in.Real();
  }
  for (int i = 1; i <= n; ++i) {
    if (merge) {
      c.MergeValue[i] = in.Real();
      in.Skip();
      c.MergeLabel[i] = in.Text(LabelLength);
      in.Skip();
    } else {
      c.BarValue[i] = in.Real();
      c.BarColor[i] = in.Integer();
      c.BarLabel[i] = in.Text(LabelLength);
      c.BarExcluded[i] = in.Byte() != 0;
    }
  }
  in.Skip();  // the blank line, or a breakout file's bar count again
  for (int i = 1; i <= n; ++i) {
    if (merge)
      in.Skip();
    else
      c.BarPattern[i] = in.Integer();
  }

  c.Pareto = in.IsOne();
  c.Horizontal = in.IsOne();
  c.TopTitleColor = in.Integer();
  c.SecondTitleColor = in.Integer();
  c.VerticalTitleColor = in.Integer();
  c.Decimals = in.Integer();
  c.PlotZeros = in.Above0();
  c.YAxisLabel = in.Text(TextLength);
  c.ScreenBackground = in.Integer();
  c.BarWidth = in.Real();
  c.BarBackground = in.Integer();
  c.ThreeD = in.Above0();
  c.ShowBarPercent = in.Above0();
  c.DataBoxes = in.Above0();
  c.Upright = in.Above0();
  c.TopTitleSize = in.Integer();
  c.TopTitleFont = in.Integer();
  c.SecondTitleSize = in.Integer();
  c.SecondTitleFont = in.Integer();
  c.VerticalTitleSize = in.Integer();
  c.VerticalTitleFont = in.Integer();
  c.FullPage = in.Above0();
  in.Skip();  // Upright a second time
  c.DataFontSize = in.Integer();
  if (c.DataFontSize < 1 || c.DataFontSize > 7) c.DataFontSize = 4;
  c.TopTitleDensity = in.Integer();
  c.SecondTitleDensity = in.Integer();
  c.VerticalTitleDensity = in.Integer();
  c.PieChart = in.Above0();
  if (c.PieChart)
    for (int s = 1; s <= MaxExplodedSlices; ++s) c.PieExplode[s] = in.Above0();
  c.ChartDates = in.Above0();
  c.DataFont = in.Integer();
  // Values are written in the default font or the small one only, and each has its sizes.
  if (c.DataFont != 0 && c.DataFont != 2) {
    c.DataFont = 0;
    c.DataFontSize = 1;
  }
  if (c.DataFont == 0 && c.DataFontSize > 1) c.DataFontSize = 1;
  if (c.DataFont == 2 && c.DataFontSize > 5) c.DataFontSize = 5;
  c.IncrementLines = in.Above0();
  c.ScaleIncrement = in.Real();
  if (c.ScaleIncrement == 0) c.ScaleIncrement = (c.ScaleUpper - c.ScaleLower) / 6;
  c.TopMargin = in.Integer();
  c.BottomMargin = in.Integer();
  c.LeftMargin = in.Integer();
  c.RightMargin = in.Integer();
  const bool margins_valid = in.Integer() >= 1;
  if (!margins_valid && !keep_margins) ResetLayout(p, p.shell.BatchLoad, n);
  c.ScaleAndBorder = in.Above0();
  c.LeftScaleNumbers = in.Above0();
  c.RightScaleNumbers = in.Above0();
  if (!c.LeftScaleNumbers && !c.RightScaleNumbers) c.LeftScaleNumbers = c.RightScaleNumbers = true;
  c.ParetoTotal = in.Above0();
  c.CumulativePercent = in.Above0();
  c.LabelDescription = in.Text(TextLength);
  c.SampleSize = in.Integer();
  c.ShowCValue = in.Above0();
  c.FilenameStamp = in.Above0();
  if (c.FilenameStamp) {
    c.FilenameStampX = in.Integer();
    c.FilenameStampY = in.Integer();
    if (c.FilenameStampX == 0 && c.FilenameStampY == 0) {
      c.FilenameStampX = DefaultStampX;
      c.FilenameStampY = static_cast<int16_t>(p.graph.GetMaxY() - DefaultStampRise);
    }
  }
  c.CValueBase = in.Byte();
  c.TotalEntered = in.Above0();
  if (c.TotalEntered) c.Total = in.Real();
  c.DisplayValues = in.Above0();
}
