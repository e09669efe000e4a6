#include "editing/message_line.h"

#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"

void ClearMessageLine(Program& p) {
  p.console.GotoXY(1, MessageLineRow);
  p.console.ClrEol();
  p.console.TextColor(Color::White);
}

void WipeScreen(Program& p) {
  Console& console = p.console;
  const int rows = console.WindowBottom() - console.WindowTop() + 1;
  for (int step = 1; step <= 5; ++step) {
    // Rows beyond a short window are not there to clear (the cursor would stay put and
    // another row would be cleared in their place).
    for (int row = step; row <= rows; row += 5) {
      console.GotoXY(1, row);
      console.ClrEol();
    }
    console.Delay(WipeStepDelayMs);
  }
  console.ClrScr();
}

char ReadKeyWithDefault(Program& p, char default_key) {
  Console& console = p.console;
  const int x = console.WhereX(), y = console.WhereY();
  console.Write(default_key);
  console.GotoXY(x, y);
  uint8_t key = console.ReadKey();
  if (key == 0 && console.KeyPressed()) {
    console.ReadKey();  // an extended key is no answer; its scan code goes with it
  }
  const char answer = key == Key::Enter ? default_key : static_cast<char>(key);
  char shown = answer;
  if (shown >= 'a' && shown <= 'z') shown = static_cast<char>(shown - 'a' + 'A');
  if (static_cast<uint8_t>(shown) < 32 || static_cast<uint8_t>(shown) > 126) shown = ' ';
  // The cursor stays after the key, so a refused key stays in sight before the next try.
  console.Write(shown);
  return answer;
}
