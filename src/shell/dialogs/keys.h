#pragma once
// Key codes as the line editor and the yes/no question report them in LastKey: plain keys
// as their character code, extended keys as 128 + scan code.
#include <cstdint>

namespace Key {
inline constexpr uint8_t CtrlA = 1, CtrlC = 3, CtrlD = 4, CtrlF = 6, CtrlG = 7, BackSpace = 8,
                         Tab = 9, Enter = 13, CtrlN = 14, CtrlS = 19, CtrlV = 22, CtrlY = 25,
                         Esc = 27;
inline constexpr uint8_t ShiftTab = 143, F1 = 187, F2 = 188, F3 = 189, F4 = 190, F5 = 191,
                         F6 = 192, F7 = 193, F8 = 194, F9 = 195, F10 = 196, Home = 199,
                         Up = 200, PgUp = 201, Left = 203, Right = 205, End = 207, Down = 208,
                         PgDn = 209, Ins = 210, Del = 211;
// The code of an extended key that arrived as 0 and its scan code.
constexpr uint8_t Extended(uint8_t scan) { return static_cast<uint8_t>(128 + scan); }
}  // namespace Key
