#pragma once
// The chart's stored form, the ".BAR" file: one value per line in a fixed order, CR LF
// line ends. The same writer makes breakout files (only the bars marked during data
// entry) and the same reader merges another chart into the one in memory. A name that
// holds ".DIF" goes to the DIF export on saving and to the DIF import on loading.
#include <cstdint>
#include <string_view>

#include "document/chart_document.h"

struct Program;
class TextFile;

inline constexpr std::string_view ChartExtension = ".BAR";
inline constexpr std::string_view UnnamedChartFile = "NONAME.BAR";
// Where a merge passes its unmatched bars; in the current directory, left behind.
inline constexpr std::string_view MergeTempFileName = "BARS.TMP";
// Empty lines at the end of every chart file, room for settings to come.
inline constexpr int ChartFileTrailingLines = 50;

// Saves count bars of the chart with the four margins given. interactive: the name is
// asked in a window (Enter keeps the offered name) and an existing file of another name
// is replaced only after a yes. breakout: no name dialog; only the bars 1..BarCount that
// are marked for breakout are written, and the window the caller opened for the name is
// closed at the end. On return name holds the name written (in capitals, with the data
// path and the extension); after Esc the old name in capitals (NONAME.BAR when it was
// empty); after a refused replacement the old name as it was. The file replaces the old
// one only once it is complete: a failed save leaves the old file as it was, and Saved
// false, and the run-time error goes on to the error screen.
void SaveChartFile(Program& p, int count, int left, int top, int right, int bottom, Text80& name,
                   bool interactive, bool breakout);

// Loads a chart file into the chart. Not batch: asks about unsaved changes, then for the
// name with a listing of the data directory; Esc or an empty answer loads nothing. batch:
// loads name as given, without windows. keep_margins: a file without margins is not laid
// out here (the caller does it). count receives the file's bar count; name the file's
// name in capitals with its extension. A file that cannot be opened asks whether to
// abort. Texts longer than a field are cut; a number that cannot be read is run-time
// error 106 and a file that ends early 100, the chart keeping what was read before.
void LoadChartFile(Program& p, bool batch, bool keep_margins, Text80& name, int16_t& count);

// F2 in the data entry grid: another chart file's bars are added to the bars of the same
// label (in capitals); the unmatched ones are appended on request. The chart takes every
// setting from the merged file, but keeps its titles, notes, scale limits and its own
// bars, colours, patterns and exclusions. count is the chart's BarCount.
void MergeChartFile(Program& p, int16_t& count);

// The lines of a chart file for count bars (a breakout file: the marked bars), to a file
// open for writing.
void WriteChartLines(Program& p, TextFile& file, int count, int left, int top, int right, int bottom,
                     bool breakout);

// Reads the lines of a chart file from a file open for reading: into the chart, or, in
// MergeMode, the bars into the merge buffers and the settings into the chart. Clears the
// bars' values and labels first (not in MergeMode) and the merge buffers always.
void ReadChartLines(Program& p, TextFile& file, int16_t& count, bool keep_margins);
