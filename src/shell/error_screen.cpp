/*
 * Shows a caught run-time error in a red window, waits for Enter and closes the windows.
 * ShowErrorScreen must return to the text screen before OpenWindow, which saves and draws on it.
 * The address is printed as segment:offset through HexWord.
 */
#include "shell/error_screen.h"

#include <string>

#include "host/run_error.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/windows.h"

// The frame spans columns 10..70, leaving 59 inside; 58 characters keep the last column free, so
// the line does not wrap.
static_assert(SupportNotice.size() <= 58, "the notice must fit the error window in one line");

std::string HexWord(uint16_t w) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out(4, '0');
  // Digits are filled from the right, lowest four bits first: 0x1A2F yields F, 2, A, 1.
  for (int i = 3; i >= 0; --i, w = static_cast<uint16_t>(w >> 4)) out[static_cast<std::size_t>(i)] = digits[w & 15];
  return out;
}

void ShowErrorScreen(Program& p, const RunError& error) {
  if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
  Console& console = p.console;
  console.SetDirectVideo(true);  // the window belongs on the text screen
  // White for the frame as for the text, whatever colour the failed command left set.
  console.TextColor(Color::White);
  OpenWindow(p, 10, 8, 70, 18, Color::White, Color::Red, true);
  const std::string address = HexWord(error.site.Segment()) + ":" + HexWord(error.site.offset);
  if (error.code == ErrorCode::PrinterOffLine) {
    console.WriteLn();
    console.WriteLn(address);
    console.Write("\a     Printer off line. Press ENTER: ");
  } else {
    console.WriteLn("\a A problem has developed.");
    console.WriteLn(" Address = " + address);
    console.WriteLn(" " + std::string(ErrorMessage(error.code)) + ".");
    console.WriteLn(" Code    = " + std::to_string(error.code));
    console.WriteLn();
    console.WriteLn(SupportNotice);
    console.WriteLn(" Write down error address and code if help is needed.");
    console.Write(" Press ENTER: ");
  }
  console.ReadLn();
  CloseAllWindows(p);
}
