// How printers are classed by name and how hardcopy files are named after the chart.
#include "hardcopy/output_names.h"

#include <gtest/gtest.h>

#include "world.h"

namespace {

// The whole name has to match, in either case: "PRN.TXT" and " PRN" fail because of the extra
// characters, and "LPT1" counts as a file name here.
TEST(OutputNames, PrinterDevices) {
  const struct {
    const char* name;
    bool printer;
  } cases[] = {{"PRN", true}, {"prn", true}, {"Lst", true}, {"LPT1", false}, {"PRN.TXT", false}, {" PRN", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPrinterDevice(c.name), c.printer) << c.name;
}

// A keyword anywhere in the name decides, whatever its case, and the two classes are independent:
// "LASER FILM" is in both, "Epson FX" in neither.
TEST(OutputNames, PrinterClassesByName) {
  const struct {
    const char* name;
    bool laser, film;
  } cases[] = {
      {"HP Laserjet", true, false}, {"my laser", true, false}, {"Film recorder", false, true},
      {"scodl out", false, true},   {"LASER FILM", true, true}, {"Epson FX", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.p.hardcopy.PrinterConfig.PrinterName = c.name;
    EXPECT_EQ(IsLaserPrinter(w.p), c.laser);
    EXPECT_EQ(IsFilmRecorder(w.p), c.film);
  }
}

// The base loses its folder, after either kind of slash, and everything from the first dot. The
// tag is upper case even for "sales.bar", and empty for an unknown extension.
TEST(OutputNames, FileNamesAfterTheChart) {
  const struct {
    const char* chart;
    const char* base;
    const char* tag;
  } cases[] = {
      {"SALES.BAR", "SALES", ".B"},
      {"C:\\CHARTS\\SALES.BAR", "SALES", ".B"},
      {"charts/sales.bar", "sales", ".B"},
      {"TREND.LIN", "TREND", ".L"},
      {"NOTE.WRD", "NOTE", ".W"},
      {"PLAN.TIM", "PLAN", ".T"},
      {"A.LIN.BAR", "A", ".B"},  // .BAR is looked for first
      {"NONAME", "NONAME", ""},
      {"X.TXT", "X", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chart);
    EXPECT_EQ(BaseName(c.chart), c.base);
    EXPECT_EQ(ExtensionTag(c.chart), c.tag);
  }
  // DataPath carries its own trailing backslash, so folder, base and tag simply join: "C:\CHARTS\"
  // + "SALES" + ".B". Without a tag the name ends at the base, with no dot.
  World w;
  w.p.shell.DataPath = "C:\\CHARTS\\";
  EXPECT_EQ(OutputFileName(w.p, "SALES.BAR"), "C:\\CHARTS\\SALES.B");
  EXPECT_EQ(OutputFileName(w.p, "NONAME"), "C:\\CHARTS\\NONAME");
}

}  // namespace
