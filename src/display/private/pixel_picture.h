#pragma once
// The graphics screen as a pixel image, for terminals that draw sixels or kitty images.
// The screen has at most sixteen colours, so both are written here exactly, with no
// colour reduction.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class PixelKind { None, Sixels, Kitty };

// pc: width * height PC colours (0..15), row by row, scaled to out_width x out_height
// pixels. Where the picture shrinks, a line one pixel thin is kept: a pixel of a colour
// other than paper wins over paper.
std::string SixelPicture(std::span<const uint8_t> pc, int width, int height, int out_width,
                         int out_height, uint8_t paper);

// A kitty image of the picture shown over cols x rows cells (the terminal scales it),
// without moving the cursor; wrap_for_tmux: each piece in tmux's passthrough form.
std::string KittyPicture(std::span<const uint8_t> pc, int width, int height, int cols, int rows,
                         bool wrap_for_tmux);

// Removes every kitty image from the screen.
inline constexpr std::string_view KittyDeleteAll = "\x1b_Ga=d,q=2\x1b\\";

// A sequence for the terminal outside tmux: wrapped, its Escs doubled.
std::string TmuxPassthrough(std::string_view seq);
