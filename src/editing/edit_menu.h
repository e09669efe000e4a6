#pragma once
// "EDIT / OPTIONS MENU": thirty numbered options that switch chart options or open the
// editing dialogs, asked for again and again until Esc at the number prompt.
#include <cstdint>

struct Program;

// Options 1 to 30 mark the chart modified; the hidden 31 to 35 do not (35 multiplies
// every value by a factor that is kept for the next use).
void EditMenu(Program& p);

// The option list of the current chart, in the menu's text window.
void DrawEditMenu(Program& p);

inline constexpr int EditMenuLastOption = 30;
inline constexpr int EditMenuLastCommand = 35;
