#pragma once
// State shared by the windows, the line editor and the list picker.
#include <array>
#include <cstdint>
#include <string>

#include "host/fixed_text.h"

constexpr int MaxWindows = 7;

struct SavedWindow {
  std::array<uint8_t, 4096> screen{};
  int left = 1, top = 1, right = 80, bottom = 25;
  int cursor_x = 1, cursor_y = 1;
};

// Invariant: depth <= MaxWindows, and entry[i] (1-based) holds the screen from before
// window i. refused counts OpenWindow calls refused at the limit, so that the CloseWindow
// that pairs with a refused open closes nothing.
struct WindowStack {
  int left = 1, top = 1, right = 80, bottom = 25;
  int depth = 0;
  int refused = 0;
  std::array<SavedWindow, MaxWindows + 1> entry{};
};

constexpr int PickerSlots = 25;

struct DialogState {
  // The key that ended the last field or yes/no question, extended keys as 128 + scan.
  uint8_t LastKey = 13;
  WindowStack windows;
  std::array<FixedText<80>, PickerSlots + 1> PickerItems{};  // 1-based; empty = free slot
  uint8_t PickerItemCount = 0;
};
