/*
 * Runs the prompts against a scripted console: a Harness is built with the keys the user will
 * type, the prompt is called, and then the value, the last key, the beeps and the cells on the
 * screen are compared. ScreensSeen()[0] is the screen at the moment the first key was asked for,
 * while h.console shows how it was left. A script has to hold enough keys to bring its prompt to
 * an end. The file and text helpers at the end need no keys.
 */
#include "shell/dialogs/prompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/dialogs/keys.h"
#include "support/scripted_program.h"

namespace {

TEST(ErrorBeep, Is220HzFor200Ms) {
  Harness h;
  ErrorBeep(h.p);
  ASSERT_EQ(h.device.Tones().size(), 1u);
  EXPECT_EQ(h.device.Tones()[0], (Tone{ErrorBeepHz, ErrorBeepMs}));
  // The tone is checked against the constants and the constants against their numbers, so a change
  // to either one fails.
  EXPECT_EQ(ErrorBeepHz, 220);
  EXPECT_EQ(ErrorBeepMs, 200);
}

// Y and N answer at once and are reported in capitals, Up and Down leave with the default, and Esc
// means no even when the default is yes. The other keys tried here beep and the question goes on:
// in the last case X, Left and Ctrl-C make three beeps before n answers.
TEST(AskYesNo, AnswersAndKeys) {
  const struct {
    bool default_answer;
    std::string_view keys;
    bool answer;
    std::string_view shown;  // four cells where the question stood
    uint8_t last_key;
    int beeps;
  } cases[] = {
      {true, "<Enter>", true, "Yes ", Key::Enter, 0},
      {false, "<Enter>", false, "No  ", Key::Enter, 0},
      {true, "<Esc>", false, "No  ", Key::Esc, 0},
      {false, "Y", true, "Yes ", 'Y', 0},
      {false, "y", true, "Yes ", 'Y', 0},
      {true, "n", false, "No  ", 'N', 0},
      {true, "N", false, "No  ", 'N', 0},
      {false, "<Up>", false, "No  ", Key::Up, 0},
      {true, "<Up>", true, "Yes ", Key::Up, 0},
      {true, "<Down>", true, "Yes ", Key::Down, 0},
      {true, "X<Enter>", true, "Yes ", Key::Enter, 1},
      {true, "X<Left><C-c>n", false, "No  ", 'N', 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Harness h(c.keys);
    h.console.GotoXY(20, 5);
    EXPECT_EQ(AskYesNo(h.p, c.default_answer), c.answer);
    // Four cells are compared so that a No written over a default Yes must also blank the s.
    EXPECT_EQ(CellsText(h.console, 20, 5, 4), c.shown);
    EXPECT_EQ(h.p.dialogs.LastKey, c.last_key);
    EXPECT_EQ(h.device.ErrorBeeps(), c.beeps);
    EXPECT_EQ(CellsText(h.device.ScreensSeen()[0], 20, 5, 3), c.default_answer ? "Yes" : "No ");
  }
}

TEST(AskYesNo, AClickOnTheYOrTheNOfTheQuestionAnswers) {
  // "Sort? (Y/N): " from column 1 of row 5: Y in column 8, N in column 10; the default
  // shows from column 14.
  const struct {
    bool default_answer;
    std::string_view keys;
    bool answer;
    uint8_t last_key;
  } cases[] = {
      {false, "<click:8,5>", true, 'Y'},
      {true, "<click:10,5>", false, 'N'},
      // Beside them: "(", "/", ")", the default shown, the rows above and below.
      {false, "<click:7,5><click:9,5><click:11,5><click:14,5><click:8,4><click:8,6><Enter>", false, Key::Enter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Harness h(c.keys);
    h.console.GotoXY(1, 5);
    // AskYesNo is not given the question. It finds the Y and N to click in the text already on the
    // screen, so the question has to be written first.
    h.console.Write("Sort? (Y/N): ");
    EXPECT_EQ(AskYesNo(h.p, c.default_answer), c.answer);
    EXPECT_EQ(h.p.dialogs.LastKey, c.last_key);
    EXPECT_EQ(h.device.ErrorBeeps(), 0);  // a click beside is no wrong key
    EXPECT_TRUE(h.device.ScriptUsedUp());
  }

  // A question that ended its line: its Y/N stands on the row above the answer.
  Harness above("<click:12,5>");
  // The N is character 12 of this text, and the line end leaves the cursor on row 6, one below it.
  // The default is yes, so only the click can give false.
  above.console.GotoXY(1, 5);
  above.console.WriteLn("Replace (Y/N) ");
  EXPECT_FALSE(AskYesNo(above.p, true));
  // No question on the screen: nothing to click.
  Harness none("<click:1,1><click:3,1><Enter>");
  EXPECT_TRUE(AskYesNo(none.p, true));
  EXPECT_TRUE(none.device.ScriptUsedUp());
}

TEST(EditField, KeepOrEmptyFirst) {
  Harness h("<Right>X<Enter>");
  std::string text = "OLD";
  EditField(h.p, text, 10, 1, 1, /*keep=*/false);
  EXPECT_EQ(text, "X");  // Right on an empty text does nothing, X goes in
  Harness k("<C-f>X<Enter>");
  FixedText<40> fixed = "OLD";
  // A FixedText is edited like a std::string. Ctrl-F goes to the end first, because an X typed
  // straight away would replace OLD.
  EditField(k.p, fixed, 10, 1, 1, /*keep=*/true);
  EXPECT_EQ(fixed.str(), "OLDX");
}

TEST(EditFileNameAt, ClearsTheRowAndTakesFortyCharacters) {
  // Ctrl-F keeps the old name: its 5 characters and 35 of the 45 typed make 40, and the other 10
  // are refused with a beep each.
  Harness h("<C-f>" + std::string(45, 'A') + "<Enter>");
  h.console.GotoXY(1, 3);
  h.console.Write(std::string(80, '#'));
  std::string name = "X.BAR";
  EditFileNameAt(h.p, name, 11, 3);
  EXPECT_EQ(name.size(), 40u);
  EXPECT_EQ(h.device.ErrorBeeps(), 10);
  // The field takes columns 11 to 50. What stands left of it is kept, and the rest of the row is
  // blanked although no text reaches it.
  EXPECT_EQ(CellsText(h.console, 1, 3, 10), std::string(10, '#'));
  EXPECT_EQ(CellsText(h.console, 51, 3, 30), std::string(30, ' '));
}

// Keys for a number field, the value before and after, the beeps, and what the field
// showed when the user was first asked.
struct NumberCase {
  std::string_view keys;
  // A double holds every byte, word and 16-bit integer exactly, so one struct serves all the field
  // types and plain equality is enough.
  double before, after;
  int beeps;
  std::string_view first_shown;
};

// Runs one case with the field at column 5 of row 2. The width is the number of cells compared
// with first_shown, so it must equal that text's length, padding included.
template <typename T>
void CheckNumberField(void (*read)(Program&, T&, int, int), const NumberCase& c, int width) {
  SCOPED_TRACE(c.keys);
  Harness h(c.keys);
  T value = static_cast<T>(c.before);
  read(h.p, value, 5, 2);
  EXPECT_EQ(static_cast<double>(value), c.after);
  EXPECT_EQ(h.device.ErrorBeeps(), c.beeps);
  // Keys left over would mean that the field accepted an entry the case expects it to refuse.
  EXPECT_TRUE(h.device.ScriptUsedUp());
  EXPECT_EQ(CellsText(h.device.ScreensSeen()[0], 5, 2, width), c.first_shown);
}

TEST(NumberFields, Integer) {
  // When the text is no number or lies outside the type, Enter beeps once and the field asks
  // again, so those cases script a second number. The first digit typed replaces the old value: 42
  // over 7 gives 42, not 427. $1F is read as hexadecimal, 16 + 15 = 31.
  const NumberCase cases[] = {
      {"42<Enter>", 7, 42, 0, "7    "},
      {"<Enter>", -12, -12, 0, "-12  "},
      {"<Del><Enter>42<Enter>", 7, 42, 1, "7    "},  // emptied: beep, 0, again
      {"12A<Enter>5<Enter>", 0, 5, 1, "0    "},
      {"<Del> 42<Enter>", 0, 42, 0, "0    "},          // a blank before the number
      {" 42<Enter>", 9, 42, 0, "9    "},
      {"42 <Enter>1<Enter>", 0, 1, 1, "0    "},        // nothing may follow it
      {"-<Enter>3<Enter>", 0, 3, 1, "0    "},
      {"32767<Enter>", 0, 32767, 0, "0    "},
      {"32768<Enter>-9<Enter>", 0, -9, 1, "0    "},    // beyond the type
      {"$1F<Enter>", 0, 31, 0, "0    "},
      {"42<Esc>", 0, 42, 0, "0    "},                  // Esc still stores
      {"42<Up>", 0, 42, 0, "0    "},
  };
  for (const auto& c : cases) CheckNumberField<int16_t>(ReadIntegerAt, c, 5);
}

TEST(NumberFields, EmptiedFieldShowsZeroAgain) {
  Harness h("<Del><Enter>4<Enter>");
  int16_t value = 7;
  ReadIntegerAt(h.p, value, 5, 2);
  const auto& seen = h.device.ScreensSeen();
  // One screen is kept for each key asked for: Del, Enter, 4, Enter. The third, seen[2], is
  // therefore the one after the refused Enter and before the 4.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(CellsText(seen[2], 5, 2, 5), "0    ");
}

TEST(NumberFields, ByteAndWord) {
  // 256 and -1 must be refused, not wrapped round to 0 and 255.
  const NumberCase bytes[] = {
      {"255<Enter>", 0, 255, 0, "0    "},
      {"256<Enter>1<Enter>", 0, 1, 1, "0    "},
      {"-1<Enter>2<Enter>", 0, 2, 1, "0    "},
  };
  for (const auto& c : bytes) CheckNumberField<uint8_t>(ReadByteAt, c, 5);
  const NumberCase words[] = {
      {"65535<Enter>", 300, 65535, 0, "300     "},
      {"65536<Enter>7<Enter>", 0, 7, 1, "0       "},
  };
  for (const auto& c : words) CheckNumberField<uint16_t>(ReadWordAt, c, 8);
}

TEST(NumberFields, Real) {
  // The value stored is the one the text gives, so accepting 1234567.891 unchanged drops its third
  // decimal. 3.5 shows as 3.50 with one blank in front to make five characters, which is why five
  // Dels empty it.
  const NumberCase cases[] = {
      {"<Enter>", 3.5, 3.5, 0, " 3.50   "},  // at least 5 characters, 2 decimals
      {"2.25<Enter>", 0, 2.25, 0, " 0.00   "},
      {"-1e3<Enter>", 0, -1000, 0, " 0.00   "},
      {"12345.67<Enter>", 0, 12345.67, 0, " 0.00   "},
      {"123456.78<Enter>", 0, 123456.7, 1, " 0.00   "},  // the ninth character is refused
      {"1.2.3<Enter>4<Enter>", 0, 4, 1, " 0.00   "},
      {"<Del><Del><Del><Del><Del><Enter>1<Enter>", 3.5, 1, 1, " 3.50   "},
      {"<Enter>", 1234567.891, 1234567.89, 0, "1234567.89"},  // wider than the field
  };
  // The width comes from the case itself, since the last text has 10 characters and the others 8.
  for (const auto& c : cases) CheckNumberField<double>(ReadRealAt, c, c.first_shown.size());
}

TEST(FileExists, AnyFailureIsFalse) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "dialogs_file_exists";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "charts");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the checks. Its name is in small letters and is asked for in capitals below, so the lookup has
  // to ignore case.
  std::ofstream(folder / "charts" / "sales.bar") << "1\r\n";
  Harness h("", folder.string());
  EXPECT_TRUE(FileExists(h.p, "CHARTS\\SALES.BAR"));
  EXPECT_TRUE(FileExists(h.p, "charts/Sales.Bar"));
  EXPECT_FALSE(FileExists(h.p, "CHARTS\\OTHER.BAR"));
  EXPECT_FALSE(FileExists(h.p, "NOFOLDER\\SALES.BAR"));
  EXPECT_FALSE(FileExists(h.p, "CHARTS"));  // a folder is not a file to read
  // With no folder set for drive Q, a path on it must give false and not an error.
  h.host.UnsetEnv("PARETO_DRIVE_Q");
  EXPECT_FALSE(FileExists(h.p, "Q:\\SALES.BAR"));
  std::filesystem::remove_all(folder);
}

TEST(TextHelpers, Names) {
  const struct {
    std::string_view path, base;
    bool extension;
  } cases[] = {
      {"C:\\CHARTS\\SALES.BAR", "SALES", true},
      {"SALES.BAR", "SALES", true},
      {"SALES", "SALES", false},
      {"D:NAME.DIF", "NAME", true},
      {"..\\UP\\FILE", "FILE", true},
      {"/home/ann/q3.bar", "q3", true},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The base name starts after the last backslash, slash or colon and stops before the
    // extension: D:NAME.DIF gives NAME.
    EXPECT_EQ(FileBaseName(c.path), c.base);
    EXPECT_EQ(HasExtension(c.path), c.extension);
  }
}

TEST(TextHelpers, Texts) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank("   "));
  EXPECT_FALSE(IsBlank("  x "));
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-2), "");
  // A negative count gives an empty text, and a large one is held to 255.
  EXPECT_EQ(Spaces(300).size(), 255u);
  EXPECT_EQ(RepeatText("ab", 3), "ababab");
  EXPECT_EQ(RepeatText("ab", 0), "");
  // The result stops at 80 characters, which 40 repeats of a two-character text already fill.
  EXPECT_EQ(RepeatText("=-", 100), RepeatText("=-", 40));
  EXPECT_EQ(RepeatText("=-", 100).size(), 80u);
}

}  // namespace
