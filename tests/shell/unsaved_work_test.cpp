// Work that must not be lost on the way out: a scale change counts as a change, and an
// end the user did not choose (no printer driver) still offers the save and says on
// standard error why the program ended, where it can be read once the screen is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_pareto.h"

namespace {

using testing_support::RunPareto;
using testing_support::WorkDir;

const std::string CreateChart =
    "C<Enter>" "<Down><Down><Enter>" "SALES<Enter><Enter>" "10<Enter>A<Enter>40<Enter>B<Enter>25<Enter>C<Enter><Esc>";
const std::string SaveQuestion = " Do you want to save it now? (Y/N): ";

// Saved, then changed by one command, then quit: the quit asks only when the command
// changed the chart.
TEST(UnsavedWork, QuitAsksAfterEveryChange) {
  const struct {
    const char* name;
    std::string command;
    bool asks;
  } cases[] = {
      {"scale edited", "U<Enter>100<Enter>0<Enter>20<Enter>", true},
      {"scale edit left at once", "U<Enter><Esc><Esc><Esc>", true},
      {"edit menu option", "E<Enter>18<Enter><Right><Right><Esc>x<Esc>", true},
      {"listing only", "L<Enter>x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const auto work = WorkDir(scratch, "1\r\n2\r\n");
    const auto r = RunPareto(work, CreateChart + "S<Enter>CHART<Enter>" + c.command + "Q<Enter><snap>N");
    EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
    EXPECT_EQ(r.SnapshotsShowing(SaveQuestion), c.asks ? 1 : 0);
  }
}

// A first start in a folder without printer files: the setup is left with Esc, a chart is
// made, plotted and printed with P.
TEST(UnsavedWork, NoPrinterDriverOffersTheSaveThenEndsWith60) {
  const struct {
    const char* name;
    std::string after_message;
    int questions;
    bool kept;
  } cases[] = {
      {"saved", "x<snap>YKEPT<Enter>", 1, true},
      {"given up", "x<snap>N", 1, false},
      {"a save that fails asks again", "x<snap>YNODIR/KEPT<Enter><Enter><snap>YKEPT<Enter>", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const auto work = scratch.path() / "work";
    std::filesystem::create_directories(work);
    const std::map<std::string, std::string> env = {{"PARETO_DATA_DIR", (scratch.path() / "no-data").string()},
                                                    {"PATH", "/usr/bin:/bin"}};
    const auto r = RunPareto(work, "<Esc>" + CreateChart + "P<Enter>p" + c.after_message, {}, env);
    EXPECT_EQ(r.exit_code, 60) << r.stderr_text;
    EXPECT_EQ(r.SnapshotsShowing(SaveQuestion), c.questions);
    EXPECT_EQ(std::filesystem::exists(work / "KEPT.BAR"), c.kept);
    EXPECT_EQ(r.stderr_text, "pareto: Printer driver not found.\n");
  }
}

TEST(UnsavedWork, CtrlCInAFieldSaysWhyOnStandardError) {
  TempFolder scratch;
  const auto r = RunPareto(WorkDir(scratch, "1\r\n2\r\n"), "C<Enter><Down><Down><Enter>SAL<C-c>");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.stderr_text, "pareto: Program terminated by user\n");
}

}  // namespace
