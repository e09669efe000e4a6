// The data drive command, its test file, and DEFAULTS.CNF, in scratch folders.
#include "document/data_drive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "document_harness.h"
#include "host/host.h"

namespace {

// The path is asked for again until a test file can be written there, with one beep and one
// message for each refusal. The accepted path ends in a backslash or slash and goes into
// DEFAULTS.CNF at once.
TEST(DataDriveChange, Answers) {
  const struct {
    const char* what;
    std::string old_path, keys, path;
    int beeps;
  } cases[] = {
      {"a folder without the backslash", "", "charts<Enter>", "charts\\", 0},
      {"a folder with one", "", "charts\\<Enter>", "charts\\", 0},
      {"a slash counts as one", "", "charts/<Enter>", "charts/", 0},
      {"Enter keeps a good path", "CHARTS\\", "<Enter>", "CHARTS\\", 0},
      {"Esc is tested like Enter", "", "charts<Esc>", "charts\\", 0},
      {"a folder that is not there, then a good one", "", "nowhere<Enter>charts<Enter>", "charts\\", 1},
      {"a drive that is not ready, then a good one", "", "A:\\<Enter>charts<Enter>", "charts\\", 1},
      {"a drive of its own", "", "c:\\charts<Enter>", "c:\\charts\\", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d(c.keys);
    d.folder.MakeFolder("CHARTS");
    // Created as "Charts" but typed as "c:\charts": the lookup ignores case, while the stored path
    // keeps the spelling that was typed.
    d.folder.MakeFolder("cdrive/Charts");
    // The variable puts a folder behind drive C; with the one for A unset, A: counts as a drive
    // that is not ready.
    d.p.host.SetEnv("PARETO_DRIVE_C", d.folder / "cdrive");
    d.p.host.UnsetEnv("PARETO_DRIVE_A");
    d.p.shell.DataPath = c.old_path;
    DataDriveChange(d.p);
    EXPECT_EQ(d.p.shell.DataPath, c.path);
    EXPECT_EQ(d.folder.Read("DEFAULTS.CNF"), c.path + "\r\n");
    EXPECT_EQ(d.h.device.ErrorBeeps(), c.beeps);
    // Both sides are yes or no, so the message must be absent as well when no beep is expected.
    EXPECT_EQ(d.Showed("Invalid drive\\path."), c.beeps > 0);
    EXPECT_TRUE(d.Showed("Data drive\\path: "));
    EXPECT_EQ(d.p.dialogs.windows.depth, 0);
    // The probe file must be gone once the path has been accepted.
    EXPECT_FALSE(d.folder.Exists("CHARTS/temp.tmp"));
    EXPECT_TRUE(d.h.device.ScriptUsedUp());
  }
}

TEST(TestDataPath, Cases) {
  const struct {
    const char* what;
    std::string path;
    HostOp fault_op;
    int fault_error;
    bool result;
  } cases[] = {
      {"a writable folder", "CHARTS\\", HostOp::Spawn, 0, true},
      {"the current folder", "", HostOp::Spawn, 0, true},
      {"a folder that is not there", "NOWHERE\\", HostOp::Spawn, 0, false},
      {"a file where the folder should be", "PLAIN.TXT\\", HostOp::Spawn, 0, false},
      {"a read-only file system", "CHARTS\\", HostOp::Open, EROFS, false},
      {"a full disk", "CHARTS\\", HostOp::Sync, ENOSPC, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d;
    d.folder.MakeFolder("CHARTS");
    d.folder.Put("PLAIN.TXT", "");
    // The leftover tells the outcomes apart: a passing test of CHARTS erases it, and a failing one
    // leaves it, even when the disk is full.
    d.folder.Put("CHARTS/temp.tmp", "left over");
    d.p.shell.DataPath = c.path;
    // A case with error 0 injects nothing, so its Spawn is a filler. The 1 makes the first such
    // operation fail.
    if (c.fault_error != 0) d.p.host.InjectFault(c.fault_op, 1, c.fault_error);
    EXPECT_EQ(TestDataPath(d.p), c.result);
    // A test file left over from before is replaced and erased by a test that passes.
    EXPECT_EQ(d.folder.Exists("CHARTS/temp.tmp"), !(c.result && c.path == "CHARTS\\"));
    EXPECT_FALSE(d.folder.Exists("temp.tmp"));
  }
}

TEST(TestDataPath, FailingToEraseIsARunError) {
  DocumentHarness d;
  // The folder holds no old test file, so the first erase is the one after a successful write.
  d.p.host.InjectFault(HostOp::Unlink, 1, EIO);
  EXPECT_NE(CodeOf([&] { TestDataPath(d.p); }), 0);
}

TEST(Defaults, SaveAndLoad) {
  const struct {
    const char* what;
    std::string file;  // what DEFAULTS.CNF holds; "-" for no file
    std::string path;
  } cases[] = {
      {"no file", "-", ""},
      {"one line", "C:\\CHARTS\\\r\n", "C:\\CHARTS\\"},
      {"LF and more lines", "D:\\X\\\nignored\n", "D:\\X\\"},
      {"no line end", "E:\\", "E:\\"},
      {"empty", "", ""},
      {"a long line is cut to 80", std::string(100, 'p') + "\r\n", std::string(80, 'p')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d;
    // "-" keeps a missing file apart from an empty one; both give an empty path.
    if (c.file != "-") d.folder.Put("DEFAULTS.CNF", c.file);
    LoadDefaults(d.p);
    EXPECT_EQ(d.p.shell.DataPath, c.path);
  }

  DocumentHarness d;
  // Must not turn up in the file: SaveDefaults writes its argument, not the current DataPath.
  d.p.shell.DataPath = "somewhere";
  d.folder.MakeFolder("DATA");
  // The file exists in small letters, and saving must reuse that name rather than add a second
  // file in capitals.
  d.folder.Put("defaults.cnf", "old\r\n");
  SaveDefaults(d.p, std::string(70, 'q'));
  // Saving cuts the path to 65 characters, loading to 80.
  EXPECT_EQ(d.folder.Read("defaults.cnf"), std::string(65, 'q') + "\r\n");
  // Lists the whole folder, so a temporary file left behind by the save would show.
  EXPECT_EQ(d.folder.Entries(), (std::vector<std::string>{"DATA", "defaults.cnf"}));
  d.p.host.InjectFault(HostOp::Write, 1, ENOSPC);
  EXPECT_EQ(CodeOf([&] { SaveDefaults(d.p, "X\\"); }), 101);
  // A failed write ends with code 101 and leaves the earlier contents whole.
  EXPECT_EQ(d.folder.Read("defaults.cnf"), std::string(65, 'q') + "\r\n");
}

}  // namespace
