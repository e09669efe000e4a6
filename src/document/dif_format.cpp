/*
 * Turns a chart into the rows of a DIF table and picks the texts and numbers back out of such a
 * file. On the way out, the header goes line by line to an open file, while the rows are first
 * joined in one string. On the way in, the texts and the numbers are collected by two separate
 * scans. Both read from the current position to the end of the file, so the second one needs the
 * file opened afresh. They share one landmark: a line that is exactly BOT ends the header.
 */
#include "document/dif_format.h"

#include <algorithm>
#include <optional>

#include "document/chart_document.h"
#include "document/private/file_names.h"
#include "host/host.h"
#include "host/text_file.h"
#include "numbers/number_text.h"
#include "program.h"

using document_detail::Holds;

namespace {

constexpr std::size_t DifLineLength = 80;
constexpr std::size_t DifNumberLength = 20;

// The rows are put together in memory and written a row or more at a time.
void RowStart(std::string& out) { out += "-1,0\r\nBOT\r\n"; }

void TextValue(std::string& out, std::string_view text) {
  // Written as they are: a quote inside a text is not doubled.
  out += "1,0\r\n\"";
  out += text;
  out += "\"\r\n";
}

void NumberValue(std::string& out, double value) {
  out += "0,";
  out += FormatFixed(value, 5, 1);
  out += "\r\nV\r\n";
}

// The text fills the first column and empty texts the rest, so the row is as wide as a header
// given the same count: 3 gives the text and two empty ones.
void TextRow(std::string& out, int count, std::string_view text) {
  RowStart(out);
  TextValue(out, text);
  for (int column = 2; column <= count; ++column) TextValue(out, "");
}

bool IsFirstRowStart(std::string_view line) { return line.size() == 3 && Holds(line, "BOT"); }

// The count of a VECTORS or TUPLES item: the two characters after the "0," of its next
// line; none when they are not a number.
std::optional<int16_t> ReadDifCount(TextFile& file) {
  const std::string line = file.ReadLine(DifLineLength);
  const std::optional<int32_t> value = ParseInteger(line.size() > 2 ? std::string_view(line).substr(2, 2) : "");
  if (!value) return std::nullopt;
  return static_cast<int16_t>(*value);
}

}  // namespace

TextFile WriteDifHeader(Program& p, int count, int rows, std::string_view name) {
  TextFile file = p.host.CreateText(name);
  file.WriteLine("TABLE");
  file.WriteLine("0,1");
  file.WriteLine("\"\"");
  file.WriteLine("VECTORS");
  file.WriteLine("0," + FormatInteger(count));
  file.WriteLine("\"\"");
  file.WriteLine("TUPLES");
  file.WriteLine("0," + FormatInteger(rows));
  file.WriteLine("\"\"");
  file.WriteLine("DATA");
  file.WriteLine("0,0");
  file.WriteLine("\"\"");
  return file;
}

void WriteDifTextRow(TextFile& file, int count, std::string_view text) {
  std::string row;
  TextRow(row, count, text);
  file.Write(row);
}

std::string DifChartRows(const ChartDocument& c, int count) {
  // The bar arrays are indexed from 1, and the clamp keeps i within MaxBars.
  const int bars = std::clamp(count, 0, MaxBars);
  std::string rows;
  TextRow(rows, count, c.TopTitle);
  TextRow(rows, count, c.SecondTitle);
  TextRow(rows, count, c.VerticalTitle);
  RowStart(rows);
  for (int i = 1; i <= bars; ++i) NumberValue(rows, c.BarValue[i]);
  TextRow(rows, count, c.YAxisLabel);
  RowStart(rows);
  for (int i = 1; i <= bars; ++i) TextValue(rows, c.BarLabel[i]);
  TextRow(rows, count, c.Note1);
  TextRow(rows, count, c.Note2);
  TextRow(rows, count, c.Note3);
  TextRow(rows, count, c.Note4);
  rows += "-1,0\r\nEOD\r\n";
  return rows;
}

DifTexts ScanDifTexts(TextFile& file, const std::function<void(std::string_view item)>& count_not_a_number,
                      const std::function<void(int number, const std::string& text)>& text_kept) {
  DifTexts found;
  const auto count = [&](std::string_view item) -> int16_t {
    if (const std::optional<int16_t> n = ReadDifCount(file)) return *n;
    count_not_a_number(item);
    return 0;
  };
  bool in_data = false;
  while (!file.Eof()) {
    const std::string line = file.ReadLine(DifLineLength);
    // The header's items come before the first row start; after it the same words are
    // only somebody's texts.
    if (!in_data && Holds(line, "VECTORS")) {
      found.columns = count("VECTORS");
    } else if (!in_data && Holds(line, "TUPLES")) {
      found.rows = count("TUPLES");
    } else if (IsFirstRowStart(line)) {
      in_data = true;
    } else if (Holds(line, "\"") && line.size() > 2) {
      // Two quotes alone, the empty cells of our own rows, fail the length test and take no
      // number. Otherwise the first and last characters are dropped: "Sales" with its quotes has 7
      // characters and leaves the middle 5. Past MaxDifTexts the file is still read to its end,
      // and further texts are dropped.
      if (found.texts.size() < static_cast<std::size_t>(MaxDifTexts)) {
        std::string text = line.substr(1, line.size() - 2);
        if (text.size() > LabelLength) text.resize(LabelLength);
        found.texts.push_back(text);
        text_kept(static_cast<int>(found.texts.size()), found.texts.back());
      }
    }
  }
  return found;
}

std::vector<double> ScanDifNumbers(TextFile& file, const std::function<void(int number, double value)>& number_kept) {
  std::vector<double> numbers;
  bool in_data = false;
  while (!file.Eof()) {
    const std::string line = file.ReadLine(DifLineLength);
    if (IsFirstRowStart(line)) {
      in_data = true;
      continue;
    }
    // The header has lines with "0," too, hence the wait for the first BOT. In the data, "0,12.5"
    // gives 12.5, while "-1,0" and "1,0" have no comma after their 0 and are passed over.
    if (!in_data || !Holds(line, "0,")) continue;
    std::string_view number = std::string_view(line).substr(2);
    number = number.substr(0, DifNumberLength);
    const std::optional<double> value = ParseReal(number);
    if (!value || numbers.size() >= static_cast<std::size_t>(MaxDifNumbers)) continue;
    numbers.push_back(*value);
    number_kept(static_cast<int>(numbers.size()), *value);
  }
  return numbers;
}
