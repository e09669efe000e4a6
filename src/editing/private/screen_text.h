#pragma once
// Small console steps the editing dialogs share.
#include <cstdint>
#include <string_view>

#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"

namespace editing {

// Text at column x, row y of the current text window.
inline void WriteAt(Console& console, int x, int y, std::string_view text) {
  console.GotoXY(x, y);
  console.Write(text);
}

// A whole number typed where the cursor stands.
inline void ReadIntegerAtCursor(Program& p, int16_t& value) {
  ReadIntegerAt(p, value, p.console.WhereX(), p.console.WhereY());
}

// "Press any key": one key, an extended key taken whole so that its scan code does not
// reach the next question.
inline void WaitForAnyKey(Program& p) {
  if (p.console.ReadKey() == 0 && p.console.KeyPressed()) p.console.ReadKey();
}

// One raw key code as the graphics dialogs read them: an extended key gives its scan code.
inline uint8_t ReadRawCode(Program& p) {
  const uint8_t key = p.console.ReadKey();
  return key == 0 ? p.console.ReadKey() : key;
}

}  // namespace editing
