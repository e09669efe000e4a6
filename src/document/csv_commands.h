#pragma once
// The load, merge and save of CSV tables, called by the chart-file commands for a name
// whose extension is ".CSV", and the refusal of ".XLSX" on loading.
#include <cstdint>
#include <optional>
#include <string_view>

struct Program;

// Loads the CSV file name into the chart's bars (in MergeMode into the merge buffers) and
// returns the number of bars read. The labels and values of all 80 bars are cleared
// first, as after a DIF import; bars without colour or pattern in the file get those of a
// new chart; Saved becomes false. Titles, options and chart type stay. A file that is no
// table of bars is shown in a framed window and changes nothing: no count. More than 80
// rows are reported on the bottom row of the current window. Read failures are run-time
// errors.
std::optional<int16_t> ImportCsv(Program& p, std::string_view name);

// Writes bars 1..count to the CSV file name (the data path already in front), replacing
// any file of that name without a question. Saved is left as it was.
void SaveCsvFile(Program& p, int count, std::string_view name);

// A load of a workbook: they are written only. Says so in a framed window.
void RefuseXlsxLoad(Program& p, std::string_view name);

// A file that cannot be loaded or saved, and why: a framed window over the screen with the
// heading ("Cannot load SALES.CSV:") and the reason, the error beep, a key to go on.
void ShowFileProblem(Program& p, std::string_view heading, std::string_view why);
