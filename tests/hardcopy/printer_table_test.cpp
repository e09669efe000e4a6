// The readable printer table, the tool that makes the driver files from it, and the
// printers the program ships.
#include "hardcopy/printer_table.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "hardcopy/printer_codec.h"
#include "support/temp_folder.h"
#include "support.h"

namespace {

// Follows a printer table from its readable text to the driver files and back. Control strings are
// checked alone in both directions, then whole tables are parsed, refused or formatted, and the
// table in data/printers.txt is compared through the DAT and DES bytes it yields. The last test
// runs the tool as a separate process on files in a temporary folder. ReadFile gives an empty
// string when a file can't be opened, so the tests using it assert that the parse succeeded before
// they look at entries.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ControlString, Notation) {
  const struct {
    std::string notation, bytes, formatted;
  } cases[] = {
      {R"(ESC "K")", "\x1bK", R"(ESC "K")"},
      {R"(ESC "3" 24)", "\x1b" "3\x18", R"(ESC "3" 24)"},
      {"CR LF", "\r\n", "CR LF"},
      {"ETX STX", "\x03\x02", "ETX STX"},
      {R"("INT 5")", "INT 5", R"("INT 5")"},
      {R"(0 255 34 "a")", std::string("\0\xff\"a", 4), R"(0 255 34 "a")"},
      {"", "", ""},
  };
  // Each case runs both ways, so the formatted text is the one spelling the formatter may choose.
  // Byte 34 is the quote mark, which can't stand inside quotes and is written as a number. The
  // empty notation has to succeed with no bytes; it isn't an error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notation);
    EXPECT_EQ(ParseControlString(c.notation), c.bytes);
    EXPECT_EQ(FormatControlString(c.bytes), c.formatted);
  }
  // One bad notation of each sort: a number too large for a byte, an unknown name, a quote left
  // open and a negative number. The result must test false and the reason must be filled in.
  for (std::string_view bad : {"256", "ESCAPE", "\"open", "-1"}) {
    SCOPED_TRACE(bad);
    std::string why;
    EXPECT_FALSE(ParseControlString(bad, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(PrinterTable, ReadsEntriesInOrder) {
  // The first entry uses LF and the second CR LF, so a parser that left the CR on the value would
  // fail to read 0.9 as a number. A new PrinterName begins the next entry.
  const PrinterTable table = ParsePrinterTable(
      "# two printers\n"
      "PrinterName  = First\n"
      "Description  = The first one\n"
      "Source       = its manual\n"
      "UprightSize  = 480\n"
      "InitCode     = ESC \"@\"\n"
      "PinBits      = 128 64\n"
      "PinsMinusOne = 7\n"
      "ModeFlag     = true\n"
      "\n"
      "PrinterName  = Film\r\n"
      "MaxImageWidth = 0.9\r\n");
  ASSERT_TRUE(table.ok()) << table.error;
  ASSERT_EQ(table.entries.size(), 2u);
  const PrinterDriverRecord& first = table.entries[0].record;
  EXPECT_EQ(first.PrinterName, "First");
  // Selection has no line in the text; it comes from the entry's place in the table, counted from
  // 1.
  EXPECT_EQ(first.Selection, 1);
  EXPECT_EQ(first.UprightSize, 480);
  EXPECT_EQ(first.InitCode, "\x1b@");
  // Pin bits not given are zero, so a short list is accepted while a ninth value is refused in the
  // next test.
  EXPECT_EQ(first.PinBits, (std::array<uint8_t, 8>{128, 64, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(first.ModeFlag);
  EXPECT_EQ(table.entries[0].description, "The first one");
  EXPECT_EQ(table.entries[1].record.Selection, 2);
  // 0.9 has no exact binary form and the record holds it at Real48 precision, so comparing with
  // the plain double 0.9 would fail.
  EXPECT_EQ(table.entries[1].record.MaxImageWidth, RoundToReal48(0.9));
  // The second printer has no description but still gets an empty line. Line n of the text thus
  // stays with entry n of the DAT file.
  EXPECT_EQ(PrinterDesText(table.entries), "The first one\r\n\r\n");
  EXPECT_EQ(PrinterDatBytes(table.entries).size(), 2 * PrinterDriverRecordSize);
}

TEST(PrinterTable, RefusesWhatDoesNotFit) {
  // Most limits are tried just past their edge: 21 bytes of control string, 8 for PinsMinusOne, a
  // ninth pin bit. The messages are compared whole, line number included, so rewording one means
  // changing it here too.
  const struct {
    std::string text, error;
  } cases[] = {
      {"UprightSize = 1\n", "line 1: a field before the first PrinterName"},
      {"PrinterName = A\nColour = red\n", "line 2: unknown field \"Colour\""},
      {"PrinterName = A\nInitCode = \"123456789012345678901\"\n", "line 2: InitCode: a control string holds at most 20 bytes"},
      {"PrinterName = A name longer than twenty\n", "line 1: a printer name holds at most 20 characters"},
      {"PrinterName = A\nPinsMinusOne = 8\n", "line 2: PinsMinusOne: PinsMinusOne is 0..7"},
      {"PrinterName = A\nMaxWidth = 40000\n", "line 2: MaxWidth: not an integer -32768..32767"},
      {"PrinterName = A\nPinBits = 1 2 3 4 5 6 7 8 9\n", "line 2: PinBits: at most 8 pin bits"},
      {"PrinterName = A\nMaxImageHeight = 1.5\n", "line 2: MaxImageHeight: not a fraction 0..1"},
      {"PrinterName = A\njust words\n", "line 2: expected \"Field = value\""},
      {"# nothing\n", "the table holds no printer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PrinterTable table = ParsePrinterTable(c.text);
    EXPECT_EQ(table.error, c.error);
    EXPECT_TRUE(table.entries.empty());
  }
}

TEST(PrinterTable, FormattedTableReadsBackTheSame) {
  const PrinterTable shipped = ParsePrinterTable(ReadFile(std::string(PARETO_SOURCE_DIR) + "/data/printers.txt"));
  ASSERT_TRUE(shipped.ok()) << shipped.error;
  // The comparison goes through the driver bytes and not the text, because comments and spacing
  // need not survive formatting.
  const PrinterTable again = ParsePrinterTable(FormatPrinterTable(shipped.entries));
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(PrinterDatBytes(again.entries), PrinterDatBytes(shipped.entries));
  EXPECT_EQ(PrinterDesText(again.entries), PrinterDesText(shipped.entries));
}

TEST(ShippedPrinters, OneOfEveryKindTheProgramDrives) {
  const PrinterTable table = ParsePrinterTable(ReadFile(std::string(PARETO_SOURCE_DIR) + "/data/printers.txt"));
  ASSERT_TRUE(table.ok()) << table.error;
  // Asks only whether some entry fits, so printers can be added or reordered without touching
  // these checks.
  auto has = [&](auto pred) {
    for (const auto& e : table.entries)
      if (pred(e.record)) return true;
    return false;
  };
  auto name_has = [](const PrinterDriverRecord& r, std::string_view part) {
    return r.PrinterName.str().find(part) != std::string::npos;
  };
  EXPECT_TRUE(has([&](const auto& r) { return name_has(r, "Epson") && r.GraphicsCode == "\x1bK" && r.ModeFlag; }));
  EXPECT_TRUE(has([&](const auto& r) { return name_has(r, "Epson") && r.GraphicsCode == "\x1bL" && r.ModeFlag; }));
  // The literal is split because a hex escape takes in every hex digit after it: "\x1bA" would be
  // read as the single value 0x1BA, and likewise for the "2".
  EXPECT_TRUE(has([&](const auto& r) { return name_has(r, "Proprinter") && r.InitCode == "\x1b" "A\x08\x1b" "2"; }));
  EXPECT_TRUE(has([&](const auto& r) { return name_has(r, "Oki") && r.PinsMinusOne == 6 && !r.ModeFlag; }));
  EXPECT_TRUE(has([&](const auto& r) { return r.PrinterName == "HP Laserjet"; }));
  EXPECT_TRUE(has([&](const auto& r) { return name_has(r, "PrtSc") && r.InitCode == "INT 5"; }));
  EXPECT_TRUE(has([&](const auto& r) { return name_has(r, "Film") && r.MaxImageWidth > 0; }));
  for (const auto& e : table.entries) {
    SCOPED_TRACE(e.record.PrinterName.str());
    EXPECT_FALSE(e.description.empty());
    EXPECT_FALSE(e.sources.empty());  // where the codes come from
  }
}

TEST(PrinterTool, MakesDriverFilesAndDumpsThemBack) {
  TempFolder folder;
  folder.Put("table.txt",
             "PrinterName = Mine\nDescription = My own printer\nGraphicsCode = ESC \"*\" 1\n"
             "PinBits = 128 64 32 16 8 4 2 1\nPinsMinusOne = 7\nModeFlag = true\n");
  const std::string tool = PARETO_PRINTERS_TOOL;
  ASSERT_EQ(std::system((tool + " " + (folder / "table.txt") + " " + (folder / "P.DAT") + " " + (folder / "P.DES")).c_str()), 0);
  const std::string dat = folder.Read("P.DAT");
  ASSERT_EQ(dat.size(), PrinterDriverRecordSize);
  // The span has a fixed size and checks nothing itself, so the size assertion above must come
  // first.
  const PrinterDriverRecord r = DecodePrinterRecord(
      std::span<const uint8_t, PrinterDriverRecordSize>(reinterpret_cast<const uint8_t*>(dat.data()), PrinterDriverRecordSize));
  EXPECT_EQ(r.PrinterName, "Mine");
  EXPECT_EQ(r.GraphicsCode, "\x1b*\x01");
  EXPECT_EQ(folder.Read("P.DES"), "My own printer\r\n");

  // Dumping and building again closes the loop. Comparing Q with P finds anything the dump loses,
  // without fixing the exact text of the dump.
  ASSERT_EQ(std::system((tool + " --dump " + (folder / "P.DAT") + " " + (folder / "P.DES") + " > " + (folder / "back.txt")).c_str()), 0);
  ASSERT_EQ(std::system((tool + " " + (folder / "back.txt") + " " + (folder / "Q.DAT") + " " + (folder / "Q.DES")).c_str()), 0);
  EXPECT_EQ(folder.Read("Q.DAT"), dat);
  EXPECT_EQ(folder.Read("Q.DES"), folder.Read("P.DES"));

  // 300 doesn't fit in a byte, so the tool has to fail. It must also leave no B.DAT behind, even
  // though the first line of the table was good. The expected message on stderr is thrown away.
  folder.Put("bad.txt", "PrinterName = Mine\nGraphicsCode = ESC 300\n");
  EXPECT_NE(std::system((tool + " " + (folder / "bad.txt") + " " + (folder / "B.DAT") + " " + (folder / "B.DES") + " 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(folder.Exists("B.DAT"));
}

}  // namespace
