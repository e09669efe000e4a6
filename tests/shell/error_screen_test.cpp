/*
 * Shows the run-error screen on a scripted console and compares the text cells the user would have
 * seen. The key script answers the prompt, and the device keeps a copy of the screen for each key
 * waited for, so the window can still be checked after Enter has closed it. InitWindows has to
 * come before a window is opened. The last two tests check the message lookup and the hex digits
 * of an address on their own.
 */
#include "shell/error_screen.h"

#include <gtest/gtest.h>

#include "host/run_error.h"
#include "shell/dialogs/windows.h"
#include "support/scripted_program.h"

namespace {

// The rows inside the error window (columns 11..69, rows 9..17) as the user saw them
// while the screen waited for Enter, trailing blanks cut.
std::vector<std::string> WindowLines(const std::vector<uint8_t>& screen) { return TrimmedRows(screen, 11, 9, 17, 59); }

TEST(ErrorScreen, ShowsCodeAddressAndMessage) {
  Harness h("<Enter>");
  InitWindows(h.p);
  OpenWindow(h.p, 20, 3, 60, 6, 15, Color::Blue, true);
  h.console.TextColor(Color::Red);  // whatever the failed command left set
  ShowErrorScreen(h.p, RunError{106, ErrorSite{0x1A2B, 0x00C4}});
  const auto& seen = h.device.ScreensSeen();
  ASSERT_EQ(seen.size(), 1u);
  const std::vector<std::string> expected = {
      " A problem has developed.",
      " Address = 1A2B:00C4",
      " Invalid numeric format.",
      " Code    = 106",
      "",
      std::string(SupportNotice),
      " Write down error address and code if help is needed.",
      " Press ENTER:",
      "",
  };
  EXPECT_EQ(WindowLines(seen[0]), expected);
  // A cell is two bytes, character then attribute, on rows of 80 cells: (10, 8) is cell 7 * 80 + 9
  // = 569, so its character is byte 1138 and its attribute byte 1139.
  EXPECT_EQ(seen[0][((8 - 1) * 80 + 10 - 1) * 2], 0xD5);  // the frame at (10, 8)
  EXPECT_EQ(seen[0][((18 - 1) * 80 + 70 - 1) * 2], 0xBE);  // and at (70, 18)
  EXPECT_EQ(seen[0][((9 - 1) * 80 + 12 - 1) * 2 + 1], 0x4F);  // white on red
  EXPECT_EQ(seen[0][((8 - 1) * 80 + 10 - 1) * 2 + 1], 0x4F);
  ASSERT_FALSE(h.device.Tones().empty());
  EXPECT_EQ(h.device.Tones()[0], (Tone{BellHz, BellMs}));  // the bell before the text
  // Enter closed the error window and the dialog's window below it.
  EXPECT_EQ(h.p.dialogs.windows.depth, 0);
  // Blank corners show that closing also cleared both frames from the screen, not just the depth
  // count.
  EXPECT_EQ(h.console.CharAt(20, 3), ' ');
  EXPECT_EQ(h.console.CharAt(10, 8), ' ');
}

// ErrorMessage has an ordinary entry for 160, so this layout is a special case of ShowErrorScreen:
// the address on row 10, the text on row 11, no code line.
TEST(ErrorScreen, PrinterOffLineHasItsOwnText) {
  Harness h("<Enter>");
  InitWindows(h.p);
  ShowErrorScreen(h.p, RunError{160, ErrorSite{0xBEEF, 0x0012}});
  const auto& seen = h.device.ScreensSeen();
  ASSERT_EQ(seen.size(), 1u);
  const std::vector<std::string> expected = {
      "", "BEEF:0012", "     Printer off line. Press ENTER:", "", "", "", "", "", "",
  };
  EXPECT_EQ(WindowLines(seen[0]), expected);
  ASSERT_FALSE(h.device.Tones().empty());
  EXPECT_EQ(h.device.Tones()[0], (Tone{BellHz, BellMs}));
}

TEST(ErrorScreen, WaitsForEnterAndEchoesWhatIsTyped) {
  Harness h("ok<Enter>");
  InitWindows(h.p);
  ShowErrorScreen(h.p, RunError{2, ErrorSite{1, 2}});
  const auto& seen = h.device.ScreensSeen();
  // One screen per key waited for: before o, before k and before Enter. Only the last one holds
  // both letters.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(WindowLines(seen[2])[7], " Press ENTER: ok");
  EXPECT_EQ(WindowLines(seen[2])[2], " File not found.");
}

// Codes without an entry share one fallback text: 0, negative codes and gaps between known codes,
// such as 104 and 201.
TEST(ErrorScreen, MessageTable) {
  const struct {
    int code;
    std::string_view message;
  } cases[] = {
      {2, "File not found"},
      {6, "Invalid file handle or damaged file"},
      {17, "Cannot rename across drives"},
      {101, "Disk write error"},
      {106, "Invalid numeric format"},
      {152, "Drive not ready"},
      {160, "Device write fault"},
      {200, "Division by zero"},
      {205, "Floating point overflow"},
      {206, "Floating pint underflow"},
      {207, "Invalid floating point operation"},
      {0, "Undefined error"},
      {104, "Undefined error"},
      {201, "Undefined error"},
      {-1, "Undefined error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ErrorMessage(c.code), c.message);
  }
}

// Four upper-case digits with leading zeros kept, so an offset of 0xC4 reads 00C4.
TEST(ErrorScreen, HexWord) {
  EXPECT_EQ(HexWord(0), "0000");
  EXPECT_EQ(HexWord(0xBEEF), "BEEF");
  EXPECT_EQ(HexWord(0x00A0), "00A0");
  EXPECT_EQ(HexWord(0xFFFF), "FFFF");
}

}  // namespace
