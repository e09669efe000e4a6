#include "document/dif.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "document/dif_format.h"
#include "document/file_commands.h"
#include "document/private/file_names.h"
#include "host/host.h"
#include "numbers/number_text.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "render/layout.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"

namespace {

constexpr int CountErrorMs = 2000;
// The numbered lists: 22 rows to a column, columns 20 characters apart.
constexpr int ListRows = 22;
constexpr int ListColumnStep = 20;
constexpr int QuestionRow = 23;
constexpr int FirstLabelText = 5;  // after the three titles and the Y-axis label of our export
constexpr uint8_t ListBar = 179;   // │

// Full screen, cleared in the colours the load left set.
void ClearImportScreen(Console& console) {
  console.Window(1, 1, ScreenColumns, ScreenRows);
  console.ClrScr();
}

// Entry number `number` (from 1) of a numbered list, cut so that it never runs past the
// screen's edge into the next row.
void ShowListEntry(Console& console, int number, const std::string& shown) {
  const int x = 1 + ((number - 1) / ListRows) * ListColumnStep;
  const int y = 1 + (number - 1) % ListRows;
  std::string entry = std::string(1, static_cast<char>(ListBar)) + FormatInteger(number, 3) + " " + shown;
  entry.resize(std::min(entry.size(), static_cast<std::size_t>(ScreenColumns - x + 1)));
  console.GotoXY(x, y);
  console.Write(entry);
}

void StartQuestion(Console& console, std::string_view prompt) {
  console.GotoXY(1, QuestionRow);
  console.ClrEol();
  console.Write(prompt);
}

// A number field after a prompt on the question row, asked until the number lies in
// low..high.
int16_t AskNumber(Program& p, std::string_view prompt, int16_t start, int low, int high) {
  int16_t value = start;
  do {
    StartQuestion(p.console, prompt);
    ReadIntegerAt(p, value, p.console.WhereX(), p.console.WhereY());
  } while (value < low || value > high);
  return value;
}

// One key, in capitals, until it is I (true) or S (false).
bool AskIndividual(Program& p, std::string_view prompt) {
  StartQuestion(p.console, prompt);
  for (;;) {
    uint8_t key = p.console.ReadKey();
    if (key == 0) {
      (void)p.console.ReadKey();  // the scan code of an extended key
      continue;
    }
    key = UpperCaseKey(key);
    if (key == 'I') return true;
    if (key == 'S') return false;
  }
}

// A VECTORS or TUPLES count that is not a number: told on the bottom row.
void ReportBadCount(Program& p, std::string_view item) {
  p.console.GotoXY(1, ScreenRows);
  ErrorBeep(p);
  p.console.Write(" Error reading " + std::string(item) + ".");
  p.console.Delay(CountErrorMs);
}

// Text or number `n` of a table, or the fallback when the file holds no such entry.
template <typename T>
T Entry(const std::vector<T>& table, int n, T fallback) {
  if (n < 1 || n > static_cast<int>(table.size())) return fallback;
  return table[static_cast<std::size_t>(n - 1)];
}

}  // namespace

void SaveDifFile(Program& p, int count, std::string_view name) {
  const ChartDocument& c = p.chart;
  const std::string file_name = AddDataPath(p.shell.DataPath, name);
  p.console.WriteLn();
  p.console.WriteLn("Saving DIF file " + FileBaseName(file_name));
  TextFile file = WriteDifHeader(p, count, DifRowCount, file_name);
  file.Write(DifChartRows(c, count));
  file.Close();
}

void ReadDifTexts(Program& p, std::string_view name) {
  Console& console = p.console;
  ChartDocument& c = p.chart;
  c.BarCount = 0;
  int16_t rows = 0;
  ClearImportScreen(console);
  TextFile file = p.host.OpenText(name);
  const DifTexts found = ScanDifTexts(
      file, [&](std::string_view item) { ReportBadCount(p, item); },
      [&](int number, const std::string& text) { ShowListEntry(console, number, text); });
  file.Close();
  c.BarCount = found.columns;
  rows = found.rows;
  const std::vector<std::string>& texts = found.texts;

  console.GotoXY(60, 20);
  console.Write("Columns = " + FormatInteger(c.BarCount));
  console.GotoXY(60, 21);
  console.Write("Rows    = " + FormatInteger(rows));

  const int text_count = static_cast<int>(texts.size());
  const auto chosen = [&](int16_t n) { return n == 0 ? std::string(" ") : Entry(texts, n, std::string(" ")); };
  const auto ask_text = [&](std::string_view prompt, int start) {
    return chosen(AskNumber(p, prompt, static_cast<int16_t>(start), 0, text_count));
  };
  c.TopTitle = ask_text(" Top Title number: ", 1);
  c.SecondTitle = ask_text(" Second Title number: ", 2);
  c.VerticalTitle = ask_text(" Vertical Title number: ", 3);
  c.YAxisLabel = ask_text(" Y Axis Label: ", text_count - 2);
  c.Note1 = ask_text(" Note 1 number: ", text_count - 1);
  c.Note2 = ask_text(" Note 2 number: ", text_count);

  c.BarCount = AskNumber(p, "Number of Label Points: ", c.BarCount, 0, MaxBars);

  if (!AskIndividual(p, "(I)ndivudual labels, or (S)pecify range? (I/S)")) {
    int16_t start = FirstLabelText;
    StartQuestion(console, "Start Value for label 1 " + c.BarLabel[1].str() + " : ");
    ReadIntegerAt(p, start, console.WhereX(), console.WhereY());
    for (int k = 1; k <= c.BarCount; ++k) c.BarLabel[k] = Entry(texts, start + k - 1, std::string(" "));
    return;
  }
  int previous = FirstLabelText - 1;
  for (int k = 1; k <= MaxBars; ++k) {
    const int start = previous + 1 > MaxBars ? 0 : previous + 1;
    const int16_t t =
        AskNumber(p, "(0 to exit) - Label number " + FormatInteger(k) + " : ", static_cast<int16_t>(start), 0, MaxBars);
    if (t == 0) break;
    c.BarLabel[k] = Entry(texts, t, std::string(" "));
    previous = t;
  }
}

void ReadDifValues(Program& p, std::string_view name, int count) {
  Console& console = p.console;
  ChartDocument& c = p.chart;
  ClearImportScreen(console);
  TextFile file = p.host.OpenText(name);
  const std::vector<double> numbers = ScanDifNumbers(
      file, [&](int number, double value) { ShowListEntry(console, number, FormatFixed(value, 8, 1)); });
  file.Close();

  const int bars = std::clamp(count, 0, MaxBars);
  if (!AskIndividual(p, "(I)ndivudual selection of numbers, or (S)pecify range? (I/S)")) {
    // With no bars no start number can be right: there is nothing to assign.
    if (bars > 0) {
      const int16_t start =
          AskNumber(p, "Starting Value for label 1 " + c.BarLabel[1].str() + " : ", 1, 1, bars);
      for (int k = 1; k <= bars; ++k) c.BarValue[k] = Entry(numbers, start + k - 1, 0.0);
    }
  } else {
    int previous = 0;
    for (int k = 1; k <= MaxBars; ++k) {
      int16_t n = static_cast<int16_t>(previous + 1);
      StartQuestion(console,
                    "(0 to Exit) Value number for Bar " + FormatInteger(k) + " " + c.BarLabel[k].str() + " : ");
      ReadIntegerAt(p, n, console.WhereX(), console.WhereY());
      if (n == 0) break;
      c.BarValue[k] = Entry(numbers, n, 0.0);
      previous = n;
    }
  }
  AutoScale(p, c.BarCount);
}

void ImportDif(Program& p, std::string_view name) {
  if (p.shell.BatchLoad) return;
  ChartDocument& c = p.chart;
  const std::string file_name = AddDataPath(p.shell.DataPath, name);
  TextFile(p.host.OpenText(file_name)).Close();  // a file that is not there changes nothing
  for (int i = 1; i <= MaxBars; ++i) {
    c.BarValue[i] = 0;
    c.BarLabel[i] = " ";
  }
  ReadDifTexts(p, file_name);
  ReadDifValues(p, file_name, c.BarCount);

  // An imported chart: horizontal bars, full width, in white, with two decimals.
  c.TopTitleSize = 4, c.TopTitleFont = 3;
  c.SecondTitleSize = 1, c.SecondTitleFont = 0;
  c.VerticalTitleSize = 3, c.VerticalTitleFont = 1;
  c.TopTitleColor = 11, c.SecondTitleColor = 15, c.VerticalTitleColor = 14;
  c.TopTitleDensity = 1, c.SecondTitleDensity = 0, c.VerticalTitleDensity = 0;
  c.FullPage = false;
  c.Upright = true;
  c.Horizontal = true;
  c.PieChart = false;
  c.DataBoxes = false;
  c.BarWidth = 1.0;
  c.Decimals = 2;
  for (int i = 1; i <= c.BarCount; ++i) {
    c.BarColor[i] = 15;
    c.BarPattern[i] = 10;
  }
}
