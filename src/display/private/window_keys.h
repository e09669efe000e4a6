#pragma once
// Window key events turned into PC keys. A key the PC gives a code of its own (Enter,
// Esc, the function and editing keys, Ctrl and Alt combinations) is taken from the key
// event; characters come from text events, so that the keyboard layout decides them.
// A key event that produced a key swallows the text event that may follow it (Alt+1
// also sends "1" as text).
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/console/console.h"
#include "shell/console/cp437.h"

namespace window_keys {

using Bytes = std::vector<uint8_t>;

inline Bytes Extended(int scan) { return {0, static_cast<uint8_t>(scan)}; }

inline constexpr uint8_t LetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The left Alt only: the right one is AltGr on many layouts, which types characters.
constexpr bool AltHeld(uint16_t mod) { return (mod & KMOD_LALT) != 0; }
constexpr bool CtrlHeld(uint16_t mod) { return (mod & KMOD_CTRL) != 0; }
constexpr bool ShiftHeld(uint16_t mod) { return (mod & KMOD_SHIFT) != 0; }

}  // namespace window_keys

// Alt+Enter and F11 switch the window between full screen and a window; the program
// never sees them.
constexpr bool TogglesFullScreen(SDL_Keycode sym, uint16_t mod) {
  return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0);
}

// The PC key of a key event, or nothing when the key's text event will bring it (or it
// has no PC code).
inline std::vector<uint8_t> KeyDownBytes(SDL_Keycode sym, uint16_t mod) {
  using namespace window_keys;
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const int n = static_cast<int>(sym - SDLK_F1);
    if (AltHeld(mod)) return Extended(104 + n);
    if (CtrlHeld(mod)) return Extended(94 + n);
    if (ShiftHeld(mod)) return Extended(84 + n);
    return Extended(Scan::F1 + n);
  }
  if (sym == SDLK_F11) return Extended(133);
  if (sym == SDLK_F12) return Extended(134);
  // The keypad's digits move the cursor while Num Lock is off.
  if ((mod & KMOD_NUM) == 0) {
    switch (sym) {
      case SDLK_KP_8: return Extended(Scan::Up);
      case SDLK_KP_2: return Extended(Scan::Down);
      case SDLK_KP_4: return Extended(Scan::Left);
      case SDLK_KP_6: return Extended(Scan::Right);
      case SDLK_KP_7: return Extended(Scan::Home);
      case SDLK_KP_1: return Extended(Scan::End);
      case SDLK_KP_9: return Extended(Scan::PgUp);
      case SDLK_KP_3: return Extended(Scan::PgDn);
      case SDLK_KP_0: return Extended(Scan::Ins);
      case SDLK_KP_PERIOD: return Extended(Scan::Del);
      default: break;
    }
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return {13};
    case SDLK_ESCAPE: return {27};
    case SDLK_BACKSPACE: return {8};
    case SDLK_TAB: return ShiftHeld(mod) ? Extended(Scan::ShiftTab) : Bytes{9};
    case SDLK_UP: return Extended(Scan::Up);
    case SDLK_DOWN: return Extended(Scan::Down);
    case SDLK_LEFT: return Extended(Scan::Left);
    case SDLK_RIGHT: return Extended(Scan::Right);
    case SDLK_HOME: return Extended(Scan::Home);
    case SDLK_END: return Extended(Scan::End);
    case SDLK_PAGEUP: return Extended(Scan::PgUp);
    case SDLK_PAGEDOWN: return Extended(Scan::PgDn);
    case SDLK_INSERT: return Extended(Scan::Ins);
    case SDLK_DELETE: return Extended(Scan::Del);
    default: break;
  }
  if (AltHeld(mod)) {
    if (sym >= SDLK_1 && sym <= SDLK_9)
      return Extended(Scan::Alt1 + static_cast<int>(sym - SDLK_1));
    if (sym == SDLK_0) return Extended(Scan::Alt0);
    if (sym >= SDLK_a && sym <= SDLK_z) return Extended(LetterScan[sym - SDLK_a]);
    if (sym == SDLK_MINUS) return Extended(130);
    if (sym == SDLK_EQUALS) return Extended(131);
    return {};
  }
  if (CtrlHeld(mod) && sym >= SDLK_a && sym <= SDLK_z)
    return {static_cast<uint8_t>(sym - SDLK_a + 1)};  // Ctrl-C among them: a key, 3
  return {};
}

// The code-page-437 bytes of a text event's UTF-8; characters the PC lacks are dropped.
inline std::vector<uint8_t> TextInputBytes(std::string_view utf8) {
  std::vector<uint8_t> out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) break;  // not UTF-8
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<uint8_t>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(length);
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<uint8_t>(c));
      continue;
    }
    for (int b = 0x80; b < 0x100; ++b) {
      if (cp437::ToUnicode[static_cast<std::size_t>(b)] == c) {
        out.push_back(static_cast<uint8_t>(b));
        break;
      }
    }
  }
  return out;
}
