// The directory listing and its sort, the file-name prompt, the data-path rule, and the
// erase and rename commands, in real scratch folders.
#include "document/file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document_harness.h"
#include "host/host.h"

namespace {

// The path goes in front only when the name holds no colon, slash or backslash of its own. Only
// the name is put in capitals: "charts/" with "x" gives "charts/X", the path's letters untouched.
TEST(AddDataPath, Rule) {
  const struct {
    const char *path, *name, *result;
  } cases[] = {
      {"C:\\CHARTS\\", "sales.bar", "C:\\CHARTS\\SALES.BAR"},
      {"", "x", "X"},
      {"C:\\CHARTS\\", "a:x.bar", "A:X.BAR"},
      {"C:\\CHARTS\\", "sub\\x", "SUB\\X"},
      {"C:\\CHARTS\\", "sub/x", "SUB/X"},
      {"charts/", "x", "charts/X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AddDataPath(c.path, c.name), c.result);
  }
  // 70 and 20 characters would make 90. The result stops at 80, so only ten of the twenty N's are
  // left.
  EXPECT_EQ(AddDataPath(std::string(70, 'P'), std::string(20, 'n')), std::string(70, 'P') + std::string(10, 'N'));
}

TEST(SortNames, Order) {
  using V = std::vector<std::string>;
  const struct {
    V names, sorted;
  } cases[] = {
      {{"B", "A", "C"}, {"A", "B", "C"}},
      {{"AB", "A"}, {"A", "AB"}},
      {{"X", "A", "X", "B"}, {"A", "B", "X", "X"}},
      {{"ONE"}, {"ONE"}},
      {{"\x80Z", "ZZ", "1"}, {"1", "ZZ", "\x80Z"}},  // bytes above 127 come after letters
  };
  for (const auto& c : cases) {
    V names = c.names;
    // The bounds are the first and last index, both included, hence the size less one.
    SortNames(names, 0, static_cast<int>(names.size()) - 1);
    EXPECT_EQ(names, c.sorted);
  }
  // A longer fixed list, some names twice, against the library's sort.
  V many;
  // 37 and 101 share no factor, so i from 0 to 100 gives each number once, out of order, and the
  // other 79 values of i repeat earlier ones. The numbers are not padded, so the order is that of
  // text: N10 comes before N2.
  for (int i = 0; i < 180; ++i) many.push_back("N" + std::to_string((i * 37) % 101));
  V expected = many;
  std::sort(expected.begin(), expected.end());
  SortNames(many, 0, static_cast<int>(many.size()) - 1);
  EXPECT_EQ(many, expected);
}

TEST(ListedNames, WhatTheListingHolds) {
  DocumentHarness d;
  // Twenty files more than the 180 names a listing holds. Which ones are dropped is not checked,
  // only the count and the order.
  for (int i = 0; i < 200; ++i) d.folder.Put("F" + std::to_string(1000 + i) + ".BAR", "");
  const std::vector<std::string> names = ListedNames(d.p, "*.BAR");
  EXPECT_EQ(names.size(), 180u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

  DocumentHarness e;
  // A listed name ends at its first dot and has at most ten characters, so TWO.DOTS.BAR shows as
  // TWO. chart.bar and CHART.BAK both become CHART and both stay in the list.
  for (const char* f : {"chart.bar", "CHART.BAK", "other.txt", "VERYLONGNAME.BAR", "TWO.DOTS.BAR", "NODOT"})
    e.folder.Put(f, "");
  // A folder whose name fits the pattern is listed like a file.
  e.folder.MakeFolder("SUBDIR.BAR");
  EXPECT_EQ(ListedNames(e.p, "*.BA?"),
            (std::vector<std::string>{"CHART", "CHART", "SUBDIR", "TWO", "VERYLONGNA"}));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_EQ(ListedNames(e.p, "NOWHERE\\*.BAR"), std::vector<std::string>{});
}

TEST(ShowDirectory, Columns) {
  DocumentHarness d;
  for (int i = 1; i <= 180; ++i) {
    char name[16];
    // Three padded digits make the sorted order the same as the counting order, so a name's number
    // tells its place on the screen.
    std::snprintf(name, sizeof name, "C%03d.BAR", i);
    d.folder.Put(name, "");
  }
  ShowDirectory(d.p, "*.BAR");
  const std::vector<std::string> rows = d.Screen();
  // Names run down columns of 22 rows, each 10 characters wide. The second column therefore starts
  // with C023, and the eighth, at offset 70, with 7 * 22 + 1 = 155.
  EXPECT_EQ(rows[0].substr(0, 14), "C001      C023");
  EXPECT_EQ(rows[21].substr(0, 4), "C022");
  EXPECT_EQ(rows[0].substr(70, 4), "C155");
  EXPECT_EQ(rows[21].substr(70, 4), "C176");
  // The last four of 180 do not fit eight columns: they stand on the row below.
  EXPECT_EQ(rows[22].substr(0, 34), "C177      C178      C179      C180");
  // Cursor positions count from 1 and the rows above from 0: the last names are on screen row 23,
  // and the cursor waits at the start of the next.
  EXPECT_EQ(d.p.console.WhereX(), 1);
  EXPECT_EQ(d.p.console.WhereY(), 24);
  EXPECT_EQ(d.p.console.AttrAt(40, 12), 0x2F);  // white on green, the whole screen
}

TEST(AskFileName, Answers) {
  const struct {
    const char* what;
    std::string keys, data_path, result;
  } cases[] = {
      {"a bare name gets the data path, in the letters typed", "west<Enter>", "DATA\\", "DATA\\west"},
      {"a drive keeps its own place", "A:X.BAR<Enter>", "DATA\\", "A:X.BAR"},
      {"a folder keeps its own place", "sub\\x<Enter>", "DATA\\", "sub\\x"},
      {"Esc keeps the pattern", "we<Esc>", "DATA\\", "*.BAR"},
      {"Enter lists, then the name", "<Enter>east<Enter>", "", "east"},
      {"Esc after the listing", "<Enter><Esc>", "", "*.BAR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d(c.keys);
    d.p.shell.DataPath = c.data_path;
    // The name goes in holding the pattern to list. Esc must leave it as it was, which is how a
    // caller can tell that no name was given.
    Text80 name = "*.BAR";
    AskFileName(d.p, d.p.shell.DataPath, name);
    EXPECT_EQ(name, c.result);
    EXPECT_EQ(d.p.dialogs.windows.depth, 0);
    // Keys left over would mean that the prompt ended sooner than the case expects.
    EXPECT_TRUE(d.h.device.ScriptUsedUp());
  }
}

TEST(AskFileName, ListingThenThePromptBelowIt) {
  DocumentHarness d("<Enter>x<Enter>");
  d.folder.Put("DATA/ONE.BAR", "");
  d.folder.Put("DATA/TWO.BAR", "");
  d.folder.Put("THREE.BAR", "");
  Text80 name = "*.BAR";
  AskFileName(d.p, "DATA\\", name);
  const auto first = DocumentHarness::Rows(d.h.device.ScreensSeen().at(0));
  EXPECT_EQ(first[10].substr(9, 32), "\xb3 Press ENTER for file listing. ");
  EXPECT_EQ(first[11].substr(10, 12), " Filename : ");
  // After the listing the prompt has moved from its window in the middle to the two bottom rows,
  // clear of the names.
  const auto second = DocumentHarness::Rows(d.h.device.ScreensSeen().at(1));
  EXPECT_EQ(second[0].substr(0, 4), "ONE ");
  EXPECT_EQ(second[1].substr(0, 4), "TWO ");
  // THREE.BAR lies outside DATA, so a third name here would mean the data path was not used for
  // the listing.
  EXPECT_EQ(second[2].substr(0, 4), "    ");
  EXPECT_EQ(second[23].substr(0, 30), " Press ENTER for file listing.");
  EXPECT_EQ(second[24].substr(0, 12), " Filename : ");
  EXPECT_EQ(name, "DATA\\x");
}

TEST(EraseCommand, Answers) {
  using V = std::vector<std::string>;
  const struct {
    const char* what;
    std::string keys;
    V left;
    bool message;
  } cases[] = {
      {"a bare name gets the extension", "test<Enter>", {"OTHER.BAR", "TEST.BAK"}, true},
      {"a name with an extension", "test.bak<Enter>", {"OTHER.BAR", "TEST.BAR"}, true},
      {"a name that is not there", "gone<Enter>", {"OTHER.BAR", "TEST.BAK", "TEST.BAR"}, false},
      {"nothing typed", "<Enter>", {"OTHER.BAR", "TEST.BAK", "TEST.BAR"}, false},
      {"Esc after a name", "test<Esc>", {"OTHER.BAR", "TEST.BAK", "TEST.BAR"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d(c.keys);
    d.folder.Put("DATA/TEST.BAR", "");
    d.folder.Put("DATA/TEST.BAK", "");
    d.folder.Put("DATA/OTHER.BAR", "");
    // A file of the same name outside the data directory, which must survive every case.
    d.folder.Put("TEST.BAR", "not in the data directory");
    d.p.shell.DataPath = "DATA\\";
    // The console's screen as it is just before the windows close.
    EraseCommand(d.p, d.p.shell.DataPath, ".BAR");
    EXPECT_EQ(d.folder.Entries("DATA"), c.left);
    EXPECT_TRUE(d.folder.Exists("TEST.BAR"));
    EXPECT_EQ(d.p.dialogs.windows.depth, 0);
    EXPECT_TRUE(d.Showed("ENTER FILENAME TO ERASE"));
    const auto listing = DocumentHarness::Rows(d.h.device.ScreensSeen().at(0));
    EXPECT_EQ(listing[0].substr(0, 6), "OTHER ");
    EXPECT_EQ(listing[1].substr(0, 5), "TEST ");
    EXPECT_EQ(listing[2].substr(0, 5), "     ");  // TEST.BAK is not a .BAR
  }
}

TEST(EraseCommand, SaysWhatItErased) {
  // Erasing is the last thing before the windows close: look at the screen when the
  // message stood there, through the pause that follows it.
  struct PausePeek : ConsoleDevice {
    // Keys and sound are passed on to the scripted device, so this must be set before the command
    // runs.
    ConsoleDevice* inner = nullptr;
    std::string seen;
    int waited_ms = 0;
    void WaitForKey(Console& c) override { inner->WaitForKey(c); }
    void PollKeys(Console& c) override { inner->PollKeys(c); }
    // The pause is counted but not passed on. The screen is copied at each call, while the message
    // is still up.
    void Delay(int ms) override {
      waited_ms += ms;
      for (const auto& row : DocumentHarness::Rows(console->ScreenMemory())) seen += row + "\n";
    }
    void Sound(int hz) override { inner->Sound(hz); }
    void NoSound() override { inner->NoSound(); }
    Console* console = nullptr;
  };
  DocumentHarness d("test<Enter>");
  d.folder.Put("TEST.BAR", "");
  PausePeek peek;
  peek.inner = &d.h.device;
  peek.console = &d.h.console;
  d.h.console.AttachDevice(&peek);
  EraseCommand(d.p, "", ".BAR");
  EXPECT_NE(peek.seen.find("OK TEST.BAR IS ERASED !"), std::string::npos);
  // The total of all pauses in the command, in milliseconds.
  EXPECT_EQ(peek.waited_ms, 500);
}

TEST(RenameCommand, Answers) {
  using V = std::vector<std::string>;
  // After a taken name the command goes back to asking for the old name, so those cases type "old"
  // twice. An empty answer or Esc at either question ends it with nothing renamed.
  const struct {
    const char* what;
    std::string keys;
    V files;
  } cases[] = {
      {"bare names get the extension", "old<Enter>new<Enter>", {"KEEP.BAR", "NEW.BAR"}},
      {"a new extension is kept", "old<Enter>new.txt<Enter>", {"KEEP.BAR", "NEW.TXT"}},
      {"a taken name asks again", "old<Enter>keep<Enter>old<Enter><Enter>", {"KEEP.BAR", "OLD.BAR"}},
      {"a taken name, then a free one", "old<Enter>keep<Enter>old<Enter>new<Enter>", {"KEEP.BAR", "NEW.BAR"}},
      {"an old name that is not there", "gone<Enter>", {"KEEP.BAR", "OLD.BAR"}},
      {"no old name", "<Enter>", {"KEEP.BAR", "OLD.BAR"}},
      {"Esc at the new name", "old<Enter>new<Esc>", {"KEEP.BAR", "OLD.BAR"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentHarness d(c.keys);
    d.folder.Put("DATA/OLD.BAR", "old");
    d.folder.Put("DATA/KEEP.BAR", "keep");
    d.p.shell.DataPath = "DATA\\";
    RenameCommand(d.p, d.p.shell.DataPath, ".BAR");
    EXPECT_EQ(d.folder.Entries("DATA"), c.files);
    // The contents show that a refused rename did not write OLD.BAR over the file that held the
    // name.
    EXPECT_EQ(d.folder.Read("DATA/KEEP.BAR"), "keep");
    EXPECT_EQ(d.p.dialogs.windows.depth, 0);
    EXPECT_TRUE(d.h.device.ScriptUsedUp());
  }
}

TEST(RenameCommand, ScreenTexts) {
  // The last Enter answers the second round's first question with nothing, which ends the command.
  DocumentHarness d("old<Enter>keep<Enter><Enter>");
  d.folder.Put("OLD.BAR", "");
  d.folder.Put("KEEP.BAR", "");
  RenameCommand(d.p, "", ".BAR");
  // Each line end on the bottom row moves the listing up one row.
  const auto asked_new = d.FirstScreenWith("New name for");
  // Stops here if the question never came up, before the rows are indexed.
  ASSERT_EQ(asked_new.size(), 25u);
  EXPECT_EQ(asked_new[23].substr(0, 23), "File to rename --> old ");
  // The second question names the file in full, with capitals and the added extension, while the
  // row above keeps the letters typed.
  EXPECT_EQ(asked_new[24].substr(0, 26), "New name for OLD.BAR -->  ");
  // The refused rename starts again over a fresh listing, with no message.
  const auto& seen = d.h.device.ScreensSeen();
  // The last screen seen is the one that waited for that final Enter.
  const auto again = DocumentHarness::Rows(seen.back());
  EXPECT_EQ(again[0].substr(0, 5), "KEEP ");
  EXPECT_EQ(again[1].substr(0, 4), "OLD ");
  EXPECT_EQ(again[24].substr(0, 20), "File to rename -->  ");
}

}  // namespace
