// The hardcopy in the running program: the key after a plot, the back end chosen by the
// printer's name, where the bytes go by the output setting, print jobs through a fake
// print client, files, failures, and the batch hardcopy.
#include <gtest/gtest.h>

#include "hardcopy/dot_matrix.h"
#include "hardcopy/hardcopy.h"
#include "hardcopy/laserjet.h"
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "support.h"
#include "support/sample_charts.h"
#include "support/temp_folder.h"
#include "world.h"

namespace {

// A dot-matrix record with short, distinct codes, so that a test can recognise which of them
// reached the output. Fields not set here keep what LetterPrinter gives.
PrinterDriverRecord Epson() {
  PrinterDriverRecord r = LetterPrinter();
  r.PrinterName = "Epson 8-pin";
  // The escape is split from the digit after it, since 3 is a hex digit and would be read as part
  // of \x1b. The K of the graphics code is not one and can follow directly.
  r.InitCode = "\x1b" "3\x18";
  r.SetupCode = "";
  r.GraphicsCode = "\x1bK";
  r.EndLineCodeA = "\r";
  r.EndLineCodeB = "\n";
  r.ResetCode = "\x1b" "2";
  r.UprightSize = r.SidewaysSize = 480;
  r.MaxWidth = 480;
  r.UprightMargin = 3;
  r.SidewaysMargin = 2;
  return r;
}

// Writes the chosen printer's entry in the file form that PrintScreenDump reads. The string is
// built from a range, so zero bytes in the record do not end it early.
void PutConfig(World& w, const PrinterDriverRecord& r) {
  const RecordBytes bytes = EncodePrinterRecord(r);
  w.folder.Put("chrtmode.dat", std::string(bytes.begin(), bytes.end()));
}

// What a dump of this screen gives when nothing disturbs it.
std::vector<uint8_t> QuietDump(const Graph& g, const PrinterDriverRecord& r, bool upright) {
  // The dump works on a copy, one byte a pixel, so the graph under test stays as drawn. The copy
  // is a local that image points into and must outlive the dump call.
  std::vector<uint8_t> copy(g.Pixels(), g.Pixels() + g.Width() * g.Height());
  ScreenImage image = ScreenOf(g);
  image.pixels = copy.data();
  QuietMonitor quiet;
  ByteSink out;
  DotMatrixDump(image, r, upright, out, quiet, "");
  return out.bytes();
}

// PRN and LST count in either case. LPT1 gives no form feed here, although a screen dump to lpt1
// does become a print job. Two calls give two jobs because each feed closes its own.
TEST(FormFeed, OnlyForTheStandardPrinterAndOneJobEach) {
  const struct {
    const char* device;
    std::size_t jobs;
  } cases[] = {{"PRN", 2}, {"lst", 2}, {"prn", 2}, {"LPT2", 0}, {"LPT1", 0}, {"SALES.B", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    World w;
    w.p.hardcopy.DeviceName = c.device;
    OpenStandardPrinter(w.p);
    FormFeedCommand(w.p);
    FormFeedCommand(w.p);
    const auto jobs = w.Jobs();
    ASSERT_EQ(jobs.size(), c.jobs);
    for (const std::string& job : jobs) EXPECT_EQ(job, "\f\r\n");
  }
}

// The variable holds the command that takes the print job. A path with no program behind it stands
// for a printer that does not answer.
TEST(FormFeed, NoPrintSystemIsPrinterOffLine) {
  World w;
  w.host.SetEnv("PARETO_LPT1", w.folder / "bin/no-such-client");
  EXPECT_EQ(CodeOf([&] { FormFeedCommand(w.p); }), ErrorCode::PrinterOffLine);
}

TEST(PrintScreenDump, StandardPrinterGetsOneJobAndStaysOpenForTheFormFeed) {
  World w;
  DrawSalesScreen(w.graph);
  PutConfig(w, Epson());
  // Taken before printing, while the screen still holds nothing but the chart.
  const std::vector<uint8_t> expected = QuietDump(w.graph, Epson(), true);
  OpenStandardPrinter(w.p);
  PrintScreenDump(w.p, "SALES.BAR", true);
  FormFeedCommand(w.p);
  const auto jobs = w.Jobs();
  // The dump ends its job by itself, so the form feed that follows is a second job and not the
  // tail of the first.
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_TRUE(SameBytes(AsBytes(jobs[0]), expected));  // the progress display changes no byte
  EXPECT_EQ(jobs[1], "\f\r\n");
  EXPECT_FALSE(w.console.DirectVideo());
}

// The file says 400 and memory 480 for the sideways size. The bytes must match the 400 record, and
// afterwards memory holds it too.
TEST(PrintScreenDump, ReReadsTheDriverEntryEachTime) {
  World w;
  DrawSalesScreen(w.graph);
  PrinterDriverRecord sideways = Epson();
  sideways.SidewaysSize = 400;
  PutConfig(w, sideways);
  w.p.hardcopy.PrinterConfig = Epson();  // what memory holds is not used
  PrintScreenDump(w.p, "SALES.BAR", false);
  ASSERT_EQ(w.Jobs().size(), 1u);
  EXPECT_TRUE(SameBytes(AsBytes(w.Jobs()[0]), QuietDump(w.graph, sideways, false)));
  EXPECT_EQ(w.p.hardcopy.PrinterConfig.SidewaysSize, 400);
}

TEST(PrintScreenDump, OutputSettingChoosesTheDeviceOrFile) {
  const struct {
    const char* device;
    uint8_t kind;
    const char* chart;
    const char* data_path;
    const char* file;  // where the bytes are; empty: a print job
  } cases[] = {
      {"********", 6, "SALES.BAR", "", "SALES.B"},
      {"********", 6, "C:\\OLD\\SALES.BAR", "CHARTS\\", "CHARTS/SALES.B"},
      {"********", 6, "NONAME", "", "NONAME"},
      {"********", 6, "", "", "NONAME"},
      {"********", 0, "REPORT.LIN", "", "REPORT.L"},  // Esc in the device menu over the chart file
      {"OUT.PRN", 7, "SALES.BAR", "", "OUT.PRN"},
      {"lpt1", 2, "SALES.BAR", "", ""},
      {"PRN", 7, "SALES.BAR", "", ""},  // PRN typed under OTHER: the standard printer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device + std::string(" ") + c.chart);
    World w;
    // The folder has to exist beforehand for the row that writes into it.
    w.folder.MakeFolder("CHARTS");
    DrawSalesScreen(w.graph);
    PutConfig(w, Epson());
    w.p.hardcopy.DeviceName = c.device;
    w.p.hardcopy.OutputKind = c.kind;
    w.p.shell.DataPath = c.data_path;
    const std::vector<uint8_t> expected = QuietDump(w.graph, Epson(), true);
    PrintScreenDump(w.p, c.chart, true);
    // An empty file name marks the rows that expect a print job; the file rows also check that no
    // job was sent.
    if (*c.file) {
      EXPECT_TRUE(SameBytes(AsBytes(w.folder.Read(c.file)), expected));
      EXPECT_TRUE(w.Jobs().empty());
    } else {
      ASSERT_EQ(w.Jobs().size(), 1u);
      EXPECT_TRUE(SameBytes(AsBytes(w.Jobs()[0]), expected));
    }
  }
}

// No driver file is put in the folder, which is what makes the dump give up. The one key in the
// script answers the wait after the message.
TEST(PrintScreenDump, WithoutDriverEndsTheProgramWithCode60) {
  World w("x");
  w.p.hardcopy.DeviceName = "********";
  w.p.hardcopy.OutputKind = 6;
  ProgramExit end;
  try {
    PrintScreenDump(w.p, "SALES.BAR", true);
  } catch (const ProgramExit& e) {
    // The exception is copied out, so its fields can be checked after the handler has ended.
    end = e;
  }
  EXPECT_EQ(end.code, 60);
  EXPECT_TRUE(end.save_first);
  EXPECT_EQ(end.message, "Printer driver not found.");
  // The message stood on the screen while the program waited for the key.
  ASSERT_TRUE(w.device.ScriptUsedUp());
  ASSERT_EQ(w.device.ScreensSeen().size(), 1u);
  EXPECT_EQ(CellsText(w.device.ScreensSeen()[0], 1, 1, 25), "Printer driver not found.");
  EXPECT_TRUE(w.folder.Exists("SALES.B"));  // the output was opened first
  EXPECT_EQ(w.folder.Read("SALES.B"), "");
}

// The key is queued before the dump starts, so the first look at the keyboard finds it. The stop
// sends nothing more, not even the reset code, and the key is left for whoever reads the keyboard
// next.
TEST(PrintScreenDump, AKeyStopsItWithABeepAndStaysUnread) {
  World w;
  DrawSalesScreen(w.graph);
  PutConfig(w, Epson());
  w.console.PushKey('x');
  PrintScreenDump(w.p, "SALES.BAR", true);
  ASSERT_EQ(w.Jobs().size(), 1u);
  EXPECT_EQ(w.Jobs()[0], "\x1b" "3\x18");  // the init code, then the stop before band 0
  EXPECT_EQ(w.device.ErrorBeeps(), 1);
  EXPECT_TRUE(w.console.KeyQueued());
}

// The record has a name and nothing else, so the name alone must turn the dump away before any
// size or code is used.
TEST(PrintScreenDump, FilmRecorderEntryPrintsNothing) {
  World w;
  PrinterDriverRecord film;
  film.PrinterName = "Film recorder";
  PutConfig(w, film);
  PrintScreenDump(w.p, "SALES.BAR", true);
  EXPECT_TRUE(w.Jobs().empty());
}

TEST(PrintScreenDump, FailuresReachTheErrorScreen) {
  World off_line;
  PutConfig(off_line, Epson());
  off_line.host.SetEnv("PARETO_LPT1", off_line.folder / "bin/no-such-client");
  EXPECT_EQ(CodeOf([&] { PrintScreenDump(off_line.p, "SALES.BAR", true); }), ErrorCode::PrinterOffLine);

  World bad_name;
  PutConfig(bad_name, Epson());
  bad_name.p.hardcopy.DeviceName = "NOSUCH\\OUT.PRN";
  bad_name.p.hardcopy.OutputKind = 7;
  EXPECT_EQ(CodeOf([&] { PrintScreenDump(bad_name.p, "SALES.BAR", true); }), ErrorCode::PathNotFound);

  World full;
  PutConfig(full, Epson());
  full.p.hardcopy.DeviceName = "********";
  full.p.hardcopy.OutputKind = 6;
  full.host.InjectFault(HostOp::Write, 1, ENOSPC);
  EXPECT_EQ(CodeOf([&] { PrintScreenDump(full.p, "SALES.BAR", true); }), ErrorCode::DiskWriteError);
  EXPECT_FALSE(full.folder.Exists("SALES.B"));
}

// LastPlotKey carries the answer for page 1 over to page 2, so a P there prints without asking
// again. Page 1 ignores it. A script that must be used up shows both that the question was asked
// and that arrow keys were read to their second code.
TEST(HardcopyPrompt, KeysAfterThePlot) {
  const struct {
    const char* keys;
    bool interactive;
    int16_t page;
    uint8_t last_key_before;
    bool printed;
  } cases[] = {
      {"x", true, 1, 0, false},
      {"<Esc>", true, 1, 0, false},
      {"<Up>", true, 1, 0, false},    // an extended key is read whole
      {"<Down>", true, 1, 0, false},
      {"p", true, 1, 0, true},
      {"P", true, 1, 0, true},
      {"", false, 1, 0, false},       // not drawn by a command: nothing asked
      {"", true, 2, 'P', true},       // page 2 after a P: no key
      {"x", true, 2, ' ', false},     // page 2 after another key: asked again
      {"p", true, 1, 'P', true},      // page 1 always asks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    World w(c.keys);
    DrawSalesScreen(w.graph);
    PutConfig(w, Epson());
    w.p.hardcopy.LastPlotKey = c.last_key_before;
    HardcopyPrompt(w.p, "SALES.BAR", true, c.interactive, c.page);
    EXPECT_EQ(w.Jobs().size(), c.printed ? 1u : 0u);
    EXPECT_TRUE(w.device.ScriptUsedUp());
  }
}

// The script has one key for two calls. The small p of the first must be remembered in a form that
// the second recognises, or page 2 would ask and find no key.
TEST(HardcopyPrompt, TwoPagesPrintAfterOneP) {
  World w("p");
  DrawSalesScreen(w.graph);
  PutConfig(w, Epson());
  HardcopyPrompt(w.p, "SALES.BAR", true, true, 1);
  HardcopyPrompt(w.p, "SALES.BAR", true, true, 2);
  EXPECT_EQ(w.Jobs().size(), 2u);
}

// The name is searched for a word in either case. One that contains both LASER and FILM goes to
// the first of them. The printer back ends set the background to 0, while the film output leaves
// the 1 set before the call.
TEST(HardcopyPrompt, BackEndByPrinterName) {
  const struct {
    const char* name;
    const char* starts_with;
    int background_after;  // the chart's blue screen background, or 0 set by a printer
  } cases[] = {
      {"HP Laserjet", "\x1b*t", 0},
      {"LASER and FILM", "\x1b*t", 0},  // the LaserJet goes first
      {"Film recorder", "\xEC\x01\xFC", 1},
      {"my scodl", "\xEC\x01\xFC", 1},
      {"Epson 8-pin", "\x1b" "3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w("p");
    DrawSalesScreen(w.graph);
    w.graph.SetBkColor(1);
    PrinterDriverRecord r = Epson();
    r.PrinterName = c.name;
    r.UprightSize = 100;
    r.MaxImageWidth = r.MaxImageHeight = 1.0;
    // The record goes both into the file and into memory: the dot-matrix dump reads the file
    // again, while LaserJetOutput uses what memory holds.
    PutConfig(w, r);
    w.p.hardcopy.PrinterConfig = r;
    HardcopyPrompt(w.p, "SALES.BAR", true, true, 1);
    // The film output goes to the device named: PRN in the data path reaches the printer.
    ASSERT_EQ(w.Jobs().size(), 1u);
    // The expected start is a plain C string, so it can hold no zero byte; its length then sets
    // how much of the job is compared.
    EXPECT_EQ(w.Jobs()[0].substr(0, std::string_view(c.starts_with).size()), c.starts_with);
    EXPECT_EQ(w.graph.GetBkColor(), c.background_after);
  }
}

// No driver file exists here, so the record in memory is the only source. UprightSize goes into
// the resolution command as 75 and UprightMargin into the column command as 12, before the raster
// is opened.
TEST(LaserJetOutput, UsesThePrinterInMemoryAndEndsTheJob) {
  World w;
  DrawSalesScreen(w.graph);
  w.p.hardcopy.PrinterConfig.PrinterName = "HP Laserjet";
  w.p.hardcopy.PrinterConfig.UprightSize = 75;
  w.p.hardcopy.PrinterConfig.UprightMargin = 12;
  LaserJetOutput(w.p, "SALES.BAR", true);
  FormFeedCommand(w.p);
  const auto jobs = w.Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].substr(0, 17), "\x1b*t75R\x1b&a12C\x1b*r1A");
  // The raster must be closed before the job ends; the form feed then arrives as a job of its own.
  EXPECT_EQ(jobs[0].substr(jobs[0].size() - 4), "\x1b*rB");
  EXPECT_EQ(jobs[1], "\f\r\n");
}

TEST(LaserJetOutput, AKeyEndsTheRasterAndBeeps) {
  World w;
  DrawSalesScreen(w.graph);
  w.p.hardcopy.PrinterConfig.PrinterName = "HP Laserjet";
  w.p.hardcopy.PrinterConfig.UprightSize = 100;
  w.console.PushKey('x');
  LaserJetOutput(w.p, "SALES.BAR", true);
  ASSERT_EQ(w.Jobs().size(), 1u);
  // Unlike the dot-matrix dump, a stop still sends the closing code, so the printer is not left in
  // raster mode. Between opening and closing there is no row of picture data.
  EXPECT_EQ(w.Jobs()[0], "\x1b*t100R\x1b&a0C\x1b*r1A\x1b*rB");
  EXPECT_EQ(w.device.ErrorBeeps(), 1);
}

TEST(ScodlOutput, FileNameAndOptionalFiles) {
  World w;
  DrawSalesScreen(w.graph);
  w.p.hardcopy.PrinterConfig.PrinterName = "Film recorder";
  w.p.hardcopy.PrinterConfig.MaxImageWidth = w.p.hardcopy.PrinterConfig.MaxImageHeight = 1.0;
  w.p.hardcopy.DeviceName = "********";
  w.p.hardcopy.OutputKind = 6;
  std::string lut(100, '\x07');
  // The table is 770 bytes long: 100 come from the file and 670 are filled with zeros.
  w.folder.Put("LUT.SCD", lut);  // short: the rest of the table stays 0
  std::string settings(27, '\x11');
  // The file is longer than needed; 27 bytes are taken and the rest must not reach the output.
  w.folder.Put("FILM.SCD", settings + "ignored");
  w.folder.MakeFolder("OUT");
  ScodlOutput(w.p, "OUT\\", "sales.bar");
  const std::string file = w.folder.Read("OUT/SALES.B");
  ASSERT_GT(file.size(), 828u);
  // The settings follow 17 bytes of header. The colour table starts 5 bytes behind them, at 17 +
  // 27 + 5 = 49.
  EXPECT_EQ(file.substr(17, 27), settings);
  EXPECT_EQ(file.substr(17 + 27 + 5, 100), lut);
  EXPECT_EQ(file.substr(17 + 27 + 5 + 100, 670), std::string(670, '\0'));
  // The length is given because the second byte is a zero, at which a plain literal would end.
  EXPECT_EQ(file.substr(file.size() - 2), std::string("\x80\x00", 2));

  // One byte short of 27. Unlike the colour table, this file is not filled up, and the failure has
  // to come before the earlier output is touched.
  w.folder.Put("FILM.SCD", std::string(26, '\x11'));  // too short to read
  EXPECT_EQ(CodeOf([&] { ScodlOutput(w.p, "OUT\\", "sales.bar"); }), ErrorCode::DiskReadError);
  EXPECT_EQ(w.folder.Read("OUT/SALES.B"), file);  // the earlier file is left as it was

  World noname;
  noname.p.hardcopy.PrinterConfig.PrinterName = "SCODL";
  noname.p.hardcopy.DeviceName = "out.scd";
  ScodlOutput(noname.p, "", "");
  // Nothing is drawn and neither optional file is present, so the size is fixed at 796 bytes.
  EXPECT_EQ(noname.folder.Read("OUT").size(), 6 + 11 + 770 + 3 + 4 + 2u);  // BaseName cuts at the point
}

// The asterisks are replaced by the name the file will get, without its folder. Longer device
// names are cut after 14 characters, which keeps the text within its place.
TEST(Progress, TextNamesWhereTheOutputGoes) {
  const struct {
    const char* device;
    const char* chart;
    std::string text;
  } cases[] = {
      {"PRN", "SALES.BAR", "Writing printer output To PRN"},
      {"********", "C:\\CHARTS\\SALES.BAR", "Writing printer output To SALES.B"},
      {"A-VERY-LONG-NAME-OF-20", "SALES.BAR", "Writing printer output To A-VERY-LONG-NA"},
  };
  for (const auto& c : cases) {
    World w;
    w.p.hardcopy.DeviceName = c.device;
    EXPECT_EQ(ProgressText(w.p, PrinterProgressPrefix, c.chart), c.text);
  }
}

// A number picks an entry of the driver file, and no number takes the record in chrtmode.dat. The
// orientation comes from the chart's Upright flag, so the expected dump changes along with it.
TEST(BatchPrint, EntryOfTheDriverFileOrTheChosenPrinter) {
  World w;
  DrawSalesScreen(w.graph);
  w.PutPrinterFiles();
  w.p.chart.FileName = "SALES.BAR";
  w.p.chart.Upright = false;
  PrintChartToFile(w.p, 1, "out1.prn");
  const std::optional<PrinterDriverRecord> first = ReadPrinterEntry(w.p, 1);
  // Checked before the record is used, since the entry is optional and may be empty.
  ASSERT_TRUE(first);
  EXPECT_TRUE(SameBytes(AsBytes(w.folder.Read("out1.prn")), QuietDump(w.graph, *first, false)));

  // Put in place only now, because the entry chosen by number above does not come from this file.
  PutConfig(w, Epson());
  w.p.chart.Upright = true;
  PrintChartToFile(w.p, std::nullopt, "out2.prn");
  EXPECT_TRUE(SameBytes(AsBytes(w.folder.Read("out2.prn")), QuietDump(w.graph, Epson(), true)));

  // The printer's name chooses the back end here as well, so this file starts with the raster
  // resolution command.
  PrintChartToFile(w.p, 7, "laser.prn");  // HP Laserjet
  EXPECT_EQ(w.folder.Read("laser.prn").substr(0, 7), "\x1b*t100R");
  EXPECT_TRUE(w.Jobs().empty());

  // A number with no entry behind it is reported as a missing file.
  EXPECT_EQ(CodeOf([&] { PrintChartToFile(w.p, 99, "none.prn"); }), ErrorCode::FileNotFound);
}

// A numbered entry and the chosen printer fail differently: the first is an error code, the second
// ends the program with 60. The world has no key script, so neither may depend on an answer.
TEST(BatchPrint, WithoutPrinterFilesOrDriver) {
  World w;
  EXPECT_EQ(CodeOf([&] { PrintChartToFile(w.p, 1, "out.prn"); }), ErrorCode::FileNotFound);
  // The -1 remains if nothing is thrown, so a call that simply returned would fail the test.
  int code = -1;
  try {
    PrintChartToFile(w.p, std::nullopt, "out.prn");
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 60);
}

}  // namespace
