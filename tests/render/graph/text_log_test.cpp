// The log of texts on the graphics screen, kept for displays that write them as
// characters: what it holds after the drawing calls a chart makes.
#include "render/graph/text_log.h"

#include <gtest/gtest.h>

#include "render/graph/graph.h"
#include "render/graph/graph_fixture.h"

namespace {

// Texts() copies the strings out, so a test can compare them as a plain list, while graph.Texts()
// gives the log itself.
struct Screen {
  Graph graph = StartedGraph();
  // The texts still standing.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const LoggedText* t : graph.Texts().Current()) out.push_back(t->text);
    return out;
  }
};

TEST(TextLog, HoldsEachTextWithItsBoxColourAndDirection) {
  Screen s;
  s.graph.SetColor(14);
  s.graph.SetTextJustify(Justify::Right, Justify::Top);
  s.graph.OutTextXY(200, 50, "RIGHT");
  s.graph.SetTextStyle(FontId::Small, TextDirection::Vertical, 4);
  s.graph.SetTextJustify(Justify::Left, Justify::Bottom);
  s.graph.OutTextXY(10, 400, "UP");
  const auto& texts = s.graph.Texts().Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "RIGHT");
  // Five characters of 8 pixels make 40, and right justification at 200 puts the left edge at 160.
  EXPECT_EQ(texts[0].x, 200 - 40);
  EXPECT_EQ(texts[0].width, 40);
  EXPECT_EQ(texts[0].height, 8);
  EXPECT_EQ(texts[0].color, 14);
  EXPECT_FALSE(texts[0].vertical);
  EXPECT_TRUE(texts[1].vertical);
  EXPECT_EQ(texts[1].font, FontId::Small);
  EXPECT_EQ(texts[1].y + texts[1].height, 400);  // its bottom at y
  // Turned text swaps its measures: the box is as wide as the text is high.
  EXPECT_EQ(texts[1].width, s.graph.TextHeight("UP"));
}

// OLD VALUE covers x 100 to 171 and NEW VALUE 104 to 175 on the same lines, so 68 of 72 columns
// are shared and the older text goes. Text wholly outside the viewport is not logged.
TEST(TextLog, ATextDrawnOverAnotherReplacesIt) {
  Screen s;
  s.graph.OutTextXY(100, 100, "OLD VALUE");
  s.graph.OutTextXY(100, 120, "BELOW");     // touches no other box: stays
  s.graph.OutTextXY(104, 100, "NEW VALUE");  // mostly over the first
  s.graph.SetViewPort(0, 0, 50, 50, true);
  s.graph.OutTextXY(300, 300, "CLIPPED AWAY");
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"BELOW", "NEW VALUE"}));
}

TEST(TextLog, ANewScreenHasNoTexts) {
  for (int way = 0; way < 2; ++way) {
    Screen s;
    s.graph.OutTextXY(10, 10, "GONE");
    s.graph.DrawTextCell(1, 1, 'A', 15, 0);
    if (way == 0) s.graph.ClearDevice();
    else s.graph.SetGraphMode(s.graph.GetGraphMode());
    EXPECT_TRUE(s.Texts().empty());
    EXPECT_FALSE(s.graph.Texts().CellAt(0, 0).used);
  }
}

TEST(TextLog, ConsoleCellsFollowTheirScreen) {
  Screen s;
  const TextLog& log = s.graph.Texts();
  EXPECT_EQ(log.CellColumns(), 80);
  EXPECT_EQ(log.CellRows(), 30);  // 16-pixel rows on 480 lines
  // Drawing counts columns and rows from 1 and CellAt from 0, so column 5, row 10 is read back as
  // (4, 9).
  s.graph.DrawTextCell(5, 10, 'X', 12, 0);
  s.graph.DrawTextCell(5, 11, 'Y', 12, std::nullopt);
  EXPECT_EQ(log.CellAt(4, 9).ch, 'X');
  EXPECT_EQ(log.CellAt(4, 9).fg, 12);
  // Rows 9 to 12 move up, so X goes from row 10 to 9 and Y from 11 to 10. The row freed at the
  // bottom, 12, becomes unused.
  s.graph.ScrollTextCells(1, 9, 80, 12, 1, 0);  // up one row
  EXPECT_EQ(log.CellAt(4, 8).ch, 'X');
  EXPECT_EQ(log.CellAt(4, 9).ch, 'Y');
  EXPECT_FALSE(log.CellAt(4, 11).used);
  // A negative count moves down: X goes from row 9 to 11, index 10, and its old row is emptied.
  s.graph.ScrollTextCells(1, 9, 80, 12, -2, 0);  // down two
  EXPECT_EQ(log.CellAt(4, 10).ch, 'X');
  EXPECT_FALSE(log.CellAt(4, 8).used);
  s.graph.ClearTextCells(1, 11, 80, 11, 0);
  EXPECT_FALSE(log.CellAt(4, 10).used);
  s.graph.DrawTextCell(0, 0, 'Z', 15, 0);    // outside: nothing, no crash
  s.graph.DrawTextCell(81, 31, 'Z', 15, 0);
  s.graph.ScrollTextCells(-5, -5, 500, 500, 1000, 0);
}

TEST(TextLog, StaysBoundedWhenNeverCleared) {
  Screen s;
  for (int i = 0; i < 10000; ++i) s.graph.OutTextXY((i * 9) % 600, (i * 13) % 470, std::to_string(i));
  EXPECT_LE(s.graph.Texts().Texts().size(), TextLog::MaxTexts);
  // The limit must be kept by dropping older texts, since the newest has to be there still.
  EXPECT_EQ(s.Texts().back(), "9999");
}

}  // namespace
