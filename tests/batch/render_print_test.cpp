// pareto render --print: the hardcopy of a chart without the menus.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/run_pareto.h"
#include "support/sample_charts.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// A small vertical chart, made through the program's own data entry and save.
std::filesystem::path MakeChart(const std::filesystem::path& work) {
  testing_support::PrinterChosen(work);
  const auto r = testing_support::RunPareto(
      work, "c<Enter><Down><Down><Enter>Sales<Enter><Enter>10<Enter>North<Enter>40<Enter>South<Enter><Esc>"
            "s<Enter>sales<Enter>q<Enter>");
  EXPECT_EQ(r.exit_code, 1);
  return work / "SALES.BAR";
}

// The shipped printer files are in data_dir.
int RunRender(const std::filesystem::path& work, const std::vector<std::string>& args,
              const std::string& data_dir = std::string(PARETO_BINARY_DIR) + "/data") {
  std::string command = "cd '" + work.string() + "' && PARETO_DATA_DIR='" + data_dir + "' '" +
                        testing_support::ParetoBinary() + "' render";
  for (const auto& a : args) command += " '" + a + "'";
  command += " 2>stderr.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RenderPrint, EachPrinterClassWritesItsOwnBytes) {
  const struct {
    const char* printer;
    std::string starts_with;
  } cases[] = {
      {"1", "\x1b" "3\x18"},         // Epson: line spacing first
      {"7", "\x1b*t"},               // LaserJet: the raster resolution
  };
  TempFolder scratch;
  const auto work = scratch.path() / "work";
  std::filesystem::create_directories(work);
  ASSERT_TRUE(std::filesystem::exists(MakeChart(work)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    EXPECT_EQ(RunRender(work, {"--print=out.prn", std::string("--printer=") + c.printer, "SALES.BAR"}), 0)
        << ReadFile(work / "stderr.txt");
    const std::string bytes = ReadFile(work / "out.prn");
    EXPECT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, c.starts_with.size()), c.starts_with);
    EXPECT_FALSE(std::filesystem::exists(work / "SALES.png"));  // no picture without --out
  }
}

// A printer device takes each page of a full-page chart as a print job of its own, as the
// program prints them; together they are the bytes a print file gets.
TEST(RenderPrint, APrinterDeviceTakesEachPageAsAPrintJob) {
  TempFolder scratch;
  const auto work = scratch.path() / "work";
  std::filesystem::create_directories(work / "jobs");
  SaveGalleryChart(GalleryChartNamed("TALL"), work, Adapter::Vga, 2);
  // A print client of our own: each job it is given becomes jobs/jobN.
  const std::string lp = scratch.Script("fake-lp", "n=$(ls \"$1\" | wc -l)\ncat > \"$1/job$n\"\n");
  ::setenv("PARETO_LPT1", (lp + " " + (work / "jobs").string()).c_str(), 1);
  EXPECT_EQ(RunRender(work, {"--print=PRN", "--printer=7", "TALL.BAR"}), 0) << ReadFile(work / "stderr.txt");
  ::unsetenv("PARETO_LPT1");
  EXPECT_EQ(RunRender(work, {"--print=out.prn", "--printer=7", "TALL.BAR"}), 0) << ReadFile(work / "stderr.txt");
  EXPECT_EQ(scratch.Entries("work/jobs"), (std::vector<std::string>{"job0", "job1"}));
  const std::string first = ReadFile(work / "jobs" / "job0"), second = ReadFile(work / "jobs" / "job1");
  EXPECT_EQ(first.substr(0, 3), "\x1b*t");
  EXPECT_EQ(second.substr(0, 3), "\x1b*t");
  EXPECT_TRUE(first + second == ReadFile(work / "out.prn"));
}

TEST(RenderPrint, WithoutAChosenPrinterEndsWithCode60) {
  TempFolder scratch;
  const auto work = scratch.path() / "work";
  std::filesystem::create_directories(work);
  MakeChart(work);
  std::filesystem::remove(work / "chrtmode.dat");
  EXPECT_EQ(RunRender(work, {"--print=out.prn", "SALES.BAR"}), 60);
  EXPECT_EQ(ReadFile(work / "stderr.txt"), "pareto render: Printer driver not found.\n");
  EXPECT_FALSE(std::filesystem::exists(work / "out.prn"));
}

// A printer that cannot be had is the printer file's fault, told before the chart is
// read: never the chart's.
TEST(RenderPrint, PrinterProblemsNameThePrinterFileNotTheChart) {
  const std::string shipped = std::string(PARETO_BINARY_DIR) + "/data";
  const struct {
    const char* what;
    const char* printer;
    std::string data_dir;
    bool two_entries_here;  // a PRINTERS.DAT of two entries in the current folder
    int exit_code;
    std::string message;
  } cases[] = {
      {"past the shipped entries", "12", shipped, false, 1,
       shipped + "/PRINTERS.DAT has 11 entries; there is no printer 12"},
      {"past a file of two", "3", shipped, true, 1, "pareto render: PRINTERS.DAT has 2 entries; there is no printer 3"},
      {"the last of two", "2", shipped, true, 0, ""},
      {"no printer files at all", "1", "/nonexistent", false, 60, "Printer driver not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder scratch;
    const auto work = scratch.path() / "work";
    std::filesystem::create_directories(work);
    MakeChart(work);
    if (c.two_entries_here) {
      WriteFile(work / "PRINTERS.DAT", ReadFile(shipped + "/PRINTERS.DAT").substr(0, 2 * 181));
      WriteFile(work / "PRINTERS.DES", "one\r\ntwo\r\n");
    }
    EXPECT_EQ(RunRender(work, {"--print=out.prn", std::string("--printer=") + c.printer, "SALES.BAR"}, c.data_dir),
              c.exit_code);
    const std::string errors = ReadFile(work / "stderr.txt");
    if (c.exit_code == 0) {
      EXPECT_EQ(errors, "");
      continue;
    }
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_EQ(errors.find("SALES.BAR"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(work / "out.prn"));
  }
}

TEST(RenderPrint, BadCommandLines) {
  TempFolder scratch;
  EXPECT_EQ(RunRender(scratch.path(), {"--printer=3", "A.BAR"}), 2);
  EXPECT_EQ(RunRender(scratch.path(), {"--print=x", "--printer=0", "A.BAR"}), 2);
  EXPECT_EQ(RunRender(scratch.path(), {"--print=x", "A.BAR", "B.BAR"}), 2);
}

}  // namespace
