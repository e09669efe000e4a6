#pragma once
// `pareto convert`: a chart from one file format to another without the menus, by the
// files' extensions: .BAR, .DIF and .CSV in; .BAR, .DIF, .CSV and .XLSX out.
#include <string>
#include <string_view>
#include <vector>

// The arguments after "convert". Returns the exit code: 0 when the file was written,
// 1 when the input could not be read or the output not written (said on standard error
// with the file's name), 2 for a bad command line.
int ConvertCommand(const std::vector<std::string>& args);

inline constexpr std::string_view ConvertUsage = R"(Usage: pareto convert [--kind=KIND] [--title=TEXT] IN OUT

Converts a chart between file formats, by the files' extensions:
  IN   .BAR (a chart file), .DIF or .CSV (a table of labels and values)
  OUT  .BAR, .DIF, .CSV or .XLSX (a workbook: the bars and a chart of that kind)
A chart made from a .DIF or .CSV table gets the settings of a new chart. A .DIF
file is read as the program writes them; another spreadsheet's DIF is for GET
CHART FILE FROM DISK, which asks which texts and numbers to take.

  --kind=KIND   the chart's type: vertical (default for tables), horizontal,
                pareto, pie or 3d
  --title=TEXT  the chart's top title

Examples:
  pareto convert defects.csv defects.bar --kind=pareto --title='By cause'
  pareto convert sales.bar sales.xlsx
  pareto convert sales.bar sales.csv

Exit status: 0 when OUT was written, 1 when IN could not be read or OUT not
written (the reason on standard error), 2 for a bad command line.
)";
