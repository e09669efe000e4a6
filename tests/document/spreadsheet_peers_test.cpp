// The CSV and XLSX files against real spreadsheets: Gnumeric's ssconvert and LibreOffice
// read what the program writes with the same cells, and the CSV files they write load.
// Each test is skipped when its spreadsheet is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "document/chart_file.h"
#include "document/csv_format.h"
#include "document/xlsx_format.h"
#include "document_harness.h"
#include "support/sample_charts.h"

namespace {

// Puts charts written by the program through two outside spreadsheets and compares what comes back
// with the chart in memory. CsvText or XlsxWorkbook makes the bytes, the harness folder holds
// them, Ssconvert or Soffice converts them through RunIn, and ReadFileAsCsv with ExpectBars checks
// the result cell by cell. The last test runs the other way: CSV files made by the spreadsheets go
// through LoadChartFile. Steps within a test share one folder and build on each other's output, so
// their order matters; soffice puts its results in the subfolder out, ssconvert where it is told.
bool Have(const std::string& command) { return std::system(("command -v " + command + " > /dev/null 2>&1").c_str()) == 0; }

// HOME points into the folder so that settings a program writes under its home stay there. True
// means exit status zero, and because of the && a failed cd gives false as well. The command's
// output is thrown away, so a failing test has only that yes or no to show.
bool RunIn(const std::string& folder, const std::string& command) {
  const std::string line = "cd '" + folder + "' && HOME='" + folder + "' " + command + " > /dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool Ssconvert(const std::string& folder, const std::string& from, const std::string& to) {
  return RunIn(folder, "ssconvert '" + from + "' '" + to + "'");
}

// LibreOffice with a profile of its own in the folder; de: a German one, which writes
// decimal commas.
bool Soffice(const std::string& folder, const std::string& filter, const std::string& from, bool de = false,
             const std::string& infilter = "") {
  // The locale must be in the profile before soffice starts, since it reads its settings then. The
  // stream is a temporary, closed and flushed at the end of its statement, ahead of RunIn. The
  // file stays behind, so a later call on the same folder would find the German setting even with
  // de false.
  if (de) {
    std::filesystem::create_directories(folder + "/profile/user");
    std::ofstream(folder + "/profile/user/registrymodifications.xcu")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\">"
           "<value>de-DE</value></prop></item></oor:items>\n";
  }
  // The part of the filter before the first colon is the extension of the result, so ours.csv
  // converted to xlsx becomes out/ours.xlsx. The infilter option is quoted whole and left out when
  // empty. A run that hangs is ended after 180 seconds and counts as a failure.
  return RunIn(folder, "timeout 180 soffice -env:UserInstallation=file://" + folder +
                           "/profile --headless " + (infilter.empty() ? "" : "'--infilter=" + infilter + "' ") +
                           "--convert-to '" + filter + "' --outdir out '" + from + "'");
}

// The two ASSERTs guard the loop: without a matching size the index into the table could run past
// its end. They leave this helper only, so the calling test goes on after a failure here.
void ExpectBars(const CsvResult& r, const ChartDocument& c, bool colours) {
  ASSERT_FALSE(r.problem) << r.problem->what;
  ASSERT_EQ(static_cast<int>(r.table.bars.size()), c.BarCount);
  for (int i = 1; i <= c.BarCount; ++i) {
    SCOPED_TRACE(i);
    // The chart's arrays count from 1 and the table from 0: bar 1 is compared with bars[0].
    const CsvBar& b = r.table.bars[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(b.label, c.BarLabel[i]);
    EXPECT_DOUBLE_EQ(b.value, c.BarValue[i]);
    if (!colours) continue;
    EXPECT_EQ(b.color, c.BarColor[i]);
    EXPECT_EQ(b.pattern, c.BarPattern[i]);
    EXPECT_EQ(b.excluded, c.BarExcluded[i]);
  }
}

CsvResult ReadFileAsCsv(const std::string& path) {
  // Binary mode hands the reader the line ends exactly as the spreadsheet wrote them. A file that
  // cannot be opened gives an empty text, which then goes to ReadCsv as an empty span.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return ReadCsv(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(SpreadsheetPeers, GnumericReadsOurCsvAndWorkbook) {
  if (!Have("ssconvert")) GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
  DocumentHarness d;
  QuotedLabelsChart(d.p.chart);
  d.folder.Put("OURS.CSV", CsvText(d.p.chart, 3));
  ASSERT_TRUE(Ssconvert(d.folder.path(), "OURS.CSV", "again.csv"));
  // The label holds a double quote, which CSV writes twice inside a quoted field. Finding the
  // whole row as text shows that the quoting survived, before the parsed comparison below.
  EXPECT_NE(d.folder.Read("again.csv").find("\"5\"\" dent\",6.5,1,10,0"), std::string::npos) << d.folder.Read("again.csv");
  ExpectBars(ReadFileAsCsv(d.folder / "again.csv"), d.p.chart, true);

  d.p.chart.Pareto = true;
  std::string why;
  d.folder.Put("OURS.XLSX", XlsxWorkbook(d.p.chart, 3, why));
  ASSERT_TRUE(Ssconvert(d.folder.path(), "OURS.XLSX", "book.csv"));
  // Gnumeric writes the empty cells under the chart too.
  std::string book;
  // Commas are taken off only when a line end arrives: \"a,b,,\" becomes \"a,b\", while an empty
  // cell between filled ones keeps its comma.
  for (const char ch : d.folder.Read("book.csv")) {
    if (ch == '\n')
      while (!book.empty() && book.back() == ',') book.pop_back();
    book += ch;
  }
  // Sorted largest first, the shares worked out by the spreadsheet itself.
  EXPECT_EQ(book.substr(0, book.find('\n', book.find("Scratch"))),
            "Label,Value,Percent,\"Cumulative percent\"\n\"5\"\" dent\",6.5,0.65,0.65\n\"Scratch, deep\",2.5,0.25,0.9");
}

TEST(SpreadsheetPeers, LibreOfficeReadsOurCsvAndWorkbook) {
  if (!Have("soffice")) GTEST_SKIP() << "soffice (Debian package libreoffice-calc-nogui) is not installed";
  DocumentHarness d;
  QuotedLabelsChart(d.p.chart);
  d.folder.Put("ours.csv", CsvText(d.p.chart, 3));
  ASSERT_TRUE(Soffice(d.folder.path(), "xlsx", "ours.csv", false, "CSV:44,34,76,1"));
  // LibreOffice's workbook, written from our table, read back through ssconvert or our reader.
  d.folder.Put("ours-lo.csv", "");
  // Reads the workbook the call before left in out and writes ours.csv beside it, the file the
  // next line compares.
  ASSERT_TRUE(Soffice(d.folder.path(), "csv:Text - txt - csv (StarCalc):44,34,76", "out/ours.xlsx"));
  ExpectBars(ReadFileAsCsv(d.folder / "out/ours.csv"), d.p.chart, true);

  d.p.chart.PieChart = true;
  d.p.chart.PieExplode[2] = true;
  std::string why;
  d.folder.Put("pie.xlsx", XlsxWorkbook(d.p.chart, 3, why));
  // The pie flag is cleared before Pareto is set, because both workbooks come from the same chart
  // and the second must hold bars and a line.
  d.p.chart.PieChart = false;
  d.p.chart.Pareto = true;
  d.folder.Put("pareto.xlsx", XlsxWorkbook(d.p.chart, 3, why));
  ASSERT_TRUE(Soffice(d.folder.path(), "csv:Text - txt - csv (StarCalc):44,34,76", "pareto.xlsx"));
  // The percent cells come out here as they are displayed, 65.0%, where ssconvert wrote the bare
  // 0.65; the expected texts of the two tests differ for that reason.
  const std::string cells = d.folder.Read("out/pareto.csv");
  EXPECT_EQ(cells.substr(0, cells.find('\n', cells.find("Scratch"))),
            "Label,Value,Percent,Cumulative percent\n\"5\"\" dent\",6.5,65.0%,65.0%\n\"Scratch, deep\",2.5,25.0%,90.0%");
  // The charts survive LibreOffice's own reading and writing: the line on its axis, the
  // pulled-out slice.
  ASSERT_TRUE(Soffice(d.folder.path(), "xlsx", "pareto.xlsx"));
  ASSERT_TRUE(Soffice(d.folder.path(), "xlsx", "pie.xlsx"));
  // Member names are quoted so that unzip, not the shell, expands the star; several matching
  // charts would come out joined. The slash binds tighter than the plus, so folder and name are
  // joined first. If the pipe or the member is missing the text is empty, and the searches below
  // fail.
  const auto chart_of = [&](const std::string& book) {
    FILE* pipe = popen(("unzip -p '" + d.folder / book + "' 'xl/charts/chart*.xml' 2>/dev/null").c_str(), "r");
    std::string xml;
    char buffer[4096];
    for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) xml.append(buffer, n);
    if (pipe) pclose(pipe);
    return xml;
  };
  const std::string pareto = chart_of("out/pareto.xlsx");
  EXPECT_NE(pareto.find("<c:lineChart>"), std::string::npos);
  EXPECT_NE(pareto.find("<c:barChart>"), std::string::npos);
  EXPECT_NE(pareto.find("<c:axPos val=\"r\"/>"), std::string::npos);
  EXPECT_NE(chart_of("out/pie.xlsx").find("<c:explosion val=\"20\"/>"), std::string::npos);
}

TEST(SpreadsheetPeers, TheirCsvFilesLoad) {
  if (!Have("ssconvert") || !Have("soffice")) GTEST_SKIP() << "needs ssconvert (gnumeric) and soffice (libreoffice-calc-nogui)";
  DocumentHarness peers;
  QuotedLabelsChart(peers.p.chart);
  std::string why;
  peers.folder.Put("sheet.xlsx", XlsxWorkbook(peers.p.chart, 3, why));
  ASSERT_TRUE(Ssconvert(peers.folder.path(), "sheet.xlsx", "gnumeric.csv"));
  // A German LibreOffice: semicolons and decimal commas.
  ASSERT_TRUE(Soffice(peers.folder.path(), "csv:Text - txt - csv (StarCalc):59,34,76", "sheet.xlsx", true));
  // A semicolon followed by 6,5 proves both the separator and the decimal comma. If the German
  // profile had not taken effect, the loop below would load two files of the same dialect and show
  // nothing about the other.
  const std::string german = peers.folder.Read("out/sheet.csv");
  ASSERT_NE(german.find(";6,5"), std::string::npos) << german;

  for (const std::string& file : {std::string("gnumeric.csv"), std::string("out/sheet.csv")}) {
    SCOPED_TRACE(file);
    // A new harness for each file keeps the first load from filling in for the second. The name is
    // typed in small letters while the file is stored in capitals, so the load has to match the
    // two.
    DocumentHarness d("their.csv<Enter>");
    d.folder.Put("THEIR.CSV", peers.folder.Read(file));
    LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
    ASSERT_EQ(d.p.chart.BarCount, 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(d.p.chart.BarLabel[i], peers.p.chart.BarLabel[i]);
      EXPECT_EQ(d.p.chart.BarValue[i], peers.p.chart.BarValue[i]);
    }
  }
}

}  // namespace
