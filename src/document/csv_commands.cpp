/*
 * Carries out the CSV side of loading and saving a chart and shows the error window for files that
 * cannot be loaded. An import parses the whole file first and touches the chart only if that
 * succeeded; the bars then go to the chart itself or, in MergeMode, to the merge buffers that
 * MergeChartFile matches by label. Failed imports and refused workbooks both end in the same
 * window, which waits for a key.
 */
#include "document/csv_commands.h"

#include <string>

#include "document/csv_format.h"
#include "document/private/file_names.h"
#include "host/host.h"
#include "program.h"
#include "shell/console/console.h"
#include "numbers/number_text.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

std::string LoadProblemHeading(std::string_view name) {
  return "Cannot load " + std::string(document_detail::NamePart(name)) + ":";
}

// Waits for one key; the second byte of an extended key goes with it.
void WaitForAnyKey(Program& p) {
  if (p.console.ReadKey() == 0) (void)p.console.ReadKey();
}

}  // namespace

void ShowFileProblem(Program& p, std::string_view heading, std::string_view why) {
  Console& console = p.console;
  ErrorBeep(p);
  console.TextColor(Color::White);
  OpenWindow(p, 5, 9, 76, 16, Color::White, Color::Red, true);
  console.TextColor(Color::White);
  console.WriteLn(" " + std::string(heading));
  std::string text(why);
  // The reason in lines of the window's width, broken at blanks.
  const std::size_t width = 66;
  while (!text.empty()) {
    // A blank at index 66 still counts, as the 66 characters before it fill the line. With 100
    // characters left and the last such blank at 60, 60 are printed, the blank is dropped and 39
    // remain.
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    // Without a usable blank the text is cut hard; a cut of 0 would erase nothing and loop
    // forever.
    if (cut == std::string::npos || cut == 0) cut = std::min(width, text.size());
    console.WriteLn(" " + text.substr(0, cut));
    text.erase(0, cut);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  }
  console.WriteLn();
  console.Write(" Press any key: ");
  WaitForAnyKey(p);
  CloseWindow(p);
}

std::optional<int16_t> ImportCsv(Program& p, std::string_view name) {
  ChartDocument& c = p.chart;
  const CsvResult read = ReadCsvFile(p.host, name);
  if (read.problem) {
    ShowFileProblem(p, LoadProblemHeading(name), CsvProblemText(*read.problem));
    // Nothing has been changed yet, so the caller can keep the old name and count.
    return std::nullopt;
  }
  const std::vector<CsvBar>& bars = read.table.bars;
  const int n = static_cast<int>(bars.size());
  if (c.MergeMode) {
    c.MergeLabel.Fill(LabelText{});
    c.MergeValue.Fill(0);
    for (int k = 1; k <= n; ++k) {
      // The bars read count from 0, the chart's arrays from 1.
      c.MergeValue[k] = bars[static_cast<std::size_t>(k - 1)].value;
      c.MergeLabel[k] = bars[static_cast<std::size_t>(k - 1)].label;
    }
  } else {
    PutCsvBars(c, read.table);
    c.Saved = false;
  }

  if (read.table.rows_left_out > 0) {
    Console& console = p.console;
    console.GotoXY(1, console.WindowBottom() - console.WindowTop() + 1);
    console.ClrEol();
    console.Write(" A chart holds " + FormatInteger(MaxBars) + " bars: " +
                  FormatInteger(read.table.rows_left_out) + " more rows left out. Press any key: ");
    WaitForAnyKey(p);
  }
  return static_cast<int16_t>(n);
}

// Leaves Saved alone, so a later load still asks about unsaved changes.
void SaveCsvFile(Program& p, int count, std::string_view name) {
  p.console.WriteLn();
  p.console.WriteLn("Saving CSV file " + FileBaseName(name));
  TextFile file = p.host.CreateText(name);
  file.Write(CsvText(p.chart, count));
  file.Close();
}

void RefuseXlsxLoad(Program& p, std::string_view name) {
  ShowFileProblem(p, LoadProblemHeading(name),
                  "XLSX workbooks are written only. Load the chart's .BAR file, or save the "
                  "workbook's sheet as .CSV and load that.");
}
