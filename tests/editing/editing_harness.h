#pragma once
// A program in a scratch folder of its own over a scripted console, with graphics started
// as at program start (VGA 640x480) and back in text mode, and console text reaching the
// graphics screen while it is up: what the editing dialogs expect to find.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/harness.h"
#include "host/temp_folder.h"
#include "render/console_on_graph.h"
#include "render/video_mode.h"

struct BarEntry {
  double value;
  const char* label;
};

struct EditingHarness {
  explicit EditingHarness(std::string_view keys = "") : h(keys, folder.path()) {
    p.render.VideoMode = p.render.GraphMode = 2;
    p.render.ModeChosen = true;
    RegisterGraphics(p);
    StartGraphics(p, p.render.VideoMode);
    p.graph.RestoreCrtMode();
    h.console.AttachGraphicsText(&on_graph);
    p.console.SetDirectVideo(true);
  }

  // A chart of the given bars, as if it had just been loaded.
  void MakeChart(std::initializer_list<BarEntry> bars, bool horizontal = false) {
    int n = 0;
    for (const BarEntry& b : bars) {
      ++n;
      p.chart.BarValue[n] = b.value;
      p.chart.BarLabel[n] = b.label;
    }
    p.chart.BarCount = static_cast<int16_t>(n);
    p.chart.Horizontal = horizontal;
    p.chart.Decimals = 1;
    p.chart.Saved = true;
  }

  // Runs a dialog until it returns or the script runs out; true when it returned.
  template <typename Dialog>
  bool Run(Dialog&& dialog) {
    try {
      dialog();
      return true;
    } catch (const ScriptRanOut&) {
      return false;
    }
  }

  static std::vector<std::string> Rows(std::span<const uint8_t> memory) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(CellsText(memory, 1, row, 80));
    return rows;
  }
  // The screen now, rows 1..25 at [row - 1].
  std::vector<std::string> Screen() const { return Rows(h.console.ScreenMemory()); }
  // Screens seen while the program waited for keys, oldest first.
  std::vector<std::vector<std::string>> Seen() const {
    std::vector<std::vector<std::string>> screens;
    for (const auto& memory : h.device.ScreensSeen()) screens.push_back(Rows(memory));
    return screens;
  }
  // Some screen seen while the program waited for a key, or the screen now, shows text.
  bool Showed(std::string_view text) const { return TimesShown(text) > 0 || ScreenHas(Screen(), text); }
  // On how many of the waits for a key the text was on the screen.
  int TimesShown(std::string_view text) const {
    int n = 0;
    for (const auto& screen : Seen()) n += ScreenHas(screen, text);
    return n;
  }
  static bool ScreenHas(const std::vector<std::string>& rows, std::string_view text) {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  int ErrorBeeps() const { return h.device.ErrorBeeps(); }
  uint8_t AttrAt(int col, int row) const { return h.console.AttrAt(col, row); }

  TempFolder folder;
  Harness h;
  Program& p = h.p;
  ConsoleOnGraph on_graph{h.graph};
};

// Key scripts that repeat a piece.
inline std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
