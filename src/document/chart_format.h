#pragma once
// The chart's stored form, the ".BAR" file: one value per line in a fixed order, CR LF
// line ends. The same writer makes breakout files (only the bars marked during data
// entry) and the same reader merges another chart into the one in memory. The reader
// walks the lines the writer writes, field for field; the chart file tests hold the two
// to one list of the fields a file carries.
#include <cstdint>

struct Program;
class TextFile;

// Empty lines at the end of every chart file, room for settings to come.
inline constexpr int ChartFileTrailingLines = 50;

// The lines of a chart file for count bars (a breakout file: the marked bars), to a file
// open for writing.
void WriteChartLines(Program& p, TextFile& file, int count, int left, int top, int right, int bottom,
                     bool breakout);

// Reads the lines of a chart file from a file open for reading: into the chart, or, in
// MergeMode, the bars into the merge buffers and the settings into the chart. Clears the
// bars' values and labels first (not in MergeMode) and the merge buffers always. count
// is apart from p.chart because a merge reads into a count of its own; it is set as soon
// as the file's bar count is read, so a file that ends early leaves the bars read.
void ReadChartLines(Program& p, TextFile& file, int16_t& count, bool keep_margins);
