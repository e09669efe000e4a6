// `pareto convert` and the spreadsheet formats through the program itself: round trips of
// every kind of chart, the command line's errors, and bad tables loaded from the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/chart_file.h"
#include "support/run_pareto.h"
#include "support/sample_charts.h"
#include "support/scripted_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

// exit_code stays -1 when the program did not end by itself, for example on a signal, so it
// matches no expected code.
struct ProgramRun {
  int exit_code = -1;
  std::string errors;
};

// The program binary with these arguments in the folder, as a user runs it.
ProgramRun Pareto(const fs::path& folder, const std::string& args) {
  // The error text goes through a file in the same folder, which is removed again so that it can't
  // disturb a test that looks at the folder. The arguments reach the shell unquoted: a test must
  // quote what contains spaces.
  const fs::path err = folder / ".stderr";
  const std::string command =
      "cd '" + folder.string() + "' && '" + testing_support::ParetoBinary() + "' " + args + " 2> '" + err.string() + "'";
  // system returns a wait status, not an exit code, so the code has to be unpacked from it.
  const int status = std::system(command.c_str());
  ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
  fs::remove(err);
  return run;
}

// The bars of a chart file as the program reads it.
ChartDocument Loaded(const fs::path& folder, const std::string& name) {
  // A freshly started program for each load, so nothing from an earlier chart can pass for data
  // read from the file. The chart is copied out because s ends with this function.
  StartedProgram s;
  s.p.host.SetCurrentDirectory(folder.string());
  Text80 file = name;
  LoadChartFile(s.p, true, false, file, s.p.chart.BarCount);
  return s.p.chart;
}

// Compares bars 1 to BarCount. Pass false for colours when the chart went through a format that
// doesn't bring back colour, pattern and exclusion. The assertion on the count ends only this
// function, before any bar is compared; the calling test goes on.
void ExpectSameBars(const ChartDocument& a, const ChartDocument& b, bool colours) {
  ASSERT_EQ(a.BarCount, b.BarCount);
  for (int i = 1; i <= a.BarCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.BarLabel[i], b.BarLabel[i]);
    EXPECT_DOUBLE_EQ(a.BarValue[i], b.BarValue[i]);
    if (!colours) continue;
    EXPECT_EQ(a.BarColor[i], b.BarColor[i]);
    EXPECT_EQ(a.BarPattern[i], b.BarPattern[i]);
    EXPECT_EQ(a.BarExcluded[i], b.BarExcluded[i]);
  }
}

TEST(Convert, EveryKindOfChartToCsvAndBack) {
  const struct {
    const char* chart;
    const char* kind;
  } cases[] = {{"SALES", "vertical"}, {"SALES3D", "3d"}, {"DEFECTS", "pareto"}, {"CVALUES", "horizontal"},
               {"SHARE", "pie"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chart);
    TempFolder dir;
    for (const GalleryChart& g : Gallery()) {
      // Should no gallery chart carry the name, nothing is saved and the first conversion below
      // fails.
      if (std::string_view(g.name) != c.chart) continue;
      const GalleryChart coloured{g.name, [setup = g.setup](ChartDocument& d) {
                                    setup(d);
                                    for (int i = 1; i <= d.BarCount; ++i) {
                                      // Gives the bars different looks, so that swapped or lost
                                      // columns show: bars 1 to 4 get colours 5, 10, 15 and 4 and
                                      // patterns 1 to 4, and bar 2 alone is excluded.
                                      d.BarColor[i] = static_cast<int16_t>((i * 5) % 16);
                                      d.BarPattern[i] = static_cast<int16_t>(i % 11);
                                      d.BarExcluded[i] = i == 2;
                                    }
                                    // Quotes and a comma need quoting in CSV, and \x82, an
                                    // accented e in code page 437, has to survive the change of
                                    // encoding both ways.
                                    d.BarLabel[1] = "\"Quoted\", \x82t\x82";
                                  }};
      SaveGalleryChart(coloured, dir.path(), Adapter::Vga, 2);
    }
    const std::string name = std::string(c.chart) + ".BAR";
    ASSERT_EQ(Pareto(dir.path(), "convert " + name + " table.csv").exit_code, 0);
    // The table holds only the bars, so the kind of chart is given on the command line; the flags
    // compared below depend on it.
    const ProgramRun back = Pareto(dir.path(), std::string("convert table.csv back.bar --kind=") + c.kind);
    ASSERT_EQ(back.exit_code, 0) << back.errors;
    const ChartDocument before = Loaded(dir.path(), name);
    const ChartDocument after = Loaded(dir.path(), "back.bar");
    ExpectSameBars(before, after, true);
    EXPECT_EQ(after.PieChart, before.PieChart);
    EXPECT_EQ(after.ThreeD, before.ThreeD);
    EXPECT_EQ(after.Pareto, before.Pareto);
  }
}

// A chain of three conversions, each reading what the one before wrote. Colours are left out of
// the comparison, as the DIF step doesn't keep them.
TEST(Convert, BarToDifToCsvToBarKeepsValuesAndLabels) {
  TempFolder dir;
  SaveGalleryChart(Gallery()[0], dir.path(), Adapter::Vga, 2);
  ASSERT_EQ(Pareto(dir.path(), "convert SALES.BAR sales.dif").exit_code, 0);
  ASSERT_EQ(Pareto(dir.path(), "convert sales.dif sales.csv").exit_code, 0);
  ASSERT_EQ(Pareto(dir.path(), "convert sales.csv --title='Sales ☺' again.bar").exit_code, 0);
  EXPECT_TRUE(fs::exists(dir.path() / "sales.dif"));  // the names keep the case they were given
  const ChartDocument before = Loaded(dir.path(), "SALES.BAR");
  const ChartDocument after = Loaded(dir.path(), "again.bar");
  ExpectSameBars(before, after, false);
  // The smiling face typed as UTF-8 is character 1 in code page 437.
  EXPECT_EQ(after.TopTitle, "Sales \x01");
}

TEST(Convert, ErrorsNameTheFile) {
  TempFolder dir;
  // Rows are counted with the heading: the value z stands in row 3. The DIF file starts like a
  // real one but breaks off after its first header item.
  WriteFile(dir.path() / "bad.csv", "label,value\nx,1\ny,z\n");
  WriteFile(dir.path() / "sheet.dif", "TABLE\r\n0,1\r\n\"\"\r\n");
  // Exit code 2 is for a wrong command line, 1 for a file that fails. The files a.csv, a.txt and
  // a.xlsx don't exist, so the cases with code 2 also show that the arguments are judged before a
  // file is opened. The last case has a bad table and a missing target folder, and the table is
  // the one named.
  const struct {
    const char* args;
    int exit_code;
    const char* said;
  } cases[] = {
      {"convert", 2, "give one file to read and one to write"},
      {"convert a.csv", 2, "give one file to read and one to write"},
      {"convert a.csv b.bar c.bar", 2, "give one file to read and one to write"},
      {"convert a.txt b.bar", 2, "a.txt: reads .BAR, .DIF and .CSV files"},
      {"convert a.xlsx b.bar", 2, "XLSX workbooks are written only"},
      {"convert a.csv b.png", 2, "b.png: writes .BAR, .DIF, .CSV and .XLSX files"},
      {"convert --kind=donut a.csv b.bar", 2, "unknown kind 'donut'"},
      {"convert --kind=pie --kind=donut a.csv b.bar", 2, "unknown kind 'donut'"},
      {"convert --colour=4 a.csv b.bar", 2, "unknown option '--colour=4'"},
      {"convert gone.csv b.bar", 1, "gone.csv: File not found (error 2)"},
      {"convert bad.csv b.bar", 1, "bad.csv: row 3: the value \"z\" is not a number"},
      {"convert sheet.dif b.bar", 1, "sheet.dif: not laid out as the program's DIF export"},
      {"convert bad.csv nowhere/b.bar", 1, "bad.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun run = Pareto(dir.path(), c.args);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
  }
  // None of the failed runs may leave an output file behind.
  EXPECT_FALSE(fs::exists(dir.path() / "b.bar"));
  WriteFile(dir.path() / "good.csv", "a,1\n");
  // The same missing folder with a good table: now the target is named in the message.
  const ProgramRun run = Pareto(dir.path(), "convert good.csv nowhere/b.bar");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("nowhere/b.bar: Path not found (error 3)"), std::string::npos) << run.errors;
}

TEST(Convert, AMissingWorkbookLibraryIsNamed) {
  TempFolder dir;
  WriteFile(dir.path() / "good.csv", "a,1\n");
  // A broken copy of the library ahead of the real one on the loader's path.
  fs::create_directories(dir.path() / "lib");
  WriteFile(dir.path() / "lib" / "libxlsxwriter.so.4", "not a library");
  // With the usual library path the same conversion works, so the failure below comes from the
  // broken copy alone.
  ASSERT_EQ(Pareto(dir.path(), "convert good.csv ok.xlsx").exit_code, 0);
  // Built by hand instead of through Pareto, because the library path has to be set in front of
  // the program and not for the shell that starts it.
  const std::string command = "cd '" + dir.path().string() + "' && LD_LIBRARY_PATH=lib '" +
                              testing_support::ParetoBinary() + "' convert good.csv out.xlsx 2> err.txt";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(ReadFile(dir.path() / "err.txt").find("out.xlsx: the XLSX library is not installed (Debian package libxlsxwriter4)"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "out.xlsx"));
}

// --- Through the menus, on the headless display -----------------------------------------

TEST(SpreadsheetFiles, ABadTableLeavesTheChartAndTheProgramUsable) {
  const struct {
    const char* name;
    // A string with its length, since the binary case holds NUL bytes: its ten bytes would
    // otherwise end at the first one. In that literal "\x7f" stands apart from "ELF" because E is
    // a hexadecimal digit and would join the escape.
    std::string bytes;
    const char* shown;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"open quote", "a,1\n\"b,2\n", "row 2: a quote is misplaced or not closed"},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), "row 1: a NUL byte: this is not a text file"},
      {"no numbers", "label,colour\nx,y\n", "no column holds numbers"},
      {"bad utf-8 and 1e999", "label,value\n\xff\xfe,1\nb,1e999\n", "row 3: the value \"1e999\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const fs::path work = testing_support::WorkDir(scratch);
    SaveGalleryChart(Gallery()[0], work, Adapter::Vga, 2);
    WriteFile(work / "BAD.CSV", c.bytes);
    // Semicolons between the columns and a decimal comma: 4,5 is one value, 4.5. The heading row
    // makes no bar, so two bars are expected.
    WriteFile(work / "GOOD.CSV", "Cause;Count\nLate;4,5\nLost;9\n");
    const std::string keys =
        "G<Enter>sales.bar<Enter>"                  // a chart to keep
        "G<Enter>bad.csv<Enter><snap><Enter>"       // the message, a key
        "S<Enter>kept.bar<Enter>"                   // the chart as it was
        "G<Enter>good.csv<Enter>"                   // the program goes on
        "S<Enter>good.bar<Enter>"
        "Q<Enter>";
    // Each letter moves the menu highlight and Enter chooses. The last chart is saved before Q, so
    // the keys answer no question about changes. Quitting from the menu ends with exit code 1.
    const auto r = testing_support::RunPareto(work, keys);
    EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
    bool shown = false;
    for (int n = 1; n <= r.Snapshots(); ++n) {
      std::string screen;
      for (const std::string& line : r.Lines(n)) screen += line + "\n";
      // Both parts must stand on the same screen: the heading that names the file and the reason.
      if (screen.find("Cannot load BAD.CSV:") != std::string::npos && screen.find(c.shown) != std::string::npos)
        shown = true;
    }
    EXPECT_TRUE(shown);
    // The failed load must leave the earlier chart whole, colours and patterns included.
    ExpectSameBars(Loaded(work, "SALES.BAR"), Loaded(work, "KEPT.BAR"), true);
    const ChartDocument good = Loaded(work, "GOOD.BAR");
    ASSERT_EQ(good.BarCount, 2);
    EXPECT_EQ(good.BarLabel[1], "Late");
    EXPECT_EQ(good.BarValue[1], 4.5);
    EXPECT_EQ(good.TopTitle, "SALES BY REGION");  // a table carries data only
  }
}

TEST(SpreadsheetFiles, SavedFromTheMenuAndAgainOnQuit) {
  TempFolder scratch;
  const fs::path work = testing_support::WorkDir(scratch);
  SaveGalleryChart(Gallery()[0], work, Adapter::Vga, 2);
  // A German spreadsheet's table; the quit question's save takes the name offered, the
  // table's, and writes it as the program writes tables.
  WriteFile(work / "IN.CSV", "Ursache;Anzahl\r\nAusschuss;12,5\r\n");
  // Names typed in small letters arrive on disk in capitals, unlike those given to convert. After
  // Q, Y asks for the save and the last Enter accepts the name offered.
  const auto r = testing_support::RunPareto(
      work, "G<Enter>sales.bar<Enter>S<Enter>book.xlsx<Enter>S<Enter>table.csv<Enter>"
            "G<Enter>in.csv<Enter>Q<Enter>Y<Enter><Enter>");
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  // A workbook is a ZIP archive, and those begin with the letters PK.
  EXPECT_EQ(ReadFile(work / "BOOK.XLSX").substr(0, 2), "PK");
  const std::string table = ReadFile(work / "TABLE.CSV");
  // 35 characters of heading and the line end make 37.
  EXPECT_EQ(table.substr(0, 37), "label,value,colour,pattern,excluded\r\n");
  EXPECT_NE(table.find("NORTH,120.0,"), std::string::npos) << table;
  // The table is rewritten with commas and a decimal point: 12,5 becomes 12.5. It gave no look for
  // its bar, so 7 and 10 are the colour and pattern the bar had in the program, and 0 means not
  // excluded.
  EXPECT_EQ(ReadFile(work / "IN.CSV"), "label,value,colour,pattern,excluded\r\nAusschuss,12.5,7,10,0\r\n");
  // The save on quitting keeps the table's format and doesn't add a chart file beside it.
  EXPECT_FALSE(fs::exists(work / "IN.BAR"));
}

TEST(SpreadsheetFiles, AWorkbookWithoutItsLibraryIsAMessage) {
  TempFolder scratch;
  const fs::path work = testing_support::WorkDir(scratch);
  SaveGalleryChart(Gallery()[0], work, Adapter::Vga, 2);
  const fs::path lib = scratch.path() / "lib";
  fs::create_directories(lib);
  WriteFile(lib / "libxlsxwriter.so.4", "not a library");
  // The library path is set for this run only. After the message a key returns to the menu, and
  // saving the same chart as .bar shows that it is still whole.
  const auto r = testing_support::RunPareto(
      work, "G<Enter>sales.bar<Enter>S<Enter>book.xlsx<Enter><snap><Enter>S<Enter>again.bar<Enter>Q<Enter>", {},
      {{"LD_LIBRARY_PATH", lib.string()}});
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  std::string screens;
  for (int n = 1; n <= r.Snapshots(); ++n)
    for (const std::string& line : r.Lines(n)) screens += line + "\n";
  EXPECT_NE(screens.find("Cannot save BOOK.XLSX:"), std::string::npos) << screens;
  EXPECT_NE(screens.find("Debian package libxlsxwriter4"), std::string::npos);
  // The failed save must not leave an empty or partial workbook.
  EXPECT_FALSE(fs::exists(work / "BOOK.XLSX"));
  ExpectSameBars(Loaded(work, "SALES.BAR"), Loaded(work, "AGAIN.BAR"), true);
}

}  // namespace
