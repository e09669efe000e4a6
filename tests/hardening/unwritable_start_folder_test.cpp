// Started in a folder that takes no file (not the user's, mounted read-only, full): the
// first run cannot make vidmode.dat or DEVNAME.CNF. Each is reported once, the program
// goes on with its settings in memory, its commands work or report their own error, and
// it can be left. The whole program in a child process on the headless display.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/run_pareto.h"

namespace {

using testing_support::RunPareto;
using testing_support::RunResult;

constexpr std::string_view Skipped = "SKIP: ";
constexpr uid_t Nobody = 65534;

std::string Why(const char* what) { return std::string(Skipped) + what + " (" + std::strerror(errno) + ")"; }

// The folder keeps root's ownership and mode 0755; the run gives up root for nobody,
// who may read it and the scratch folder around it, and write only the snapshots.
std::string AsNobody(const std::filesystem::path& scratch, const std::filesystem::path& snaps) {
  if (::geteuid() != 0) return Why("not root, so no other user to become");
  if (::chmod(scratch.c_str(), 0755) != 0 || ::chmod(snaps.c_str(), 0777) != 0) return Why("chmod");
  if (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
      ::setresuid(Nobody, Nobody, Nobody) != 0)
    return Why("cannot become nobody");
  return {};
}

std::string PrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) return Why("no mount namespace");
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Why("mounts not private");
  return {};
}

std::string ReadOnlyBind(const std::filesystem::path& folder) {
  if (std::string why = PrivateMounts(); !why.empty()) return why;
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    return Why("no read-only bind mount");
  return {};
}

std::string FullTmpfs(const std::filesystem::path& folder) {
  if (std::string why = PrivateMounts(); !why.empty()) return why;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) return Why("no tmpfs mount");
  const int fd = ::open((folder / "FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string block(512, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, "x", 1) > 0) {
  }
  ::close(fd);
  return {};
}

TEST(UnwritableStartFolder, ReportedOnceThenUsableAndLeftWithEsc) {
  const struct {
    const char* name;
    int code;  // of the failing writes
    std::string (*setup)(const std::filesystem::path& scratch, const std::filesystem::path& work,
                         const std::filesystem::path& snaps);
  } cases[] = {
      {"not the user's folder", 5, [](auto& scratch, auto&, auto& snaps) { return AsNobody(scratch, snaps); }},
      {"a read-only bind mount", 150, [](auto&, auto& work, auto&) { return ReadOnlyBind(work); }},
      {"a full tmpfs", 101, [](auto&, auto& work, auto&) { return FullTmpfs(work); }},
  };
  // vidmode.dat fails (Enter), the printer setup of a first run (Esc), DEVNAME.CNF fails
  // (Enter); then a chart is made, its save fails with its own error (Enter), the video
  // mode command runs, and Esc leaves, with the save question for the unsaved chart.
  const std::string keys =
      "<Enter><Esc><Enter><snap>"
      "C<Enter><Down><Down><Enter>SALES<Enter><Enter>10<Enter>A<Enter>40<Enter>B<Enter><Esc>"
      "S<Enter>SALES<Enter><snap><Enter>"
      "V<Enter><snap>n"
      "<Esc><snap>N";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const auto work = scratch.path() / "work";
    const auto snaps = std::filesystem::path(work.string() + ".snaps");
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(snaps);
    const std::map<std::string, std::string> env = {{"PARETO_DATA_DIR", (scratch.path() / "no-data").string()},
                                                    {"PATH", "/usr/bin:/bin"}};
    const RunResult r = RunPareto(work, keys, {}, env, [&] { return c.setup(scratch.path(), work, snaps); });
    if (r.exit_code == testing_support::ChildSetupFailed && r.stderr_text.rfind(Skipped, 0) == 0)
      GTEST_SKIP() << r.stderr_text;
    EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
    ASSERT_EQ(r.Snapshots(), 5);
    // After the two reports the main menu, not the error screen again.
    EXPECT_EQ(r.SnapshotsShowing("A problem has developed."), 1) << "only the failed save's own report";
    EXPECT_NE(r.Lines(1)[1].find("TALVEN GRAPHICS PARETO CHART"), std::string::npos);
    EXPECT_EQ(r.SnapshotsShowing(" Code    = " + std::to_string(c.code)), 1);
    EXPECT_EQ(r.SnapshotsShowing("Current graph mode is"), 1);
    EXPECT_EQ(r.SnapshotsShowing(" Do you want to save it now? (Y/N): "), 1);
  }
}

}  // namespace
