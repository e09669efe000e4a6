#pragma once
// Indexed pictures (one palette index a pixel) as palette PNG files: the screen's own
// pictures and the scaled ones drawn from its recordings.
#include <cstdint>
#include <vector>

struct PaletteColor {
  uint8_t r = 0, g = 0, b = 0;
};

// An indexed picture (one byte per pixel) as a palette PNG in memory, stored at the
// fewest bits per pixel that the palette needs (1, 2, 4 or 8).
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* pixels,
                               const std::vector<PaletteColor>& palette);
