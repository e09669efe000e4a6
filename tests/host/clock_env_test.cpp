#include <gtest/gtest.h>

#include "host/host.h"
#include "support/temp_folder.h"

TEST(HostClock, DatesKnowTheirDayOfTheWeek) {
  const struct {
    int year, month, day;
    int day_of_week;  // -1: no such date
  } cases[] = {
      {1991, 3, 5, 2},    // a Tuesday
      {2001, 1, 1, 1},    // a Monday
      {2000, 2, 29, 2},   // leap day of a century year
      {1999, 2, 29, -1},  // not a leap year
      {2024, 13, 1, -1},
      {2024, 0, 1, -1},
      {2024, 4, 31, -1},
      {2023, 12, 31, 0},  // a Sunday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    auto date = Host::MakeDate(c.year, c.month, c.day);
    if (c.day_of_week < 0) {
      EXPECT_FALSE(date.has_value());
    } else {
      ASSERT_TRUE(date.has_value());
      EXPECT_EQ(date->day_of_week, c.day_of_week);
    }
  }
}

TEST(HostClock, TodayCanBeFixed) {
  Host host("/");
  host.SetEnv("PARETO_TODAY", "2001-01-01");
  EXPECT_EQ(host.Today(), (Host::Date{2001, 1, 1, 1}));
  EXPECT_TRUE(host.SetToday(1991, 3, 5));
  EXPECT_EQ(host.Today(), (Host::Date{1991, 3, 5, 2}));
  EXPECT_FALSE(host.SetToday(1991, 2, 30));
  EXPECT_EQ(host.Today(), (Host::Date{1991, 3, 5, 2}));
  host.ClearToday();
  EXPECT_EQ(host.Today(), (Host::Date{2001, 1, 1, 1}));
}

TEST(HostClock, DosVersionIsTheKernels) {
  auto [major, minor] = Host("/").DosVersion();
  EXPECT_GT(major, 0);
  EXPECT_GE(minor, 0);
}

TEST(HostEnvironment, OwnCopyPerHost) {
  Host a("/"), b("/");
  a.SetEnv("PARETO_X", "1");
  EXPECT_EQ(a.GetEnv("PARETO_X"), "1");
  EXPECT_FALSE(b.GetEnv("PARETO_X").has_value());
  a.UnsetEnv("PARETO_X");
  EXPECT_FALSE(a.GetEnv("PARETO_X").has_value());
}

TEST(HostEnvironment, FindAlongPath) {
  TempFolder dir;
  dir.Put("bin1/other", "x");
  dir.Put("bin2/printers.des", "path");
  dir.Put("share/PRINTERS.DAT", "shared");
  dir.MakeFolder("work");
  Host host(dir / "work");
  host.SetEnv("PATH", dir / "bin1" + ":" + dir / "bin2");
  const struct {
    const char* name;
    std::optional<std::string> found;
  } cases[] = {
      {"PRINTERS.DES", dir / "bin2/printers.des"},
      {"PRINTERS.DAT", dir / "share/PRINTERS.DAT"},
      {"NONE.DAT", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host.FindAlongPath(c.name, {dir / "share"}), c.found);
  }
  dir.Put("work/Printers.Des", "here");  // the current folder comes first
  EXPECT_EQ(host.FindAlongPath("PRINTERS.DES"), dir / "work/Printers.Des");
}

// Both printer files are looked for in one walk along PATH: a folder is read at most once
// for the two, and not at all when it holds both as spelled.
TEST(HostEnvironment, FindAlongPathReadsEachFolderAtMostOnce) {
  TempFolder dir;
  dir.MakeFolder("work");
  dir.Put("bin1/other", "x");
  dir.Put("bin2/printers.des", "path");
  dir.Put("bin2/PRINTERS.DAT/inside", "a folder, not the file");
  dir.Put("share/PRINTERS.DAT", "shared");
  dir.Put("share/PRINTERS.DES", "shared");
  dir.Put("exact/PRINTERS.DES", "exact");
  dir.Put("exact/PRINTERS.DAT", "exact");
  const struct {
    std::string path;
    std::optional<std::string> des, dat;
    long folders_read;
  } cases[] = {
      // work, bin1 and bin2 are read (once each); share answers DAT to a stat.
      {dir / "bin1" + ":" + dir / "bin2", dir / "bin2/printers.des", dir / "share/PRINTERS.DAT", 3},
      // Found exactly as spelled in the first folder after work: only work is read.
      {dir / "exact" + ":" + dir / "bin1", dir / "exact/PRINTERS.DES", dir / "exact/PRINTERS.DAT", 1},
      {dir / "bin1", dir / "share/PRINTERS.DES", dir / "share/PRINTERS.DAT", 2},
      // A folder named again, and the current folder named in PATH, are read once.
      {dir / "bin1" + ":" + dir / "work" + ":" + dir / "bin1", dir / "share/PRINTERS.DES", dir / "share/PRINTERS.DAT", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Host host(dir / "work");
    host.SetEnv("PATH", c.path);
    const auto found = host.FindEachAlongPath({"PRINTERS.DES", "PRINTERS.DAT"}, {dir / "share"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], c.des);
    EXPECT_EQ(found[1], c.dat);
    EXPECT_EQ(host.OperationCount(HostOp::List), c.folders_read);
  }
  // What is not anywhere is still looked for without regard to case in every folder.
  Host host(dir / "work");
  host.SetEnv("PATH", dir / "bin1");
  EXPECT_EQ(host.FindEachAlongPath({"NONE.DAT", "OTHER"}), (std::vector<std::optional<std::string>>{std::nullopt, dir / "bin1/other"}));
  EXPECT_EQ(host.OperationCount(HostOp::List), 2);
}
