/*
 * Runs the file calls of Host on a real temporary folder and checks both what they leave on the
 * disk and which DOS code a failure gives. Some failures are real, such as a missing folder or
 * /dev/full; others come from InjectFault, which makes the nth operation of a kind fail with a
 * chosen errno. CodeOf runs an action and gives the code of the error it threw, or 0. A save goes
 * through a hidden new file that takes the old one's place at Close, so many tests list the folder
 * as well as read the file.
 */
#include <cerrno>
#include <unistd.h>

#include <gtest/gtest.h>

#include "host/host.h"
#include "support/temp_folder.h"

namespace {

using Names = std::vector<std::string>;

// Puts search results into byte order, capitals before small letters, so that the expected lists
// do not depend on the order in which the folder is read.
Names sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Each line gets CR LF after it. Close is called openly because the sync and the rename belong to
// it, and their errors must reach the caller's CodeOf.
void save(Host& host, const std::string& name, const std::string& line, int lines) {
  TextFile file = host.CreateText(name);
  for (int i = 0; i < lines; ++i) file.WriteLine(line);
  file.Close();
}

}  // namespace

// The rows share one folder, which works because each action is expected to fail and so changes
// nothing. /dev/full accepts an open but answers writes with ENOSPC, so that row gets past the
// open and fails while saving.
TEST(HostFiles, RealFailuresGetTheirDosCodes) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("A.TXT", "a");
  dir.MakeFolder("SUB");
  const struct {
    const char* what;
    std::function<void()> action;
    int code;
  } cases[] = {
      {"missing file", [&] { host.OpenText("NONE.TXT"); }, ErrorCode::FileNotFound},
      {"missing folder", [&] { host.OpenText("NOPE\\A.TXT"); }, ErrorCode::PathNotFound},
      {"create in a missing folder", [&] { host.CreateText("NOPE\\A.TXT"); }, ErrorCode::PathNotFound},
      {"read a folder", [&] { host.OpenText("SUB"); }, ErrorCode::AccessDenied},
      {"write over a folder", [&] { host.CreateText("sub"); }, ErrorCode::AccessDenied},
      {"read a special file", [&] { host.OpenText("/dev/zero"); }, ErrorCode::AccessDenied},
      {"full disk", [&] { save(host, "/dev/full", "x", 1); }, ErrorCode::DiskWriteError},
      {"erase a missing file", [&] { host.Erase("NONE.TXT"); }, ErrorCode::FileNotFound},
      {"erase a folder", [&] { host.Erase("SUB"); }, ErrorCode::AccessDenied},
      {"erase a device", [&] { host.Erase("PRN"); }, ErrorCode::AccessDenied},
      {"bytes of a missing file", [&] { host.ReadBytes("NONE.DAT", 181); }, ErrorCode::FileNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CodeOf(c.action), c.code);
  }
}

// Mode 0555 still lets the folder be listed and entered, so RO is found and only the creation is
// refused. The check is an EXPECT, so the test goes on to put the mode back even when it fails.
TEST(HostFiles, ReadOnlyFolderRefusesNewFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; fault injection covers access denied";
  TempFolder dir;
  Host host(dir.path());
  dir.MakeFolder("RO");
  ::chmod((dir / "RO").c_str(), 0555);
  EXPECT_EQ(CodeOf([&] { host.CreateText("RO\\X.BAR"); }), ErrorCode::AccessDenied);
  ::chmod((dir / "RO").c_str(), 0755);
}

TEST(HostFiles, InjectedFailuresGetTheirDosCodes) {
  const struct {
    Host::Op op;
    int error;
    // Chooses between saving OUT.TXT and reading IN.TXT. It matters for the code as well: EIO on
    // Open is a read error for a reader and a write error for a writer.
    bool writing;
    int code;
  } cases[] = {
      {Host::Op::Open, EACCES, true, ErrorCode::AccessDenied},
      {Host::Op::Open, EROFS, true, ErrorCode::WriteProtected},
      {Host::Op::Open, EMFILE, false, ErrorCode::TooManyOpenFiles},
      {Host::Op::Open, ENFILE, true, ErrorCode::TooManyOpenFiles},
      {Host::Op::Open, ENXIO, false, ErrorCode::DriveNotReady},
      {Host::Op::Open, ENOMEDIUM, true, ErrorCode::DriveNotReady},
      {Host::Op::Open, EIO, false, ErrorCode::DiskReadError},
      {Host::Op::Open, EIO, true, ErrorCode::DiskWriteError},
      {Host::Op::Read, EIO, false, ErrorCode::DiskReadError},
      {Host::Op::Write, ENOSPC, true, ErrorCode::DiskWriteError},
      {Host::Op::Write, EDQUOT, true, ErrorCode::DiskWriteError},
      {Host::Op::Write, EIO, true, ErrorCode::DiskWriteError},
      {Host::Op::Sync, EIO, true, ErrorCode::DiskWriteError},
      {Host::Op::Close, ENOSPC, true, ErrorCode::DiskWriteError},
      {Host::Op::Rename, EROFS, true, ErrorCode::WriteProtected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.op)) + " errno " + std::to_string(c.error));
    // A new folder and Host for each row keep a fault that did not fire, or a file left over, out
    // of the next row.
    TempFolder dir;
    Host host(dir.path());
    dir.Put("IN.TXT", "line\r\n");
    host.InjectFault(c.op, 1, c.error);
    int code = CodeOf([&] {
      if (c.writing) {
        save(host, "OUT.TXT", "x", 1);
      } else {
        TextFile file = host.OpenText("IN.TXT");
        file.ReadLine();
      }
    });
    EXPECT_EQ(code, c.code);
    // A fault that is no longer pending has fired, so the code above came from the injected errno
    // and not from some other failure.
    EXPECT_FALSE(host.FaultsPending());
    // Even a save that fails as late as Close or Rename must not leave a file under the final
    // name.
    EXPECT_FALSE(dir.Exists("OUT.TXT"));
  }
}

// The whole save fails at each of its operations in turn, until one runs clean: every
// time the old file stays byte for byte and nothing is left beside it.
TEST(HostFiles, SafeReplacementAtEveryFailingStep) {
  const std::string old_bytes = "old chart\r\n1\r\n";
  for (Host::Op op : {Host::Op::Open, Host::Op::Write, Host::Op::Sync, Host::Op::Close, Host::Op::Rename}) {
    for (int error : {ENOSPC, EIO}) {
      // The number of operations in a save is not written down here. nth rises until the fault is
      // still pending after the save, which means that fewer than nth operations of that kind took
      // place.
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE(std::to_string(static_cast<int>(op)) + " #" + std::to_string(nth) + " errno " +
                     std::to_string(error));
        // Ends the test if the fault keeps firing, since the loop has no other bound.
        ASSERT_LT(nth, 100);
        TempFolder dir;
        Host host(dir.path());
        dir.Put("CHART.BAR", old_bytes);
        host.InjectFault(op, nth, error);
        // Large enough for several writes.
        int code = CodeOf([&] { save(host, "chart.bar", std::string(1000, 'v'), 200); });
        // Holds for failed and clean saves alike: the hidden file is gone, and the old spelling
        // CHART.BAR stays although the save asked for chart.bar.
        EXPECT_EQ(dir.Entries(), (Names{"CHART.BAR"}));
        if (host.FaultsPending()) {  // ran clean: the new file is complete
          EXPECT_EQ(code, 0);
          // 1000 letters and CR LF make 1002 bytes a line, so 200 lines give 200,400 bytes.
          EXPECT_EQ(dir.Read("CHART.BAR").size(), 200u * 1002u);
          break;
        }
        EXPECT_EQ(code, ErrorCode::DiskWriteError);
        EXPECT_EQ(dir.Read("CHART.BAR"), old_bytes);
      }
    }
  }
}

// A remakeable output (a picture) still replaces its old file whole and leaves nothing
// beside it, and a failing write keeps the old one; only the wait for the disk is
// skipped. Every other file, in any spelling of another name, is synced.
TEST(HostFiles, RemakeableOutputIsReplacedWholeWithoutASync) {
  const auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  TempFolder dir;
  dir.Put("PICTURE.PNG", "old picture");
  Host host(dir.path());
  // The mark is set in small letters and the file is written in capitals, so the mark has to be
  // found without regard to case.
  host.MarkRemakeable("picture.png");
  host.WriteBytes("PICTURE.PNG", bytes("new picture"));
  EXPECT_EQ(dir.Read("PICTURE.PNG"), "new picture");
  EXPECT_EQ(host.OperationCount(HostOp::Sync), 0);
  host.WriteBytes("CHART.BAR", bytes("a chart"));
  // The count runs on over the life of the Host: it was 0 after the picture, so this one sync
  // belongs to CHART.BAR.
  EXPECT_EQ(host.OperationCount(HostOp::Sync), 1);
  EXPECT_EQ(dir.Entries(), (Names{"CHART.BAR", "PICTURE.PNG"}));

  host.InjectFault(HostOp::Write, 1, ENOSPC);
  EXPECT_EQ(CodeOf([&] { host.WriteBytes("PICTURE.PNG", bytes("cut short")); }), ErrorCode::DiskWriteError);
  EXPECT_EQ(dir.Read("PICTURE.PNG"), "new picture");
  EXPECT_EQ(dir.Entries(), (Names{"CHART.BAR", "PICTURE.PNG"}));
}

// A replacement is a new file renamed into place. Unless the link is followed first, the rename
// would turn LINK.BAR into a plain file and leave REAL.BAR old; unless the mode is copied, 0640
// would be lost.
TEST(HostFiles, ReplacementKeepsTheFilesModeAndFollowsLinks) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("REAL.BAR", "old");
  ::chmod((dir / "REAL.BAR").c_str(), 0640);
  ASSERT_EQ(::symlink("REAL.BAR", (dir / "LINK.BAR").c_str()), 0);
  save(host, "LINK.BAR", "new", 1);
  EXPECT_EQ(dir.Read("REAL.BAR"), "new\r\n");
  struct stat st;
  // lstat looks at the link itself and stat at the file behind it, so the first shows that the
  // link survived and the second that the mode did.
  ASSERT_EQ(::lstat((dir / "LINK.BAR").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat((dir / "REAL.BAR").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// What would be an error elsewhere is a plain no here: a missing folder, a drive with no setting,
// an invalid drive letter. A folder is not a file, while device names count as existing.
TEST(HostFiles, FileExistsNeverThrows) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("CHRTMODE.DAT", "x");
  dir.MakeFolder("SUB");
  // A setting inherited from the machine running the test could give Q: a folder, so it is taken
  // away first.
  host.UnsetEnv("PARETO_DRIVE_Q");
  const struct {
    const char* name;
    bool exists;
  } cases[] = {
      {"chrtmode.dat", true}, {"NONE.DAT", false}, {"NOPE\\X.DAT", false}, {"Q:\\X.DAT", false},
      {"1:X.DAT", false},     {"SUB", false},      {"NUL", true},          {"LPT1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host.FileExists(c.name), c.exists);
  }
  // A file that is there but cannot be opened also counts as missing, and the error is not passed
  // on.
  host.InjectFault(Host::Op::Open, 1, EIO);
  EXPECT_FALSE(host.FileExists("CHRTMODE.DAT"));
}

TEST(HostFiles, BytesOfRecordFiles) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("PRINTERS.DAT", "0123456789");
  EXPECT_EQ(host.FileSize("printers.dat"), 10u);
  const struct {
    // An upper limit, not a demand: 3 bytes from offset 4 give 456, while 181 from offset 8 give
    // just 89. An offset at the end (10) or far beyond it (1000) gives no bytes and no error.
    std::size_t max_bytes;
    std::uint64_t offset;
    std::string bytes;
  } cases[] = {
      {181, 0, "0123456789"},  // a short file gives what is there
      {3, 4, "456"},
      {181, 8, "89"},
      {5, 10, ""},
      {5, 1000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    auto bytes = host.ReadBytes("PRINTERS.DAT", c.max_bytes, c.offset);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
  }

  std::vector<std::uint8_t> record(181);
  // The product is cut to one byte, so it wraps at i = 37, where 259 becomes 3. The record thus
  // holds a zero, a CR (i = 75) and 0x1A (i = 150), which handling as text could change or stop
  // at.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 7);
  host.WriteBytes("chrtmode.dat", record);
  // Asking for more than 181 bytes would also show anything added after the record.
  EXPECT_EQ(host.ReadBytes("CHRTMODE.DAT", 1000), record);
  EXPECT_EQ(dir.Entries(), (Names{"PRINTERS.DAT", "chrtmode.dat"}));
}

TEST(HostFiles, EraseRemovesTheFileFoundWithoutCase) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("Charts/test.bar", "x");
  host.Erase("CHARTS\\TEST.BAR");
  EXPECT_FALSE(dir.Exists("Charts/test.bar"));

  dir.Put("Charts/keep.bar", "x");
  // The file is found, but its removal fails, so the error must be reported and the file must
  // still be there.
  host.InjectFault(Host::Op::Unlink, 1, EROFS);
  EXPECT_EQ(CodeOf([&] { host.Erase("CHARTS\\KEEP.BAR"); }), ErrorCode::WriteProtected);
  EXPECT_TRUE(dir.Exists("Charts/keep.bar"));
}

// Rename returns its code, 0 for success, where the other calls throw. A new name that differs
// only in case finds the old file itself, and this must not count as an existing target; the very
// same spelling is refused.
TEST(HostFiles, RenameResults) {
  const struct {
    const char* what;
    const char* old_name;
    const char* new_name;
    int result;
    Names after;  // the data folder afterwards
  } cases[] = {
      {"plain", "OLD.BAR", "NEW.BAR", 0, {"NEW.BAR", "other.bar"}},
      {"to another extension", "OLD.BAR", "NEW.TXT", 0, {"NEW.TXT", "other.bar"}},
      {"change of case only", "old.bar", "Old.Bar", 0, {"Old.Bar", "other.bar"}},
      {"to itself", "old.bar", "old.bar", ErrorCode::AccessDenied, {"old.bar", "other.bar"}},
      {"onto an existing file", "OLD.BAR", "OTHER.BAR", ErrorCode::AccessDenied, {"old.bar", "other.bar"}},
      {"missing file", "NONE.BAR", "NEW.BAR", ErrorCode::FileNotFound, {"old.bar", "other.bar"}},
      {"into a missing folder", "OLD.BAR", "NOPE\\NEW.BAR", ErrorCode::PathNotFound, {"old.bar", "other.bar"}},
      {"across drives", "Q:OLD.BAR", "R:NEW.BAR", ErrorCode::NotSameDevice, {"old.bar", "other.bar"}},
      {"onto a device", "OLD.BAR", "PRN.BAR", ErrorCode::AccessDenied, {"old.bar", "other.bar"}},
      {"on a drive", "q:\\old.bar", "Q:\\NEW.BAR", 0, {"NEW.BAR", "other.bar"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    Host host(dir.path());
    dir.Put("data/old.bar", "o");
    dir.Put("data/other.bar", "t");
    host.SetCurrentDirectory(dir / "data");
    // Q: and R: both lie inside this one temporary folder, so the system itself could do the move.
    // The row across drives is therefore refused because the letters differ.
    host.SetEnv("PARETO_DRIVE_Q", dir / "data");
    host.SetEnv("PARETO_DRIVE_R", dir.path().string());
    EXPECT_EQ(host.Rename(c.old_name, c.new_name), c.result);
    EXPECT_EQ(dir.Entries("data"), c.after);
  }
}

TEST(HostFiles, RenameToAnotherFolderOfTheDrive) {
  TempFolder dir;
  Host host(dir.path());
  dir.Put("a/x.bar", "x");
  dir.MakeFolder("B");
  EXPECT_EQ(host.Rename("A\\X.BAR", "b\\Y.BAR"), 0);
  EXPECT_EQ(dir.Read("B/Y.BAR"), "x");
  // No drive letters are involved this time: EXDEV from the system has to give the same code as
  // two different letters do.
  host.InjectFault(Host::Op::Rename, 1, EXDEV);
  EXPECT_EQ(host.Rename("B\\Y.BAR", "A\\X.BAR"), ErrorCode::NotSameDevice);
}

// A search does not fail: a missing folder, a drive with no setting or a pattern that ends in a
// separator gives an empty list. The names come back without their folder and in the spelling they
// have on the disk.
TEST(HostFiles, DirectorySearch) {
  TempFolder dir;
  Host host(dir.path());
  for (const char* name : {"chart.bar", "CHART.BAK", "notes.txt", "README"}) dir.Put(std::string("Data/") + name, "x");
  dir.MakeFolder("Data/store.bar");  // folders are found too, as by a search for all attributes
  host.SetEnv("PARETO_DRIVE_Q", dir / "Data");
  host.UnsetEnv("PARETO_DRIVE_R");
  const struct {
    std::string pattern;
    Names found;
  } cases[] = {
      {"DATA\\*.BAR", {"chart.bar", "store.bar"}},
      {"data/*.BA?", {"CHART.BAK", "chart.bar", "store.bar"}},
      {"DATA\\*.*", {"CHART.BAK", "README", "chart.bar", "notes.txt", "store.bar"}},
      {"DATA\\*", {"README"}},
      {"DATA\\C*.B*", {"CHART.BAK", "chart.bar"}},
      {"DATA\\NOTES.TXT", {"notes.txt"}},
      {"DATA\\*.XYZ", {}},
      {"Q:*.BAR", {"chart.bar", "store.bar"}},
      {"q:\\*.TXT", {"notes.txt"}},
      {dir / "DATA/*.TXT", {"notes.txt"}},
      {"NOPE\\*.BAR", {}},
      {"R:\\*.BAR", {}},
      {"DATA\\", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(sorted(host.FindFiles(c.pattern)), c.found);
  }
  // With no folder in the pattern, the search looks in the current folder of the Host.
  host.SetCurrentDirectory(dir / "Data");
  EXPECT_EQ(sorted(host.FindFiles("*.TXT")), (Names{"notes.txt"}));
}
