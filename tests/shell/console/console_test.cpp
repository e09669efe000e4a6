/*
 * Drives a bare Console, with no program around it, and reads the result back cell by cell through
 * RowText, CharAt and AttrAt or straight from the screen memory. Window and those readers take
 * screen positions counted from 1, while GotoXY, WhereX and WhereY count from the corner of the
 * current window. The key test attaches a device first, because ReadKey turns to it once the queue
 * is empty and the device answers by pushing a key into the console.
 */
#include "shell/console/console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string RowText(const Console& c, int row, int from = 1, int to = 80) {
  std::string s;
  for (int col = from; col <= to; ++col) s.push_back(static_cast<char>(c.CharAt(col, row)));
  return s;
}

TEST(ConsoleMemory, CellsAreCharacterThenAttributeRowByRow) {
  Console c;
  c.TextColor(Color::Yellow);
  c.TextBackground(Color::Blue);
  c.GotoXY(3, 2);
  c.Write("A");
  const auto mem = c.ScreenMemory();
  // One full row of 80 cells and two more cells stand before column 3 of row 2, so the character
  // is byte 164 and its attribute byte 165.
  const std::size_t at = (1 * 80 + 2) * 2;
  EXPECT_EQ(mem[at], 'A');
  EXPECT_EQ(mem[at + 1], 0x1E);
  EXPECT_EQ(mem.size(), 4096u);
}

TEST(ConsoleAttributes, ColourRules) {
  // The attribute is the background times 16 plus the foreground: 2 on 9 gives 9 mod 8 = 1, so
  // 0x12.
  const struct { int fg, bg; uint8_t attr; } cases[] = {
      {15, 4, 0x4F}, {14, 4, 0x4E}, {7, 0, 0x07},
      {15, 15, 0x7F},  // a background above 7 is taken modulo 8
      {2, 9, 0x12},
  };
  for (const auto& k : cases) {
    Console c;
    c.TextColor(k.fg);
    c.TextBackground(k.bg);
    EXPECT_EQ(c.TextAttr(), k.attr) << k.fg << " on " << k.bg;
  }
  Console c;
  c.TextColor(15);
  c.LowVideo();
  EXPECT_EQ(c.TextAttr() & 0x0F, 7);
}

TEST(ConsoleWindow, OutputAndCursorStayInside) {
  Console c;
  c.Window(10, 5, 14, 7);  // 5 wide, 3 high
  EXPECT_EQ(c.WhereX(), 1);
  EXPECT_EQ(c.WhereY(), 1);
  c.Write("ABCDEFG");  // wraps after five characters
  EXPECT_EQ(RowText(c, 5, 9, 15), " ABCDE ");
  EXPECT_EQ(RowText(c, 6, 9, 15), " FG    ");
  EXPECT_EQ(c.WhereX(), 3);
  EXPECT_EQ(c.WhereY(), 2);
  c.GotoXY(6, 1);  // outside the window: ignored
  EXPECT_EQ(c.WhereX(), 3);
  c.GotoXY(5, 3);
  c.Write("Z");  // last cell: the window scrolls up one row
  EXPECT_EQ(RowText(c, 5, 10, 14), "FG   ");
  EXPECT_EQ(RowText(c, 6, 10, 14), "    Z");
  EXPECT_EQ(RowText(c, 7, 10, 14), "     ");
  EXPECT_EQ(c.WhereX(), 1);
  EXPECT_EQ(c.WhereY(), 3);
  EXPECT_EQ(RowText(c, 4, 10, 14), "     ");  // nothing above the window moved
}

TEST(ConsoleWindow, LineEndsAndClearing) {
  Console c;
  c.Window(1, 1, 80, 3);
  c.WriteLn("one");
  c.WriteLn("two");
  c.WriteLn("three");  // the third line end scrolls
  EXPECT_EQ(RowText(c, 1, 1, 5), "two  ");
  EXPECT_EQ(RowText(c, 2, 1, 5), "three");
  c.GotoXY(3, 2);
  c.ClrEol();
  EXPECT_EQ(RowText(c, 2, 1, 5), "th   ");
  c.TextBackground(Color::Red);
  c.ClrScr();
  EXPECT_EQ(c.AttrAt(80, 3), 0x47);
  EXPECT_EQ(c.AttrAt(1, 4), 0x07);  // below the window
}

TEST(ConsoleWindow, InsertAndDeleteRowScrollOnlyTheWindow) {
  Console c;
  for (int row = 1; row <= 5; ++row) {
    c.GotoXY(1, row);
    c.Write(std::string(1, static_cast<char>('0' + row)));
  }
  c.Window(1, 2, 40, 4);
  c.GotoXY(1, 2);  // screen row 3
  c.InsLine();
  EXPECT_EQ(RowText(c, 1, 1, 1) + RowText(c, 2, 1, 1) + RowText(c, 3, 1, 1) + RowText(c, 4, 1, 1) +
                RowText(c, 5, 1, 1),
            "12 35");  // 4 fell off the window's bottom; row 5 is outside
  // The cursor is still on screen row 3: the first call takes out the blank row and brings 3 back
  // up, the second takes out 3 itself.
  c.DelLine();
  c.DelLine();
  EXPECT_EQ(RowText(c, 2, 1, 1) + RowText(c, 3, 1, 1) + RowText(c, 4, 1, 1), "2  ");
  EXPECT_EQ(RowText(c, 5, 1, 1), "5");
}

TEST(ConsoleWindow, InvalidWindowIsIgnored) {
  Console c;
  c.Window(10, 10, 20, 20);
  // Columns 0 and 81 are off the screen, and the later call has its left edge beyond its right
  // one.
  c.Window(0, 1, 81, 25);
  EXPECT_EQ(c.WindowLeft(), 10);
  c.Window(30, 10, 20, 20);
  EXPECT_EQ(c.WindowRight(), 20);
}

// A keyboard of plain one-byte keys. One wait hands over one key, and running dry throws, so a
// read that wants more than the test supplied ends instead of hanging.
class QueueDevice : public ConsoleDevice {
 public:
  std::string keys;
  int waits = 0;
  void WaitForKey(Console& c) override {
    ++waits;
    if (keys.empty()) throw NoMoreKeys{};
    c.PushKey(static_cast<uint8_t>(keys[0]));
    keys.erase(0, 1);
  }
  void PollKeys(Console&) override {}
  void Delay(int) override {}
  void Sound(int) override {}
  void NoSound() override {}
};

TEST(ConsoleKeys, ExtendedKeysArriveAsZeroAndScanCode) {
  Console c;
  QueueDevice d;
  c.AttachDevice(&d);
  EXPECT_FALSE(c.KeyPressed());
  c.PushExtendedKey(Scan::Up);
  EXPECT_TRUE(c.KeyPressed());
  EXPECT_EQ(c.ReadKey(), 0);
  EXPECT_TRUE(c.KeyPressed());  // the scan code is waiting
  EXPECT_EQ(c.ReadKey(), Scan::Up);
  // Backspace takes the i back, and the carriage return ends the line without becoming part of it.
  d.keys = "hi\x08o\r";
  EXPECT_EQ(c.ReadLn(), "ho");
  EXPECT_THROW(c.ReadKey(), NoMoreKeys);
}

}  // namespace
