#pragma once
// The chart file commands: save, load and merge of ".BAR" files with their dialogs (the
// format itself: chart_format.h). A name that holds ".DIF" goes to the DIF export on
// saving and to the DIF import on loading.
#include <cstdint>
#include <string_view>

#include "document/chart_document.h"

struct Program;

inline constexpr std::string_view ChartExtension = ".BAR";
inline constexpr std::string_view UnnamedChartFile = "NONAME.BAR";
// Where a merge passes its unmatched bars; in the current directory, left behind.
inline constexpr std::string_view MergeTempFileName = "BARS.TMP";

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
// Load and save take the count and name apart from p.chart because not every caller
// passes the chart's own: merge loads into a count of its own, and the data entry and
// convert pass names of their own.
void LoadChartFile(Program& p, bool batch, bool keep_margins, Text80& name, int16_t& count);

// F2 in the data entry grid: another chart file's bars are added to the bars of the same
// label (in capitals); the unmatched ones are appended on request. The chart takes every
// setting from the merged file, but keeps its titles, notes, scale limits and its own
// bars, colours, patterns and exclusions.
void MergeChartFile(Program& p);
