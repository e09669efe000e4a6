#pragma once
// The DIF commands: the export of the chart, and the import of a DIF file (ours or a
// spreadsheet's) whose texts and numbers the user assigns to the chart. The format
// itself: dif_format.h.
#include <cstdint>
#include <string_view>

struct Program;

// Writes count bars of the chart to the DIF file name (completed with the data path),
// replacing any file of that name without a question. Saved is left as it was.
void SaveDifFile(Program& p, int count, std::string_view name);

// Loads a DIF file as a horizontal bar chart: the user picks which of the file's texts
// become the titles, notes and labels, and which numbers the values. The chart's values,
// labels, two titles, Y-axis label and first two notes are replaced and the settings of
// an imported chart applied; Saved is left as it was. A file that cannot be opened is a
// run-time error before anything changes. With BatchLoad set nothing is done.
void ImportDif(Program& p, std::string_view name);

// The first pass: the texts, numbered on the screen, and the questions that assign them;
// leaves the label count in BarCount.
void ReadDifTexts(Program& p, std::string_view name);

// The second pass: the numbers, numbered on the screen, and the questions that assign
// them to bars 1..count; ends with the automatic scale.
void ReadDifValues(Program& p, std::string_view name, int count);
