#pragma once
// State shared by the windows, the line editor and the list picker.
#include <array>
#include <cstdint>
#include <string>

#include "host/fixed_text.h"

constexpr int MaxWindows = 7;
constexpr std::size_t SavedScreenSize = 4096;

struct SavedWindow {
  std::array<uint8_t, SavedScreenSize> screen{};
  int left = 1, top = 1, right = 80, bottom = 25;
  int cursor_x = 1, cursor_y = 1;  // relative to the rectangle above
};

// Invariant: 0 <= depth <= MaxWindows, and entry[i] (1-based) holds the screen, window and
// cursor from before window i. refused counts OpenWindow calls refused at the limit, so
// that the CloseWindow that pairs with a refused open closes nothing.
struct WindowStack {
  int left = 1, top = 1, right = 80, bottom = 25;  // the current text window
  int depth = 0;
  int refused = 0;
  std::array<SavedWindow, MaxWindows + 1> entry{};
};

constexpr int PickerSlots = 25;
constexpr std::size_t PickerItemLength = 80;
using PickerItem = FixedText<PickerItemLength>;
// Numbered 1..PickerSlots (slot 0 is unused); an empty text is a free slot.
using PickerList = std::array<PickerItem, PickerSlots + 1>;

struct DialogState {
  // The key that ended the last field or yes/no question, extended keys as 128 + scan.
  uint8_t LastKey = 13;
  WindowStack windows;
  PickerList PickerItems{};
  uint8_t PickerItemCount = 0;  // non-empty items of the last PickFromList
};
