// The printer setup through scripted keys: its menus, prompts, ranges and class rules,
// and the files it reads and writes.
#include <gtest/gtest.h>

#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "support.h"
#include "world.h"

namespace {

// Entries of the shipped printer table, by menu number.
constexpr int EpsonSingle = 1, EpsonDouble = 2, Laser = 7, PrintScreen = 8, Film = 9;

// A file of any other size fails the calling test and gives a default record; the fixed-size span
// would reach past the end of a shorter one.
PrinterDriverRecord Saved(const World& w) {
  const std::string bytes = w.folder.Read("chrtmode.dat");
  EXPECT_EQ(bytes.size(), PrinterDriverRecordSize);
  if (bytes.size() != PrinterDriverRecordSize) return {};
  return DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize>(
      reinterpret_cast<const uint8_t*>(bytes.data()), PrinterDriverRecordSize));
}

// Keys from the setup menu: " SELECT PRINTER TYPE " and the selection number.
std::string ChoosePrinter(int number) { return "<Down><Enter>" + std::to_string(number) + "<Enter>"; }

// The printer setup over the shipped printer files, answered by all of the world's keys.
void SetUpWithShippedFiles(World& w) {
  w.PutPrinterFiles();
  PrinterSetup(w.p, ".B");
  // Keys left over mean that the setup asked fewer questions than the script answers, so this also
  // checks how many questions a printer brings.
  EXPECT_TRUE(w.device.ScriptUsedUp());
}

// Down and Enter open the printer type entry; with no files to list, the setup beeps and shows its
// message, x answers "Press any key", and Esc leaves the menu.
TEST(PrinterSetup, FirstRunWithoutPrinterFiles) {
  World w("<Down><Enter>x<Esc>");
  PrinterSetup(w.p, ".B");
  EXPECT_TRUE(w.device.ScriptUsedUp());
  EXPECT_TRUE(w.SawText("[ PRINTER SETUP MENU ]"));
  EXPECT_TRUE(w.SawText(" SELECT PRINTER OUTPUT (Currently PRN)"));
  EXPECT_TRUE(w.SawText(" SELECT PRINTER TYPE (Currently )"));
  EXPECT_TRUE(w.SawText(" PRINTERS.DAT and PRINTERS.DES not found."));
  EXPECT_TRUE(w.SawText(" Press any key... "));
  EXPECT_EQ(w.device.ErrorBeeps(), 1);
  EXPECT_FALSE(w.p.hardcopy.PrinterFilesFound);
  EXPECT_EQ(w.p.hardcopy.PrintersDatPath, "PRINTERS.DAT");
  EXPECT_EQ(w.p.chart.FileName, "NONAME");  // a blank chart name
  EXPECT_FALSE(w.folder.Exists("chrtmode.dat"));
}

TEST(PrinterSetup, PrinterFilesFoundAlongPathKeepTheirFullPaths) {
  World w;
  w.PutPrinterFiles("tools/drivers");
  // The bin folder is empty, so the search has to go on to the second PATH entry.
  w.host.SetEnv("PATH", w.folder / "bin" + ":" + (w.folder / "tools/drivers"));
  FindPrinterFiles(w.p);
  EXPECT_TRUE(w.p.hardcopy.PrinterFilesFound);
  EXPECT_EQ(w.p.hardcopy.PrintersDatPath, w.folder / "tools/drivers/PRINTERS.DAT");
  EXPECT_EQ(w.p.hardcopy.PrintersDesPath, w.folder / "tools/drivers/PRINTERS.DES");
  FindPrinterFiles(w.p);  // found where they were
  EXPECT_EQ(w.p.hardcopy.PrintersDatPath, w.folder / "tools/drivers/PRINTERS.DAT");

  World data;  // the program's data folder comes after PATH
  data.PutPrinterFiles("share");
  data.host.SetEnv("PARETO_DATA_DIR", data.folder / "share");
  FindPrinterFiles(data.p);
  EXPECT_TRUE(data.p.hardcopy.PrinterFilesFound);
  EXPECT_EQ(data.p.hardcopy.PrintersDesPath, data.folder / "share/PRINTERS.DES");

  World half;  // one of the two is not enough
  half.folder.Put("PRINTERS.DAT", "x");
  FindPrinterFiles(half.p);
  EXPECT_FALSE(half.p.hardcopy.PrinterFilesFound);
}

// The cursor starts on the first entry and wraps: one Up reaches the seventh, where a name is
// typed, and three Ups the fifth, com2. A typed name is stored in capitals, and an empty answer
// there gives PRN.
TEST(SelectOutputDevice, EveryEntry) {
  const struct {
    const char* keys;
    const char* device;
    uint8_t kind;
  } cases[] = {
      {"<Enter>", "prn", 1},
      {"<Down><Enter>", "lpt1", 2},
      {"<Down><Down><Enter>", "lpt2", 3},
      {"<Down><Down><Down><Enter>", "com1", 4},
      {"<Up><Up><Up><Enter>", "com2", 5},
      {"<Up><Up><Enter>", "********", 6},
      {"<Up><Enter>lpt2<Enter>", "LPT2", 7},
      {"<Up><Enter><Enter>", "PRN", 7},
      {"<Esc>", "lpt1", 0},  // the device stays; the kind is that of no entry
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    World w(c.keys);
    // Set to a name other than the default, so that the Esc row shows the device kept and the
    // empty answer shows PRN put in its place.
    w.p.hardcopy.DeviceName = "lpt1";
    SelectOutputDevice(w.p, ".B");
    EXPECT_TRUE(w.device.ScriptUsedUp());
    EXPECT_EQ(w.p.hardcopy.DeviceName, c.device);
    EXPECT_EQ(w.p.hardcopy.OutputKind, c.kind);
    // The file is written after Esc too: the last row leaves lpt1 and 0 in it.
    EXPECT_EQ(w.folder.Read("DEVNAME.CNF"), std::string(c.device) + "\r\n" + std::to_string(c.kind) + "\r\n");
  }
  World w("<Esc>");
  SelectOutputDevice(w.p, ".B");
  EXPECT_TRUE(w.SawText("SELECT DEVICE TYPE:"));
  EXPECT_TRUE(w.SawText("CHART FILENAME.B"));
  EXPECT_TRUE(w.SawText("PRN (Standard printer device) "));
}

// In the menus a click on the highlighted item chooses it, while a click on another item only
// highlights it, so that one takes two clicks. COM1 is the fourth device, on row 13 + 3 = 16.
TEST(PrinterSetup, ChosenWithTheMouse) {
  // The setup menu's items on rows 7 to 9 from column 11; the device types on rows 13 to
  // 19 from column 23; printer n's description on row n + 2 from column 3.
  World output("<click:12,7>"                // the highlighted item: chosen at once
               "<click:25,16><click:60,16>"  // COM1 highlighted; right of the box: nothing
               "<click:25,16><Esc>");        // chosen
  // The setup runs from the main menu, in text mode: clicks count only there.
  output.graph.RestoreCrtMode();
  PrinterSetup(output.p, ".B");
  EXPECT_TRUE(output.device.ScriptUsedUp());
  EXPECT_EQ(output.p.hardcopy.DeviceName, "com1");
  EXPECT_EQ(output.p.hardcopy.OutputKind, 4);

  // One click is enough for a printer: row 4 stands for number 4 - 2 = 2, and the four Enters
  // after it answer the two margins and the two widths.
  World type("<click:12,8><click:12,8>"  // SELECT PRINTER TYPE
             // Beside every description: left of the numbers, the rule, the title, the prompt.
             "<click:2,4><click:40,2><click:30,1><click:10,25>"
             "<click:3,4><Enter><Enter><Enter><Enter>"  // printer 2, its settings as offered
             "<Esc>");
  type.PutPrinterFiles();
  type.graph.RestoreCrtMode();
  PrinterSetup(type.p, ".B");
  EXPECT_TRUE(type.device.ScriptUsedUp());
  const PrinterDriverRecord r = Saved(type);
  EXPECT_EQ(r.PrinterName, "Epson 8-pin 120 dpi");
  EXPECT_EQ(r.Selection, EpsonDouble);
  // The four clicks beside the descriptions are passed over without a beep.
  EXPECT_EQ(type.device.ErrorBeeps(), 0);
}

TEST(PrinterSetup, CurrentOutputOfTheChartFile) {
  World w("<Esc>");
  // This name stands for output to a file named after the chart, so the menu shows the chart's
  // name without its folder and with the extension passed in: SALES.BAR becomes SALES.B.
  w.p.hardcopy.DeviceName = "********";
  w.p.chart.FileName = "C:\\CHARTS\\SALES.BAR";
  PrinterSetup(w.p, ".B");
  EXPECT_TRUE(w.SawText(" SELECT PRINTER OUTPUT (Currently SALES.B)"));
}

// The name is cut to 20 characters, and the kind is kept as one byte: 263 - 256 = 7. A file that
// exists but is empty gives an empty name, not the PRN of a missing one.
TEST(LoadDeviceName, MissingDamagedAndLongFiles) {
  const struct {
    const char* file;  // nullptr: no file
    const char* device;
    uint8_t kind;
  } cases[] = {
      {nullptr, "PRN", 0},
      {"lpt2\r\n3\r\n", "lpt2", 3},
      {"********\n6\n", "********", 6},
      {"A-NAME-OF-MORE-THAN-TWENTY\r\n7\r\n", "A-NAME-OF-MORE-THAN-", 7},
      {"com1\r\nseven\r\n", "com1", 0},  // no number: the default output
      {"com1\r\n", "com1", 0},
      {"", "", 0},
      {"x\r\n263\r\n", "x", 7},  // the low byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    World w;
    if (c.file) w.folder.Put("DEVNAME.CNF", c.file);
    LoadDeviceName(w.p);
    EXPECT_EQ(w.p.hardcopy.DeviceName, c.device);
    EXPECT_EQ(w.p.hardcopy.OutputKind, c.kind);
    // A missing file is created, holding the same defaults that were just loaded.
    if (!c.file) {
      EXPECT_EQ(w.folder.Read("DEVNAME.CNF"), "PRN\r\n0\r\n");
    }
  }
}

TEST(LoadPrinterConfig, MissingShortAndWholeFiles) {
  World w;
  w.p.hardcopy.PrinterConfig.PrinterName = "Before";
  // Starts as true so that the false below must come from the call.
  bool found = true;
  LoadPrinterConfig(w.p, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(w.p.hardcopy.PrinterConfig.PrinterName, "Before");

  // 100 bytes are fewer than a record: the file counts as found, yet none of its 0x05 bytes reach
  // the record.
  w.folder.Put("chrtmode.dat", std::string(100, '\x05'));
  LoadPrinterConfig(w.p, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(EncodePrinterRecord(w.p.hardcopy.PrinterConfig), RecordBytes{});  // all zero bytes

  PrinterDriverRecord r = LetterPrinter();
  const RecordBytes bytes = EncodePrinterRecord(r);
  // Bytes after the first whole record are ignored.
  w.folder.Put("chrtmode.dat", std::string(bytes.begin(), bytes.end()) + "more");
  LoadPrinterConfig(w.p, found);
  EXPECT_EQ(EncodePrinterRecord(w.p.hardcopy.PrinterConfig), bytes);
}

TEST(SelectPrinterType, DotMatrixOnA640PixelScreen) {
  // Answers out of range are asked again: 0 and 321 miss 1..320 before 5 is taken, and 319 and 481
  // miss 320..480 before 400 is. The sideways questions take 6 and 450 at once.
  World w(ChoosePrinter(EpsonSingle) + "0<Enter>321<Enter>5<Enter>6<Enter>" + "319<Enter>481<Enter>400<Enter>450<Enter><Esc>");
  SetUpWithShippedFiles(w);
  EXPECT_TRUE(w.SawText("PRINTER SELECTION MENU:"));
  EXPECT_TRUE(w.SawText(std::string(78, '\xC4')));
  EXPECT_TRUE(w.SawText("  1 Epson FX, MX, RX, LX and compatibles: 8 pins, single density (60 dpi)"));
  EXPECT_TRUE(w.SawText(" 10 SCODL picture file without film settings"));
  EXPECT_TRUE(w.SawText("Type in printer selection number: (1..11) : "));
  EXPECT_TRUE(w.SawText("Upright chart Left Margin: (1..320) : "));
  EXPECT_TRUE(w.SawText("Sideways chart Left Margin: (1..320) : "));
  EXPECT_TRUE(w.SawText("Width of printed upright chart image: (320..480) : "));
  EXPECT_TRUE(w.SawText("Width of printed sideways chart image: (320..480) : "));
  const PrinterDriverRecord r = Saved(w);
  EXPECT_EQ(r.PrinterName, "Epson 8-pin 60 dpi");
  EXPECT_EQ(r.Selection, 1);
  EXPECT_EQ(r.UprightMargin, 5);
  EXPECT_EQ(r.SidewaysMargin, 6);
  EXPECT_EQ(r.UprightSize, 400);
  EXPECT_EQ(r.SidewaysSize, 450);
  // No question asks for this: the control codes come from the entry in PRINTERS.DAT.
  EXPECT_EQ(r.GraphicsCode, "\x1bK");
  // The choice takes effect in memory as well as in the file.
  EXPECT_EQ(w.p.hardcopy.PrinterConfig.PrinterName, "Epson 8-pin 60 dpi");
}

// Both setups read from one script, the first up to its Esc, so ScriptUsedUp can be checked only
// after the second. Margins and sizes outlive the change of printer, while the name and selection
// are those of the new one.
TEST(SelectPrinterType, ReselectingKeepsMarginsAndSizes) {
  World w(ChoosePrinter(EpsonSingle) + "5<Enter>6<Enter>400<Enter>450<Enter><Esc>" +
          // The old selection is offered: typing 2 chooses another printer, Enter keeps the rest.
          "<Down><Enter>2<Enter><Enter><Enter><Enter><Enter><Esc>");
  w.PutPrinterFiles();
  PrinterSetup(w.p, ".B");
  PrinterSetup(w.p, ".B");
  EXPECT_TRUE(w.device.ScriptUsedUp());
  const PrinterDriverRecord r = Saved(w);
  EXPECT_EQ(r.PrinterName, "Epson 8-pin 120 dpi");
  EXPECT_EQ(r.Selection, EpsonDouble);
  EXPECT_EQ(r.UprightMargin, 5);
  EXPECT_EQ(r.SidewaysMargin, 6);
  EXPECT_EQ(r.UprightSize, 400);
  EXPECT_EQ(r.SidewaysSize, 450);
  EXPECT_EQ(r.MaxWidth, 960);
}

// Letters count in either case, and an answer outside A to D is asked again: x is refused, then d
// gives 300.
TEST(SelectPrinterType, LaserDensities) {
  const struct {
    const char* answers;
    int upright, sideways;
  } cases[] = {
      {"c<Enter><Enter>", 150, 150},  // the sideways answer starts from the upright one
      {"<Enter>a<Enter>", 100, 75},   // B is offered first
      {"x<Enter>d<Enter>D<Enter>", 300, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    // The two Enters accept the margins, which are asked before the densities.
    World w(ChoosePrinter(Laser) + "<Enter><Enter>" + c.answers + "<Esc>");
    SetUpWithShippedFiles(w);
    EXPECT_TRUE(w.SawText("Upright chart density in dots per inch (A=75 B=100 C=150 D=300) : "));
    const PrinterDriverRecord r = Saved(w);
    EXPECT_EQ(r.PrinterName, "HP Laserjet");
    EXPECT_EQ(r.UprightSize, c.upright);
    EXPECT_EQ(r.SidewaysSize, c.sideways);
  }
}

// The density question reads keys until Enter, and the last H or L counts: hL ends low, and the x
// in Hx changes nothing. Enter alone gives low density.
TEST(SelectPrinterType, FilmRecorderStaysLowDensityUnlessH) {
  const struct {
    const char* keys;
    bool low;
  } cases[] = {{"<Enter>", true}, {"h<Enter>", false}, {"hL<Enter>", true}, {"Hx<Enter>", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // 0 and 1.5 are refused as image heights, then .05 is taken as the height and .5 as the width.
    World w(ChoosePrinter(Film) + "0<Enter>1.5<Enter>.05<Enter>.5<Enter>" + c.keys + "<Esc>");
    SetUpWithShippedFiles(w);
    EXPECT_TRUE(w.SawText("Maximum image height (.1 to 1.0) : "));
    EXPECT_TRUE(w.SawText("Maximum image width (.1 to 1.0) : "));
    EXPECT_TRUE(w.SawText("(H) High density (L) Low density output (H/L) : "));
    const PrinterDriverRecord r = Saved(w);
    EXPECT_EQ(r.ModeFlag, c.low);
    EXPECT_EQ(r.PinsMinusOne, 1);
    // The record keeps 48-bit reals, and 0.05 in that form differs from the double, so the
    // expected value is rounded the same way.
    EXPECT_EQ(r.MaxImageHeight, RoundToReal48(0.05));  // below .1 is accepted
    EXPECT_EQ(r.MaxImageWidth, RoundToReal48(0.5));
    EXPECT_EQ(r.UprightMargin, 1);  // no margins asked
  }
  // The two Enters keep the offered height and width; the picked density is then echoed in words
  // after the prompt.
  World shown(ChoosePrinter(Film) + "<Enter><Enter>h" + "<Enter><Esc>");
  shown.PutPrinterFiles();
  PrinterSetup(shown.p, ".B");
  EXPECT_TRUE(shown.SawText("(H) High density (L) Low density output (H/L) : High density."));
}

TEST(SelectPrinterType, PrintScreenAsksNothing) {
  // The printer number is the only answer, so the Esc already goes to the setup menu.
  World w(ChoosePrinter(PrintScreen) + "<Esc>", /*mode=*/1);
  SetUpWithShippedFiles(w);
  const PrinterDriverRecord r = Saved(w);
  // INT 5 is the print-screen interrupt of the PC BIOS; here it is plain text in a field that
  // holds control codes for other printers.
  EXPECT_EQ(r.InitCode, "INT 5");
  EXPECT_EQ(r.UprightSize, 640);
  EXPECT_EQ(r.SidewaysSize, 640);
}

TEST(SelectPrinterType, EscLeavesEverythingAsItWas) {
  // The first Esc leaves the printer list, the second the setup menu.
  World none(std::string("<Down><Enter><Esc><Esc>"));
  none.PutPrinterFiles();
  PrinterSetup(none.p, ".B");
  EXPECT_TRUE(none.device.ScriptUsedUp());
  EXPECT_FALSE(none.folder.Exists("chrtmode.dat"));
  EXPECT_EQ(none.p.hardcopy.PrinterConfig.PrinterName, "No Printer");

  // Esc in a later question: the printer chosen before stays, in memory and on disk.
  World chosen(ChoosePrinter(Laser) + "<Esc><Esc>");
  chosen.PutPrinterFiles();
  // The test puts this record only on disk, so the name checked at the end also shows that the
  // setup loads chrtmode.dat itself.
  PrinterDriverRecord before = LetterPrinter();
  before.UprightSize = 400;
  const RecordBytes bytes = EncodePrinterRecord(before);
  chosen.folder.Put("chrtmode.dat", std::string(bytes.begin(), bytes.end()));
  PrinterSetup(chosen.p, ".B");
  EXPECT_TRUE(chosen.device.ScriptUsedUp());
  // Whole records are compared, so a change to a single field would show up too.
  EXPECT_EQ(EncodePrinterRecord(Saved(chosen)), bytes);
  EXPECT_EQ(chosen.p.hardcopy.PrinterConfig.PrinterName, before.PrinterName);
}

TEST(SelectPrinterType, DriverFileShorterThanItsDescriptions) {
  // No Esc follows the choice, since the run ends with the error.
  World w(ChoosePrinter(3));
  w.PutPrinterFiles();
  const std::string dat = w.folder.Read("PRINTERS.DAT");
  // Two whole records and 10 bytes of the third: PRINTERS.DES still lists printer 3, but its
  // record breaks off.
  w.folder.Put("PRINTERS.DAT", dat.substr(0, 2 * PrinterDriverRecordSize + 10));
  // Stays 0 if nothing is thrown, which fails the check below.
  int code = 0;
  try {
    PrinterSetup(w.p, ".B");
  } catch (const RunError& e) {
    code = e.code;
  }
  EXPECT_EQ(code, ErrorCode::DiskReadError);
  EXPECT_FALSE(w.folder.Exists("chrtmode.dat"));
}

}  // namespace
