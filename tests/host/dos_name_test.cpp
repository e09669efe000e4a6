/*
 * Checks two rules about DOS names that need no disk: whether a wildcard pattern fits a file name,
 * and which device, if any, a name stands for. Both tests run a table through one function under a
 * trace that names the row, so a wrong row is reported and the rest still run.
 */
#include "host/dos_name.h"

#include <gtest/gtest.h>

// The name is split at its last dot and letter case is ignored. So my.sales.bar is my.sales plus
// bar: *.BAR takes it, but MY.* does not, since MY is not my.sales.
TEST(DosPattern, NameAndExtensionMatchedApart) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.BAR", "chart.bar", true},
      {"*.BAR", "CHART.BAK", false},
      {"*.BA?", "CHART.BAK", true},
      {"*.BA?", "chart.bar", true},
      {"*.BA?", "CHART.BA", true},  // a trailing ? also stands for nothing
      {"*.BA?", "CHART.BARS", false},
      {"*.*", "README", true},
      {"*.*", "chart.bar", true},
      {"*", "README", true},
      {"*", "chart.bar", false},  // no dot in the pattern: no extension in the name
      {"*.", "README", true},
      {"*.", "chart.bar", false},
      {"C*.B*", "Chart.Bak", true},
      {"C*.B*", "achart.bar", false},
      {"CH?RT.BAR", "chart.bar", true},
      {"CH?RT.BAR", "chrt.bar", false},
      {"CHART???.BAR", "chart.bar", true},
      {"*.BAR", "my.sales.bar", true},  // the extension follows the last dot
      {"MY.*", "my.sales.bar", false},
      {"*.BAR", ".bar", true},
      {"SALES.BAR", "sales.bar", true},
      {"SALES.BAR", "sales.bar2", false},
      {"*T.BAR", "chart.bar", true},
      {"*T.BAR", "charts.bar", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(MatchDosPattern(c.pattern, c.name), c.matches);
  }
}

// Folder and drive are dropped first, then everything from the first dot on: LPT3.X.Y is LPT3.
TEST(DosDevice, NamesInAnyCaseFolderAndExtension) {
  const struct {
    const char* name;
    Device device;
  } cases[] = {
      {"PRN", Device::Prn},
      {"prn.bar", Device::Prn},
      {"C:\\CHARTS\\lpt1.b", Device::Lpt1},
      {"/home/ann/Com2", Device::Com2},
      {"NUL.TXT", Device::Nul},
      {"LPT1:", Device::Lpt1},
      {"a:lst", Device::Lst},
      {"Aux", Device::Aux},
      {"LPT3.X.Y", Device::Lpt3},
      {"PRNX", Device::None},
      {"LPT4", Device::None},
      {"XPRN.BAR", Device::None},
      {"PRN\\CHART.BAR", Device::None},  // a folder called PRN is only a folder
      {"", Device::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeviceNamed(c.name), c.device);
  }
  EXPECT_EQ(DeviceName(Device::Lpt2), "LPT2");
  // NUL is a device, yet its output goes to no print client.
  EXPECT_FALSE(IsPrintRoute(Device::Nul));
  EXPECT_TRUE(IsPrintRoute(Device::Com1));
}
