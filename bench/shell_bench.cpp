// The program from start to the first menu and out again, and one full main-menu draw.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bare_program.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/main_menu.h"

namespace {

// Answers every key wait with Enter, so that MainMenu draws and returns at once.
class EnterDevice : public ConsoleDevice {
 public:
  void WaitForKey(Console& c) override { c.PushKey(13); }
  void PollKeys(Console&) override {}
  void Delay(int) override {}
  void Sound(int) override {}
  void NoSound() override {}
};

void BM_MainMenuDraw(benchmark::State& state) {
  bench_support::BareProgram bare(std::filesystem::temp_directory_path().string());
  EnterDevice device;
  bare.console.AttachDevice(&device);
  Program& p = bare.p;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MainMenu(p));
  }
}
BENCHMARK(BM_MainMenuDraw);

void BM_StartToMenuAndOut(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pareto-bench-start";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "keys.txt") << "<Esc>";
  std::ofstream(dir / "chrtmode.dat", std::ios::binary) << std::string(181, '\0');  // a printer is chosen
  const std::string binary = std::string(PARETO_BINARY_DIR) + "/src/pareto";
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      execl(binary.c_str(), binary.c_str(), "--display=headless", "--keys=keys.txt",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) state.SkipWithError("pareto did not quit normally");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToMenuAndOut)->Unit(benchmark::kMillisecond);

}  // namespace
