// XLSX workbooks: the sheet's cells and formulas and the chart of each kind, read back
// from the archive with unzip, and the save command around them.
#include "document/xlsx_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/chart_file.h"
#include "document_harness.h"
#include "support/sample_charts.h"

namespace {

// Saves charts as XLSX workbooks and examines the archives with the unzip command, without going
// through the program's own reader. Save writes the file into the harness folder and returns a
// Workbook, whose methods run unzip on that path; the tests then search the XML for the elements
// and formulas they expect. Tests that need unzip are skipped without it, while the error test
// runs regardless because it opens no archive.
bool HaveUnzip() { return std::system("command -v unzip > /dev/null 2>&1") == 0; }

// What a command prints, as text.
std::string Output(const std::string& command) {
  // A pipe that cannot be opened gives an empty text, the same as a command that prints nothing.
  // Searches for something expected then fail, but searches for something absent would pass.
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Holds just the path: each call runs unzip again and sees the file as it is on disk at that
// moment.
struct Workbook {
  std::string path;
  std::string Part(const std::string& name) const { return Output("unzip -p '" + path + "' '" + name + "'"); }
  std::string Parts() const { return Output("unzip -Z1 '" + path + "'"); }
  // The archive holds no error unzip finds.
  bool Sound() const { return std::system(("unzip -tq '" + path + "' > /dev/null 2>&1").c_str()) == 0; }
};

Workbook Save(DocumentHarness& d, const std::string& name) {
  SaveXlsxFile(d.p, d.p.chart.BarCount, name);
  return Workbook{d.folder / name};
}

TEST(Xlsx, EachKindOfChart) {
  if (!HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
  // Each case names text that must be in the chart part and text that must not. The bare \"3D\"
  // for the vertical chart catches both the 3D bar element and the 3D view.
  const struct {
    const char* name;
    bool pie, horizontal, pareto, three_d;
    std::vector<std::string> in_chart, not_in_chart;
  } cases[] = {
      {"vertical", false, false, false, false, {"<c:barChart>", "<c:barDir val=\"col\"/>"}, {"<c:lineChart>", "3D"}},
      {"horizontal", false, true, false, false, {"<c:barDir val=\"bar\"/>"}, {"<c:lineChart>"}},
      {"3D", false, false, false, true, {"<c:bar3DChart>", "<c:view3D>"}, {"<c:barChart>"}},
      {"pie", true, false, false, false, {"<c:pieChart>", "<c:dPt><c:idx val=\"1\"/><c:explosion val=\"20\"/>"},
       {"<c:dPt><c:idx val=\"0\"/><c:explosion", "<c:barChart>"}},
      {"pareto",
       false,
       false,
       true,
       false,
       {"<c:barChart>", "<c:lineChart>", "<c:f>Chart!$D$2:$D$4</c:f>", "<c:axPos val=\"r\"/>",
        "<c:crosses val=\"max\"/>"},
       {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    DocumentHarness d;
    DefectsWeek12Chart(d.p.chart);
    ChartDocument& c = d.p.chart;
    c.PieChart = k.pie, c.Horizontal = k.horizontal, c.Pareto = k.pareto, c.ThreeD = k.three_d;
    // Set for every kind, though the pie case alone looks for it. Slices count from 1 in the chart
    // and from 0 in the XML, so slice 2 must appear as idx 1, and idx 0 must carry no explosion.
    c.PieExplode[2] = true;
    const Workbook book = Save(d, "BOOK.XLSX");
    ASSERT_TRUE(book.Sound());
    EXPECT_NE(book.Parts().find("xl/charts/chart1.xml"), std::string::npos);
    const std::string chart = book.Part("xl/charts/chart1.xml");
    for (const std::string& part : k.in_chart) EXPECT_NE(chart.find(part), std::string::npos) << part;
    for (const std::string& part : k.not_in_chart) EXPECT_EQ(chart.find(part), std::string::npos) << part;
    // Both title lines stand in one text element with a line feed between them.
    EXPECT_NE(chart.find("<a:t>Defects\nWeek 12</a:t>"), std::string::npos);
    EXPECT_NE(chart.find("<a:srgbClr val=\"AA0000\"/>"), std::string::npos);  // colour 4
    const std::string strings = book.Part("xl/sharedStrings.xml");
    // Labels are looked for in the shared strings part, with the accented letter as its two UTF-8
    // bytes.
    EXPECT_NE(strings.find("Caf\xC3\xA9"), std::string::npos);
  }
}

TEST(Xlsx, ParetoRowsAreSortedWithPercentFormulas) {
  if (!HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
  DocumentHarness d;
  DefectsWeek12Chart(d.p.chart);
  d.p.chart.Pareto = true;
  const std::string sheet = Save(d, "P.XLSX").Part("xl/worksheets/sheet1.xml");
  // Dent (6) comes first; its share is 6 / 10 and the running share after Scratch 8 / 10.
  EXPECT_NE(sheet.find("<c r=\"B2\"><v>6</v></c>"), std::string::npos) << sheet;
  // Formula and result are stored together, so a program that does not recalculate still has 0.6
  // to show.
  EXPECT_NE(sheet.find("<f>B2/SUM($B$2:$B$4)</f><v>0.6</v>"), std::string::npos);
  // The start of the running sum is fixed and its end moves with the row: in row 3 it covers B2
  // and B3, 6 + 2 = 8 of 10.
  EXPECT_NE(sheet.find("<f>SUM($B$2:B3)/SUM($B$2:$B$4)</f><v>0.8</v>"), std::string::npos);
}

TEST(Xlsx, ThroughTheSaveCommand) {
  if (!HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
  DocumentHarness d("out.xlsx<Enter>");
  DefectsWeek12Chart(d.p.chart);
  d.p.chart.Saved = false;
  SaveChartFile(d.p, 3, 0, 0, 0, 0, d.p.chart.FileName, true, false);
  EXPECT_TRUE((Workbook{d.folder / "OUT.XLSX"}).Sound());
  EXPECT_EQ(d.p.chart.FileName, "OUT.XLSX");
  // Writing a workbook does not count as saving the chart, so the unsaved mark must outlast the
  // command.
  EXPECT_FALSE(d.p.chart.Saved);
  EXPECT_EQ(d.p.dialogs.windows.depth, 0);
}

TEST(Xlsx, AFolderThatIsNotThereIsARunTimeError) {
  DocumentHarness d;
  DefectsWeek12Chart(d.p.chart);
  try {
    SaveXlsxFile(d.p, 3, "NOWHERE\\OUT.XLSX");
    // Reached when nothing was thrown. An exception of another type passes the catch below and
    // fails the test too.
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, ErrorCode::PathNotFound);
  }
}

}  // namespace
