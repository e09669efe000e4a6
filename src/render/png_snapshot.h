#pragma once
// PNG pictures of the graphics screen: headless snapshots and the batch renderer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Graph;

struct PaletteColor {
  uint8_t r = 0, g = 0, b = 0;
};

// An indexed picture (one byte per pixel) as a palette PNG in memory, stored at the
// fewest bits per pixel that the palette needs (1, 2, 4 or 8).
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* pixels,
                               const std::vector<PaletteColor>& palette);
// What the graphics screen shows now, written to path; false when it cannot be written.
bool WritePngSnapshot(const Graph& graph, const std::string& path);
