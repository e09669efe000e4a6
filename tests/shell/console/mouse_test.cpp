// Mouse input: which keys a click or the wheel stands for on a screen's click targets,
// and how it travels through the key queue.
#include <gtest/gtest.h>

#include <vector>

#include "shell/console/console.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = MouseEvent::Kind;

MouseEvent Click(int col, int row) { return {Kind::Click, col, row}; }

// A three-entry list on rows 5..7 (cells 10..14), the middle one highlighted, and a
// one-cell button at (30, 10).
ClickTargets ListAndButton() {
  ClickTargets t;
  t.entries = {{10, 5, 5}, {10, 6, 5}, {10, 7, 5}};
  t.highlighted = 1;
  t.buttons.push_back({ClickSpan{30, 10, 1}, {'Y'}});
  return t;
}

TEST(MouseKeys, ListEntriesButtonsAndMisses) {
  const struct { const char* what; MouseEvent event; Bytes keys; } cases[] = {
      {"entry below the highlight", Click(12, 7), {0, Scan::Down}},
      {"entry above the highlight", Click(10, 5), {0, Scan::Up}},
      {"the highlighted entry", Click(14, 6), {13}},
      {"just right of an entry", Click(15, 6), {}},
      {"just left of an entry", Click(9, 6), {}},
      {"the row below the list", Click(12, 8), {}},
      {"the button", Click(30, 10), {'Y'}},
      {"beside the button", Click(31, 10), {}},
      {"off the screen (a terminal wider than the program)", Click(230, 6), {}},
      {"before the screen", Click(-1, -1), {}},
      {"wheel up", {Kind::WheelUp, 0, 0}, {0, Scan::Up}},
      {"wheel down, anywhere", {Kind::WheelDown, 70, 20}, {0, Scan::Down}},
  };
  const ClickTargets targets = ListAndButton();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeysForMouse(targets, c.event), c.keys);
  }
}

TEST(MouseKeys, LongWalksAndScreensWithoutAList) {
  ClickTargets menu;
  for (int i = 0; i < 16; ++i) menu.entries.push_back({2, 6 + i, 37});
  menu.highlighted = 0;
  Bytes fifteen_downs;
  for (int i = 0; i < 15; ++i) fifteen_downs.insert(fifteen_downs.end(), {0, Scan::Down});
  // From the first entry to the last straight down, not round the wrap.
  EXPECT_EQ(KeysForMouse(menu, Click(38, 21)), fifteen_downs);

  ClickTargets buttons;
  buttons.buttons.push_back({ClickSpan{0, 0, 3}, {'1', 13}});
  EXPECT_EQ(KeysForMouse(buttons, {Kind::WheelDown, 0, 0}), Bytes{});  // no highlight to move
  EXPECT_EQ(KeysForMouse(buttons, Click(2, 0)), (Bytes{'1', 13}));
  EXPECT_EQ(KeysForMouse(ClickTargets{}, Click(2, 0)), Bytes{});
}

// A device that has nothing more to give.
struct NoDevice : ConsoleDevice {
  void WaitForKey(Console&) override { throw NoMoreKeys{}; }
  void PollKeys(Console&) override {}
  void Delay(int) override {}
  void Sound(int) override {}
  void NoSound() override {}
};

Bytes ReadAll(Console& c) {
  Bytes out;
  while (c.KeyPressed()) out.push_back(c.ReadKey());
  return out;
}

TEST(ConsoleMouse, BecomesKeysWhenReadAgainstTheTargetsOfThatMoment) {
  Console c;
  NoDevice d;
  c.AttachDevice(&d);
  // Two clicks on the last entry, typed ahead: the first walks the highlight there; the
  // screen then tells its new highlight, and the second click chooses.
  c.PostMouse(Click(12, 7));
  c.PostMouse(Click(12, 7));
  ClickTargets t = ListAndButton();
  c.SetClickTargets(t);
  EXPECT_EQ(c.ReadKey(), 0);
  EXPECT_EQ(c.ReadKey(), Scan::Down);
  t.highlighted = 2;
  c.SetClickTargets(t);
  EXPECT_EQ(c.ReadKey(), 13);
  EXPECT_THROW(c.ReadKey(), NoMoreKeys);

  // Keys and mouse keep their order; a miss leaves no key behind.
  c.PushKey('a');
  c.PostMouse(Click(30, 10));
  c.PostMouse(Click(0, 0));
  c.PushKey('b');
  EXPECT_EQ(ReadAll(c), (Bytes{'a', 'Y', 'b'}));
  c.PostMouse(Click(0, 0));
  EXPECT_TRUE(c.KeyQueued());
  EXPECT_FALSE(c.KeyPressed());  // a miss is no key waiting
  EXPECT_FALSE(c.KeyQueued());
}

struct GraphicsUp : ConsoleGraphicsText {
  bool Active() const override { return true; }
  void PutCell(int, int, uint8_t, uint8_t) override {}
  void ClearCells(int, int, int, int, uint8_t) override {}
  void ScrollCells(int, int, int, int, int, uint8_t) override {}
};

TEST(ConsoleMouse, DroppedWhileTheGraphicsScreenIsUp) {
  Console c;
  GraphicsUp graphics;
  c.AttachGraphicsText(&graphics);
  c.SetClickTargets(ListAndButton());
  c.PostMouse(Click(30, 10));
  c.PostMouse({Kind::WheelDown, 0, 0});
  c.PushKey('p');
  EXPECT_EQ(ReadAll(c), Bytes{'p'});
}

TEST(ClickScope, TargetsLastAsLongAsTheScreenWaits) {
  Console c;
  c.PostMouse(Click(30, 10));
  {
    const ClickScope outer(c, ListAndButton());
    try {
      ClickTargets inner;
      inner.buttons.push_back({ClickSpan{0, 0, 1}, {'N'}});
      const ClickScope scope(c, inner);
      throw 1;  // a screen left by an exception gives its targets back too
    } catch (int) {
    }
    EXPECT_EQ(c.ReadKey(), 'Y');
  }
  c.PostMouse(Click(30, 10));
  EXPECT_FALSE(c.KeyPressed());  // no screen waits: the click means nothing
}

}  // namespace
