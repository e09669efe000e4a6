// A save killed between writing its hidden new file and the rename leaves that file
// behind; the next write into the same folder clears such leftovers away, and only those
// whose writing process is gone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "support/killed_write.h"
#include "support/temp_folder.h"

namespace {

using testing_support::KilledWrite;

// The id of a process that has ended and been reaped.
pid_t GonePid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

void Save(Host& host, const std::string& name) {
  TextFile file = host.CreateText(name);
  file.WriteLine("a chart");
  file.Close();
}

}  // namespace

TEST(StaleTemporaries, AKilledSavesLeftoverGoesWithTheNextWriteThere) {
  TempFolder dir;
  dir.MakeFolder("OTHER");
  KilledWrite(dir.path(), "SALES.BAR");
  KilledWrite(dir / "OTHER", "SALES.BAR");
  ASSERT_EQ(dir.Entries().size(), 2u);  // OTHER and the hidden half-written SALES.BAR
  ASSERT_EQ(dir.Entries("OTHER").size(), 1u);

  Host host(dir.path());
  Save(host, "NEW.BAR");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"NEW.BAR", "OTHER"}));
  EXPECT_EQ(dir.Entries("OTHER").size(), 1u) << "a write elsewhere leaves this folder alone";
}

TEST(StaleTemporaries, OnlyTheProgramsOwnWhoseWriterIsGone) {
  TempFolder dir;
  const std::string gone = std::to_string(GonePid());
  const std::string alive = std::to_string(::getpid());
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".SALES.BAR." + gone + ".1~", true},
      {".DEVNAME.CNF." + gone + ".12~", true},
      {".a.b.c." + gone + ".3~", true},
      {".SALES.BAR." + alive + ".1~", false},  // another Host of a running process is writing it
      {".SALES.BAR.1.1~", false},             // process 1 always runs
      {".SALES.BAR." + gone + "~", false},     // no serial
      {".SALES.BAR." + gone + ".x~", false},
      {".SALES.BAR.x" + gone + ".1~", false},
      {"." + gone + ".1~", false},             // no name of a target
      {"SALES.BAR." + gone + ".1~", false},    // not hidden
      {".SALES.BAR." + gone + ".1", false},    // no ~
      {".SALES.BAR.99999999999999999999.1~", false},
      {".notes.txt", false},
      {"SALES.BAR~", false},
  };
  for (const auto& c : cases) dir.Put(c.name, "bytes");
  dir.MakeFolder(".FOLDER." + gone + ".1~");
  ::symlink((dir / "SALES.BAR~").c_str(), (dir / (".LINK." + gone + ".1~")).c_str());

  Host host(dir.path());
  Save(host, "NEW.BAR");
  for (const auto& c : cases) EXPECT_EQ(!dir.Exists(c.name), c.removed) << c.name;
  EXPECT_TRUE(dir.Exists(".FOLDER." + gone + ".1~"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / (".LINK." + gone + ".1~")));
}
