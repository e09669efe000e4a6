// The mouse in the whole program on the headless display: key scripts with clicks and the
// wheel choose main-menu commands and answer questions; clicks beside change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/key_script.h"
#include "support/run_pareto.h"

namespace {

using testing_support::RunPareto;
using testing_support::WorkDir;

// The highlighted command of a snapshot: the entry whose first letter is white on red.
std::string Highlighted(const testing_support::RunResult& r, int snapshot) {
  const auto lines = r.Lines(snapshot);
  const auto attrs = r.Attributes(snapshot);
  for (int row = 7; row <= 22; ++row) {
    const auto i = static_cast<std::size_t>(row - 1);
    if (attrs[i].substr(8 * 2, 2) != "4F") continue;
    const std::string text = lines[i].substr(8, 30);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  return "";
}

TEST(MainMenuMouse, ClicksAndTheWheelMoveTheHighlight) {
  // Command i stands on row 6 + i, columns 3 to 39.
  const struct {
    const char* keys;
    const char* highlighted;
  } cases[] = {
      {"<click:10,11>", "LIST CHART DATA TO SCREEN"},
      {"<click:3,7>", "CREATE NEW CHART FILE"},
      {"<click:39,22>", "QUIT / EXIT"},
      {"<click:10,11><Down>", "PLOT CHART ON SCREEN"},
      {"<wheel:down><wheel:down>", "PLOT CHART ON SCREEN"},
      {"<wheel:up><wheel:up><wheel:up><wheel:up>", "QUIT / EXIT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder scratch;
    const auto r = RunPareto(WorkDir(scratch), std::string(c.keys) + "<snap><Esc>");
    EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
    ASSERT_GE(r.Snapshots(), 1);
    EXPECT_EQ(Highlighted(r, 1), c.highlighted);
  }
}

TEST(MainMenuMouse, ASecondClickChooses) {
  const char* const scripts[] = {
      "<click:20,22><click:20,22>",    // highlight QUIT, then choose it
      "{<click:20,22><click:20,22>}",  // a double click, typed ahead
      "q<click:5,22>",                 // QUIT highlighted by its key
  };
  for (const char* keys : scripts) {
    SCOPED_TRACE(keys);
    TempFolder scratch;
    const auto r = RunPareto(WorkDir(scratch), keys);
    EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  }
}

TEST(MainMenuMouse, ClicksBesideEveryCommandChangeNothing) {
  TempFolder scratch;
  // Left and right of an entry, above the first and below the last, the help line, the
  // banner, the status panel, the description row.
  const auto r = RunPareto(WorkDir(scratch),
                           "<snap><click:2,10><click:40,10><click:20,6><click:20,23><click:30,2>"
                           "<click:60,12><click:40,25><click:1,1><snap><Esc>");
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  ASSERT_GE(r.Snapshots(), 2);
  EXPECT_EQ(r.Lines(2), r.Lines(1));
  EXPECT_EQ(r.Attributes(2), r.Attributes(1));
  EXPECT_EQ(r.Tones(), "");
}

// The cell (1-based column and row) where text first stands in a snapshot, whose lines
// are UTF-8: a frame character takes three bytes but one cell.
std::pair<int, int> CellOf(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::size_t at = lines[row].find(text);
    if (at == std::string::npos) continue;
    int col = 1;
    for (std::size_t i = 0; i < at; ++i) col += (static_cast<uint8_t>(lines[row][i]) & 0xC0) != 0x80;
    return {col, static_cast<int>(row) + 1};
  }
  return {0, 0};
}

std::string ClickAt(int col, int row) {
  return "<click:" + std::to_string(col) + "," + std::to_string(row) + ">";
}

TEST(MainMenuMouse, YesNoQuestionAnsweredByClickingItsYOrN) {
  TempFolder scratch;
  const auto work = WorkDir(scratch);
  const auto asked = RunPareto(work, "v<Enter><snap><Esc>");
  ASSERT_GE(asked.Snapshots(), 1);
  const auto [col, row] = CellOf(asked.Lines(1), "set the graph screen mode? (Y/N)");
  ASSERT_GT(col, 0);
  const int y = col + 28, n = y + 2;  // the Y and the N inside "(Y/N)"

  // Y: the new mode is asked for; N: back to the menu at once.
  const auto yes = RunPareto(work, "v<Enter>" + ClickAt(y, row) + "<snap><Esc><Esc>");
  ASSERT_GE(yes.Snapshots(), 1);
  EXPECT_NE(CellOf(yes.Lines(1), " New Mode (").first, 0);
  const auto no = RunPareto(work, "v<Enter>" + ClickAt(n, row) + "<snap><Esc>");
  EXPECT_EQ(no.exit_code, 1) << no.stderr_text;
  EXPECT_EQ(Highlighted(no, 1), "VIDEO MODE CHANGE");
  // Beside the Y and the N: the question waits on, then Enter takes the default (yes).
  const auto beside = RunPareto(work, "v<Enter>" + ClickAt(y - 1, row) + ClickAt(n + 1, row) +
                                          ClickAt(y + 1, row) + "<Enter><snap><Esc><Esc>");
  EXPECT_NE(CellOf(beside.Lines(1), " New Mode (").first, 0);
  EXPECT_EQ(beside.Tones(), "");
}

TEST(KeyScriptMouse, MouseInputKeepsItsPlaceAmongTheKeys) {
  KeyScriptError error;
  const auto script = ParseKeyScript("a<click:2,3>{b<Wheel:Up>c}<click:80,25>", &error);
  ASSERT_TRUE(script) << error.message;
  const auto& d = script->deliveries;
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].bytes, std::vector<uint8_t>{'a'});
  EXPECT_TRUE(d[0].mouse.empty());
  ASSERT_EQ(d[1].mouse.size(), 1u);
  EXPECT_TRUE(d[1].bytes.empty());
  EXPECT_EQ(d[1].mouse[0].event.kind, MouseEvent::Kind::Click);
  EXPECT_EQ(d[1].mouse[0].event.column, 1);  // 0-based cells
  EXPECT_EQ(d[1].mouse[0].event.row, 2);
  EXPECT_EQ(d[2].bytes, (std::vector<uint8_t>{'b', 'c'}));
  ASSERT_EQ(d[2].mouse.size(), 1u);
  EXPECT_EQ(d[2].mouse[0].before, 1u);  // between b and c
  EXPECT_EQ(d[2].mouse[0].event.kind, MouseEvent::Kind::WheelUp);
  EXPECT_EQ(d[3].mouse[0].event.column, 79);
  EXPECT_EQ(d[3].mouse[0].event.row, 24);
}

TEST(KeyScriptMouse, ClicksOffTheScreenOrMalformedAreRefusedBeforeStart) {
  for (const char* bad : {"<click:81,1>", "<click:1,26>", "<click:0,5>", "<click:5>", "<click:5,x>", "<wheel:left>"}) {
    SCOPED_TRACE(bad);
    TempFolder scratch;
    const auto r = RunPareto(WorkDir(scratch), std::string(bad) + "<Esc>");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.stderr_text.find(bad), std::string::npos) << r.stderr_text;
    EXPECT_EQ(r.Snapshots(), 0);
  }
}

}  // namespace
