#pragma once
// Terminal input turned into PC keys: a plain key as its character code, an extended key
// as 0 and its scan code. Curses decodes the escape sequences its terminal description
// knows; what it passes through raw (sequences the description lacks, Alt held as a
// leading Esc) is decoded here. A lone Esc is told from the start of a sequence by time:
// when nothing follows within the escape delay, the terminal calls Expire().
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // curses' function-like macros (move, clear, ...) clash with C++
#endif
#include <curses.h>

#include "shell/console/console.h"
#include "shell/console/cp437.h"

// One thing read from the terminal: a character, or a curses key code (KEY_...).
struct TerminalInput {
  bool key_code = false;
  uint32_t value = 0;
};

// A mouse report: a press of the first button or a turn of the wheel, at a terminal
// cell counted from 1.
struct TerminalMouse {
  enum class Kind { Click, WheelUp, WheelDown };
  Kind kind = Kind::Click;
  int column = 0, row = 0;
  friend bool operator==(const TerminalMouse&, const TerminalMouse&) = default;
};

// The code-page-437 byte of a typed character, if the PC character set has it.
inline std::optional<uint8_t> Cp437FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  for (int b = 0x80; b < 0x100; ++b) {
    if (cp437::ToUnicode[static_cast<std::size_t>(b)] == c) return static_cast<uint8_t>(b);
  }
  return std::nullopt;
}

namespace terminal_keys {

using Bytes = std::vector<uint8_t>;

inline Bytes Extended(int scan) { return {0, static_cast<uint8_t>(scan)}; }

// PC scan codes of the letters, for Alt+letter.
inline constexpr uint8_t LetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Function key n (1..12) with the modifiers of an xterm-style parameter (2 Shift, 3 Alt,
// 5 Ctrl): the PC has codes for F1..F10 with each, and F11, F12 plain.
inline Bytes FunctionKey(int n, int modifier = 1) {
  if (n == 11) return Extended(133);
  if (n == 12) return Extended(134);
  if (n < 1 || n > 10) return {};
  const int m = modifier - 1;  // bit 0 Shift, bit 1 Alt, bit 2 Ctrl
  if (m & 4) return Extended(94 + n - 1);
  if (m & 2) return Extended(104 + n - 1);
  if (m & 1) return Extended(84 + n - 1);
  return Extended(Scan::F1 + n - 1);
}

// Alt held with a character: what the PC keyboard gives for it.
inline Bytes AltKey(uint32_t c) {
  if (c >= '1' && c <= '9') return Extended(Scan::Alt1 + static_cast<int>(c - '1'));
  if (c == '0') return Extended(Scan::Alt0);
  if (c >= 'a' && c <= 'z') return Extended(LetterScan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return Extended(LetterScan[c - 'A']);
  if (c == '-') return Extended(130);
  if (c == '=') return Extended(131);
  return {};  // no PC code: the key is dropped
}

// A curses key code.
inline Bytes CursesKey(uint32_t code) {
  const int k = static_cast<int>(code);
  if (k >= KEY_F(1) && k <= KEY_F(12)) return FunctionKey(k - KEY_F0);
  // Terminals report modified function keys as higher numbers, twelve per modifier.
  if (k >= KEY_F(13) && k <= KEY_F(22)) return FunctionKey(k - KEY_F(12), 2);
  if (k >= KEY_F(25) && k <= KEY_F(34)) return FunctionKey(k - KEY_F(24), 5);
  if (k >= KEY_F(49) && k <= KEY_F(58)) return FunctionKey(k - KEY_F(48), 3);
  switch (k) {
    case KEY_BTAB: return Extended(Scan::ShiftTab);
    case KEY_HOME:
    case KEY_A1:
    case KEY_SHOME: return Extended(Scan::Home);
    case KEY_END:
    case KEY_C1:
    case KEY_SEND: return Extended(Scan::End);
    case KEY_PPAGE:
    case KEY_A3:
    case KEY_SPREVIOUS: return Extended(Scan::PgUp);
    case KEY_NPAGE:
    case KEY_C3:
    case KEY_SNEXT: return Extended(Scan::PgDn);
    case KEY_UP:
    case KEY_SR: return Extended(Scan::Up);
    case KEY_DOWN:
    case KEY_SF: return Extended(Scan::Down);
    case KEY_LEFT:
    case KEY_SLEFT: return Extended(Scan::Left);
    case KEY_RIGHT:
    case KEY_SRIGHT: return Extended(Scan::Right);
    case KEY_IC:
    case KEY_SIC: return Extended(Scan::Ins);
    case KEY_DC:
    case KEY_SDC: return Extended(Scan::Del);
    case KEY_ENTER: return {13};
    case KEY_BACKSPACE: return {8};
    default: return {};
  }
}

// A character typed without Esc before it.
inline Bytes PlainCharacter(uint32_t c) {
  if (c == 0) return Extended(3);  // Ctrl-@: the PC gives it as an extended key
  if (c == 0x7F) return {8};       // most terminals send DEL for Backspace
  if (auto b = Cp437FromUnicode(c)) return {*b};
  return {};
}

// The keys that "ESC O" and "ESC [" both end with a letter: the arrows, Home, End and
// F1 to F4.
inline Bytes LetterKey(char final_byte, int modifier) {
  switch (final_byte) {
    case 'A': return Extended(Scan::Up);
    case 'B': return Extended(Scan::Down);
    case 'C': return Extended(Scan::Right);
    case 'D': return Extended(Scan::Left);
    case 'H': return Extended(Scan::Home);
    case 'F': return Extended(Scan::End);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final_byte - 'P' + 1, modifier);
    default: return {};
  }
}

// "ESC [ params final" or "ESC O final", as terminals without a matching description send them.
inline Bytes EscapeSequence(const std::string& seq) {
  const char kind = seq[1];
  const char final_byte = seq.back();
  if (kind == 'O') {
    switch (final_byte) {
      case 'M': return {13};  // keypad Enter in application mode
      case 'j': return {'*'};
      case 'k': return {'+'};
      case 'm': return {'-'};
      case 'n': return {'.'};
      case 'o': return {'/'};
      default:
        if (final_byte >= 'p' && final_byte <= 'y')
          return {static_cast<uint8_t>('0' + final_byte - 'p')};
        return LetterKey(final_byte, 1);
    }
  }
  // CSI: numbers separated by ';' between "ESC [" and the final byte.
  std::vector<int> params;
  int value = -1;
  for (std::size_t i = 2; i + 1 < seq.size(); ++i) {
    const char c = seq[i];
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 999) return {};
    } else if (c == ';') {
      params.push_back(value < 0 ? 1 : value);
      value = -1;
    } else {
      return {};  // private or intermediate bytes: not a key we know
    }
  }
  if (value >= 0) params.push_back(value);
  const int first = params.empty() ? 1 : params[0];
  const int modifier = params.size() >= 2 ? params[1] : 1;
  switch (final_byte) {
    case 'Z': return Extended(Scan::ShiftTab);
    case '~':
      if (first == 1 || first == 7) return Extended(Scan::Home);
      if (first == 4 || first == 8) return Extended(Scan::End);
      if (first == 2) return Extended(Scan::Ins);
      if (first == 3) return Extended(Scan::Del);
      if (first == 5) return Extended(Scan::PgUp);
      if (first == 6) return Extended(Scan::PgDn);
      // F1..F5 are 11..15, F6..F10 17..21, F11 and F12 23 and 24.
      if (first >= 11 && first <= 15) return FunctionKey(first - 10, modifier);
      if (first >= 17 && first <= 21) return FunctionKey(first - 11, modifier);
      if (first == 23 || first == 24) return FunctionKey(first - 12, modifier);
      return {};
    default: return LetterKey(final_byte, modifier);
  }
}

// What a button code of a mouse report stands for: only a press of the first button and
// the wheel mean anything to the program; motion, other buttons and releases nothing.
inline std::optional<TerminalMouse> ButtonReport(int button, int column, int row) {
  if (column < 1 || row < 1) return std::nullopt;
  if ((button & 32) != 0) return std::nullopt;  // motion
  if ((button & 64) != 0) {
    if ((button & 3) > 1) return std::nullopt;
    return TerminalMouse{(button & 1) ? TerminalMouse::Kind::WheelDown : TerminalMouse::Kind::WheelUp,
                         column, row};
  }
  if ((button & 0xC3) != 0) return std::nullopt;  // not the first button
  return TerminalMouse{TerminalMouse::Kind::Click, column, row};
}

// The mouse report "ESC [ < button ; column ; row M" (M a press, m a release).
inline std::optional<TerminalMouse> SgrMouse(const std::string& seq) {
  if (seq.size() < 4 || seq[2] != '<' || seq.back() != 'M') return std::nullopt;
  int values[3] = {-1, -1, -1};
  int n = 0;
  for (std::size_t i = 3; i + 1 < seq.size(); ++i) {
    const char c = seq[i];
    if (c == ';') {
      if (++n > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      values[n] = values[n] < 0 ? c - '0' : values[n] * 10 + (c - '0');
      if (values[n] > 99999) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (n != 2 || values[0] < 0 || values[1] < 1 || values[2] < 1) return std::nullopt;
  return ButtonReport(values[0], values[1], values[2]);
}

}  // namespace terminal_keys

class TerminalKeyDecoder {
 public:
  // The PC key bytes that this input completes; none while an escape sequence is open.
  std::vector<uint8_t> Feed(TerminalInput input) {
    using namespace terminal_keys;
    if (input.key_code) {
      // A decoded key after a leading Esc is the key with Alt held: the key alone.
      pending_.clear();
      overlong_ = false;
      x10_left_ = 0;
      return CursesKey(input.value);
    }
    const uint32_t c = input.value;
    if (pending_.empty()) {
      if (c == 0x1B) {
        pending_.assign(1, '\x1b');
        return {};
      }
      return PlainCharacter(c);
    }
    if (pending_.size() == 1) {
      // "ESC [" and "ESC O" begin keys; "ESC _", "ESC P", "ESC ]" and "ESC ^" begin the
      // strings of a terminal's answers, read to their end and dropped.
      if (c == '[' || c == 'O' || c == '_' || c == 'P' || c == ']' || c == '^') {
        pending_.push_back(static_cast<char>(c));
        return {};
      }
      if (c == 0x1B) return {27};  // the first Esc stood alone; the second one waits
      pending_.clear();
      return AltKey(c);
    }
    if (pending_[1] == 'O') {
      pending_.push_back(static_cast<char>(c));
      return Finish();
    }
    if (IsString()) return InString(c);
    if (x10_left_ > 0) {
      // The old mouse report: three bytes of button, column and row, each plus 32.
      x10_[3 - x10_left_] = static_cast<int>(c) - 32;
      if (--x10_left_ == 0) {
        pending_.clear();
        if (auto m = terminal_keys::ButtonReport(x10_[0], x10_[1], x10_[2])) mouse_.push_back(*m);
      }
      return {};
    }
    // Inside "ESC [": parameter bytes continue it, a final byte ends it, anything else
    // breaks it off (and counts as typed on its own). One too long for any key is still
    // read to its end, so that none of it is typed.
    if (c >= 0x20 && c <= 0x3F) {
      if (pending_.size() < MaxSequence) pending_.push_back(static_cast<char>(c));
      else overlong_ = true;
      return {};
    }
    if (c >= 0x40 && c <= 0x7E) {
      if (pending_ == "\x1b[" && c == 'M') {
        x10_left_ = 3;
        return {};
      }
      pending_.push_back(static_cast<char>(c));
      if (overlong_) {
        pending_.clear();
        overlong_ = false;
        return {};
      }
      return Finish();
    }
    pending_.clear();
    overlong_ = false;
    return c == 0x1B ? Feed(input) : PlainCharacter(c);
  }

  // Nothing followed within the escape delay: what was begun is complete.
  std::vector<uint8_t> Expire() {
    std::vector<uint8_t> out;
    if (pending_.size() == 1) out = {27};
    if (pending_.size() == 2 && x10_left_ == 0)
      out = terminal_keys::AltKey(static_cast<uint8_t>(pending_[1]));
    // Longer: a sequence cut short, no key.
    pending_.clear();
    overlong_ = false;
    x10_left_ = 0;
    return out;
  }

  bool Pending() const { return !pending_.empty(); }

  // Mouse reports read so far, oldest first; taking them empties the list.
  std::vector<TerminalMouse> TakeMouse() { return std::exchange(mouse_, {}); }

 private:
  static constexpr std::size_t MaxSequence = 32;
  static constexpr std::size_t MaxString = 4096;

  bool IsString() const {
    const char kind = pending_[1];
    return kind == '_' || kind == 'P' || kind == ']' || kind == '^';
  }

  // Inside a string: it ends with "ESC \" (or BEL); it is never typed.
  std::vector<uint8_t> InString(uint32_t c) {
    if (c == 0x07 || (c == '\\' && pending_.back() == '\x1b')) {
      pending_.clear();
      return {};
    }
    if (pending_.size() < MaxString) pending_.push_back(static_cast<char>(c == 0x1B ? 0x1B : 'x'));
    else pending_.back() = static_cast<char>(c == 0x1B ? 0x1B : 'x');
    return {};
  }

  std::vector<uint8_t> Finish() {
    std::string seq;
    seq.swap(pending_);
    if (seq.size() > 2 && seq[2] == '<') {
      if (auto m = terminal_keys::SgrMouse(seq)) mouse_.push_back(*m);
      return {};
    }
    return terminal_keys::EscapeSequence(seq);
  }

  std::string pending_;  // Esc and what followed it so far
  bool overlong_ = false;
  int x10_left_ = 0;  // bytes of an old-style mouse report still to come
  int x10_[3] = {};
  std::vector<TerminalMouse> mouse_;
};
