#pragma once
// A program in a scratch folder of its own, over a scripted console, with graphics started
// as at program start (VGA, 640x480) and the screen back in text mode: what the document
// room's routines expect to find.
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/harness.h"
#include "host/temp_folder.h"
#include "render/video_mode.h"

struct DocumentHarness {
  explicit DocumentHarness(std::string_view keys = "") : h(keys, folder.path()) {
    p.render.VideoMode = p.render.GraphMode = 2;
    p.render.ModeChosen = true;
    RegisterGraphics(p);
    StartGraphics(p, p.render.VideoMode);
    p.graph.RestoreCrtMode();
    p.console.SetDirectVideo(true);
  }

  // The screen now, as 25 rows of 80 bytes.
  std::vector<std::string> Screen() const { return Rows(h.console.ScreenMemory()); }
  static std::vector<std::string> Rows(std::span<const uint8_t> memory) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(CellsText(memory, 1, row, 80));
    return rows;
  }
  // Some screen seen while the program waited for a key, or the screen now, shows text.
  bool Showed(std::string_view text) const {
    auto has = [&](const std::vector<std::string>& rows) {
      for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
      return false;
    };
    for (const auto& seen : h.device.ScreensSeen())
      if (has(Rows(seen))) return true;
    return has(Screen());
  }

  // The first screen seen at a wait for a key that shows text (empty when none did).
  std::vector<std::string> FirstScreenWith(std::string_view text) const {
    for (const auto& seen : h.device.ScreensSeen()) {
      std::vector<std::string> rows = Rows(seen);
      for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return rows;
    }
    return {};
  }

  TempFolder folder;
  Harness h;
  Program& p = h.p;
};
