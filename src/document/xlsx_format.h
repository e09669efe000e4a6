#pragma once
// XLSX workbooks, written for spreadsheets (never read): one sheet with the bars (label
// and value; for a Pareto chart also the percent and cumulative percent, as formulas)
// and beside it a native chart of the same kind, titled with the chart's titles.
#include <string>
#include <string_view>

#include "document/chart_document.h"

struct Program;

inline constexpr std::string_view XlsxExtension = ".XLSX";
// The Debian package that holds the library the workbooks are written with.
inline constexpr std::string_view XlsxLibraryPackage = "libxlsxwriter4";

// The workbook of bars 1..count as the bytes of an XLSX file; on failure the bytes are
// empty and why says what went wrong (the library missing among others).
std::string XlsxWorkbook(const ChartDocument& chart, int count, std::string& why);

// Writes the workbook to name (the data path already in front) through the host,
// replacing any file of that name; a workbook that cannot be made is shown in a framed
// window. Saved is left as it was.
void SaveXlsxFile(Program& p, int count, std::string_view name);
