#pragma once
// libxlsxwriter is opened when a workbook is first written, not when the program starts:
// it brings the zip and crypto libraries with it, which no other command needs. The
// workbook writer calls it through this table.
#include <xlsxwriter.h>

#include "document/xlsx_format.h"
#include "host/shared_library.h"

#define PARETO_XLSX_FUNCTIONS(X)                                                                 \
  X(workbook_new_opt) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_add_chart)         \
  X(workbook_close) X(format_set_num_format) X(format_set_bold) X(worksheet_write_string)        \
  X(worksheet_write_number) X(worksheet_write_formula_num) X(worksheet_set_column)              \
  X(worksheet_insert_chart_opt) X(chart_add_series) X(chart_series_set_name)                    \
  X(chart_series_set_points) X(chart_series_set_line) X(chart_title_set_name)                   \
  X(chart_axis_set_name) X(chart_axis_set_num_format) X(chart_axis_set_min)                     \
  X(chart_legend_set_position) X(lxw_strerror)

// The functions, loaded on the first call; loaded is false when the library is not
// installed.
struct XlsxLibrary : SharedLibrary {
  PARETO_XLSX_FUNCTIONS(PARETO_LIBRARY_POINTER)
  XlsxLibrary() { Open({"libxlsxwriter.so.4", XlsxLibraryPackage}, {PARETO_XLSX_FUNCTIONS(PARETO_LIBRARY_SYMBOL)}); }
};
inline const XlsxLibrary& Xlsx() { return OpenedOnce<XlsxLibrary>(); }
