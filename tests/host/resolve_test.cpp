/*
 * Checks how Host turns a DOS name into a Linux path. ResolvePath starts at a drive's folder, the
 * root or the current folder and matches the name part by part with what is on the disk, without
 * regard to case. With its second argument true the last part may be missing and keeps its
 * spelling, but the folders before it must exist. A name that cannot be resolved throws a DOS
 * code, which CodeOf hands back.
 */
#include <cctype>

#include <gtest/gtest.h>

#include "host/host.h"
#include "support/temp_folder.h"

namespace {

std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Resolve : public ::testing::Test {
 protected:
  Resolve() : host(dir.path()) {
    dir.Put("Charts/Sales/Q1.bar", "q1");
    dir.Put("notes.txt", "n");
    host.UnsetEnv("PARETO_DRIVE_Q");
  }
  // Declared before host, which is built from its path.
  TempFolder dir;
  Host host;
};

}  // namespace

// Repeated or mixed separators count as one, . and .. are worked out, and a dot or separator at
// the end is dropped.
TEST_F(Resolve, FindsExistingNamesWithoutRegardToCase) {
  const struct {
    const char* dos_name;
    const char* found;
  } cases[] = {
      {"CHARTS\\SALES\\q1.BAR", "Charts/Sales/Q1.bar"},
      {"charts/sales/Q1.BAR", "Charts/Sales/Q1.bar"},
      {"Charts\\/Sales\\\\Q1.bar", "Charts/Sales/Q1.bar"},
      {"CHARTS\\SALES\\..\\SALES\\.\\Q1.BAR", "Charts/Sales/Q1.bar"},
      {"NOTES.TXT", "notes.txt"},
      {"NOTES.TXT.", "notes.txt"},
      {"CHARTS\\", "Charts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos_name);
    EXPECT_EQ(host.ResolvePath(c.dos_name), dir / c.found);
  }
}

TEST_F(Resolve, AbsoluteNamesStartAtTheRoot) {
  // The whole Linux path in capitals, with backslashes, as the program writes it.
  std::string dos = upper(dir / "charts/sales/q1.bar");
  // The folders above the temporary one are in capitals too by now, so the search without case has
  // to begin at the root.
  for (char& c : dos) c = c == '/' ? '\\' : c;
  EXPECT_EQ(host.ResolvePath(dos), dir / "Charts/Sales/Q1.bar");
}

TEST_F(Resolve, NewFilesKeepTheirCaseInsideFoldersFound) {
  EXPECT_EQ(host.ResolvePath("CHARTS\\SALES\\New.Bar", true), dir / "Charts/Sales/New.Bar");
  EXPECT_EQ(host.ResolvePath("charts\\NEW.", true), dir / "Charts/NEW");

  TextFile file = host.CreateText("charts\\sales\\Q2.BAR");
  file.WriteLine("x");
  file.Close();
  EXPECT_EQ(dir.Entries("Charts/Sales"), (std::vector<std::string>{"Q1.bar", "Q2.BAR"}));
}

TEST_F(Resolve, AnExactSpellingComesFirstThenAFixedOne) {
  dir.MakeFolder("dup");
  dir.MakeFolder("DUP");
  EXPECT_EQ(host.ResolvePath("dup\\x", true), dir / "dup/x");
  EXPECT_EQ(host.ResolvePath("DUP\\x", true), dir / "DUP/x");
  // Dup fits both folders equally well. DUP, the first in byte order, is expected, so the order in
  // which the folder is read must not decide.
  EXPECT_EQ(host.ResolvePath("Dup\\x", true), dir / "DUP/x");
}

TEST_F(Resolve, MissingFilesAndFolders) {
  const struct {
    // A std::string with a given length, because one row has a zero byte inside: 9 letters, the
    // zero and X make 11. As a plain C string it would end at NOTES.TXT, which exists.
    std::string dos_name;
    bool for_create;
    int code;
  } cases[] = {
      {"CHARTS\\NONE.BAR", false, ErrorCode::FileNotFound},
      {"CHARTS\\*.BAR", true, ErrorCode::FileNotFound},  // a pattern is no name to create
      {"CHART?\\NEW.BAR", true, ErrorCode::PathNotFound},
      {std::string("NOTES.TXT\0X", 11), true, ErrorCode::FileNotFound},
      {"CHARTS\\NONE.BAR", true, 0},
      {"NOPE\\X.BAR", true, ErrorCode::PathNotFound},
      {"NOPE\\X.BAR", false, ErrorCode::PathNotFound},
      {"NOTES.TXT\\X.BAR", true, ErrorCode::PathNotFound},  // a file is not a folder
      {"", false, ErrorCode::FileNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos_name);
    EXPECT_EQ(CodeOf([&] { host.ResolvePath(c.dos_name, c.for_create); }), c.code);
  }
}

TEST_F(Resolve, DriveLettersNameFoldersOfTheEnvironment) {
  host.SetEnv("PARETO_DRIVE_Q", dir / "Charts");
  EXPECT_EQ(host.ResolvePath("q:\\sales\\q1.bar"), dir / "Charts/Sales/Q1.bar");
  EXPECT_EQ(host.ResolvePath("Q:SALES\\Q1.BAR"), dir / "Charts/Sales/Q1.bar");
  EXPECT_EQ(host.ResolvePath("Q:\\", true), dir / "Charts");
  // NOTES.TXT does exist one folder above Charts, so this shows that .. cannot climb out of the
  // drive.
  EXPECT_EQ(CodeOf([&] { host.ResolvePath("Q:\\..\\NOTES.TXT"); }), ErrorCode::PathNotFound);

  const struct {
    const char* dos_name;
    int code;
  } failures[] = {
      {"R:\\X.BAR", ErrorCode::DriveNotReady},  // no PARETO_DRIVE_R
      {"1:X.BAR", ErrorCode::InvalidDrive},
      {"*:X.BAR", ErrorCode::InvalidDrive},
  };
  host.UnsetEnv("PARETO_DRIVE_R");
  for (const auto& c : failures) {
    SCOPED_TRACE(c.dos_name);
    EXPECT_EQ(CodeOf([&] { host.ResolvePath(c.dos_name, true); }), c.code);
  }
  // A setting that points nowhere gives the same code as no setting.
  host.SetEnv("PARETO_DRIVE_R", dir / "gone");  // a drive whose folder is not there
  EXPECT_EQ(CodeOf([&] { host.ResolvePath("R:X.BAR", true); }), ErrorCode::DriveNotReady);
}

TEST_F(Resolve, RelativeNamesFollowTheHostsOwnFolder) {
  host.SetCurrentDirectory(dir / "Charts");
  EXPECT_EQ(host.CurrentDirectory(), dir / "Charts");
  EXPECT_EQ(host.ResolvePath("SALES\\Q1.BAR"), dir / "Charts/Sales/Q1.bar");
  // A relative folder is taken from the current one, here Charts.
  host.SetCurrentDirectory("Sales");
  EXPECT_EQ(host.CurrentDirectory(), dir / "Charts/Sales");
}

// The folder is dropped and the device comes back as its bare name in capitals.
TEST_F(Resolve, DeviceNamesAreNoPaths) {
  EXPECT_EQ(host.ResolvePath("CHARTS\\prn.bar"), "PRN");
  EXPECT_EQ(host.ResolvePath("nul"), "NUL");
}

TEST_F(Resolve, ErrorAddressIsTheCallersLine) {
  ErrorSite site;
  // The 2 leads to the OpenText call below, so no line may be added or removed between here and
  // that call.
  const auto line = static_cast<uint16_t>(__LINE__ + 2);
  try {
    host.OpenText("NONE.BAR");
  } catch (const RunError& e) {
    site = e.site;
  }
  EXPECT_EQ(site.offset, line);
  // Here() is called in this same file, so equal segments show that the error was placed in the
  // caller's file.
  EXPECT_EQ(site.Segment(), ErrorSite::Here().Segment());
}
