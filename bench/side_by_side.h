#pragma once
// Whole-process runs timed in turn, so that every program compared meets the machine in
// the same state: each round runs every command once, in an order that rotates from round
// to round, and each command's figure is the median of its runs.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "scratch_folder.h"

namespace bench_support {

// Runs a program in folder, its output thrown away, and waits for it; its wall time in
// seconds, or a negative number when it could not be run or failed (an exit code other
// than ok_exit).
inline double TimedRun(const std::vector<std::string>& command, const std::filesystem::path& folder,
                       int ok_exit = 0) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == ok_exit ? took.count() : -1;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Contender {
  Contender(std::vector<std::string> command_, int ok_exit_ = 0) : command(std::move(command_)), ok_exit(ok_exit_) {}
  std::vector<std::string> command;
  int ok_exit = 0;
  std::vector<double> seconds;  // one per round
};

// One round: every contender once, starting with the one after last round's first.
// False when a run failed.
inline bool RunRound(std::vector<Contender>& contenders, const std::filesystem::path& folder, std::size_t round) {
  for (std::size_t k = 0; k < contenders.size(); ++k) {
    Contender& c = contenders[(round + k) % contenders.size()];
    const double s = TimedRun(c.command, folder, c.ok_exit);
    if (s < 0) return false;
    c.seconds.push_back(s);
  }
  return true;
}

// Runs rounds of the contenders until Google Benchmark has its iterations; sets each
// contender's median (NAME_ms) and the first's over the second's (ratio).
inline void RunSideBySide(benchmark::State& state, const std::filesystem::path& folder,
                          std::vector<Contender> contenders, const std::vector<std::string>& names) {
  std::size_t round = 0;
  for (auto _ : state) {
    if (!RunRound(contenders, folder, round++)) {
      state.SkipWithError("a run failed: are pareto and the floor programs built?");
      return;
    }
  }
  for (std::size_t i = 0; i < contenders.size(); ++i)
    state.counters[names[i] + "_ms"] = Median(contenders[i].seconds) * 1e3;
  const double second = Median(contenders[1].seconds);
  if (second > 0) state.counters["ratio"] = Median(contenders[0].seconds) / second;
}

}  // namespace bench_support
