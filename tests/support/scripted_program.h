#pragma once
// A program over a scripted console: keys come from a key script, one delivery each time
// the console waits; tones and delays go on a virtual clock; the screen is recorded at
// every wait, so a test can look at what the user saw. On top of it, the same program in
// a scratch folder of its own, and one with graphics started as at program start.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/key_script.h"
#include "host/host.h"
#include "support/temp_folder.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/start_up.h"

// The program asked for a key after the script's last one.
struct ScriptRanOut {};

struct Tone {
  int hz = 0;
  int ms = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

class ScriptedDevice : public ConsoleDevice {
 public:
  void Load(std::string_view script) {
    KeyScriptError error;
    auto parsed = ParseKeyScript(script, &error);
    if (!parsed) throw std::invalid_argument(error.message);
    deliveries_ = std::move(parsed->deliveries);
    next_ = 0;
  }
  void WaitForKey(Console& console) override {
    const auto memory = console.ScreenMemory();
    seen_.emplace_back(memory.begin(), memory.end());
    if (next_ >= deliveries_.size()) throw ScriptRanOut{};
    Deliver(deliveries_[next_++], console);
  }
  void PollKeys(Console&) override {}
  void Delay(int ms) override { clock_ms_ += ms; }
  void Sound(int hz) override {
    NoSound();
    tone_hz_ = hz;
    tone_start_ms_ = clock_ms_;
  }
  void NoSound() override {
    if (tone_hz_ != 0) tones_.push_back(Tone{tone_hz_, static_cast<int>(clock_ms_ - tone_start_ms_)});
    tone_hz_ = 0;
  }

  const std::vector<Tone>& Tones() const { return tones_; }
  int ErrorBeeps() const {
    int n = 0;
    for (const Tone& t : tones_) n += (t == Tone{220, 200});
    return n;
  }
  bool ScriptUsedUp() const { return next_ == deliveries_.size(); }
  // Screen memory as it stood at each wait for a key, oldest first.
  const std::vector<std::vector<uint8_t>>& ScreensSeen() const { return seen_; }

 private:
  std::vector<KeyDelivery> deliveries_;
  std::size_t next_ = 0;
  long clock_ms_ = 0;
  int tone_hz_ = 0;
  long tone_start_ms_ = 0;
  std::vector<Tone> tones_;
  std::vector<std::vector<uint8_t>> seen_;
};

struct Harness {
  explicit Harness(std::string_view script = "", std::string folder = ".") : running(Adapter::Vga, std::move(folder)) {
    device.Load(script);
    console.AttachDevice(&device);
  }
  ScriptedDevice device;
  RunningProgram running;
  Console& console = running.console;
  Graph& graph = running.graph;
  Host& host = running.host;
  Program& p = running.p;
};

// count characters of a screen row from column col (1-based), as bytes.
inline std::string CellsText(std::span<const uint8_t> memory, int col, int row, int count) {
  std::string out;
  for (int c = col; c < col + count; ++c)
    out.push_back(static_cast<char>(memory[static_cast<std::size_t>(((row - 1) * 80 + (c - 1)) * 2)]));
  return out;
}
inline std::string CellsText(const Console& console, int col, int row, int count) {
  return CellsText(console.ScreenMemory(), col, row, count);
}
// Rows first_row..last_row of count characters from column col, trailing blanks cut.
inline std::vector<std::string> TrimmedRows(std::span<const uint8_t> memory, int col, int first_row, int last_row,
                                            int count) {
  std::vector<std::string> rows;
  for (int row = first_row; row <= last_row; ++row) {
    std::string text = CellsText(memory, col, row, count);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

// The program in a scratch folder of its own, and what its screens showed.
struct ProgramInFolder {
  explicit ProgramInFolder(std::string_view keys = "") : h(keys, folder.path()) {}

  // A screen as 25 rows of 80 bytes, rows 1..25 at [row - 1].
  static std::vector<std::string> Rows(std::span<const uint8_t> memory) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(CellsText(memory, 1, row, 80));
    return rows;
  }
  static bool ScreenHas(const std::vector<std::string>& rows, std::string_view text) {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // The screen now.
  std::vector<std::string> Screen() const { return Rows(h.console.ScreenMemory()); }
  // Screens seen while the program waited for keys, oldest first.
  std::vector<std::vector<std::string>> Seen() const {
    std::vector<std::vector<std::string>> screens;
    for (const auto& memory : h.device.ScreensSeen()) screens.push_back(Rows(memory));
    return screens;
  }
  // On how many of the waits for a key the text was on the screen.
  int TimesShown(std::string_view text) const {
    int n = 0;
    for (const auto& screen : Seen()) n += ScreenHas(screen, text);
    return n;
  }
  // Some screen seen while the program waited for a key, or the screen now, shows text.
  bool Showed(std::string_view text) const { return TimesShown(text) > 0 || ScreenHas(Screen(), text); }
  // The first screen seen at a wait for a key that shows text (empty when none did).
  std::vector<std::string> FirstScreenWith(std::string_view text) const {
    for (auto& rows : Seen())
      if (ScreenHas(rows, text)) return rows;
    return {};
  }

  TempFolder folder;
  Harness h;
  Program& p = h.p;
};

// Graphics started as at program start (VGA, 640x480) and the screen back in text mode:
// what the routines behind the menus expect to find.
struct StartedProgram : ProgramInFolder {
  explicit StartedProgram(std::string_view keys = "") : ProgramInFolder(keys) {
    StartGraphicsAsAtStartUp(p, 2);
    p.console.SetDirectVideo(true);
  }
};
