// pareto render --print: the hardcopy of a chart without the menus.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/run_pareto.h"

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
