// The main loop's commands over a scripted console: the ones refused or ignored for the
// chart or the output device at hand ask nothing, and the printer class is settled
// before every menu.
#include <gtest/gtest.h>

#include <string>

#include "host/run_error.h"
#include "shell/main_loop.h"
#include "support/scripted_program.h"

namespace {

TEST(MainCommands, RefusedOrIgnoredCommandsAskNothing) {
  const struct {
    const char* name;
    int command;
    int bars;
    const char* device;
    int beeps;
  } cases[] = {
      {"add to a full chart", 2, 80, "PRN", 1},
      {"add to no chart", 2, 0, "PRN", 1},
      {"save no chart", 3, 0, "PRN", 1},
      {"scale of no chart", 7, 0, "PRN", 1},
      {"edit no chart", 8, 0, "PRN", 1},
      {"list no chart", 5, 0, "PRN", 0},
      {"plot no chart", 6, 0, "PRN", 0},
      {"form feed on a port", 15, 3, "LPT1", 0},
      {"form feed into a file", 15, 3, "C:\\OUT.PRN", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h("");  // any key asked for ends the test with ScriptRanOut
    h.p.chart.BarCount = static_cast<int16_t>(c.bars);
    h.p.hardcopy.DeviceName = c.device;
    EXPECT_NO_THROW(RunCommand(h.p, c.command));
    EXPECT_EQ(h.device.ErrorBeeps(), c.beeps);
    EXPECT_EQ(h.device.Tones().size(), static_cast<std::size_t>(c.beeps));
  }
}

TEST(MainCommands, LaserPrinterIsSettledBeforeTheMenu) {
  const struct {
    const char* printer;
    bool laser;
  } cases[] = {
      {"HP LaserJet II", true}, {"my laser", true}, {"LASER", true}, {"Epson FX-80", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    ProgramInFolder run("<Esc>");
    run.p.hardcopy.PrinterConfig.PrinterName = c.printer;
    int exit_code = -1;
    try {
      RunMainLoop(run.p, /*restart=*/true);
    } catch (const ProgramExit& end) {
      exit_code = end.code;
    }
    EXPECT_EQ(exit_code, 1);
    // The status panel beside the menu gives a laser printer's image size in dots.
    EXPECT_EQ(run.Showed(" Print image dots per inch = "), c.laser);
    EXPECT_EQ(run.Showed(" Print image width = "), !c.laser);
  }
}

}  // namespace
