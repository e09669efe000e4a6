// Window key and text events and the PC keys that must come out of them.
#include "display/private/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A two-byte result is 0 followed by the key's scan code, so Up gives 0 and 72. F1 to F10 run in
// steps of one from 59 plain, 84 with Shift, 94 with Ctrl and 104 with Alt, which makes Ctrl-F10
// 94 + 9 = 103. An empty list means the key event must give nothing, since the same character also
// arrives as text and would be entered twice.
TEST(WindowKeys, KeyEvents) {
  // Keypad 8 stands here twice with the same symbol: only KMOD_NUM decides whether it is the Up
  // key or a digit left to the text event.
  const struct { const char* name; SDL_Keycode sym; uint16_t mod; Bytes expected; } cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, {13}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, {13}},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, {27}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {8}},
      {"Tab", SDLK_TAB, KMOD_NONE, {9}},
      {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, {0, 15}},
      {"F1", SDLK_F1, KMOD_NONE, {0, 59}},
      {"F10", SDLK_F10, KMOD_NONE, {0, 68}},
      {"Shift-F1", SDLK_F1, KMOD_RSHIFT, {0, 84}},
      {"Ctrl-F10", SDLK_F10, KMOD_LCTRL, {0, 103}},
      {"Alt-F2", SDLK_F2, KMOD_LALT, {0, 105}},
      {"F12", SDLK_F12, KMOD_NONE, {0, 134}},
      {"Up", SDLK_UP, KMOD_NONE, {0, 72}},
      {"Down", SDLK_DOWN, KMOD_NONE, {0, 80}},
      {"Left", SDLK_LEFT, KMOD_NONE, {0, 75}},
      {"Right", SDLK_RIGHT, KMOD_NONE, {0, 77}},
      {"Home", SDLK_HOME, KMOD_NONE, {0, 71}},
      {"End", SDLK_END, KMOD_NONE, {0, 79}},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, {0, 73}},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
      {"Ins", SDLK_INSERT, KMOD_NONE, {0, 82}},
      {"Del", SDLK_DELETE, KMOD_NONE, {0, 83}},
      {"Alt+1", SDLK_1, KMOD_LALT, {0, 120}},
      {"Alt+9", SDLK_9, KMOD_LALT, {0, 128}},
      {"Alt+0", SDLK_0, KMOD_LALT, {0, 129}},
      {"Alt+X", SDLK_x, KMOD_LALT, {0, 45}},
      {"Ctrl-A", SDLK_a, KMOD_LCTRL, {1}},
      {"Ctrl-C is a key", SDLK_c, KMOD_RCTRL, {3}},
      {"Ctrl-Z", SDLK_z, KMOD_LCTRL, {26}},
      {"keypad 8 without Num Lock is Up", SDLK_KP_8, KMOD_NONE, {0, 72}},
      {"keypad 1 without Num Lock is End", SDLK_KP_1, KMOD_NONE, {0, 79}},
      {"keypad . without Num Lock is Del", SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
      // These come as text events.
      {"letter", SDLK_a, KMOD_NONE, {}},
      {"capital", SDLK_a, KMOD_LSHIFT, {}},
      {"digit", SDLK_7, KMOD_NONE, {}},
      {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM, {}},
      {"AltGr is not Alt", SDLK_q, KMOD_RALT, {}},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, {}},
  };
  for (const auto& c : cases) {
    // The row's name goes into the failure message, and EXPECT lets the remaining rows run after a
    // mismatch.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyDownBytes(c.sym, c.mod), c.expected);
  }
}

// Enter toggles only together with Alt, and here the right Alt counts as well, although
// KeyDownBytes gives nothing for right Alt with Q.
TEST(WindowKeys, AltEnterAndF11AreTheWindowsOwn) {
  const struct { const char* name; SDL_Keycode sym; uint16_t mod; bool toggles; } cases[] = {
      {"F11", SDLK_F11, KMOD_NONE, true},
      {"Shift-F11", SDLK_F11, KMOD_LSHIFT, true},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
      {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, true},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT, true},
      {"Enter", SDLK_RETURN, KMOD_NONE, false},
      {"Ctrl-Enter", SDLK_RETURN, KMOD_LCTRL, false},
      {"F10", SDLK_F10, KMOD_NONE, false},
      {"F12", SDLK_F12, KMOD_NONE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TogglesFullScreen(c.sym, c.mod), c.toggles);
  }
}

// A character with no code page 437 byte is skipped and the conversion goes on, while an
// incomplete sequence ends it and keeps the bytes already made.
TEST(WindowKeys, TextEvents) {
  // The literal with the dropped character is split before its b because a hex escape takes in
  // every hex digit that follows, so \xAC and b would otherwise be read as one number.
  const struct { const char* name; std::string utf8; Bytes expected; } cases[] = {
      {"ASCII", "Ab1 ", {'A', 'b', '1', ' '}},
      {"e acute", "\xC3\xA9", {130}},
      {"pound sign", "\xC2\xA3", {156}},
      {"box corner", "\xE2\x94\x8C", {218}},
      {"not in code page 437 is dropped",
       "a\xE2\x82\xAC"
       "b",
       {'a', 'b'}},
      {"emoji is dropped", "\xF0\x9F\x98\x80", {}},
      {"broken UTF-8 stops", "a\xC3", {'a'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextInputBytes(c.utf8), c.expected);
  }
}

}  // namespace
