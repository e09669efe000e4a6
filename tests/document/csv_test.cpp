// CSV tables: what the reader makes of the files spreadsheets write and of bad ones, the
// writer's bytes, and the load, merge and save commands around them.
#include "document/csv_format.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "document/chart_file.h"
#include "document/csv_commands.h"
#include "document_harness.h"
#include "support/sample_charts.h"
#include "numbers/number_text.h"

namespace {

// The span borrows the text's storage and copies nothing, so the text must outlive it; a temporary
// string passed here lives to the end of the full expression, long enough for a ReadCsv call in
// that expression. Length comes from size(), so NUL bytes inside the text count too.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The bars of a table as "label=value" words, or "problem: ..." when it is none.
std::string Read(std::string_view text) {
  const CsvResult r = ReadCsv(Bytes(text));
  // The problem is looked at first, so a failed read gives one line of text and its bars are not
  // shown.
  if (r.problem) return "problem: " + CsvProblemText(*r.problem);
  std::string out;
  for (const CsvBar& b : r.table.bars) {
    if (!out.empty()) out += ' ';
    // Three decimals for whatever was read: 12 becomes "12.000". One string per table means a
    // missing, extra or swapped bar fails the comparison just as a wrong value does.
    out += b.label.str() + "=" + FormatFixed(b.value, 0, 3);
  }
  return out;
}

// The delimiter decides how numbers are read. With semicolons the comma is the decimal sign, so
// "12,5" is 12.5. A dot groups thousands in "1.234,5", which is 1234.5, yet "-1.000" is minus one
// and "1.5" stays 1.5. A line end inside quotes reaches the label as a blank.
TEST(CsvRead, WhatSpreadsheetsWrite) {
  const struct {
    const char* name;
    std::string text;
    const char* bars;
  } cases[] = {
      {"header and comma", "label,value\r\nScrap,12\r\nRework,3.5\r\n", "Scrap=12.000 Rework=3.500"},
      {"no header", "Scrap,12\nRework,3\n", "Scrap=12.000 Rework=3.000"},
      {"LF, CR LF and CR ends", "a,1\rb,2\r\nc,3\n", "a=1.000 b=2.000 c=3.000"},
      {"no line end at the end", "a,1\nb,2", "a=1.000 b=2.000"},
      {"byte-order mark", "\xEF\xBB\xBFlabel,value\r\nx,1\r\n", "x=1.000"},
      {"quotes, doubled quotes, delimiter and line end inside",
       "label,value\n\"5\"\" pipe, long\",2\n\"two\nlines\",3\n", "5\" pipe, long=2.000 two lines=3.000"},
      {"semicolons with decimal commas", "Ursache;Anzahl\nAusschuss;12,5\nNacharbeit;3\n",
       "Ausschuss=12.500 Nacharbeit=3.000"},
      {"semicolons, headerless, two number columns", "A;1,5;2,5\nB;3;4\n", "A=1.500 B=3.000"},
      {"tabs", "label\tvalue\nx\t7\n", "x=7.000"},
      {"header in another column order", "Count,Excluded,Category\n4,0,Late\n9,1,Lost\n", "Late=4.000 Lost=9.000"},
      {"header names in any case", "VALUE,LABEL\n1,a\n", "a=1.000"},
      {"unnamed header: value column not a number", "Cause,Amount\nScrap,4\n", "Scrap=4.000"},
      {"label after the number", "4,Scrap\n5,Rework\n", "Scrap=4.000 Rework=5.000"},
      {"numbers only: first column labels", "101,4\n102,5\n", "101=4.000 102=5.000"},
      {"blank rows and blank fields skipped", "a,1\n\n,,\nb,2\n", "a=1.000 b=2.000"},
      {"blanks around numbers", "a, 1.5 \n", "a=1.500"},
      {"empty label is one blank", ",3\nx,4\n", " =3.000 x=4.000"},
      {"-0 is 0, exponents read", "a,-0\nb,1e3\n", "a=0.000 b=1000.000"},
      {"grouped thousands", "a,\"1,234.5\"\nb,\"-12,345,678\"\n", "a=1234.500 b=-12345678.000"},
      {"grouped thousands, decimal comma", "a;1.234,5\nb;-1.000\nc;1.5\n", "a=1234.500 b=-1.000 c=1.500"},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, as the loop runs on after a failed expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.text), c.bars);
  }
}

// Row numbers count from 1 and include the header: "x7" in the second data row below a header is
// row 3, while "1e999" in a headerless file is row 2. Numbers must be finite and grouped in
// threes, so "1e999", "NaN" and "12,34" are refused rather than rounded or patched.
TEST(CsvRead, BadFilesSayWhatIsWrong) {
  std::string binary = "\x89PNG\r\n\x1a\n";
  // The length 8 is needed: without it the constructor would stop at the leading NUL and append
  // nothing. The two line ends in the first part put that NUL in row 3, the row the message names.
  binary += std::string("\0\0\0\rIHDR", 8);
  const struct {
    const char* name;
    std::string text;
    const char* problem;
  } cases[] = {
      {"empty", "", "problem: the file is empty"},
      {"only blank rows", "\r\n\r\n,,\r\n", "problem: it holds no rows of data"},
      {"header only", "label,value\r\n", "problem: row 1: there are no rows of data below the header"},
      {"no number column", "a,b\nc,d\n", "problem: no column holds numbers"},
      {"prose", "Dear customer\nthank you\n", "problem: no column holds numbers"},
      {"binary", binary, "problem: row 3: a NUL byte: this is not a text file"},
      {"unbalanced quote", "a,1\n\"b,2\n", "problem: row 2: a quote is misplaced or not closed"},
      {"quote inside a field", "a,1\nb\"c,2\n", "problem: row 2: a quote is misplaced or not closed"},
      {"value not a number", "label,value\na,1\nb,x7\n", "problem: row 3: the value \"x7\" is not a number"},
      {"value too large", "a,1\nb,1e999\n", "problem: row 2: the value \"1e999\" is not a number"},
      {"NaN", "label,value\na,NaN\n", "problem: row 2: the value \"NaN\" is not a number"},
      {"value missing", "label,value\na,\n", "problem: row 2: the value is missing"},
      {"colour out of range", "label,value,colour\na,1,16\n", "problem: row 2: the colour \"16\" is not 0 to 15"},
      {"pattern out of range", "label,value,pattern\na,1,-1\n", "problem: row 2: the pattern \"-1\" is not 0 to 10"},
      {"excluded not a flag", "label,value,excluded\na,1,maybe\n", "problem: row 2: excluded \"maybe\" is not 1 or 0"},
      {"a grouping out of shape", "a,1\nb,\"12,34\"\n", "problem: row 2: the value \"12,34\" is not a number"},
      {"decimal comma needs semicolons", "a,1\nb,\"1,5\"\n", "problem: row 2: the value \"1,5\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.text), c.problem);
  }
}

TEST(CsvRead, ColoursPatternsExclusionsAndLabels) {
  // Labels are converted from UTF-8 to one byte per character, with "?" for a character outside
  // the code page and for a byte that is no UTF-8. The concatenated string is a temporary that
  // lives until ReadCsv has returned.
  const CsvResult r = ReadCsv(Bytes(
      "label,value,colour,pattern,excluded\r\n"
      "Caf\xC3\xA9 \xE2\x82\xAC,1,4,3,1\r\n"       // é is in the code page, the euro sign is not
      "\xFF\xFEx,2,,,\r\n"                            // bytes that are no UTF-8
      "\xE2\x98\xBA" + std::string(50, 'L') + ",3,15,0,no\r\n"));  // ☺ is byte 1; cut at 40
  // The streamed text is evaluated on failure, when there is a problem to look into, so the
  // dereference is sound.
  ASSERT_FALSE(r.problem) << r.problem->what;
  ASSERT_EQ(r.table.bars.size(), 3u);
  EXPECT_EQ(r.table.bars[0].label, "Caf\x82 ?");
  EXPECT_EQ(r.table.bars[0].color, 4);
  EXPECT_EQ(r.table.bars[0].pattern, 3);
  EXPECT_EQ(r.table.bars[0].excluded, true);
  EXPECT_EQ(r.table.bars[1].label, "??x");
  // An empty field leaves colour and exclusion unset, so that the loader can put in its own; the
  // "no" in the third row is an answer and gives false.
  EXPECT_FALSE(r.table.bars[1].color);
  EXPECT_FALSE(r.table.bars[1].excluded);
  // The cut to 40 counts converted bytes: the sign's three UTF-8 bytes have become one, which
  // leaves room for 39 of the 50 letters.
  EXPECT_EQ(r.table.bars[2].label, "\x01" + std::string(39, 'L'));
  EXPECT_EQ(r.table.bars[2].excluded, false);
}

// Extra rows are no problem, but they are still read to the end so that their number can be
// reported. The first 80 are kept in file order, and 1000000 - 80 = 999920 are counted.
TEST(CsvRead, MoreThanEightyRowsAreCountedAndLeftOut) {
  std::string text = "label,value\n";
  for (int i = 1; i <= 1000000; ++i) text += "b" + std::to_string(i) + "," + std::to_string(i % 7) + "\n";
  const CsvResult r = ReadCsv(Bytes(text));
  ASSERT_FALSE(r.problem);
  EXPECT_EQ(r.table.bars.size(), 80u);
  EXPECT_EQ(r.table.bars[79].label, "b80");
  EXPECT_EQ(r.table.rows_left_out, 1000000 - 80);
}

TEST(CsvRead, PiecesAnywhereGiveTheSameTable) {
  // The literal is split after the byte-order mark because a hex escape takes in as many hex
  // digits as follow, and the C and a of "Cause" are hex digits.
  const std::string text = "\xEF\xBB\xBF" "Cause;Count\r\n\"a;\"\"b\";1,5\r\nc;2\r\n";
  const std::string whole = Read(text);
  // The whole text has to read correctly first; otherwise agreement among the pieces would prove
  // little. The semicolon inside quotes belongs to the label, and the doubled quote gives one.
  ASSERT_EQ(whole, "a;\"b=1.500 c=2.000");
  // The cuts run from 1 to size - 1, so neither piece is empty. They fall inside the byte-order
  // mark, between the doubled quotes and between CR and LF, so the reader must carry its state
  // from one Feed to the next.
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    SCOPED_TRACE(cut);
    CsvReader reader;
    reader.Feed(Bytes(text).first(cut));
    reader.Feed(Bytes(text).subspan(cut));
    // Finish comes after the last Feed, since it is what turns the bytes fed so far into a result.
    const CsvResult r = reader.Finish();
    ASSERT_FALSE(r.problem);
    EXPECT_EQ(r.table.bars.size(), 2u);
    EXPECT_EQ(r.table.bars[0].value, 1.5);
  }
}

// Memory must not grow with the input: a field has a length limit, and columns far to the right
// may be dropped.
TEST(CsvRead, LongLinesAndWideRowsStayBounded) {
  // One field of 10 MB: refused, not held.
  std::string long_field = "a,1\nb," + std::string(10 << 20, '7') + "\n";
  // The field is all digits, so its length is the one thing to object to.
  EXPECT_EQ(Read(long_field), "problem: row 2: a field is longer than 64 KB (a quote not closed?)");
  // A quote never closed runs into the same bound.
  EXPECT_EQ(Read("a,1\n\"b" + std::string(100000, 'x')), "problem: row 2: a field is longer than 64 KB (a quote not closed?)");
  // A thousand columns: the data is found in the first ones.
  std::string wide = "label,value";
  // The header has 1002 columns. Label and value are named in the first two, so the thousand nines
  // in the data row must not be taken for values.
  for (int i = 0; i < 1000; ++i) wide += ",c" + std::to_string(i);
  wide += "\nx,5";
  for (int i = 0; i < 1000; ++i) wide += ",9";
  EXPECT_EQ(Read(wide + "\n"), "x=5.000");
}

TEST(CsvRead, AGigabyteFileIsNotReadWhole) {
  // A file of a gigabyte of zero bytes (sparse: it costs no disk) is found binary in its
  // first piece.
  DocumentHarness d;
  const std::string path = d.folder.Put("HUGE.CSV", "");
  // Growing an empty file with truncate leaves a hole that reads as zero bytes, here 1,073,741,824
  // of them.
  ASSERT_EQ(truncate(path.c_str(), 1LL << 30), 0);
  const CsvResult r = ReadCsvFile(d.p.host, "HUGE.CSV");
  ASSERT_TRUE(r.problem);
  EXPECT_EQ(CsvProblemText(*r.problem), "row 1: a NUL byte: this is not a text file");
  // The message alone would be the same after reading the whole file; the count of read calls
  // shows that reading stopped early.
  EXPECT_LT(d.p.host.OperationCount(Host::Op::Read), 10);
}

TEST(CsvWrite, HeaderQuotingAndNumbers) {
  ChartDocument c;
  c.Decimals = 2;
  c.BarLabel[1] = "Scrap", c.BarValue[1] = 12.345, c.BarColor[1] = 4, c.BarPattern[1] = 3, c.BarExcluded[1] = true;
  c.BarLabel[2] = "5\" pipe, long", c.BarValue[2] = -0.001, c.BarColor[2] = 15, c.BarPattern[2] = 10;
  c.BarLabel[3] = " ", c.BarValue[3] = 1e6, c.BarColor[3] = 0, c.BarPattern[3] = 0;
  // A semicolon gets the label quoted although the delimiter is a comma. The code-page bytes 0x82
  // and 0x01 go out as UTF-8, the reverse of what the reader does.
  c.BarLabel[4] = "Caf\x82;\x01", c.BarValue[4] = 2, c.BarColor[4] = 7, c.BarPattern[4] = 1;
  // The bar count is an argument of its own; this chart's BarCount is not set here.
  EXPECT_EQ(CsvText(c, 4),
            "label,value,colour,pattern,excluded\r\n"
            "Scrap,12.35,4,3,1\r\n"
            "\"5\"\" pipe, long\",0.00,15,10,0\r\n"
            "\" \",1000000.00,0,0,0\r\n"
            "\"Caf\xC3\xA9;\xE2\x98\xBA\",2.00,7,1,0\r\n");
}

// Writer and reader must undo each other for a full chart. It holds when the values fit the
// chart's Decimals, as rounding on the way out cannot be undone.
TEST(CsvWrite, ReadsBackIntoTheSameBars) {
  ChartDocument c;
  c.Decimals = 1;
  for (int i = 1; i <= 80; ++i) {
    // Every third label needs quoting for its quotes and comma; the others carry a byte above 127
    // that must pass through UTF-8 and back.
    c.BarLabel[i] = i % 3 == 0 ? std::string("\"q\", ") + std::to_string(i) : "L\x84" + std::to_string(i);
    // These values end in .0 or .5, from -38.5 to 80, so one decimal holds them exactly and they
    // can be compared with plain equality.
    c.BarValue[i] = i * 1.5 - 40;
    // The remainders run through the accepted ranges, colours 0 to 15 and patterns 0 to 10, with
    // both ends included.
    c.BarColor[i] = static_cast<int16_t>(i % 16);
    c.BarPattern[i] = static_cast<int16_t>(i % 11);
    c.BarExcluded[i] = i % 5 == 0;
  }
  const std::string text = CsvText(c, 80);
  const CsvResult r = ReadCsv(Bytes(text));
  ASSERT_FALSE(r.problem);
  ASSERT_EQ(r.table.bars.size(), 80u);
  for (int i = 1; i <= 80; ++i) {
    SCOPED_TRACE(i);
    // The table counts its bars from 0, the chart's arrays from 1.
    const CsvBar& b = r.table.bars[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(b.label, c.BarLabel[i]);
    EXPECT_EQ(b.value, c.BarValue[i]);
    EXPECT_EQ(b.color, c.BarColor[i]);
    EXPECT_EQ(b.pattern, c.BarPattern[i]);
    EXPECT_EQ(b.excluded, c.BarExcluded[i]);
  }
}

// --- The commands -------------------------------------------------------------------------

TEST(CsvLoad, ThroughTheLoadCommand) {
  DocumentHarness d("sales.csv<Enter>");
  OldBarsChart(d.p.chart);
  // Set so that the pattern check below sees how slices are told apart when the file has no
  // pattern column.
  d.p.chart.PieChart = true;
  d.folder.Put("SALES.CSV", "Category,Count,Colour\r\nLate,4,12\r\nLost,9,\r\nBroken,1,\r\n");
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  const ChartDocument& c = d.p.chart;
  // The name was typed in small letters and is kept in capitals.
  EXPECT_EQ(c.FileName, "SALES.CSV");
  EXPECT_EQ(c.BarCount, 3);
  EXPECT_EQ(c.BarLabel[1], "Late");
  EXPECT_EQ(c.BarValue[2], 9);
  EXPECT_EQ(c.BarColor[1], 12);
  EXPECT_EQ(c.BarColor[2], 7);                       // a new chart's colour where the file has none
  EXPECT_EQ(c.BarPattern[3], 3);                     // a pie's slices each a pattern of their own
  EXPECT_EQ(c.BarLabel[4], " ");                     // the bars behind are cleared
  EXPECT_EQ(c.TopTitle, "Mine");                     // titles and type stay
  EXPECT_TRUE(c.Pareto && c.PieChart);
  // The load clears Saved: the same starting chart is still Saved after a refused file in the next
  // test. A DIF load, by contrast, ends with Saved true.
  EXPECT_FALSE(c.Saved);
  EXPECT_NE(c.TopMargin, 0);  // laid out afresh
  // No window may stay open behind the command.
  EXPECT_EQ(d.p.dialogs.windows.depth, 0);
}

TEST(CsvLoad, ABadFileIsShownAndChangesNothing) {
  const struct {
    const char* name;
    std::string text;
    const char* shown;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"no numbers", "a,b\nc,d\n", "no column holds numbers"},
      {"binary", std::string("GIF89a\0\0", 8), "row 1: a NUL byte: this is not a text file"},
      {"bad value", "label,value\nx,1\ny,z\n", "row 3: the value \"z\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second Enter answers the error message. Were no message shown, that key would be left
    // over and the check of the script at the end would fail.
    DocumentHarness d("bad.csv<Enter><Enter>");
    OldBarsChart(d.p.chart);
    d.p.chart.FileName = "MINE.BAR";
    const ChartDocument before = d.p.chart;
    d.folder.Put("BAD.CSV", c.text);
    LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
    const auto screen = d.FirstScreenWith("Cannot load BAD.CSV:");
    // Stops here when the message was not shown, as the next check looks into that screen.
    ASSERT_FALSE(screen.empty());
    EXPECT_TRUE(d.ScreenHas(screen, c.shown));
    EXPECT_EQ(d.h.device.ErrorBeeps(), 1);
    EXPECT_EQ(d.p.chart.FileName, "MINE.BAR");
    EXPECT_EQ(d.p.chart.BarCount, 2);
    // The bars must be the old ones, which means the table is read and judged before the chart is
    // touched.
    EXPECT_EQ(d.p.chart.BarLabel[1], "Old1");
    EXPECT_EQ(d.p.chart.BarValue[2], 6);
    EXPECT_TRUE(d.p.chart.Saved);
    EXPECT_EQ(d.p.dialogs.windows.depth, 0);
    EXPECT_TRUE(d.h.device.ScriptUsedUp());
  }
}

// Too many rows are a notice and no failure: the first 80 become the chart, 100 - 80 = 20 are
// reported, and the second Enter answers the notice.
TEST(CsvLoad, RowsBeyondEightyAreReported) {
  DocumentHarness d("many.csv<Enter><Enter>");
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "r" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  d.folder.Put("MANY.CSV", text);
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  EXPECT_EQ(d.p.chart.BarCount, 80);
  EXPECT_EQ(d.p.chart.BarLabel[80], "r80");
  EXPECT_TRUE(d.Showed("A chart holds 80 bars: 20 more rows left out."));
  EXPECT_TRUE(d.h.device.ScriptUsedUp());
}

TEST(CsvLoad, AWorkbookIsRefused) {
  DocumentHarness d("book.xlsx<Enter><Enter>");
  OldBarsChart(d.p.chart);
  d.folder.Put("BOOK.XLSX", "PK");
  LoadChartFile(d.p, false, false, d.p.chart.FileName, d.p.chart.BarCount);
  EXPECT_TRUE(d.Showed("XLSX workbooks are written only."));
  // The refusal leaves the old chart's bars in place.
  EXPECT_EQ(d.p.chart.BarLabel[1], "Old1");
  EXPECT_EQ(d.p.dialogs.windows.depth, 0);
}

TEST(CsvLoad, MergeAddsTheTablesBars) {
  // F2's merge: bars of the same label take the table's value; the others are appended.
  DocumentHarness d("more.csv<Enter>y");
  OldBarsChart(d.p.chart);
  d.folder.Put("MORE.CSV", "label,value\nold1,10\nNew,3\n");
  MergeChartFile(d.p);
  const ChartDocument& c = d.p.chart;
  EXPECT_EQ(c.BarCount, 3);
  // The values are added: Old1 held 5 and the table's "old1" brings 10, which makes 15. The labels
  // match although their case differs. "New" has no partner and becomes bar 3.
  EXPECT_EQ(c.BarValue[1], 15);
  EXPECT_EQ(c.BarLabel[3], "New");
  EXPECT_EQ(c.BarValue[3], 3);
  EXPECT_EQ(c.TopTitle, "Mine");
  EXPECT_TRUE(c.Pareto);
}

TEST(CsvSave, ThroughTheSaveCommandAndAgainOnQuit) {
  // The first save takes the typed name and its Enter; the last Enter is for the second save,
  // which offers the name kept from the first.
  DocumentHarness d("out.csv<Enter><Enter>");
  OldBarsChart(d.p.chart);
  d.p.chart.Saved = false;
  d.p.chart.Decimals = 0;
  SaveChartFile(d.p, 2, 0, 0, 0, 0, d.p.chart.FileName, true, false);
  EXPECT_EQ(d.folder.Read("OUT.CSV"), "label,value,colour,pattern,excluded\r\nOld1,5,2,10,0\r\nOld2,6,7,10,0\r\n");
  EXPECT_EQ(d.p.chart.FileName, "OUT.CSV");
  EXPECT_FALSE(d.p.chart.Saved);  // as after a DIF export
  // The name is offered the next time: Enter writes the same format again.
  d.p.chart.BarValue[1] = 8;
  SaveChartFile(d.p, 2, 0, 0, 0, 0, d.p.chart.FileName, true, false);
  EXPECT_NE(d.folder.Read("OUT.CSV").find("Old1,8,"), std::string::npos);
  // The ending of the name picks the format, so the second save must not fall back to a chart
  // file.
  EXPECT_FALSE(d.folder.Exists("OUT.BAR"));
}

}  // namespace
