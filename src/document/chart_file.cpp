#include "document/chart_file.h"

#include <string>
#include <vector>

#include "document/csv_commands.h"
#include "document/csv_format.h"
#include "document/dif.h"
#include "document/xlsx_format.h"
#include "document/file_commands.h"
#include "document/private/file_names.h"
#include "host/host.h"
#include "numbers/number_text.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

using document_detail::Holds;
using document_detail::WithDefaultExtension;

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

// Blanks and tabs around a number are allowed, as the original's number reading skipped
// them; anything else beside the number is not a number.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

class LineReader {
 public:
  explicit LineReader(TextFile& file) : file_(file) {}

  std::string Text(std::size_t max_chars) { return file_.ReadLine(max_chars); }
  void Skip() { (void)file_.ReadLine(0); }

  // An integer field. The original read integers as 32-bit numbers and stored the low 16
  // bits without a range check, so 40000 reads as -25536; we keep that reading, so that a
  // file means what it meant there. Beyond 32 bits there is no number: code 106.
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

// The window a save or a load put up itself (or the breakout name window, which the
// breakout save closes for data entry).
void CloseOwnWindow(Program& p, bool window_open) {
  if (window_open) CloseWindow(p);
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

void SaveChartFile(Program& p, int count, int left, int top, int right, int bottom, Text80& name,
                   bool interactive, bool breakout) {
  Console& console = p.console;
  const Text80 name_on_entry = name;
  name = UpperCaseText(name.empty() ? UnnamedChartFile : std::string_view(name));
  const bool dialog = interactive && !breakout;
  // The window to close at the end: the name dialog's, or the one data entry opened to
  // ask for the breakout name.
  const bool window_open = dialog || breakout;

  std::string entry = name.str();
  int field_x = 0, field_y = 0;
  if (dialog) {
    console.TextColor(Color::White);
    OpenWindow(p, 5, 10, 75, 15, Color::White, Color::Blue, true);
    console.TextColor(Color::White);
    console.WriteLn("Press ESC to abort.");
    console.Write("Filename to save (enter for " + FileBaseName(name) + "): ");
    field_x = console.WhereX();
    field_y = console.WhereY();
    if (EditFileNameAt(p, entry, field_x, field_y) == Key::Esc) {
      CloseWindow(p);
      return;
    }
  }
  if (entry.empty()) entry = name.str();
  std::string final_name = AddDataPath(p.shell.DataPath, entry);

  if (Holds(final_name, ".DIF")) {
    name = final_name;
    SaveDifFile(p, count, final_name);
    CloseOwnWindow(p, window_open);
    return;
  }
  // Spreadsheet tables are written as the DIF export is: no question, Saved unchanged.
  if (HasFileExtension(final_name, CsvExtension) || HasFileExtension(final_name, XlsxExtension)) {
    name = final_name;
    if (HasFileExtension(final_name, CsvExtension))
      SaveCsvFile(p, count, final_name);
    else
      SaveXlsxFile(p, count, final_name);
    CloseOwnWindow(p, window_open);
    return;
  }
  final_name = WithDefaultExtension(final_name, ChartExtension);
  if (final_name.size() > TextLength) final_name.resize(TextLength);
  if (dialog) {
    console.GotoXY(field_x, field_y);
    console.ClrEol();
    console.Write(FileBaseName(final_name));
  }
  // Only a name the user typed anew can hit another chart's file; the offered name is
  // the chart's own.
  if (final_name != entry && interactive && FileExists(p, final_name)) {
    console.WriteLn();
    console.WriteLn("File " + UpperCaseText(FileBaseName(final_name)) + " already exists.");
    console.WriteLn("Replace (Y/N) ");
    if (!AskYesNo(p, false)) {
      name = name_on_entry;
      CloseOwnWindow(p, window_open);
      return;
    }
  }
  name = final_name;
  // The new file stands beside the old one until it is complete; a failure on the way
  // leaves the old chart on the disk and Saved as it was.
  TextFile file = p.host.CreateText(final_name);
  console.WriteLn();
  console.WriteLn("Saving " + UpperCaseText(FileBaseName(final_name)));
  WriteChartLines(p, file, count, left, top, right, bottom, breakout);
  file.Close();
  p.chart.Saved = true;
  CloseOwnWindow(p, window_open);
}

void LoadChartFile(Program& p, bool batch, bool keep_margins, Text80& name, int16_t& count) {
  Console& console = p.console;
  ChartDocument& c = p.chart;
  if (!batch) {
    console.TextBackground(Color::Blue);
    if (!c.Saved) {
      console.TextColor(Color::White);
      OpenWindow(p, 5, 10, 75, 15, Color::White, Color::Red, true);
      console.TextColor(Color::White);
      console.WriteLn(" You haven't saved your data since it was last modified.");
      console.Write(" Do you want to save it now? (Y/N): ");
      if (AskYesNo(p, true))
        SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, c.FileName,
                      true, false);
      CloseWindow(p);
    }
    console.TextColor(Color::White);
    OpenWindow(p, 1, 1, 79, 25, Color::White, Color::Blue, true);
    console.TextColor(Color::White);
  }

  TextFile file;
  std::string file_name;
  bool dif = false;
  bool csv = false;
  for (;;) {
    if (batch) {
      file_name = name.str();
    } else {
      console.WriteLn();
      Text80 asked = std::string("*") + std::string(ChartExtension);
      AskFileName(p, p.shell.DataPath, asked);
      console.TextBackground(Color::Green);
      if (IsBlank(asked) || Holds(asked, "*.")) {
        CloseWindow(p);
        return;
      }
      file_name = asked.str();
    }
    file_name = UpperCaseText(file_name);
    if (HasFileExtension(file_name, XlsxExtension)) {
      RefuseXlsxLoad(p, file_name);
      if (!batch) CloseWindow(p);
      return;
    }
    csv = HasFileExtension(file_name, CsvExtension);
    // A merge takes chart files only: a DIF import would replace the chart's own bars.
    dif = !csv && Holds(file_name, ".DIF") && !c.MergeMode;
    if (dif || csv) {
      if (FileExists(p, file_name)) break;
    } else {
      file_name = WithDefaultExtension(file_name, ChartExtension);
      if (file_name.size() > TextLength) file_name.resize(TextLength);
      try {
        file = p.host.OpenText(file_name);
        break;
      } catch (const RunError&) {
        // tested, not trapped: the user may abort or try again
      }
    }
    ErrorBeep(p);
    console.WriteLn("File " + file_name + " not found.");
    console.Write("Do you want to abort? (Y/N) ");
    if (AskYesNo(p, false)) {
      if (!batch) CloseWindow(p);
      return;
    }
  }
  if (csv) {
    // A table that is no chart's leaves the chart, and its name, as they were.
    int16_t bars = 0;
    if (ImportCsv(p, file_name, bars)) {
      name = file_name;
      count = bars;
      if (!c.MergeMode) ResetLayout(p, false, count);
    }
    if (!batch) CloseWindow(p);
    if (!p.shell.BatchLoad && p.graph.InGraphics()) p.graph.RestoreCrtMode();
    return;
  }
  name = file_name;

  if (dif) {
    ImportDif(p, file_name);
    if (!batch) CloseWindow(p);
    ResetLayout(p, false, c.BarCount);
    if (!p.shell.BatchLoad && p.graph.InGraphics()) p.graph.RestoreCrtMode();
    return;
  }
  ReadChartLines(p, file, count, keep_margins);
  file.Close();
  c.Saved = true;
  if (!batch) {
    CloseWindow(p);
    // A layout reset measured its texts in the graphics mode; the menu is text.
    if (!p.shell.BatchLoad && p.graph.InGraphics()) p.graph.RestoreCrtMode();
  }
}

void MergeChartFile(Program& p, int16_t& count) {
  Console& console = p.console;
  ChartDocument& c = p.chart;
  console.TextColor(Color::White);
  OpenWindow(p, 1, 1, 80, 25, Color::White, Color::Black, true);
  ShowDirectory(p, p.shell.DataPath.str() + "*" + std::string(ChartExtension));

  // A failure half way must not leave the reader in merge mode for the next load.
  struct MergeState {
    Program& p;
    ~MergeState() {
      p.shell.BatchLoad = false;
      p.chart.MergeMode = false;
    }
  } restore{p};
  p.shell.BatchLoad = true;

  console.Write("File to merge: ");
  std::string typed;
  const uint8_t key = EditFileNameAt(p, typed, console.WhereX(), console.WhereY());
  if (key != Key::Esc && !IsBlank(typed)) {
    console.WriteLn();
    console.Write("Append mismatch labels at end of chart? (Y/N) : ");
    const bool append = AskYesNo(p, false);
    console.GotoXY(1, console.WhereY());
    console.ClrEol();

    int16_t merged = 0;
    c.MergeMode = true;
    // The name is one of the data directory's, as listed.
    Text80 merge_name = AddDataPath(p.shell.DataPath, typed);
    LoadChartFile(p, true, true, merge_name, merged);
    c.MergeMode = false;

    for (int i = 1; i <= count && i <= MaxBars; ++i) {
      const std::string label = UpperCaseText(c.BarLabel[i]);
      for (int j = 1; j <= merged; ++j) {
        if (c.MergeValue[j] > 0 && UpperCaseText(c.MergeLabel[j]) == label) {
          c.BarValue[i] += c.MergeValue[j];
          c.MergeValue[j] = 0;
          c.MergeLabel[j].clear();
        }
      }
    }

    TextFile out = p.host.CreateText(MergeTempFileName);
    if (append) {
      for (int j = 1; j <= merged; ++j) {
        if (c.MergeValue[j] > 0) {
          out.WriteLine(c.MergeLabel[j]);
          out.WriteLine(FormatFixed(c.MergeValue[j], 5, 2));
        }
      }
    }
    out.Close();

    TextFile in = p.host.OpenText(MergeTempFileName);
    if (append) {
      while (!in.Eof()) {
        // With the chart full, each further bar overwrites the last one.
        if (count < MaxBars) ++count;
        c.BarLabel[count] = in.ReadLine(LabelLength);
        if (!in.Eof()) {
          const auto value = ParseReal(TrimBlanks(in.ReadLine()));
          if (!value) Fail(ErrorCode::InvalidNumericFormat);
          c.BarValue[count] = *value;
        }
      }
    }
    in.Close();
    ResetLayout(p, false, count);
  }

  if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
  p.shell.BatchLoad = false;
  c.Saved = false;
  CloseWindow(p);
}
