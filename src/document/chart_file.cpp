#include "document/chart_file.h"

#include <optional>
#include <string>
#include <vector>

#include "document/chart_format.h"
#include "document/csv_commands.h"
#include "document/csv_format.h"
#include "document/dif.h"
#include "document/file_commands.h"
#include "document/private/file_names.h"
#include "document/xlsx_format.h"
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

// The window a save or a load put up itself (or the breakout name window, which the
// breakout save closes for data entry).
void CloseOwnWindow(Program& p, bool window_open) {
  if (window_open) CloseWindow(p);
}

}  // namespace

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
    if (const std::optional<int16_t> bars = ImportCsv(p, file_name)) {
      name = file_name;
      count = *bars;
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

void MergeChartFile(Program& p) {
  Console& console = p.console;
  ChartDocument& c = p.chart;
  int16_t& count = c.BarCount;
  console.TextColor(Color::White);
  OpenWindow(p, 1, 1, 80, 25, Color::White, Color::Black, true);
  ShowDirectory(p, p.shell.DataPath.str() + "*" + std::string(ChartExtension));

  {
    // A failure half way must not leave the reader in merge mode for the next load.
    const HeldFlag batch_load(p.shell.BatchLoad);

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
      {
        const HeldFlag merging(c.MergeMode);
        // The name is one of the data directory's, as listed.
        Text80 merge_name = AddDataPath(p.shell.DataPath, typed);
        LoadChartFile(p, true, true, merge_name, merged);
      }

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
  }
  c.Saved = false;
  CloseWindow(p);
}
