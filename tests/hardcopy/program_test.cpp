// The hardcopy in the whole program on the headless display: the printer setup of a
// first start, a plotted chart printed with P into the chart's own output file, the
// form feed through a print client, and a printer that is off line.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/run_pareto.h"
#include "support/sample_charts.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunPareto;
using testing_support::WriteFile;

// Drives the whole program with scripted keys in a temporary folder and judges it by its exit
// code, the files it leaves and its screen. The first test starts without a configuration, so it
// copies in the driver files and goes through setup before it plots; the other two begin with a
// printer already chosen. Output goes either to the chart's own file or to the command named in
// PARETO_LPT1, which the tests replace with a script or a missing path.
void PutPrinterFiles(const std::filesystem::path& dir) {
  for (const char* name : {"PRINTERS.DAT", "PRINTERS.DES"})
    std::filesystem::copy_file(std::string(PARETO_PRINTER_FILES_DIR) + "/" + name, dir / name);
}

std::map<std::string, std::string> QuietEnvironment(const TempFolder& dir) {
  // The data folder named here is never created, and the fixed PATH keeps the caller's own out of
  // the run.
  return {{"PARETO_DATA_DIR", (dir.path() / "no-data").string()}, {"PATH", "/usr/bin:/bin"}};
}

TEST(Program, FirstStartSetsUpThePrinterAndPIntoTheChartFile) {
  TempFolder dir;
  PutPrinterFiles(dir.path());
  WriteFile(dir.path() / "SALES.BAR", SmallSalesChartFile());
  const std::string setup =
      "<Enter><Up><Up><Enter>"                             // output: CHART FILENAME.B
      "<Down><Enter>1<Enter><Enter><Enter><Enter><Enter>"  // printer 1, margins and widths as offered
      "<Up><Enter>";                                       // EXIT
  const std::string plot = "<Enter>SALES<Enter><Down><Down><Enter>p<Esc>";
  const auto run = RunPareto(dir.path(), setup + plot, {}, QuietEnvironment(dir));
  // Leaving with Esc gives exit code 1, so 1 is the expected end of these runs and not a failure.
  EXPECT_EQ(run.exit_code, 1) << run.stderr_text;
  EXPECT_EQ(ReadFile(dir.path() / "DEVNAME.CNF"), "********\r\n6\r\n");
  const std::string config = ReadFile(dir.path() / "chrtmode.dat");
  ASSERT_EQ(config.size(), 181u);
  // The configuration is one printer entry, so it opens with a length byte: 0x12 is 18, the length
  // of "Epson 8-pin 60 dpi", and 1 + 18 makes the 19 bytes compared.
  EXPECT_EQ(config.substr(0, 19), "\x12" "Epson 8-pin 60 dpi");
  const std::string printed = ReadFile(dir.path() / "SALES.B");
  ASSERT_GT(printed.size(), 60 * 8u);
  EXPECT_EQ(printed.substr(0, 5), "\x1b" "3\x18\x1bK");  // init, then the first band
  EXPECT_EQ(printed.substr(printed.size() - 4), "\r\n\x1b" "2");
}

TEST(Program, FormFeedIsOnePrintJob) {
  TempFolder dir;
  testing_support::PrinterChosen(dir.path());
  std::filesystem::create_directories(dir.path() / "jobs");
  const std::filesystem::path client = dir.path() / "fake-lp";
  // The script counts the files already in the folder and saves its input under that number, so
  // the first call writes job0 and the second job1. A form feed split over two calls would leave a
  // job2.
  WriteFile(client, "#!/bin/sh\nn=$(ls \"$1\" | wc -l)\ncat > \"$1/job$n\"\n");
  std::filesystem::permissions(client, std::filesystem::perms::owner_all);
  auto env = QuietEnvironment(dir);
  env["PARETO_LPT1"] = client.string() + " " + (dir.path() / "jobs").string();
  const auto run = RunPareto(dir.path(), "F<Enter>F<Enter><Esc>", {}, env);
  EXPECT_EQ(run.exit_code, 1) << run.stderr_text;
  EXPECT_EQ(ReadFile(dir.path() / "jobs/job0"), "\f\r\n");
  EXPECT_EQ(ReadFile(dir.path() / "jobs/job1"), "\f\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "jobs/job2"));
}

TEST(Program, PrinterOffLineShowsTheErrorScreenAndGoesOn) {
  TempFolder dir;
  testing_support::PrinterChosen(dir.path());
  auto env = QuietEnvironment(dir);
  env["PARETO_LPT1"] = (dir.path() / "no-such-client").string();
  // The snap comes before the Enter that answers the error screen; later the message could be
  // gone.
  const auto run = RunPareto(dir.path(), "F<Enter><snap><Enter><Esc>", {}, env);
  EXPECT_EQ(run.exit_code, 1) << run.stderr_text;
  bool seen = false;
  for (const std::string& line : run.Lines(1)) seen |= line.find("Printer off line. Press ENTER:") != std::string::npos;
  EXPECT_TRUE(seen);
}

}  // namespace
