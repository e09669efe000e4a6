#pragma once
// Program-wide settings of the chart rendering: the graphics driver and video mode,
// the margin step and whether the horizontal plotter showed its notes box.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct RenderState {
  int16_t GraphDriver = 0;
  int16_t GraphMode = 0;
  int16_t VideoMode = 1;
  bool ModeChosen = false;
  int16_t MaxMode = 0;
  std::array<std::string, 11> ModeNames{};
  int16_t MarginStep = 10;
  bool NotesBoxShown = false;
  // Called when a plotted page is complete, before the hardcopy prompt (page from 1;
  // more_pages: a later page of the chart follows): the batch renderer takes its
  // pictures here. Empty in the interactive program.
  std::function<void(int page, bool more_pages)> PageShown;
};
