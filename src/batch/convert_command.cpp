/*
 * Reads a chart from one file and writes it to another in the format its extension names.
 * ConvertCommand checks the command line and both extensions before it starts the program;
 * ReadChart then fills p.chart and WriteChart writes that same document out, so the reading of one
 * format knows nothing of the writing of another. Failures travel as exceptions, ConvertFailure
 * with its own text and RunError with a code, and end as a message on standard error and exit code
 * 1.
 */
#include "batch/convert_command.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "document/chart_file.h"
#include "document/chart_format.h"
#include "document/code_page.h"
#include "document/csv_format.h"
#include "document/dif_format.h"
#include "document/xlsx_format.h"
#include "host/error_message.h"
#include "host/host.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "shell/console/console.h"
#include "shell/start_up.h"

namespace {

constexpr int ExitWritten = 0;
// Tables are laid out in the VGA's 640x480 mode, the adapter's highest.
constexpr int ConvertVideoMode = 2;

enum class Format { Bar, Dif, Csv, Xlsx };

struct Kind {
  std::string_view name;
  bool horizontal, pareto, three_d, pie;
};
// Vertical has to stay first: NewChart takes Kinds[0] when no kind was asked for. All four flags
// false means vertical bars.
constexpr Kind Kinds[] = {
    {"vertical", false, false, false, false}, {"horizontal", true, false, false, false},
    {"pareto", false, true, false, false},    {"pie", false, false, false, true},
    {"3d", false, false, true, false},
};

// An option that was not given stays nullopt, which differs from an empty one: without --title the
// chart keeps the title it was read with, while --title= with nothing after it clears the title.
struct ConvertOptions {
  std::optional<Kind> kind;
  std::optional<std::string> title;
  std::vector<std::string> files;
  // Takes arg when it is one of the options, as ReadCommandLine asks.
  std::optional<std::string> Take(const std::string& arg);
};

// Something the user is told on standard error, with the file it concerns.
struct ConvertFailure {
  std::string file;
  std::string message;
};

// The :: is needed because this one-argument function hides the shared one inside the namespace.
int UsageError(const std::string& message) { return ::UsageError("convert", message); }

std::optional<Format> FormatOf(std::string_view name) {
  if (HasFileExtension(name, ".BAR")) return Format::Bar;
  if (HasFileExtension(name, ".DIF")) return Format::Dif;
  if (HasFileExtension(name, CsvExtension)) return Format::Csv;
  if (HasFileExtension(name, XlsxExtension)) return Format::Xlsx;
  return std::nullopt;
}

// A chart as a create makes it, of the kind asked for (vertical bars unless told).
void NewChart(ChartDocument& c, const std::optional<Kind>& kind) {
  ClearChartArea(c);
  const Kind k = kind.value_or(Kinds[0]);
  c.Horizontal = k.horizontal;
  c.Pareto = k.pareto;
  c.ThreeD = k.three_d;
  c.PieChart = k.pie;
  SetDefaultTitleFonts(c);
  SetNewChartDefaults(c);
  for (int i = 1; i <= MaxBars; ++i) {
    c.BarColor[i] = 7;
    // Pies cycle through patterns 1 to 7, so slice 7 gets 7 and slice 8 gets (8 - 1) % 7 + 1 = 1
    // again; the other kinds give each bar pattern 10.
    c.BarPattern[i] = c.PieChart ? static_cast<int16_t>((i - 1) % 7 + 1) : 10;
  }
}

// A DIF file as the program's export lays it out: rows of titles, the values, the Y-axis
// label, the labels and the notes, one column per bar. Another table (a spreadsheet's)
// is for the import's questions in the program.
void ReadDif(Program& p, const std::string& name, const ConvertOptions& options) {
  struct Cell {
    bool number = false;
    std::string text;
    double value = 0;
  };
  std::vector<std::vector<Cell>> rows;
  TextFile file = p.host.OpenText(name);
  while (!file.Eof()) {
    // DIF data comes in pairs of lines, and the header is read in pairs too: its four standard
    // topics of three lines make 12, so the data starts on a new pair. A last line without a
    // partner is dropped.
    const std::string line = file.ReadLine();
    if (file.Eof()) break;
    const std::string next = file.ReadLine();
    if (line == "-1,0") {
      // BOT opens a row and EOD ends the table. Cells are taken only once a row is open, so header
      // pairs that look like numbers are passed over.
      if (next == "BOT") rows.emplace_back();
      if (next == "EOD") break;
    } else if (line == "1,0" && !rows.empty()) {
      Cell cell;
      cell.text = next.size() >= 2 && next.front() == '"' && next.back() == '"' ? next.substr(1, next.size() - 2) : next;
      rows.back().push_back(cell);
    } else if (line.starts_with("0,") && !rows.empty()) {
      // The number follows the comma: "0,12.5" gives 12.5. The second line of the pair is not
      // looked at.
      const std::optional<double> value = ParseReal(line.substr(2));
      if (!value) throw ConvertFailure{name, "the number \"" + line.substr(2) + "\" is not one"};
      rows.back().push_back(Cell{true, {}, *value});
    }
  }
  file.Close();
  // An empty row fails as well as a mixed one. The row must exist, since the index is not checked.
  const auto all = [&](std::size_t row, bool numbers) {
    for (const Cell& cell : rows[row])
      if (cell.number != numbers) return false;
    return !rows[row].empty();
  };
  // The row count is tested first because the tests after it index rows 3 and 5 directly. Past
  // this point there is one label for each value, and from 1 to MaxBars of them.
  if (rows.size() != DifRowCount || !all(3, true) || !all(5, false) || rows[3].size() != rows[5].size() ||
      rows[3].size() > static_cast<std::size_t>(MaxBars))
    throw ConvertFailure{name, "not laid out as the program's DIF export; load it in the program, "
                               "which asks which texts and numbers make the chart"};
  ChartDocument& c = p.chart;
  NewChart(c, options.kind);
  // A row with no cells gives an empty text, and so does a row that starts with a number.
  const auto first_text = [&](std::size_t row) { return rows[row].empty() ? std::string() : rows[row][0].text; };
  c.TopTitle = first_text(0), c.SecondTitle = first_text(1), c.VerticalTitle = first_text(2);
  c.YAxisLabel = first_text(4);
  c.Note1 = first_text(6), c.Note2 = first_text(7), c.Note3 = first_text(8), c.Note4 = first_text(9);
  c.BarCount = static_cast<int16_t>(rows[3].size());
  for (int i = 1; i <= c.BarCount; ++i) {
    c.BarValue[i] = rows[3][static_cast<std::size_t>(i - 1)].value;
    c.BarLabel[i] = rows[5][static_cast<std::size_t>(i - 1)].text;
  }
}

void ReadChart(Program& p, const std::string& name, Format format, const ConvertOptions& options) {
  ChartDocument& c = p.chart;
  switch (format) {
    case Format::Bar: {
      // The reader asks whether to abort when a file cannot be opened; here the user is told.
      p.host.OpenText(name).Close();
      Text80 file_name = name;
      LoadChartFile(p, /*batch=*/true, /*keep_margins=*/false, file_name, c.BarCount);
      // Without --kind the file's own type stands; with it only these flags change, and the bar
      // colours and patterns are not set anew as NewChart does.
      if (options.kind) {
        c.Horizontal = options.kind->horizontal;
        c.Pareto = options.kind->pareto;
        c.ThreeD = options.kind->three_d;
        c.PieChart = options.kind->pie;
      }
      break;
    }
    case Format::Dif:
      ReadDif(p, name, options);
      ResetLayout(p, false, c.BarCount);
      break;
    case Format::Csv: {
      const CsvResult read = ReadCsvFile(p.host, name);
      if (read.problem) throw ConvertFailure{name, CsvProblemText(*read.problem)};
      NewChart(c, options.kind);
      // The bars go in after NewChart has set up the document, and the count is what PutCsvBars
      // returns. Rows left out are reported but do not fail the conversion.
      c.BarCount = static_cast<int16_t>(PutCsvBars(c, read.table));
      if (read.table.rows_left_out > 0)
        std::cerr << "pareto convert: " << name << ": a chart holds " << MaxBars << " bars: "
                  << read.table.rows_left_out << " more rows left out\n";
      ResetLayout(p, false, c.BarCount);
      break;
    }
    case Format::Xlsx:
      break;  // refused on the command line
  }
  // Done last, so that the title given replaces the one just read.
  if (options.title) c.TopTitle = document_detail::Utf8ToCp437(*options.title, TextLength);
}

void WriteChart(Program& p, const std::string& name, Format format) {
  const ChartDocument& c = p.chart;
  switch (format) {
    case Format::Bar: {
      TextFile file = p.host.CreateText(name);
      WriteChartLines(p, file, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, false);
      file.Close();
      break;
    }
    case Format::Dif: {
      // The file as the export writes it, under the name as given (the export command
      // puts names in capitals, as the program's own file names are).
      TextFile file = WriteDifHeader(p, c.BarCount, DifRowCount, name);
      file.Write(DifChartRows(c, c.BarCount));
      file.Close();
      break;
    }
    case Format::Csv: {
      TextFile file = p.host.CreateText(name);
      file.Write(CsvText(c, c.BarCount));
      file.Close();
      break;
    }
    case Format::Xlsx: {
      std::string why;
      const std::string bytes = XlsxWorkbook(c, c.BarCount, why);
      // An empty result means failure, with the reason in why; testing it before WriteBytes means
      // no workbook is written then.
      if (bytes.empty()) throw ConvertFailure{name, why};
      p.host.WriteBytes(name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      break;
    }
  }
}

// When --kind or --title is repeated, the last one counts.
std::optional<std::string> ConvertOptions::Take(const std::string& arg) {
  if (auto v = OptionValue(arg, "--kind")) {
    const auto named = std::find_if(std::begin(Kinds), std::end(Kinds), [&](const Kind& k) { return k.name == *v; });
    if (named == std::end(Kinds)) return "unknown kind '" + *v + "' (vertical, horizontal, pareto, pie or 3d)";
    kind = *named;
  } else if (auto v = OptionValue(arg, "--title")) {
    title = *v;
  } else {
    return std::nullopt;
  }
  return "";
}

}  // namespace

int ConvertCommand(const std::vector<std::string>& args) {
  ConvertOptions options;
  if (const auto ended = ReadCommandLine("convert", ConvertUsage, args, options, options.files)) return *ended;
  if (options.files.size() != 2) return UsageError("give one file to read and one to write");
  const std::string& in = options.files[0];
  const std::string& out = options.files[1];
  const std::optional<Format> from = FormatOf(in);
  const std::optional<Format> to = FormatOf(out);
  if (!from || *from == Format::Xlsx)
    return UsageError(in + ": reads .BAR, .DIF and .CSV files" +
                      (from ? std::string(" (XLSX workbooks are written only)") : std::string()));
  if (!to) return UsageError(out + ": writes .BAR, .DIF, .CSV and .XLSX files");

  RunningProgram running(Adapter::Vga);
  Program& p = running.p;
  // The RunError message takes its file name from here: the input until the chart is read and
  // found to have bars, then the output.
  std::string current = in;
  try {
    StartUp(p, ConvertVideoMode);
    ReadChart(p, in, *from, options);
    // Checked here for every input format, so WriteChart always has at least one bar.
    if (p.chart.BarCount < 1) throw ConvertFailure{in, "the chart has no bars"};
    current = out;
    WriteChart(p, out, *to);
  } catch (const ConvertFailure& failure) {
    std::cerr << "pareto convert: " << failure.file << ": " << failure.message << "\n";
    return ExitFailed;
  } catch (const RunError& error) {
    std::cerr << "pareto convert: " << current << ": " << ErrorMessage(error.code) << " (error " << error.code
              << ")\n";
    return ExitFailed;
  } catch (const ProgramExit&) {
    std::cerr << "pareto convert: graphics could not be started\n";
    return ExitFailed;
  }
  return ExitWritten;
}
