#pragma once
// DIF, the spreadsheet exchange format: the chart's titles, notes, labels and values as a
// table of 10 rows and one column per bar, written as our export writes it and read as
// the import reads a file (ours or a spreadsheet's).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ChartDocument;
struct Program;
class TextFile;

inline constexpr int DifRowCount = 10;
// What the import keeps of a file: the first texts (each cut to a label's length) and
// the first numbers after the first row start.
inline constexpr int MaxDifTexts = 80;
inline constexpr int MaxDifNumbers = 50;

// Opens name for writing and writes the header of a table of count columns and rows rows.
TextFile WriteDifHeader(Program& p, int count, int rows, std::string_view name);

// One row: a row start, the text, and count - 1 empty texts.
void WriteDifTextRow(TextFile& file, int count, std::string_view text);

// The export's table after the header, end of data included: the three titles, the
// values of count bars, the Y-axis label, the labels and the four notes.
std::string DifChartRows(const ChartDocument& chart, int count);

// What the import's first pass reads: the header's column and row counts (a count that is
// not a number is 0) and the texts.
struct DifTexts {
  int16_t columns = 0;
  int16_t rows = 0;
  std::vector<std::string> texts;
};

// Reads the file to its end for the counts and texts. A count that is not a number is
// told to count_not_a_number (with "VECTORS" or "TUPLES"), each text kept to text_kept
// (numbered from 1), both when they are read.
DifTexts ScanDifTexts(TextFile& file, const std::function<void(std::string_view item)>& count_not_a_number,
                      const std::function<void(int number, const std::string& text)>& text_kept);

// The second pass: the numbers of the data rows, each kept one told to number_kept.
std::vector<double> ScanDifNumbers(TextFile& file, const std::function<void(int number, double value)>& number_kept);
