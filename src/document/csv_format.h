#pragma once
// CSV, the table that spreadsheets, databases and quality systems all write: the chart's
// bars as rows of label, value, colour, pattern and exclusion. Only data travels; the
// titles, options and chart type stay with the chart.
//
// Reading takes what spreadsheets write: quoted fields with doubled quotes, delimiters and
// line ends inside quotes, LF, CR LF or CR line ends, a UTF-8 byte-order mark; comma,
// semicolon or tab as the delimiter, found from the first row; with semicolons a decimal
// comma ("12,5"). A first row whose value column is not a number is a header; columns are
// found by header name (label or category, value or count, colour or color, pattern,
// excluded; any case), else the label is the first text column and the value the first
// number column. The file is read in pieces: memory stays bounded whatever its size.
//
// Writing: a header row, then label,value,colour,pattern,excluded for each bar, RFC 4180
// quoting, CR LF line ends, UTF-8, values with the chart's decimals and a "." point.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/chart_document.h"

class Host;

inline constexpr std::string_view CsvExtension = ".CSV";
// A field may be this long; a longer one (a quote that is never closed, a binary file)
// is not a table.
inline constexpr std::size_t MaxCsvFieldBytes = 64 * 1024;
// Columns further right are read past: they never hold a chart's data.
inline constexpr std::size_t MaxCsvColumns = 256;

struct CsvBar {
  LabelText label = " ";  // code page 437; a label left empty is one blank
  double value = 0;
  std::optional<int16_t> color;
  std::optional<int16_t> pattern;
  std::optional<bool> excluded;
};

struct CsvTable {
  std::vector<CsvBar> bars;     // at most MaxBars
  long long rows_left_out = 0;  // rows of data after the 80th
};

// Why a file is no table of bars, and the row (counted from 1, the header included) where
// that was found; row 0 when it concerns the whole file.
struct CsvProblem {
  std::string what;
  long long row = 0;
};

struct CsvResult {
  CsvTable table;
  std::optional<CsvProblem> problem;
};

// Takes a file's bytes piece by piece, as they are read; Finish gives the table or the
// problem. After a problem further pieces are ignored.
class CsvReader {
 public:
  CsvReader();
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  void Feed(std::span<const uint8_t> bytes);
  bool Failed() const;
  CsvResult Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole of a table held in memory (tests, the fuzz target).
CsvResult ReadCsv(std::span<const uint8_t> bytes);
// A file through the host, read in pieces. Read failures are run-time errors.
CsvResult ReadCsvFile(Host& host, std::string_view name);

// The table's bars become the chart's: the labels and values of all 80 bars are cleared
// first, and a bar without colour or pattern in the file gets those of a new chart (a
// pie's slices each a pattern of their own). Returns the number of bars.
int PutCsvBars(ChartDocument& chart, const CsvTable& table);

// The bars 1..count of the chart as a CSV table.
std::string CsvText(const ChartDocument& chart, int count);

// "row 3: the value ... is not a number", or the whole file's problem alone.
std::string CsvProblemText(const CsvProblem& problem);

// The name's own extension (after its last folder) is ext, compared in capitals.
bool HasFileExtension(std::string_view name, std::string_view ext);
