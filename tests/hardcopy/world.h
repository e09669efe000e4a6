#pragma once
// A whole program for the hardcopy: a scripted keyboard, a started graphics screen, a
// host in a folder of its own (with no printer files anywhere unless the test puts them
// there), and a fake print client that keeps each print job it is given as a file.
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chart_screen.h"
#include "display/key_script.h"
#include "host/host.h"
#include "host/temp_folder.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"

// The program asked for a key after the script's last one.
struct ScriptRanOut {};

class KeyDevice : public ConsoleDevice {
 public:
  void Load(std::string_view script) {
    KeyScriptError error;
    auto parsed = ParseKeyScript(script, &error);
    if (!parsed) throw std::invalid_argument(error.message);
    deliveries_ = std::move(parsed->deliveries);
  }
  void WaitForKey(Console& console) override {
    const auto memory = console.ScreenMemory();
    screens.emplace_back(memory.begin(), memory.end());
    if (next_ >= deliveries_.size()) throw ScriptRanOut{};
    for (uint8_t b : deliveries_[next_++].bytes) console.PushKey(b);
  }
  void PollKeys(Console&) override {}
  void Delay(int ms) override { clock_ms += ms; }
  void Sound(int hz) override {
    NoSound();
    tone_hz_ = hz;
    tone_start_ = clock_ms;
  }
  void NoSound() override {
    if (tone_hz_ != 0) tones.push_back({tone_hz_, static_cast<int>(clock_ms - tone_start_)});
    tone_hz_ = 0;
  }
  bool ScriptUsedUp() const { return next_ == deliveries_.size(); }
  int ErrorBeeps() const {
    return static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const auto& t) { return t.first == 220 && t.second == 200; }));
  }

  std::vector<std::vector<uint8_t>> screens;  // the text screen at each wait for a key
  std::vector<std::pair<int, int>> tones;     // hz, ms
  long clock_ms = 0;

 private:
  std::vector<KeyDelivery> deliveries_;
  std::size_t next_ = 0;
  int tone_hz_ = 0;
  long tone_start_ = 0;
};

struct World {
  explicit World(std::string_view script = "", int mode = 2) : host(folder.path()) {
    device.Load(script);
    console.AttachDevice(&device);
    StartGraph(graph, mode);
    folder.MakeFolder("jobs");
    folder.MakeFolder("bin");
    host.SetEnv("PATH", folder / "bin" + ":/usr/bin:/bin");
    host.SetEnv("PARETO_DATA_DIR", folder / "no-data");
    host.UnsetEnv("PARETO_PRN");
    host.UnsetEnv("PARETO_LST");
    // Each job the print client gets becomes jobs/jobN.
    const std::string lp = folder.Script("fake-lp", "n=$(ls \"$1\" | wc -l)\ncat > \"$1/job$n\"\n");
    host.SetEnv("PARETO_LPT1", lp + " " + (folder / "jobs"));
    host.SetPrintWaitMs(10000);
  }

  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (std::size_t n = 0; folder.Exists("jobs/job" + std::to_string(n)); ++n)
      jobs.push_back(folder.Read("jobs/job" + std::to_string(n)));
    return jobs;
  }
  // The shipped printer driver files, in the current folder (or another folder).
  void PutPrinterFiles(const std::string& where = "") const {
    for (const char* name : {"PRINTERS.DAT", "PRINTERS.DES"}) {
      const std::string to = where.empty() ? folder / name : folder / (where + "/" + name);
      std::filesystem::create_directories(std::filesystem::path(to).parent_path());
      std::filesystem::copy_file(std::string(PARETO_PRINTER_FILES_DIR) + "/" + name, to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // The text screen at any wait held this text somewhere.
  bool SawText(std::string_view text) const {
    for (const auto& memory : device.screens) {
      std::string chars;
      for (std::size_t i = 0; i < memory.size(); i += 2) chars.push_back(static_cast<char>(memory[i]));
      for (int row = 0; row < 25; ++row)
        if (chars.substr(static_cast<std::size_t>(row) * 80, 80).find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string ScreenRow(int row) const {
    std::string out;
    for (int col = 1; col <= 80; ++col) out.push_back(static_cast<char>(console.CharAt(col, row)));
    return out;
  }

  TempFolder folder;
  Console console;
  Graph graph;
  Host host;
  KeyDevice device;
  Program p{console, graph, host};
};

inline std::vector<uint8_t> AsBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
