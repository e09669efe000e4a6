#pragma once
// The PC's code-page-437 character cells as bitmaps, linked in (made at build time from
// the system's console fonts). Each glyph is one byte per pixel row, the leftmost pixel
// in bit 7. The 8x8 set is the graphics library's default font and the console text on
// 200-line screens; 8x14 serves 350- and 348-line screens; 8x16 serves 400- and 480-line
// screens and the text mode of the window display.
#include <array>
#include <cstdint>

namespace cp437 {

extern const std::array<std::array<uint8_t, 8>, 256> Glyphs8x8;
extern const std::array<std::array<uint8_t, 14>, 256> Glyphs8x14;
extern const std::array<std::array<uint8_t, 16>, 256> Glyphs8x16;

}  // namespace cp437
