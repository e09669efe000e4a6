#include "shell/error_screen.h"

#include <string>

#include "host/run_error.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/windows.h"

static_assert(SupportNotice.size() <= 58, "the notice must fit the error window in one line");

std::string_view ErrorMessage(int code) {
  struct Entry {
    int code;
    std::string_view message;
  };
  static constexpr Entry table[] = {
      {2, "File not found"},
      {3, "Path not found"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {6, "Invalid file handle or damaged file"},
      {12, "Invalid drive number"},
      {15, "Invalid drive"},
      {17, "Cannot rename across drives"},
      {100, "Disk read error"},
      {101, "Disk write error"},
      {102, "File not assigned"},
      {103, "File not open"},
      {105, "File not open for output"},
      {106, "Invalid numeric format"},
      {150, "Disk is write protected"},
      {152, "Drive not ready"},
      {153, "Unknown command"},
      {154, "CRC error in data"},
      {155, "Bad drive request structure length"},
      {156, "Disk seek error"},
      {157, "Unknown media type"},
      {158, "Sector not found"},
      {159, "Printer out of paper"},
      {160, "Device write fault"},
      {161, "Device read fault"},
      {162, "Hardware failure"},
      {200, "Division by zero"},
      {202, "Stack overflow error"},
      {203, "Heap overflow error"},
      {205, "Floating point overflow"},
      {206, "Floating pint underflow"},
      {207, "Invalid floating point operation"},
  };
  for (const Entry& e : table)
    if (e.code == code) return e.message;
  return "Undefined error";
}

std::string HexWord(uint16_t w) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out(4, '0');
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
