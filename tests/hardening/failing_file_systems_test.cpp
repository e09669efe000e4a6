// Real file systems that fail, under every command that writes: a full 16 KiB tmpfs and a
// tmpfs remounted read-only (each in a mount namespace of its own, so root is stopped by
// the file system and not by permissions, which root passes), a data folder removed
// after start-up, a data path that is a file, and a full device as the file written.
// Each case ends as a failing operation does: the run-time error, old files their old
// selves, nothing left beside them. Where mounts are not allowed the mount cases are
// skipped with a message.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "child_run.h"
#include "write_commands.h"

namespace {

using hardening::CommandRun;
using hardening::WriteCommand;

constexpr std::string_view Skipped = "SKIP: ";

// In the child: a private mount namespace with a fresh tmpfs at folder.
std::string MountTmpfs(const std::string& folder, const char* options) {
  if (unshare(CLONE_NEWNS) != 0) return std::string(Skipped) + "no mount namespace (" + std::strerror(errno) + ")";
  if (mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string(Skipped) + "mounts not private (" + std::strerror(errno) + ")";
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0)
    return std::string(Skipped) + "no tmpfs mount (" + std::strerror(errno) + ")";
  return {};
}

// Writes until the file system is full.
void FillUp(const std::string& folder) {
  const int fd = open((folder + "/FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string block(512, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  std::string byte = "x";
  while (write(fd, byte.data(), 1) > 0) {
  }
  close(fd);
}

std::string Describe(const CommandRun& run) {
  if (run.error) return "run-time error " + std::to_string(*run.error);
  if (run.asked_again) return "the question again";
  if (run.exit_code) return "exit code " + std::to_string(*run.exit_code);
  return "no failure";
}

// The outcome a failing file system must give: the expected error (or, where the
// command's rules say so, its question again or its own end) and the files as they were.
std::string CheckFailure(const WriteCommand& command, const CommandRun& reference, CommandRun run, int expected) {
  run.after.erase("FILLER");
  const bool own_end = run.exit_code && std::count(command.allowed_exits.begin(), command.allowed_exits.end(), *run.exit_code);
  if (!(run.error == expected || (run.asked_again && command.may_ask_again) || own_end))
    return "ended in " + Describe(run) + ", not run-time error " + std::to_string(expected);
  if (command.sets_saved && run.saved) return "Saved after a failed save";
  return hardening::CheckFilesAfterFailure(command, reference.after, run.after);
}

class FailingFileSystems : public testing::TestWithParam<WriteCommand> {};

TEST_P(FailingFileSystems, FullAndReadOnly) {
  const WriteCommand& command = GetParam();
  fuzz::ScratchFolder reference_folder;
  const CommandRun reference = hardening::RunCommandIn(command, reference_folder.path().string());
  ASSERT_FALSE(reference.error || reference.asked_again || reference.exit_code);

  const struct {
    const char* name;
    int expected;
  } cases[] = {{"a full 16 KiB tmpfs", 101}, {"a read-only tmpfs", 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fuzz::ScratchFolder folder;
    const std::string path = folder.path().string();
    const bool full = c.expected == 101;
    const hardening::ChildOutcome outcome = hardening::InChild([&]() -> std::string {
      if (std::string why = MountTmpfs(path, "size=16k,mode=0755"); !why.empty()) return why;
      std::string setup_failed;
      const CommandRun run = hardening::RunCommandIn(command, path, [&](fuzz::FuzzProgram&) {
        if (full) {
          FillUp(path);
        } else if (mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
          setup_failed = std::string(Skipped) + "no read-only remount (" + std::strerror(errno) + ")";
        }
      });
      if (!setup_failed.empty()) return setup_failed;
      return CheckFailure(command, reference, run, c.expected);
    });
    if (outcome.message.rfind(Skipped, 0) == 0) GTEST_SKIP() << outcome.message;
    EXPECT_TRUE(outcome.ended) << outcome.message;
    EXPECT_EQ(outcome.message, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, FailingFileSystems, testing::ValuesIn(hardening::WriteCommands()),
                         [](const testing::TestParamInfo<WriteCommand>& info) {
                           std::string name;
                           for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The commands that write into the data directory, with a data path that cannot be
// written: a folder removed after start-up, a file in the place of a folder.
TEST(FailingDataPath, RemovedFolderAndFileInItsPlace) {
  const struct {
    const char* command;
    int expected;
  } commands[] = {{"save", 3}, {"DIF export", 3}, {"film hardcopy", 3}, {"data drive", 0}};
  const struct {
    const char* name;
    bool folder_is_file;
  } cases[] = {{"the data folder removed", false}, {"a file as the data folder", true}};
  for (const auto& which : commands) {
    WriteCommand command;
    for (const WriteCommand& c : hardening::WriteCommands())
      if (c.name == which.command) command = c;
    ASSERT_EQ(command.name, which.command);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(which.command) + ", " + c.name);
      fuzz::ScratchFolder folder;
      const std::string path = folder.path().string();
      command.before["CHARTS/"] = "";
      const CommandRun run = hardening::RunCommandIn(command, path, [&](fuzz::FuzzProgram& f) {
        f.p.shell.DataPath = "CHARTS\\";
        std::filesystem::remove_all(folder.path() / "CHARTS");
        if (c.folder_is_file) std::ofstream(folder.path() / "CHARTS") << "not a folder";
      });
      if (which.expected == 0) {
        EXPECT_TRUE(run.asked_again) << "ended in " << Describe(run);  // "Invalid drive\path." and the question
      } else {
        EXPECT_EQ(run.error, std::optional<int>(which.expected)) << "ended in " << Describe(run);
      }
      if (command.sets_saved) {
        EXPECT_FALSE(run.saved);
      }
      for (const auto& [name, bytes] : run.after)
        EXPECT_TRUE(command.before.count(name) || name == "CHARTS") << "a file left behind: " << name;
    }
  }
}

// The file written is a device that is always full (a private one, made in a tmpfs of a
// private mount namespace): the save and the DIF export end in a disk write error.
TEST(FailingDevice, AFullDeviceAsTheFileWritten) {
  const struct {
    const char* name;
    const char* typed;
  } cases[] = {{"save", "FULL<Enter>"}, {"DIF export", "FULL.DIF<Enter>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fuzz::ScratchFolder folder;
    const std::string path = folder.path().string();
    const hardening::ChildOutcome outcome = hardening::InChild([&]() -> std::string {
      if (std::string why = MountTmpfs(path, "size=64k,mode=0755"); !why.empty()) return why;
      WriteCommand command;
      for (const WriteCommand& w : hardening::WriteCommands())
        if (w.name == c.name) command = w;
      command.keys = c.typed;
      std::string setup_failed;
      const CommandRun run = hardening::RunCommandIn(command, path, [&](fuzz::FuzzProgram&) {
        for (const char* name : {"/FULL.BAR", "/FULL.DIF"})
          if (mknod((path + name).c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            setup_failed = std::string(Skipped) + "no device node (" + std::strerror(errno) + ")";
      });
      if (!setup_failed.empty()) return setup_failed;
      if (run.error != 101) return "ended in " + Describe(run) + ", not run-time error 101";
      return {};
    });
    if (outcome.message.rfind(Skipped, 0) == 0) GTEST_SKIP() << outcome.message;
    EXPECT_TRUE(outcome.ended) << outcome.message;
    EXPECT_EQ(outcome.message, "");
  }
}

}  // namespace
