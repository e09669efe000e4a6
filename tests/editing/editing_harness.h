#pragma once
// A program in a scratch folder of its own over a scripted console, with graphics started
// as at program start and back in text mode, and console text reaching the graphics
// screen while it is up: what the editing dialogs expect to find.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/scripted_program.h"

struct BarEntry {
  double value;
  const char* label;
};

struct EditingHarness : StartedProgram {
  explicit EditingHarness(std::string_view keys = "") : StartedProgram(keys) {}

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

  int ErrorBeeps() const { return h.device.ErrorBeeps(); }
  uint8_t AttrAt(int col, int row) const { return h.console.AttrAt(col, row); }
};

// Key scripts that repeat a piece.
inline std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
