// The main menu and the command table, driven through the headless display.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_pareto.h"

namespace {

using testing_support::RunPareto;
using testing_support::WorkDir;

TEST(MainMenu, FirstStartCreatesVidmodeWithTheHighestMode) {
  const struct {
    const char* adapter;
    const char* mode;
  } cases[] = {{"vga", "2"}, {"cga", "4"}, {"herc", "0"}, {"att400", "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adapter);
    // A fresh folder for each adapter: with vidmode.dat left from the case before, this would not
    // be a first start.
    TempFolder scratch;
    const auto work = WorkDir(scratch);
    const auto r = RunPareto(work, "<Esc>", {std::string("--adapter=") + c.adapter});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(testing_support::ReadFile(work / "vidmode.dat"), std::string("1\r\n") + c.mode + "\r\n");
  }
}

// The row (1-based) of the command list on which a text stands.
int RowOf(const std::vector<std::string>& lines, const std::string& text) {
  // Rows count from 1, so 0 can only mean that the text was not found; callers must check the
  // result before they index with row - 1.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
  return 0;
}

TEST(MainMenu, EscQuitsAtOnceWithExitCodeOneAndWritesNothing) {
  TempFolder scratch;
  const auto work = WorkDir(scratch);
  // With vidmode.dat in place this is not a first start, which would create the file and make the
  // two listings differ.
  testing_support::WriteFile(work / "vidmode.dat", "1\r\n2\r\n");
  const auto before = testing_support::ListFolder(work);
  const auto r = RunPareto(work, "<Esc>");
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  EXPECT_EQ(testing_support::ListFolder(work), before);
}

TEST(MainMenu, FirstMenuHighlightsGetChartFile) {
  TempFolder scratch;
  const auto r = RunPareto(WorkDir(scratch), "<snap><Esc>");
  ASSERT_GE(r.Snapshots(), 1);
  const auto lines = r.Lines(1);
  // Two hex digits per cell, background then foreground, so 1-based column c starts at offset (c -
  // 1) * 2.
  const auto attrs = r.Attributes(1);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_NE(lines[1].find("TALVEN GRAPHICS PARETO CHART"), std::string::npos);
  const int row = RowOf(lines, "GET CHART FILE FROM DISK");
  ASSERT_EQ(row, 10);  // command 4 on row 6 + 4
  // Column 9 holds the first letter: white on red, the rest yellow on red.
  EXPECT_EQ(attrs[9].substr(8 * 2, 2), "4F");
  EXPECT_EQ(attrs[9].substr(9 * 2, 2), "4E");
  EXPECT_NE(lines[24].find(" Load chart data file from disk. "), std::string::npos);
}

TEST(MainMenu, HotKeysMoveTheHighlight) {
  // The highlight starts on command 4 and wraps at both ends: Up four times goes 3, 2, 1, 16, and
  // Down from 16 gives 1.
  const struct {
    const char* keys;
    const char* highlighted;
  } cases[] = {
      {"q", "QUIT / EXIT"},      {"Q", "QUIT / EXIT"},          {"x", "QUIT / EXIT"},
      {"7", "QUIT / EXIT"},      {"p", "PLOT CHART ON SCREEN"}, {"<Up><Up><Up><Up>", "QUIT / EXIT"},
      {"q<Down>", "CREATE NEW CHART FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder scratch;
    const auto r = RunPareto(WorkDir(scratch), std::string(c.keys) + "<snap><Esc>");
    ASSERT_GE(r.Snapshots(), 1);
    const auto lines = r.Lines(1);
    const auto attrs = r.Attributes(1);
    const int row = RowOf(lines, c.highlighted);
    ASSERT_GT(row, 6);
    // find counts bytes in a UTF-8 line, so its result equals the cell index only while the
    // characters left of the entry take one byte each.
    const std::size_t col = lines[static_cast<std::size_t>(row - 1)].find(c.highlighted);
    EXPECT_EQ(attrs[static_cast<std::size_t>(row - 1)].substr(col * 2, 2), "4F");
    EXPECT_EQ(attrs[static_cast<std::size_t>(row - 1)].substr((col + 1) * 2, 2), "4E");
  }
}

TEST(MainMenu, QuitDescriptionIsCentredOnGreen) {
  TempFolder scratch;
  const auto r = RunPareto(WorkDir(scratch), "q<snap><Esc>");
  const auto lines = r.Lines(1);
  const auto attrs = r.Attributes(1);
  const std::string description = " Exit to the Talven Graphics Menu, or DOS. ";
  const std::size_t col = lines[24].find(description);
  ASSERT_NE(col, std::string::npos);
  // The blank at each end is left out of the half width: 43 - 2 = 41 characters, half of that is
  // 20, so the field starts at column 40 - 20 = 20.
  EXPECT_EQ(col + 1, 40 - (description.size() - 2) / 2);
  EXPECT_EQ(attrs[24].substr(col * 2, 2), "2F");
  EXPECT_EQ(attrs[24][0], '0');  // the rest of the row on black
}

TEST(MainMenu, EnterOnQuitEndsWithExitCodeOne) {
  TempFolder scratch;
  // q only moves the highlight and Enter chooses. With no Esc in the script, exit code 1 must come
  // from the command itself.
  const auto r = RunPareto(WorkDir(scratch), "q<Enter>");
  EXPECT_EQ(r.exit_code, 1);
}

TEST(MainMenu, CommandsWithoutAChartBeepOrDoNothing) {
  const struct {
    const char* keys;
    bool beeps;
  } cases[] = {
      {"s<Enter>", true},   // 3 save
      {"u<Enter>", true},   // 7 scale
      {"e<Enter>", true},   // 8 edit menu
      {"a<Enter>", true},   // 2 add
      {"l<Enter>", false},  // 5 list: ignored
      {"p<Enter>", false},  // 6 plot: ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder scratch;
    // The closing Esc must reach the main menu: a command that stayed waiting for input would take
    // it, and the script would run out with exit code 3.
    const auto r = RunPareto(WorkDir(scratch), std::string(c.keys) + "<Esc>");
    EXPECT_EQ(r.exit_code, 1);
    // The whole log is compared, so a second beep fails as well.
    EXPECT_EQ(r.Tones(), c.beeps ? "220 200\n" : "");
  }
}

TEST(MainMenu, ScriptRunningOutEndsWithExitCodeThree) {
  TempFolder scratch;
  const auto r = RunPareto(WorkDir(scratch), "q");
  EXPECT_EQ(r.exit_code, 3);
  // The script has no <snap>, so this picture is one the display writes by itself.
  EXPECT_GE(r.Snapshots(), 1);
}

TEST(HeadlessDisplay, SnapshotFolderIsMadeWhenMissing) {
  TempFolder scratch;
  const auto work = WorkDir(scratch);
  const auto snaps = scratch.path() / "new" / "snaps";
  auto r = RunPareto(work, "<Esc>", {"--snap-dir=" + snaps.string()});
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  EXPECT_TRUE(std::filesystem::exists(snaps / "001.txt"));

  // A plain file stands where a parent folder is needed, so the snapshot folder cannot be made and
  // the run must end with 2 and say so.
  testing_support::WriteFile(scratch.path() / "plain", "");
  r = RunPareto(work, "<Esc>", {"--snap-dir=" + (scratch.path() / "plain" / "snaps").string()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.stderr_text.find("snapshot folder"), std::string::npos);
}

TEST(HeadlessDisplay, ToneLogTellsOfOneRunOnly) {
  TempFolder scratch;
  const auto work = WorkDir(scratch);
  const std::string snaps = "--snap-dir=" + (scratch.path() / "snaps").string();
  // Both runs log to the same folder; if the second appended to the first one's log, the line
  // would stand there twice.
  RunPareto(work, "s<Enter><Esc>", {snaps});  // save with no chart: one beep
  RunPareto(work, "s<Enter><Esc>", {snaps});
  EXPECT_EQ(testing_support::ReadFile(scratch.path() / "snaps" / "tones.log"), "220 200\n");
}

TEST(MainMenu, UnknownKeyNameIsRefusedBeforeStart) {
  TempFolder scratch;
  const auto r = RunPareto(WorkDir(scratch), "<Enterr>");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.stderr_text.find("<Enterr>"), std::string::npos);
  // A script that merely runs out leaves at least one picture; none here shows that the key names
  // are checked before the display starts.
  EXPECT_EQ(r.Snapshots(), 0);
}

}  // namespace
