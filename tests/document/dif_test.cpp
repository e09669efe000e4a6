// DIF: the export line by line, the import's two passes with their screens, questions
// and defaults, bad files, and files that a real spreadsheet writes and reads.
#include "document/dif.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/chart_file.h"
#include "document_harness.h"
#include "support/sample_charts.h"
#include "host/host.h"

namespace {

// The last line gets its CR LF too, so an expected file ends with a line end.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// A text row of the export: row start, the text, count - 1 empty texts.
std::vector<std::string> TextRow(const std::string& text, int count) {
  std::vector<std::string> l = {"-1,0", "BOT", "1,0", "\"" + text + "\""};
  // Counting from 2 leaves a one-column row with its text alone: 4 lines for one bar, 6 for two.
  for (int i = 2; i <= count; ++i) l.insert(l.end(), {"1,0", "\"\""});
  return l;
}

// Joins line lists so that an expected file can be written row by row. The left side is taken by
// value, so it can be extended without changing the caller's list.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DifExport, TwoBarsLineByLine) {
  DocumentHarness d;
  SalesWithNotesChart(d.p.chart);
  // An empty note and a note of one blank must stay different in the file: "" and " ".
  d.p.chart.Note3 = "";
  d.p.chart.Note4 = " ";
  d.p.chart.Saved = false;
  SaveDifFile(d.p, 2, "chart.dif");
  // VECTORS gives the number of bars, here 2, and TUPLES the number of rows, fixed at 10: three
  // titles, the values, the Y-axis label, the bar labels and four notes. A text that belongs to
  // the whole chart stands in the first column, with empty texts filling the rest.
  const std::vector<std::string> expected =
      std::vector<std::string>{"TABLE", "0,1", "\"\"", "VECTORS", "0,2", "\"\"", "TUPLES", "0,10", "\"\"",
                               "DATA",  "0,0", "\"\""} +
      TextRow("Sales 1990", 2) + TextRow("By region", 2) + TextRow("Units", 2) +
      std::vector<std::string>{"-1,0", "BOT", "0, 12.3", "V", "0,100.0", "V"} + TextRow("Dollars", 2) +
      std::vector<std::string>{"-1,0", "BOT", "1,0", "\"West\"", "1,0", "\"East\""} + TextRow("n1", 2) +
      TextRow("n2", 2) + TextRow("", 2) + TextRow(" ", 2) + std::vector<std::string>{"-1,0", "EOD"};
  EXPECT_EQ(d.folder.Read("CHART.DIF"), CrLf(expected));
  // An export leaves the chart as unsaved as it was.
  EXPECT_FALSE(d.p.chart.Saved);
  EXPECT_TRUE(d.Showed("Saving DIF file CHART"));
}

// Numbers have one decimal and are padded to five places, but a longer one is not cut: 3 gives "
// 3.0" and 123456.78 gives "123456.8". The -0.04 that rounds to zero loses its minus sign.
TEST(DifExport, Numbers) {
  const struct {
    double value;
    const char* line;
  } cases[] = {
      {3, "0,  3.0"},       {1234.56, "0,1234.6"}, {-2, "0, -2.0"},  {0, "0,  0.0"},
      {0.04, "0,  0.0"},    {-0.04, "0,  0.0"},    {0.05, "0,  0.1"}, {123456.78, "0,123456.8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    DocumentHarness d;
    d.p.chart.BarValue[1] = c.value;
    SaveDifFile(d.p, 1, "N.DIF");
    std::istringstream in(d.folder.Read("N.DIF"));
    std::vector<std::string> lines;
    // getline removes the LF; the substr drops the CR before it.
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
    // Keeps the fixed index below within the list; a one-bar export has 54 lines.
    ASSERT_GT(lines.size(), 30u);
    // Three one-text rows (4 lines each) after the 12 header lines, then row 4.
    EXPECT_EQ(lines[12 + 3 * 4 + 2], c.line);
  }
}

// A column costs two lines per row, so the size follows from the bar count: 54 lines for one bar
// and 1634 for eighty.
TEST(DifExport, OneBarAndEightyBars) {
  const struct {
    int bars;
    std::size_t lines;
  } cases[] = {
      // header 12; 8 text rows of 2 + 2 * n lines; value and label rows of 2 + 2 * n; end 2.
      {1, 12 + 8 * 4 + 2 * 4 + 2},
      {80, 12 + 8 * (2 + 160) + 2 * (2 + 160) + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bars);
    DocumentHarness d;
    for (int i = 1; i <= c.bars; ++i) d.p.chart.BarLabel[i] = "L" + std::to_string(i);
    d.p.chart.TopTitle = "T";
    SaveDifFile(d.p, c.bars, "WIDE.DIF");
    std::istringstream in(d.folder.Read("WIDE.DIF"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[4], "0," + std::to_string(c.bars));
    // Twelve header lines, then the row start, BOT and the text's type line put the title at index
    // 15.
    EXPECT_EQ(lines[15], "\"T\"");
    // Row 1 ends where row 2 starts.
    EXPECT_EQ(lines[16 + 2 * (c.bars - 1)], "-1,0");
  }
}

// DIF texts are not escaped: the inner quote is neither doubled nor dropped, unlike in a CSV file.
TEST(DifExport, QuotesInsideATextAreWrittenAsTheyAre) {
  DocumentHarness d;
  d.p.chart.BarLabel[1] = "5\" pipe";
  SaveDifFile(d.p, 1, "Q.DIF");
  EXPECT_NE(d.folder.Read("Q.DIF").find("\r\n\"5\" pipe\"\r\n"), std::string::npos);
}

TEST(DifExport, DataPathAndFailures) {
  DocumentHarness d;
  d.folder.MakeFolder("DATA");
  // The data path goes before the file name when the file is opened, but the message shows the
  // bare name.
  d.p.shell.DataPath = "DATA\\";
  SalesWithNotesChart(d.p.chart);
  SaveDifFile(d.p, 2, "chart.dif");
  EXPECT_TRUE(d.folder.Exists("DATA/CHART.DIF"));
  EXPECT_TRUE(d.Showed("Saving DIF file CHART"));

  d.p.host.InjectFault(HostOp::Write, 1, ENOSPC);
  d.folder.Put("DATA/OLD.DIF", "old");
  EXPECT_EQ(CodeOf([&] { SaveDifFile(d.p, 2, "OLD.DIF"); }), 101);
  // A failed export must not harm a file of the same name that was there before.
  EXPECT_EQ(d.folder.Read("DATA/OLD.DIF"), "old");
  // The injected fault was for one write and is used up, so this code 3 comes from the folder that
  // does not exist.
  EXPECT_EQ(CodeOf([&] { SaveDifFile(d.p, 2, "NOWHERE\\X.DIF"); }), 3);
}

// --- Import -------------------------------------------------------------------------------

// Our own export of the chart above: texts 1-4 the titles and the Y-axis label, 5-6 the
// labels, 7-10 the notes; numbers 1-2 the values.
std::string OurExport() {
  // A harness of its own keeps this folder and chart apart from the ones the calling test imports
  // into.
  DocumentHarness d;
  SalesWithNotesChart(d.p.chart);
  SaveDifFile(d.p, 2, "OURS.DIF");
  return d.folder.Read("OURS.DIF");
}

// Holds copies of what the tests look at, as the harness that ran the import ends with Import.
struct Imported {
  ChartDocument chart;
  std::vector<std::string> screen_before_values;  // the texts' screen, as last seen
  std::vector<std::string> screen_after;
  int beeps = 0;
  bool keys_used_up = false;
};

Imported Import(const std::string& file, const std::string& keys) {
  DocumentHarness d(keys);
  d.folder.Put("T.DIF", file);
  // Seeds two fields with opposite fates: the import sets the bar's colour anew and leaves Note3
  // alone.
  d.p.chart.BarColor[1] = 3;
  d.p.chart.Note3 = "kept";
  ImportDif(d.p, "t.dif");
  Imported r;
  r.chart = d.p.chart;
  r.screen_after = d.Screen();
  r.beeps = d.h.device.ErrorBeeps();
  r.keys_used_up = d.h.device.ScriptUsedUp();
  const auto& seen = d.h.device.ScreensSeen();
  for (const auto& s : seen) {
    const auto rows = DocumentHarness::Rows(s);
    // The question line of the title marks the texts' screen. Later matches overwrite earlier
    // ones, so the last one stays, with the full list of texts. The list stays empty when no
    // screen matches, hence the size check before the rows are used.
    if (rows[22].find("Top Title") != std::string::npos) r.screen_before_values = rows;
  }
  return r;
}

// The export has ten texts, since its empty filler texts are not counted. The six defaults are
// texts 1, 2, 3, 8, 9 and 10, which is why the Y-axis label becomes "n2". The label range starts
// at text 5, "West", and the value range at number 1.
TEST(DifImport, OurExportWithTheDefaultsAndRanges) {
  // Six questions with their defaults, the label count, S from 5, S from 1.
  const Imported r = Import(OurExport(), "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>S<Enter>S<Enter>");
  const ChartDocument& c = r.chart;
  EXPECT_TRUE(r.keys_used_up);
  EXPECT_EQ(c.TopTitle, "Sales 1990");
  EXPECT_EQ(c.SecondTitle, "By region");
  EXPECT_EQ(c.VerticalTitle, "Units");
  EXPECT_EQ(c.YAxisLabel, "n2");
  EXPECT_EQ(c.Note1, "n3");
  EXPECT_EQ(c.Note2, "n4");
  EXPECT_EQ(c.Note3, "kept");
  EXPECT_EQ(c.BarCount, 2);
  EXPECT_EQ(c.BarLabel[1], "West");
  EXPECT_EQ(c.BarLabel[2], "East");
  // Bars behind the last label are blank.
  EXPECT_EQ(c.BarLabel[3], " ");
  EXPECT_DOUBLE_EQ(c.BarValue[1], 12.3);
  EXPECT_EQ(c.BarValue[2], 100);
  EXPECT_EQ(c.ScaleUpper, 150);  // the automatic scale
  // Stops the test before the rows are indexed if the screen was not found.
  ASSERT_EQ(r.screen_before_values.size(), 25u);
  EXPECT_EQ(r.screen_before_values[0].substr(0, 16), "\xb3  1 Sales 1990 ");
  EXPECT_EQ(r.screen_before_values[4].substr(0, 10), "\xb3  5 West ");
  EXPECT_EQ(r.screen_before_values[9].substr(0, 8), "\xb3 10 n4 ");
  // Ten texts fill rows 0 to 9, so the eleventh row has to be empty.
  EXPECT_EQ(r.screen_before_values[10].substr(0, 5), "     ");
  EXPECT_EQ(r.screen_before_values[19].substr(59, 11), "Columns = 2");
  EXPECT_EQ(r.screen_before_values[20].substr(59, 12), "Rows    = 10");
  EXPECT_EQ(r.screen_before_values[22].substr(0, 21), " Top Title number: 1 ");
  EXPECT_EQ(r.screen_after[0].substr(0, 14), "\xb3  1     12.3 ");
  EXPECT_EQ(r.screen_after[1].substr(0, 14), "\xb3  2    100.0 ");
}

// DIF carries texts and numbers but no looks, so the import sets these itself. Bar 1 had colour 3
// before and must end with 15 like its neighbour.
TEST(DifImport, SettingsOfAnImportedChart) {
  const Imported r = Import(OurExport(), "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>S<Enter>S<Enter>");
  const ChartDocument& c = r.chart;
  // Each font as size, font, colour and density.
  const auto font = [](int size, int f, int color, int density) {
    // Comparing four settings as one list shows them together when one is off.
    return std::vector<int>{size, f, color, density};
  };
  EXPECT_EQ(font(c.TopTitleSize, c.TopTitleFont, c.TopTitleColor, c.TopTitleDensity), font(4, 3, 11, 1));
  EXPECT_EQ(font(c.SecondTitleSize, c.SecondTitleFont, c.SecondTitleColor, c.SecondTitleDensity), font(1, 0, 15, 0));
  EXPECT_EQ(font(c.VerticalTitleSize, c.VerticalTitleFont, c.VerticalTitleColor, c.VerticalTitleDensity),
            font(3, 1, 14, 0));
  EXPECT_FALSE(c.FullPage);
  EXPECT_TRUE(c.Upright);
  EXPECT_TRUE(c.Horizontal);
  EXPECT_FALSE(c.PieChart);
  EXPECT_FALSE(c.DataBoxes);
  EXPECT_EQ(c.BarWidth, 1.0);
  EXPECT_EQ(c.Decimals, 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(c.BarColor[i], 15);
    EXPECT_EQ(c.BarPattern[i], 10);
  }
  EXPECT_EQ(c.BarColor[3], 0);  // beyond the bars nothing is set
}

TEST(DifImport, Selections) {
  const struct {
    const char* what;
    std::string keys;
    std::string top_title;
    std::vector<std::string> labels;
    std::vector<double> values;
  } cases[] = {
      {"one by one, 0 ends", "1<Enter>1<Enter>1<Enter>1<Enter>1<Enter>1<Enter>3<Enter>I6<Enter>5<Enter>0<Enter>I2<Enter>1<Enter>0<Enter>",
       "Sales 1990", {"East", "West", " "}, {100, 12.3, 0}},
      {"texts and numbers the file does not have", "<Enter><Enter><Enter><Enter><Enter><Enter>3<Enter>I50<Enter>0<Enter>I9<Enter>-1<Enter>2<Enter>0<Enter>",
       "Sales 1990", {" ", " ", " "}, {0, 0, 100}},
      {"a range running past the end", "<Enter><Enter><Enter><Enter><Enter><Enter>3<Enter>S9<Enter>S2<Enter>",
       "Sales 1990", {"n3", "n4", " "}, {100, 0, 0}},
      {"text number 0 is a blank", "0<Enter><Enter><Enter><Enter><Enter><Enter>1<Enter>S<Enter>S<Enter>",
       " ", {"West"}, {12.3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Imported r = Import(OurExport(), c.keys);
    EXPECT_TRUE(r.keys_used_up);
    EXPECT_EQ(r.chart.TopTitle, c.top_title);
    // The lists count from 0, the chart's arrays from 1.
    for (std::size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(r.chart.BarLabel[static_cast<int>(i) + 1], c.labels[i]);
    for (std::size_t i = 0; i < c.values.size(); ++i)
      EXPECT_DOUBLE_EQ(r.chart.BarValue[static_cast<int>(i) + 1], c.values[i]);
  }
}

// A refused answer is asked again in place, so the next keys mend it: 11 becomes 1, 81 becomes 2,
// and the start 3 becomes 2.
TEST(DifImport, OutOfRangeAnswersAreAskedAgain) {
  // 11 texts do not exist (10 do); 81 label points are too many; the range start 3 lies
  // beyond the 2 bars.
  const Imported r = Import(OurExport(), "11<Enter>1<Enter><Enter><Enter><Enter><Enter><Enter>81<Enter>2<Enter>S<Enter>S3<Enter>2<Enter>");
  EXPECT_TRUE(r.keys_used_up);
  EXPECT_EQ(r.chart.TopTitle, "Sales 1990");
  EXPECT_EQ(r.chart.BarCount, 2);
  // The run began at number 2, so bar 1 has the file's second value, 100.
  EXPECT_EQ(r.chart.BarValue[1], 100);
}

// The same item may be picked repeatedly. After 80 picks the selection ends by itself: no 0 is
// typed after either list, and the script must come out even.
TEST(DifImport, SelectionsStopAtBarEighty) {
  std::string keys = "<Enter><Enter><Enter><Enter><Enter><Enter>80<Enter>I";
  for (int i = 0; i < 80; ++i) keys += "5<Enter>";
  keys += "I";
  for (int i = 0; i < 80; ++i) keys += "2<Enter>";
  const Imported r = Import(OurExport(), keys);
  EXPECT_TRUE(r.keys_used_up);
  EXPECT_EQ(r.chart.BarCount, 80);
  EXPECT_EQ(r.chart.BarLabel[80], "West");
  EXPECT_EQ(r.chart.BarValue[80], 100);
}

// With no bars the value range has nothing to fill and ends without asking for a start, so the
// last S has no Enter after it.
TEST(DifImport, NoBarsEndsTheValueRange) {
  const Imported r = Import(OurExport(), "<Enter><Enter><Enter><Enter><Enter><Enter>0<Enter>S<Enter>S");
  EXPECT_TRUE(r.keys_used_up);
  EXPECT_EQ(r.chart.BarCount, 0);
  EXPECT_EQ(r.chart.BarValue[1], 0);
}

// Texts are collected from anywhere in the file, numbers only once a row has started. That makes
// "A" text 1 although it stands before the first BOT, while 77 and 66 are dropped.
TEST(DifImport, HowLinesAreRecognised) {
  const std::string file = CrLf({
      "TABLE", "0,1", "\"\"", "VECTORS", "0,100", "\"\"", "TUPLES", "0,x", "\"\"",
      "0,77", "V",     // a number before the first row start is not collected
      "BOT ", "0,66",  // "BOT" with a blank after it is no row start
      "\"\"",          // two quotes alone are no text
      "\"A\"",         // three characters: a one-letter text
      "\"" + std::string(60, 'x') + "\"",  // cut to a label's length
      "-1,0", "BOT", "0,  5", "V", "0,5x", "V", "0,1.5E2", "V", "1,0", "\"VECTORS\"", "0,-2", "V",
      "-1,0", "EOD",
  });
  const Imported r = Import(file, "<Enter><Enter><Enter><Enter><Enter><Enter>3<Enter>S1<Enter>S<Enter>");
  EXPECT_TRUE(r.keys_used_up);
  // A count that is no number beeps and stands as 0, and the import goes on.
  EXPECT_EQ(r.beeps, 1);  // the rows count "x"
  EXPECT_EQ(r.screen_before_values[19].substr(59, 12), "Columns = 10");
  EXPECT_EQ(r.screen_before_values[20].substr(59, 11), "Rows    = 0");
  EXPECT_EQ(r.chart.TopTitle, "A");
  EXPECT_EQ(r.chart.SecondTitle, std::string(40, 'x'));
  EXPECT_EQ(r.chart.VerticalTitle, "VECTORS");  // a text of the data, not the header item
  EXPECT_EQ(r.chart.BarValue[1], 5);
  // The malformed "0,5x" is skipped without taking a place, so 1.5E2 is the second number and not
  // the third.
  EXPECT_EQ(r.chart.BarValue[2], 150);
  EXPECT_EQ(r.chart.BarValue[3], -2);
}

TEST(DifImport, CountThatIsNotANumberIsReported) {
  const std::string file = CrLf({"TABLE", "0,1", "\"\"", "VECTORS", "0,", "\"\"", "DATA", "0,0", "\"\"", "-1,0", "BOT",
                                 "1,0", "\"a\"", "-1,0", "EOD"});
  // One text: the defaults of the second and third title lie beyond it and are mended.
  DocumentHarness d("<Enter>0<Enter>0<Enter>0<Enter><Enter><Enter>1<Enter>S<Enter>I0<Enter>");
  d.folder.Put("T.DIF", file);
  ImportDif(d.p, "T.DIF");
  EXPECT_TRUE(d.Showed(" Error reading VECTORS."));
  // The faulty count is the one thing reported; the mended answers cause no beep.
  EXPECT_EQ(d.h.device.ErrorBeeps(), 1);
  EXPECT_TRUE(d.h.device.ScriptUsedUp());
  EXPECT_EQ(d.p.chart.TopTitle, "a");
  EXPECT_EQ(d.p.chart.BarCount, 1);
}

TEST(DifImport, BadFiles) {
  // Every question answered 0, so that the answers fit whatever the file held.
  const std::string zeros = "0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>S<Enter>S";
  std::string export_cut = OurExport();
  export_cut.resize(export_cut.size() / 2);
  const struct {
    const char* what;
    std::string bytes;
    int code;
  } cases[] = {
      {"empty", "", 0},
      {"binary garbage", std::string("\x00\"\xff\"\x01\r\x80,0,\x1a\x1b", 12), 0},
      {"a line of 100,000 characters", "\"" + std::string(100000, 'q') + "\"\r\nBOT\r\n0," + std::string(99990, '9'), 0},
      {"cut in the middle", export_cut, 0},
      {"a count item at the very end", "TABLE\r\nVECTORS", 100},
      {"LF only, no final line end", "VECTORS\n0,3\nBOT\n0,1\n\"a\"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d(zeros);
    d.folder.Put("T.DIF", c.bytes);
    // Damaged contents do not stop the import: code 0 means it ran through its questions. The
    // exception is a count item with no line after it, where reading past the end gives code 100.
    EXPECT_EQ(CodeOf([&] { ImportDif(d.p, "T.DIF"); }), c.code);
    if (c.code == 0) {
      EXPECT_TRUE(d.h.device.ScriptUsedUp());
      EXPECT_EQ(d.p.chart.BarCount, 0);
      // Text number 0 stands for a blank, so the title is one blank and not empty.
      EXPECT_EQ(d.p.chart.TopTitle, " ");
    }
  }
  DocumentHarness d;
  d.folder.MakeFolder("DIR.DIF");
  d.p.chart.BarLabel[1] = "Mine";
  // A folder under the file's name fails to open with code 5, before the chart is touched.
  EXPECT_EQ(CodeOf([&] { ImportDif(d.p, "DIR.DIF"); }), 5);
  EXPECT_EQ(d.p.chart.BarLabel[1], "Mine");
}

// The file is opened before the old bars are cleared, so code 2 leaves the chart as it was.
TEST(DifImport, MissingFileChangesNothing) {
  DocumentHarness d;
  d.p.chart.BarLabel[1] = "Mine";
  EXPECT_EQ(CodeOf([&] { ImportDif(d.p, "GONE.DIF"); }), 2);
  EXPECT_EQ(d.p.chart.BarLabel[1], "Mine");
}

TEST(DifImport, ThroughTheLoadCommand) {
  // The first Enter ends the file name; the rest are the answers of the import itself.
  DocumentHarness d("chart.dif<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>S<Enter>S<Enter>");
  d.folder.Put("CHART.DIF", OurExport());
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  EXPECT_EQ(d.p.chart.FileName, "CHART.DIF");
  EXPECT_EQ(d.p.chart.BarCount, 2);
  // A chart loaded from DIF counts as saved, whereas one loaded from CSV does not.
  EXPECT_TRUE(d.p.chart.Saved);
  EXPECT_EQ(d.p.chart.TopMargin, 60);  // laid out afresh
  EXPECT_EQ(d.p.dialogs.windows.depth, 0);
  EXPECT_FALSE(d.p.graph.InGraphics());

  // For a missing file the y answers the question that follows the message, and the chart is left
  // without a name.
  DocumentHarness e("gone.dif<Enter>y");
  LoadChartFile(e.p, false, false, e.p.chart.FileName, e.p.chart.BarCount);
  EXPECT_TRUE(e.Showed("File GONE.DIF not found."));
  EXPECT_TRUE(e.p.chart.FileName.empty());
}

// --- A real spreadsheet ---------------------------------------------------------------------

bool HaveSpreadsheet() { return std::system("command -v ssconvert > /dev/null 2>&1") == 0; }

// Runs inside the scratch folder with HOME set to it, so that settings the program writes land
// there. The names stand in single quotes and so must not contain one.
std::string Convert(const std::string& folder, const std::string& from, const std::string& to) {
  const std::string command =
      "cd '" + folder + "' && HOME='" + folder + "' ssconvert '" + from + "' '" + to + "' > /dev/null 2>&1";
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a failure
  // the function goes on and returns what it can read, possibly nothing.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(folder + "/" + to, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DifWithASpreadsheet, OurExportOpensWithEveryCellInPlace) {
  // Skips rather than fails where the program is not installed.
  if (!HaveSpreadsheet()) GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
  DocumentHarness d;
  SalesWithNotesChart(d.p.chart);
  SaveDifFile(d.p, 2, "OURS.DIF");
  const std::string csv = Convert(d.folder.path(), "OURS.DIF", "ours.csv");
  // The ten rows come back in export order. The comma after a single text is its empty second
  // column, and the numbers 12.3 and 100 are numbers to the spreadsheet, without the padding.
  EXPECT_EQ(csv,
            "\"Sales 1990\",\n\"By region\",\nUnits,\n12.3,100\nDollars,\nWest,East\nn1,\nn2,\nn3,\nn4,\n");
}

TEST(DifWithASpreadsheet, TheSpreadsheetsFileImports) {
  if (!HaveSpreadsheet()) GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
  DocumentHarness d;
  d.folder.Put("sheet.csv", "Costs by cause,,\nScrap,Rework,Delay\n120.5,80,-3\n");
  // The text returned is not needed; the call is made for the sheet.dif it leaves in the folder.
  Convert(d.folder.path(), "sheet.csv", "sheet.dif");
  // Texts: the spreadsheet's own name in the header, the title, the three labels.
  DocumentHarness e("2<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter><Enter>S3<Enter>S<Enter>");
  // The second harness has its own folder, so the file is carried over. It is stored in small
  // letters and asked for in capitals.
  e.folder.Put("sheet.dif", d.folder.Read("sheet.dif"));
  ImportDif(e.p, "SHEET.DIF");
  EXPECT_TRUE(e.h.device.ScriptUsedUp());
  EXPECT_EQ(e.p.chart.TopTitle, "Costs by cause");
  EXPECT_EQ(e.p.chart.BarCount, 3);
  EXPECT_EQ(e.p.chart.BarLabel[1], "Scrap");
  EXPECT_EQ(e.p.chart.BarLabel[3], "Delay");
  EXPECT_EQ(e.p.chart.BarValue[1], 120.5);
  EXPECT_EQ(e.p.chart.BarValue[2], 80);
  EXPECT_EQ(e.p.chart.BarValue[3], -3);
}

}  // namespace
