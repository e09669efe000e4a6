/*
 * Builds an Excel workbook from a chart: a sheet with the bars' labels and values, and a native
 * chart that refers to those cells. The bars are copied, sorted if need be and converted to UTF-8,
 * then libxlsxwriter writes them to a scratch file, which is read back into memory. The chart's
 * XML inside that archive is then edited for the features the library lacks, and only the finished
 * bytes reach the file the user named. A step that fails leaves its reason in why and returns no
 * bytes, and the save command shows that reason instead of writing.
 */
#include "document/xlsx_format.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

#include "document/csv_commands.h"
#include "document/code_page.h"
#include "document/private/file_names.h"
#include "document/private/xlsx_library.h"
#include "document/private/zip_part.h"
#include "host/host.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"

namespace {

constexpr const char* SheetName = "Chart";
constexpr const char* ChartPart = "xl/charts/chart1.xml";

// The 16 colours of the chart's bars, as the screen shows them.
constexpr std::array<lxw_color_t, 16> ScreenColors = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Row {
  std::string label;  // UTF-8
  double value = 0;
  int16_t color = 7;
};

// The bars in the order the chart shows them: a Pareto chart sorted as its plot sorts it.
std::vector<Row> ShownRows(const ChartDocument& chart, int count) {
  ChartDocument c = chart;
  const int n = BarsInTable(count);
  if (c.Pareto && !c.PieChart) SortBars(c, n);
  std::vector<Row> rows;
  for (int i = 1; i <= n; ++i) rows.push_back({document_detail::Cp437ToUtf8(c.BarLabel[i]), c.BarValue[i], c.BarColor[i]});
  return rows;
}

// Blank text comes back empty, which the callers take as no title. With two spaces before SALES
// the first letter is at 2 and the last at 6, so 5 characters are kept.
std::string Utf8Title(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return document_detail::Cp437ToUtf8(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Where the library puts its parts together: in memory where the system has a memory
// file system, so that making a workbook costs no disk writes.
std::filesystem::path ScratchFolder() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// A scratch file for the library, which writes to a path of its own; removed with this.
struct ScratchFile {
  std::string path;
  ScratchFile() {
    // mkstemp fills in the X's and creates the file. Only its name is needed, so the descriptor is
    // closed at once; an empty path tells the caller that it failed.
    std::string templ = (ScratchFolder() / "pareto-xlsx-XXXXXX").string();
    const int fd = mkstemp(templ.data());
    if (fd >= 0) {
      close(fd);
      path = templ;
    }
  }
  ~ScratchFile() {
    if (!path.empty()) unlink(path.c_str());
  }
};

// What the library cannot say itself, put into the chart's part afterwards.
struct ChartPartEdits {
  bool three_d = false;
  std::vector<int> exploded_points;    // slices pulled out of the pie, from 0
  bool second_series_as_line = false;  // the cumulative percent, on an axis of its own
};

// Changes the first match only, which the edits below count on; without a match xml stays as it
// was.
bool Replace(std::string& xml, std::string_view what, std::string_view with) {
  const std::size_t at = xml.find(what);
  if (at == std::string::npos) return false;
  xml.replace(at, what.size(), with);
  return true;
}

// The searches match the library's XML tag for tag, so a tag written differently makes this return
// false. The text in xml may be partly changed by then, but EditZipPart leaves the archive alone.
bool EditChartXml(std::string& xml, const ChartPartEdits& edits) {
  if (edits.three_d) {
    if (!Replace(xml, "<c:barChart>", "<c:bar3DChart>") || !Replace(xml, "</c:barChart>", "</c:bar3DChart>") ||
        !Replace(xml, "<c:plotArea>",
                 "<c:view3D><c:rotX val=\"15\"/><c:rotY val=\"20\"/><c:rAngAx val=\"1\"/></c:view3D>"
                 "<c:plotArea>"))
      return false;
  }
  // Each point has a c:dPt element of its own because the workbook gives each slice its own fill;
  // the explosion goes right after the index in it.
  for (int point : edits.exploded_points) {
    const std::string idx = "<c:dPt><c:idx val=\"" + std::to_string(point) + "\"/>";
    if (!Replace(xml, idx, idx + "<c:explosion val=\"20\"/>")) return false;
  }
  if (edits.second_series_as_line) {
    const std::size_t start = xml.find("<c:ser><c:idx val=\"1\"/>");
    const std::size_t end = start == std::string::npos ? start : xml.find("</c:ser>", start);
    if (end == std::string::npos) return false;
    // 8 is the length of the closing c:ser tag. The series is cut out of the bars before the
    // marker is added, since the erase relies on its size still being that of the text in xml.
    std::string series = xml.substr(start, end + 8 - start);
    xml.erase(start, series.size());
    if (!Replace(series, "</c:tx>", "</c:tx><c:marker><c:symbol val=\"circle\"/><c:size val=\"5\"/></c:marker>"))
      return false;
    // Takes the place of the bars' closing tag, so it starts with that tag and the line chart
    // follows. Its two axis ids have to be the same as those in percent_axes below.
    const std::string line_chart = "</c:barChart><c:lineChart><c:grouping val=\"standard\"/><c:varyColors val=\"0\"/>" +
                                   series +
                                   "<c:marker val=\"1\"/><c:axId val=\"60010003\"/><c:axId val=\"60010004\"/>"
                                   "</c:lineChart>";
    // Added after the bars' value axis in the same way. The second category axis is hidden but
    // still needed, as the value axis crosses it; the percent axis stands on the right and runs
    // from 0 to 1, shown as 0% to 100%.
    const std::string percent_axes =
        "</c:valAx><c:catAx><c:axId val=\"60010003\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
        "<c:delete val=\"1\"/><c:axPos val=\"b\"/><c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"60010004\"/>"
        "<c:crosses val=\"autoZero\"/><c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/><c:lblOffset val=\"100\"/>"
        "</c:catAx><c:valAx><c:axId val=\"60010004\"/><c:scaling><c:orientation val=\"minMax\"/>"
        "<c:max val=\"1\"/><c:min val=\"0\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"r\"/>"
        "<c:numFmt formatCode=\"0%\" sourceLinked=\"0\"/><c:tickLblPos val=\"nextTo\"/>"
        "<c:crossAx val=\"60010003\"/><c:crosses val=\"max\"/><c:crossBetween val=\"between\"/></c:valAx>";
    if (!Replace(xml, "</c:barChart>", line_chart) || !Replace(xml, "</c:valAx>", percent_axes)) return false;
  }
  return true;
}

std::string ReadWhole(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  std::string bytes(ec ? 0 : size, '\0');
  std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Range(2, 6, 'B') gives "=Chart!$B$2:$B$6": rows count from 1, as in the sheet.
std::string Range(int first_row, int last_row, char column) {
  return std::string("=") + SheetName + "!$" + column + "$" + std::to_string(first_row) + ":$" + column + "$" +
         std::to_string(last_row);
}

}  // namespace

std::string XlsxWorkbook(const ChartDocument& c, int count, std::string& why) {
  const XlsxLibrary& x = Xlsx();
  if (!x.loaded) {
    why = "the XLSX library is not installed (Debian package " + std::string(XlsxLibraryPackage) + ")";
    return {};
  }
  ScratchFile scratch;
  if (scratch.path.empty()) {
    why = "no scratch file could be made in " + ScratchFolder().string();
    return {};
  }
  const std::vector<Row> rows = ShownRows(c, count);
  const int n = static_cast<int>(rows.size());
  const bool pareto = c.Pareto && !c.PieChart;

  std::string scratch_folder = ScratchFolder().string();
  lxw_workbook_options options{};
  options.tmpdir = scratch_folder.data();
  lxw_workbook* book = x.workbook_new_opt(scratch.path.c_str(), &options);
  if (book == nullptr) {
    why = "the workbook could not be started";
    return {};
  }
  lxw_worksheet* sheet = x.workbook_add_worksheet(book, SheetName);
  lxw_format* bold = x.workbook_add_format(book);
  x.format_set_bold(bold);
  lxw_format* percent = x.workbook_add_format(book);
  x.format_set_num_format(percent, "0.0%");

  x.worksheet_write_string(sheet, 0, 0, "Label", bold);
  x.worksheet_write_string(sheet, 0, 1, "Value", bold);
  if (pareto) {
    x.worksheet_write_string(sheet, 0, 2, "Percent", bold);
    x.worksheet_write_string(sheet, 0, 3, "Cumulative percent", bold);
  }
  x.worksheet_set_column(sheet, 0, 0, 24, nullptr);
  x.worksheet_set_column(sheet, 2, 3, 18, nullptr);
  const double total = std::accumulate(rows.begin(), rows.end(), 0.0, [](double s, const Row& r) { return s + r.value; });
  const std::string sum = "SUM($B$2:$B$" + std::to_string(n + 1) + ")";
  double running = 0;
  for (int i = 0; i < n; ++i) {
    const lxw_row_t row = static_cast<lxw_row_t>(i + 1);
    // The library counts rows from 0 and formulas from 1, and the headings take the first. Bar i =
    // 1 is therefore library row 2 and cell row 3, with SUM($B$2:B3) as the upper part of its
    // cumulative percent.
    const std::string cell = std::to_string(i + 2);
    x.worksheet_write_string(sheet, row, 0, rows[static_cast<std::size_t>(i)].label.c_str(), nullptr);
    x.worksheet_write_number(sheet, row, 1, rows[static_cast<std::size_t>(i)].value, nullptr);
    if (pareto) {
      // Values 50, 30 and 20 store 0.5, 0.8 and 1 as cumulative results. With a total of 0 the
      // stored result is 0, without a division.
      running += rows[static_cast<std::size_t>(i)].value;
      // The results go with the formulas, so that a reader that does not recalculate
      // shows the same figures.
      x.worksheet_write_formula_num(sheet, row, 2, ("=B" + cell + "/" + sum).c_str(), percent,
                                    total != 0 ? rows[static_cast<std::size_t>(i)].value / total : 0);
      x.worksheet_write_formula_num(sheet, row, 3, ("=SUM($B$2:B" + cell + ")/" + sum).c_str(), percent,
                                    total != 0 ? running / total : 0);
    }
  }

  // A Pareto chart is columns under its cumulative line, whichever way its bars lie.
  const uint8_t kind = c.PieChart ? LXW_CHART_PIE : c.Horizontal && !pareto ? LXW_CHART_BAR : LXW_CHART_COLUMN;
  lxw_chart* chart = x.workbook_add_chart(book, kind);
  const std::string categories = Range(2, n + 1, 'A');
  lxw_chart_series* bars = x.chart_add_series(chart, categories.c_str(), Range(2, n + 1, 'B').c_str());
  x.chart_series_set_name(bars, "Value");
  // Each bar (slice) in its own colour, outlined so that a white one shows on white.
  std::vector<lxw_chart_fill> fills(static_cast<std::size_t>(n));
  // The vectors get their full size first, because the points keep addresses into fills and lines
  // that a later growth would break.
  std::vector<lxw_chart_line> lines(static_cast<std::size_t>(n));
  std::vector<lxw_chart_point> points(static_cast<std::size_t>(n));
  std::vector<lxw_chart_point*> point_list;
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    // Colour 0 is "none" to the library: black has a name of its own.
    const lxw_color_t rgb = ScreenColors[static_cast<std::size_t>(rows[k].color & 15)];
    fills[k].color = rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
    lines[k].color = LXW_COLOR_BLACK;
    points[k].fill = &fills[k];
    points[k].line = &lines[k];
    point_list.push_back(&points[k]);
  }
  point_list.push_back(nullptr);
  if (n > 0) x.chart_series_set_points(bars, point_list.data());
  if (pareto) {
    // Has to be the second series: EditChartXml finds it by index 1 and turns it from columns into
    // the line.
    lxw_chart_series* cumulative = x.chart_add_series(chart, categories.c_str(), Range(2, n + 1, 'D').c_str());
    x.chart_series_set_name(cumulative, "Cumulative percent");
  }

  std::string title = Utf8Title(c.TopTitle);
  if (const std::string second = Utf8Title(c.SecondTitle); !second.empty())
    title += title.empty() ? second : "\n" + second;
  if (!title.empty()) x.chart_title_set_name(chart, title.c_str());
  if (!c.PieChart) {
    const std::string value_axis = Utf8Title(IsBlank(c.YAxisLabel) ? c.VerticalTitle : c.YAxisLabel);
    if (!value_axis.empty()) x.chart_axis_set_name(chart->y_axis, value_axis.c_str());
    const std::string label_axis = Utf8Title(c.LabelDescription);
    if (!label_axis.empty()) x.chart_axis_set_name(chart->x_axis, label_axis.c_str());
    x.chart_legend_set_position(chart, pareto ? LXW_CHART_LEGEND_BOTTOM : LXW_CHART_LEGEND_NONE);
  }
  lxw_chart_options place{};
  place.x_offset = 10;
  place.y_offset = 10;
  place.x_scale = 1.5;
  place.y_scale = 1.5;
  x.worksheet_insert_chart_opt(sheet, 0, pareto ? 5 : 3, chart, &place);

  // Closing writes the file and frees the book with its sheets, formats and charts, so none of
  // them may be used from here on, and the scratch file is complete only now.
  const lxw_error closed = x.workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    why = std::string("the workbook could not be written (") + x.lxw_strerror(closed) + ")";
    return {};
  }
  std::string bytes = ReadWhole(scratch.path);
  // What the library cannot say itself goes into the chart's part afterwards: 3D bars,
  // exploded slices, the cumulative percent as a line on an axis of its own.
  std::vector<int> exploded;
  // Slices count from 1 in the chart and from 0 in the XML. The limit of n keeps out slices
  // without a c:dPt, which would fail the edit.
  if (c.PieChart)
    for (int s = 1; s <= std::min(n, MaxExplodedSlices); ++s)
      if (c.PieExplode[s]) exploded.push_back(s - 1);
  // three_d excludes a Pareto chart because it renames the bar chart tags that the line edit
  // searches for.
  const ChartPartEdits edits{.three_d = c.ThreeD && !c.PieChart && !pareto,
                             .exploded_points = exploded,
                             .second_series_as_line = pareto};
  if (!document_detail::EditZipPart(bytes, ChartPart, [&](std::string& xml) { return EditChartXml(xml, edits); })) {
    why = "the workbook's chart could not be completed";
    return {};
  }
  return bytes;
}

void SaveXlsxFile(Program& p, int count, std::string_view name) {
  p.console.WriteLn();
  p.console.WriteLn("Saving XLSX file " + FileBaseName(name));
  std::string why;
  const std::string bytes = XlsxWorkbook(p.chart, count, why);
  // The workbook is complete in memory before the named file is touched, so a failure up to here
  // leaves an existing file of that name as it was.
  if (bytes.empty()) {
    ShowFileProblem(p, "Cannot save " + std::string(document_detail::NamePart(name)) + ":", why);
    return;
  }
  p.host.WriteBytes(name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}
