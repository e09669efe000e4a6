// Every command that writes, with the Nth operation of a kind (open, write, sync, close,
// rename, unlink) failing, for N = 1, 2, ... until the command no longer reaches an Nth
// one, first with "no space" and then with "I/O error". Each failure must end in the
// error screen's run-time error (or, for the data path test, the question again), leave
// every file it found as its old self or its complete new self and nothing beside them,
// and leave a chart that was being saved not Saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#include "write_commands.h"

namespace {

using hardening::CommandRun;
using hardening::WriteCommand;

const char* OpName(HostOp op) {
  switch (op) {
    case HostOp::Open: return "open";
    case HostOp::Write: return "write";
    case HostOp::Sync: return "sync";
    case HostOp::Close: return "close";
    case HostOp::Rename: return "rename";
    case HostOp::Unlink: return "unlink";
    default: return "other";
  }
}

class WriteFaults : public testing::TestWithParam<WriteCommand> {};

TEST_P(WriteFaults, EveryNthOperationFails) {
  const WriteCommand& command = GetParam();
  fuzz::ScratchFolder folder;
  const CommandRun reference = hardening::RunCommandIn(command, folder.path().string());
  ASSERT_FALSE(reference.error) << "the command fails without a fault: error " << *reference.error;
  ASSERT_FALSE(reference.asked_again) << "the keys do not carry the command to its end";
  ASSERT_FALSE(reference.exit_code);
  if (command.sets_saved) {
    EXPECT_TRUE(reference.saved);
  }

  int faults_struck = 0;
  for (HostOp op : {HostOp::Open, HostOp::Write, HostOp::Sync, HostOp::Close, HostOp::Rename, HostOp::Unlink}) {
    for (int error : {ENOSPC, EIO}) {
      for (int n = 1; n < 500; ++n) {
        SCOPED_TRACE(std::string(OpName(op)) + " number " + std::to_string(n) + " fails with " +
                     (error == ENOSPC ? "no space" : "I/O error"));
        const CommandRun run = hardening::RunCommandIn(
            command, folder.path().string(), [&](fuzz::FuzzProgram& f) { f.host.InjectFault(op, n, error); });
        if (run.faults_pending) {
          EXPECT_EQ(run.after, reference.after) << "a fault that struck nothing changed the outcome";
          break;
        }
        ++faults_struck;
        if (run.exit_code) {
          EXPECT_TRUE(std::count(command.allowed_exits.begin(), command.allowed_exits.end(), *run.exit_code))
              << "the program ended with exit code " << *run.exit_code;
        }
        if (run.error) {
          EXPECT_TRUE(*run.error == 100 || *run.error == 101) << "run-time error " << *run.error;
        }
        if (run.asked_again) {
          EXPECT_TRUE(command.may_ask_again) << "the command asked for more keys";
        }
        const bool failed = run.error || run.asked_again || run.exit_code;
        // Probes for a file may take a failed open for a missing file, as the commands'
        // own rules say, and a probe's close has nothing to lose; a write, sync or
        // rename that did not reach the disk must be told.
        if (op == HostOp::Write || op == HostOp::Sync || op == HostOp::Rename) {
          EXPECT_TRUE(failed) << "the failure went unreported";
        }
        if (command.sets_saved && failed) {
          EXPECT_FALSE(run.saved) << "Saved after a failed save";
        }
        hardening::Files after = run.after;
        // The data path test's own file stays when erasing it is what failed; that is
        // the error the user is shown.
        if (op == HostOp::Unlink && command.name == "data drive") after.erase("CHARTS/temp.tmp");
        const std::string wrong = hardening::CheckFilesAfterFailure(command, reference.after, after);
        EXPECT_EQ(wrong, "");
        if (HasFailure()) return;
      }
    }
  }
  EXPECT_GT(faults_struck, 0) << "no operation of the command could be made to fail";
  std::printf("%s: %d runs with a failing operation\n", command.name.c_str(), faults_struck);
}

INSTANTIATE_TEST_SUITE_P(Commands, WriteFaults, testing::ValuesIn(hardening::WriteCommands()),
                         [](const testing::TestParamInfo<WriteCommand>& info) {
                           std::string name;
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
