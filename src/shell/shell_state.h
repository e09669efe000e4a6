#pragma once
// Program-wide settings of the program shell: the main loop, the main menu and the
// state that the chart-file reader and the positioning dialogs share with it.
#include <cstdint>

#include "host/fixed_text.h"

struct ShellState {
  int16_t MenuChoice = 0;
  bool QuitRequested = false;
  bool BatchLoad = false;
  bool GraphicsUsed = false;
  FixedText<80> DataPath;
  // The highlighted main-menu command; kept from one menu to the next.
  int16_t MenuSelection = 4;
};
