#pragma once
// Runs the pareto binary on the headless display in a scratch folder, as a user would,
// and reads back what it left: exit code, snapshots, tones, files.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace testing_support {

inline std::string ParetoBinary() {
  if (const char* bin = std::getenv("PARETO_BIN")) return bin;
  return std::string(PARETO_BINARY_DIR) + "/src/pareto";
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What a shell command prints on standard output (standard error dropped).
inline std::string CommandOutput(const std::string& command) {
  std::string text;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

// The names and contents of the files of a folder, to tell what a run wrote.
inline std::map<std::string, std::string> ListFolder(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files[entry.path().filename().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "<dir>";
  return files;
}

struct RunResult {
  int exit_code = -1;
  std::string stderr_text;
  std::filesystem::path snap_dir;

  // Snapshot n (1-based) as text lines, and its attributes (two hex digits a cell).
  std::vector<std::string> Lines(int n) const { return SnapshotLines(n, "txt"); }
  std::vector<std::string> Attributes(int n) const { return SnapshotLines(n, "attr"); }
  std::vector<std::string> SnapshotLines(int n, const char* extension) const {
    char name[24];
    std::snprintf(name, sizeof name, "%03d.%s", n, extension);
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(snap_dir / name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int Snapshots() const {
    int n = 0;
    for (;;) {
      char name[16];
      std::snprintf(name, sizeof name, "%03d", n + 1);
      if (!std::filesystem::exists(snap_dir / (std::string(name) + ".txt")) &&
          !std::filesystem::exists(snap_dir / (std::string(name) + ".png")))
        return n;
      ++n;
    }
  }
  std::string Tones() const { return ReadFile(snap_dir / "tones.log"); }
  // How many of the text snapshots show text somewhere.
  int SnapshotsShowing(const std::string& text) const {
    int shown = 0;
    for (int n = 1; n <= Snapshots(); ++n) {
      bool here = false;
      for (const std::string& line : Lines(n)) here |= line.find(text) != std::string::npos;
      shown += here;
    }
    return shown;
  }
};

// A folder in which the program has run before: a printer is chosen (chrtmode.dat holds
// an entry, here an empty one), so that start-up does not open the printer setup, and the
// output device is the standard printer.
inline void PrinterChosen(const std::filesystem::path& work_dir) {
  WriteFile(work_dir / "chrtmode.dat", std::string(181, '\0'));
  WriteFile(work_dir / "DEVNAME.CNF", "PRN\r\n0\r\n");
}

// The folder "work" of the scratch folder, with a printer chosen; vidmode, when given, is
// the vidmode.dat left by an earlier run.
inline std::filesystem::path WorkDir(const TempFolder& scratch, const std::string& vidmode = "") {
  const auto dir = scratch.path() / "work";
  std::filesystem::create_directories(dir);
  PrinterChosen(dir);
  if (!vidmode.empty()) WriteFile(dir / "vidmode.dat", vidmode);
  return dir;
}

// What a run's child does before it enters work_dir and starts the program (mount a file
// system there, give up root): an empty text when done, else why not, which ends the
// child with exit code ChildSetupFailed and the text on standard error.
using ChildSetup = std::function<std::string()>;
constexpr int ChildSetupFailed = 125;

// Runs argv (the program first) in work_dir as a child process, with env added and
// standard error written to err; child_setup, when given, runs in the child first. The
// exit code, or 128 + the signal that ended it.
inline int RunChild(std::vector<std::string> argv_text, const std::filesystem::path& work_dir,
                    const std::map<std::string, std::string>& env, const std::filesystem::path& err,
                    const ChildSetup& child_setup = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    FILE* e = std::freopen(err.c_str(), "w", stderr);
    (void)e;
    if (child_setup) {
      if (const std::string why = child_setup(); !why.empty()) {
        std::fprintf(stderr, "%s", why.c_str());
        _exit(ChildSetupFailed);
      }
    }
    if (chdir(work_dir.c_str()) != 0) _exit(127);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs pareto in work_dir with the key script; extra arguments go after the host options.
inline RunResult RunPareto(const std::filesystem::path& work_dir, const std::string& keys,
                           const std::vector<std::string>& extra = {},
                           const std::map<std::string, std::string>& env = {},
                           const ChildSetup& child_setup = {}) {
  RunResult result;
  // Snapshots live beside the work folder, so the program's own files are all it holds.
  result.snap_dir = work_dir.string() + ".snaps";
  std::filesystem::remove_all(result.snap_dir);
  std::filesystem::create_directories(result.snap_dir);
  const std::filesystem::path script = result.snap_dir / "keys.txt";
  WriteFile(script, keys);
  const std::filesystem::path err = result.snap_dir / "stderr.txt";

  std::vector<std::string> args = {ParetoBinary(), "--display=headless", "--keys=" + script.string(),
                                   "--snap-dir=" + result.snap_dir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  result.exit_code = RunChild(std::move(args), work_dir, env, err, child_setup);
  result.stderr_text = ReadFile(err);
  return result;
}

// How a batch command of the program ended, and what it wrote on standard error.
struct CommandResult {
  int exit_code = -1;
  std::string errors;
};

// `pareto COMMAND ARGS...` in folder (args[0] is the command), with env added; standard
// error is kept in a file of the folder while it runs.
inline CommandResult RunParetoCommand(const std::filesystem::path& folder, const std::vector<std::string>& args,
                                      const std::map<std::string, std::string>& env = {}) {
  const std::filesystem::path err = folder / ".stderr";
  std::vector<std::string> argv = {ParetoBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandResult run;
  run.exit_code = RunChild(std::move(argv), folder, env, err);
  run.errors = ReadFile(err);
  std::filesystem::remove(err);
  return run;
}

}  // namespace testing_support
