// What the terminal sends, as curses hands it over, and the PC keys that must come out.
#include "display/private/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of terminal input: a character, a curses key code, or the escape delay
// running out with nothing more typed.
struct Step {
  // Char and Code both go to the decoder's Feed and differ only in its flag, which is true for
  // Code. Pause has no character at all and calls Expire instead, so its value is never read.
  enum Kind { Char, Code, Pause } kind;
  uint32_t value;
};
Step C(uint32_t c) { return {Step::Char, c}; }
Step K(int code) { return {Step::Code, static_cast<uint32_t>(code)}; }
const Step Quiet{Step::Pause, 0};

// The loop variable is unsigned so that a byte above 0x7F widens to 128..255. A signed char would
// turn into a huge uint32_t that matches no character.
std::vector<Step> Chars(const std::string& s) {
  std::vector<Step> out;
  for (unsigned char c : s) out.push_back(C(c));
  return out;
}

// Esc and what follows it, typed together (as a terminal sends a sequence).
std::vector<Step> Esc(const std::string& rest) { return Chars("\x1b" + rest); }

// A fresh decoder for each call keeps one case's half-read sequence out of the next. The bytes of
// all Feed and Expire calls are joined in order, so a case checks the whole stream that comes out,
// not which step released which byte.
std::vector<uint8_t> Decode(const std::vector<Step>& steps) {
  TerminalKeyDecoder decoder;
  std::vector<uint8_t> out;
  for (const Step& s : steps) {
    std::vector<uint8_t> got;
    if (s.kind == Step::Pause)
      got = decoder.Expire();
    else
      got = decoder.Feed({s.kind == Step::Code, s.value});
    out.insert(out.end(), got.begin(), got.end());
  }
  // Whatever is still open counts as typed when the terminal falls quiet.
  std::vector<uint8_t> rest = decoder.Expire();
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

using Bytes = std::vector<uint8_t>;

// A key without a character comes out as 0 and then its PC code. Curses counts twelve function
// keys to a modifier: KEY_F(13) is Shift-F1, KEY_F(26) is 24 + 2, Ctrl-F2, and KEY_F(51) is 48 +
// 3, Alt-F3. F1 to F10 run from 59 to 68, but F11 is 133, so it needs a rule of its own. KEY_MOUSE
// must type nothing.
TEST(TerminalKeys, CursesKeyCodes) {
  const struct { const char* name; int code; Bytes expected; } cases[] = {
      {"F1", KEY_F(1), {0, 59}},         {"F10", KEY_F(10), {0, 68}},
      {"F11", KEY_F(11), {0, 133}},      {"Shift-F1", KEY_F(13), {0, 84}},
      {"Ctrl-F2", KEY_F(26), {0, 95}},   {"Alt-F3", KEY_F(51), {0, 106}},
      {"Shift-Tab", KEY_BTAB, {0, 15}},  {"Home", KEY_HOME, {0, 71}},
      {"End", KEY_END, {0, 79}},         {"PgUp", KEY_PPAGE, {0, 73}},
      {"PgDn", KEY_NPAGE, {0, 81}},      {"Del", KEY_DC, {0, 83}},
      {"Ins", KEY_IC, {0, 82}},          {"Up", KEY_UP, {0, 72}},
      {"Down", KEY_DOWN, {0, 80}},       {"Left", KEY_LEFT, {0, 75}},
      {"Right", KEY_RIGHT, {0, 77}},     {"keypad Home", KEY_A1, {0, 71}},
      {"keypad PgDn", KEY_C3, {0, 81}},  {"keypad Enter", KEY_ENTER, {13}},
      {"Backspace", KEY_BACKSPACE, {8}}, {"mouse", KEY_MOUSE, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode({K(c.code)}), c.expected);
  }
}

// Input is a Unicode code point and output a code page 437 byte, so U+00E9 becomes 130, and a
// character the page lacks gives nothing. Zero cannot stand alone because it is the prefix of the
// two-byte keys, hence {0, 3}.
TEST(TerminalKeys, PlainCharacters) {
  const struct { const char* name; uint32_t c; Bytes expected; } cases[] = {
      {"letter", 'q', {'q'}},
      {"Enter", '\r', {13}},
      {"Tab", '\t', {9}},
      {"Ctrl-A", 1, {1}},
      {"Ctrl-C is a key", 3, {3}},
      {"Ctrl-Z is a key", 26, {26}},
      {"DEL from Backspace", 0x7F, {8}},
      {"Ctrl-@ has no character code", 0, {0, 3}},
      {"e acute", U'\u00E9', {130}},
      {"box corner", U'\u250C', {218}},
      {"pound sign", U'\u00A3', {156}},
      {"not in code page 437", U'\u20AC', {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode({C(c.c)}), c.expected);
  }
}

// Esc may be a key, the Alt prefix or the start of a sequence, and only what follows, or a pause,
// settles it. In "[15;2~" the 15 is F5 and the 2 is Shift, giving 88; Ctrl on an arrow is ignored.
// An unknown or unfinished sequence is swallowed whole, while a control character that breaks one
// is still delivered, so "[1" and Enter give just 13.
TEST(TerminalKeys, EscapeAloneAndSequences) {
  const struct { const char* name; std::vector<Step> steps; Bytes expected; } cases[] = {
      {"Esc alone", {C(27), Quiet}, {27}},
      {"Esc, pause, letter", {C(27), Quiet, C('x')}, {27, 'x'}},
      {"two Esc", {C(27), C(27), Quiet}, {27, 27}},
      {"Alt+1", Esc("1"), {0, 120}},
      {"Alt+9", Esc("9"), {0, 128}},
      {"Alt+0", Esc("0"), {0, 129}},
      {"Alt+Q", Esc("q"), {0, 16}},
      {"Alt with no PC code", Esc(";"), {}},
      {"Alt with a decoded key", {C(27), K(KEY_UP)}, {0, 72}},
      {"Home as tmux sends it", Esc("[1~"), {0, 71}},
      {"End as tmux sends it", Esc("[4~"), {0, 79}},
      {"Home, xterm", Esc("[H"), {0, 71}},
      {"End, application mode", Esc("OF"), {0, 79}},
      {"Shift-Tab raw", Esc("[Z"), {0, 15}},
      {"Del raw", Esc("[3~"), {0, 83}},
      {"PgUp raw", Esc("[5~"), {0, 73}},
      {"F1, SS3", Esc("OP"), {0, 59}},
      {"F5 raw", Esc("[15~"), {0, 63}},
      {"F10 raw", Esc("[21~"), {0, 68}},
      {"Shift-F5 raw", Esc("[15;2~"), {0, 88}},
      {"Ctrl-Up as Up", Esc("[1;5A"), {0, 72}},
      {"keypad 7, application mode", Esc("Ow"), {'7'}},
      {"unknown sequence is dropped", Esc("[99~"), {}},
      {"private sequence is dropped", Esc("[?1;2c"), {}},
      {"sequence cut short", {C(27), C('['), C('1'), Quiet}, {}},
      {"sequence then a key", Esc("[Aa"), {0, 72, 'a'}},
      {"sequence broken by a control", Esc("[1\r"), {13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.steps), c.expected);
  }
}

// The terminal's answers to the display's questions may come late, after the display
// has stopped waiting for them: they must never arrive as keys.
TEST(TerminalKeys, LateAnswersAreNeverTyped) {
  const struct { const char* name; std::vector<Step> steps; Bytes expected; } cases[] = {
      {"device attributes, long", Esc("[?64;1;2;4;6;9;15;16;17;18;21;22;28;29;30;31;32c"), {}},
      {"device attributes, then a key", Esc("[?62;4cq"), {'q'}},
      {"cell size", Esc("[6;20;10t"), {}},
      {"kitty answer", Esc("_Gi=31;OK\x1b\\"), {}},
      {"kitty error, then a key", Esc("_Gi=31;ENOTSUPPORTED:no\x1b\\x"), {'x'}},
      {"operating system answer ended by BEL", Esc("]11;rgb:0000/0000/0000\a"), {}},
      {"device control string", Esc("P1$r0m\x1b\\"), {}},
      {"Alt+Shift+P alone is still a key", {C(27), C('P'), Quiet}, {0, 25}},
      {"a string longer than any answer", Esc("_G" + std::string(10000, 'A') + "\x1b\\z"), {'z'}},
      {"a CSI too long for a key, read to its end", Esc("[" + std::string(100, '1') + "~w"), {'w'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.steps), c.expected);
  }
}

TEST(TerminalKeys, MouseReports) {
  using Kind = TerminalMouse::Kind;
  // A report is button, column and row, counted from 1, with M for a press and m for a release.
  // Added to the button, 16 means Ctrl, 32 motion and 64 the wheel, so 16 is still the first
  // button. The old form sends each value plus 32 as one byte: 0x2a is 42 - 32 = column 10 and
  // 0x25 is row 5.
  const struct {
    const char* name;
    std::string report;  // after Esc
    std::vector<TerminalMouse> expected;
  } cases[] = {
      {"click", "[<0;12;5M", {{Kind::Click, 12, 5}}},
      {"release is nothing", "[<0;12;5m", {}},
      {"wheel up", "[<64;1;1M", {{Kind::WheelUp, 1, 1}}},
      {"wheel down", "[<65;80;25M", {{Kind::WheelDown, 80, 25}}},
      {"beyond column 223", "[<0;300;60M", {{Kind::Click, 300, 60}}},
      {"with Ctrl held, still a click", "[<16;3;4M", {{Kind::Click, 3, 4}}},
      {"second button", "[<2;3;4M", {}},
      {"motion", "[<32;3;4M", {}},
      {"column 0", "[<0;0;5M", {}},
      {"missing row", "[<0;12M", {}},
      {"too many numbers", "[<0;1;2;3M", {}},
      {"a huge number", "[<0;99999999;5M", {}},
      {"not a number", "[<0;1:2;5M", {}},
      {"old form", "[M\x20\x2a\x25", {{Kind::Click, 10, 5}}},
      {"old form, wheel", "[M\x60\x21\x21", {{Kind::WheelUp, 1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalKeyDecoder decoder;
    Bytes keys;
    for (unsigned char ch : "\x1b" + c.report) {
      auto got = decoder.Feed({false, ch});
      keys.insert(keys.end(), got.begin(), got.end());
    }
    // Expire is needed before the check: a report left half open would otherwise go unnoticed
    // instead of turning up here as typed keys.
    auto rest = decoder.Expire();
    keys.insert(keys.end(), rest.begin(), rest.end());
    EXPECT_TRUE(keys.empty()) << "a mouse report typed " << keys.size() << " keys";
    // Mouse events do not come back from Feed but are collected in the decoder and fetched here. A
    // malformed report must leave both results empty.
    EXPECT_EQ(decoder.TakeMouse(), c.expected);
  }
}

// An empty result from Feed does not mean that nothing is waiting; Pending tells the two apart. It
// holds from Esc until the final byte, here B, which returns the key and closes the sequence in
// the same call.
TEST(TerminalKeys, PendingOnlyWhileASequenceIsOpen) {
  TerminalKeyDecoder decoder;
  EXPECT_FALSE(decoder.Pending());
  EXPECT_TRUE(decoder.Feed({false, 27}).empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_TRUE(decoder.Feed({false, '['}).empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Feed({false, 'B'}), (Bytes{0, 80}));
  EXPECT_FALSE(decoder.Pending());
}

}  // namespace
