// PC attributes on terminals of sixteen, eight and no colours: what the user sees must
// be the PC's colour in the terminal's numbering, whichever pair carries it.
#include "display/private/terminal_colors.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// ANSI numbers: 0 black, 1 red, 2 green, 3 yellow/brown, 4 blue, 5 magenta, 6 cyan, 7 grey; +8
// bright.
struct Seen {
  int fg = -1, bg = -1;
  bool bold = false, reverse = false, blink = false, blank = false;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "fg " << s.fg << " bg " << s.bg << (s.bold ? " bold" : "")
            << (s.reverse ? " reverse" : "") << (s.blink ? " blink" : "");
}

// The pairs the display would set up. Pair 0 is the terminal's own and must not be used.
std::map<int, std::pair<int, int>> DefinedPairs(ColorDepth depth) {
  std::map<int, std::pair<int, int>> pairs;
  ForEachPair(depth, [&](const PairColors& p) {
    EXPECT_GT(p.pair, 0);
    EXPECT_FALSE(pairs.count(p.pair)) << "pair " << p.pair << " defined twice";
    pairs[p.pair] = {p.fg, p.bg};
  });
  return pairs;
}

Seen Show(ColorDepth depth, uint8_t attr) {
  const auto pairs = DefinedPairs(depth);
  const CellLook look = TextLook(depth, attr);
  Seen seen;
  seen.bold = look.bold, seen.reverse = look.reverse, seen.blink = look.blink;
  seen.blank = look.blank;
  if (depth != ColorDepth::Mono) {
    auto it = pairs.find(look.pair);
    EXPECT_NE(it, pairs.end()) << "pair " << look.pair << " never set up";
    if (it != pairs.end()) seen.fg = it->second.first, seen.bg = it->second.second;
  }
  return seen;
}

TEST(TerminalColors, DosOrderBecomesAnsiOrder) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColor(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalColors, AttributesOnEachKindOfTerminal) {
  const struct { const char* name; ColorDepth depth; uint8_t attr; Seen expected; } cases[] = {
      {"white on black", ColorDepth::Sixteen, 0x0F, {15, 0}},
      {"menu letter: white on red", ColorDepth::Sixteen, 0x4F, {15, 1}},
      {"menu text: yellow on red", ColorDepth::Sixteen, 0x4E, {11, 1}},
      {"yellow on blue", ColorDepth::Sixteen, 0x1E, {11, 4}},
      {"light cyan on black", ColorDepth::Sixteen, 0x0B, {14, 0}},
      {"brown on green", ColorDepth::Sixteen, 0x26, {3, 2}},
      {"blinking", ColorDepth::Sixteen, 0x8F, {15, 0, false, false, true}},
      {"eight: white on black", ColorDepth::Eight, 0x07, {7, 0}},
      {"eight: magenta on magenta is a blank",
       ColorDepth::Eight,
       0x55,
       {7, 5, false, false, false, true}},
      {"eight: light magenta on magenta is white", ColorDepth::Eight, 0x5D, {7, 5, true}},
      {"eight: white on magenta", ColorDepth::Eight, 0x57, {7, 5}},
      {"eight: bright white is bold", ColorDepth::Eight, 0x0F, {7, 0, true}},
      {"eight: yellow on red", ColorDepth::Eight, 0x4E, {3, 1, true}},
      {"eight: black on light grey", ColorDepth::Eight, 0x70, {0, 7}},
      {"mono: light on black", ColorDepth::Mono, 0x07, {-1, -1}},
      {"mono: bright", ColorDepth::Mono, 0x0F, {-1, -1, true}},
      {"mono: a background shows reversed", ColorDepth::Mono, 0x4E, {-1, -1, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(c.depth, c.attr), c.expected);
  }
}

TEST(TerminalColors, PairsFitWhatTheTerminalOffers) {
  // Sixteen colours need more than 256 pairs; eight need 64 (pair 0 is not ours).
  EXPECT_EQ(PlanColors(true, 256, 65536), ColorDepth::Sixteen);
  EXPECT_EQ(PlanColors(true, 16, 256), ColorDepth::Eight);
  EXPECT_EQ(PlanColors(true, 8, 64), ColorDepth::Eight);
  EXPECT_EQ(PlanColors(true, 8, 32), ColorDepth::Mono);
  EXPECT_EQ(PlanColors(false, 0, 0), ColorDepth::Mono);
  for (ColorDepth depth : {ColorDepth::Sixteen, ColorDepth::Eight}) {
    const int limit = depth == ColorDepth::Sixteen ? 257 : 64;
    ForEachPair(depth, [&](const PairColors& p) {
      EXPECT_GE(p.pair, 1);
      EXPECT_LT(p.pair, limit);
    });
  }
  // Every foreground on every background of the sixteen has a pair of its own.
  EXPECT_EQ(DefinedPairs(ColorDepth::Sixteen).size(), 256u);
  EXPECT_EQ(DefinedPairs(ColorDepth::Eight).size(), 63u);
}

}  // namespace
