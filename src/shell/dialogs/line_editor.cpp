/*
 * Runs the key loops behind typed fields and the list picker. EditLine takes keys from
 * ReadEditKey, changes the caller's string in place, redraws the part of the row that moved and
 * leaves the ending key in LastKey. Ctrl-C in a field leaves by exception, so nothing after the
 * EditLine call runs. PickFromList reads the console directly, ignores Ctrl-C, leaves LastKey
 * alone and works inside a window it opens and closes itself.
 */
#include "shell/dialogs/line_editor.h"

#include <algorithm>

#include "host/run_error.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

uint8_t UpCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

int Column(int x, std::size_t offset) { return x + static_cast<int>(offset); }

}  // namespace

uint8_t ReadEditKey(Program& p) {
  Console& console = p.console;
  uint8_t key = console.ReadKey();
  // The KeyPressed test keeps a lone 0 from waiting for a second key. For example, 0 followed by
  // scan code 72 becomes 200, Key::Up.
  if (key == 0 && console.KeyPressed()) key = Key::Extended(console.ReadKey());
  if (key == Key::CtrlC) TerminateByUser(p, TerminatedByUserMessage);
  return key;
}

void TerminateByUser(Program& p, std::string_view message) {
  Console& console = p.console;
  // GotoXY counts from the current text window, so the bottom screen row can be addressed only
  // after this call.
  WholeScreen(console, Color::White, Color::Black);
  console.LowVideo();
  console.GotoXY(1, ScreenRows);
  console.Write(message);
  console.ClrEol();
  throw ProgramExit{0, std::string(message)};
}

uint8_t EditLine(Program& p, std::string& text, int width, int x, int y,
                 const ByteSet& allowed, const ByteSet& exit_keys) {
  Console& console = p.console;
  const std::size_t field = static_cast<std::size_t>(std::max(0, width));
  console.GotoXY(x, y);
  console.Write(text);

  // Invariant: pos <= text.size(); insertion happens only while pos < field, and a text
  // as long as the field loses its last character first, so typing never lengthens a
  // text beyond max(field, its length on entry).
  std::size_t pos = 0;
  bool first = true;
  uint8_t key = 0;
  for (;;) {
    console.GotoXY(Column(x, pos), y);
    key = ReadEditKey(p);
    // Exit keys win over typing and editing keys. Letters are compared in capitals, so a letter in
    // exit_keys must be a capital.
    if (exit_keys.Contains(UpCase(key))) break;
    if (key >= 32 && key <= 126) {
      if (pos < field && allowed.Contains(key)) {
        if (first) {  // the first character typed replaces the whole text
          console.Write(std::string(field, ' '));
          text.erase(pos);
          console.GotoXY(Column(x, pos), y);
        }
        // With field 5, "12345" and pos 2, typing 9 drops the 5 and gives "12934". Since pos <
        // field, pos is still a valid insertion point afterwards.
        if (text.size() >= field) text.pop_back();
        text.insert(pos, 1, static_cast<char>(key));
        console.Write(std::string_view(text).substr(pos, field - pos));
        ++pos;
      } else {
        ErrorBeep(p);
      }
    } else {
      switch (key) {
        case Key::Left:
        case Key::CtrlS:
          if (pos > 0) --pos;
          break;
        case Key::Right:
        case Key::CtrlD:
          if (pos < text.size()) ++pos;
          break;
        case Key::CtrlA:
          pos = 0;
          break;
        case Key::CtrlF:
          pos = text.size();
          break;
        case Key::Del:
        case Key::CtrlG:
          if (pos < text.size()) {
            text.erase(pos, 1);
            console.Write(std::string_view(text).substr(pos));
            // The tail has moved one cell left, so this blank wipes the old last character.
            console.Write(' ');
          }
          break;
        case Key::BackSpace:
          if (pos > 0) {
            --pos;
            text.erase(pos, 1);
            console.GotoXY(Column(x, pos), y);
            console.Write(std::string_view(text).substr(pos));
            console.Write(' ');
          }
          break;
        default:
          break;
      }
    }
    // Any key that does not end the edit, even a refused one, ends replace mode: on "12", typing 5
    // at once gives "5", but Left and then 5 gives "512".
    first = false;
  }
  console.GotoXY(Column(x, text.size()), y);
  if (text.size() < field) console.Write(std::string(field - text.size(), ' '));
  key = UpCase(key);
  p.dialogs.LastKey = key;
  return key;
}

void ClearPickerItems(Program& p) {
  for (auto& item : p.dialogs.PickerItems) item.clear();
}

int PickFromList(Program& p, int left, int top, int text_color, int background,
                 int highlight_background, int initial, std::string_view title,
                 const PickerList& items) {
  Console& console = p.console;
  int count = 0;
  std::size_t longest = 0;
  // Rows are later drawn from slots 1..count, so the caller must fill the slots from 1 without
  // gaps.
  for (int i = 1; i <= PickerSlots; ++i) {
    const PickerItem& item = items[static_cast<std::size_t>(i)];
    if (item.empty()) continue;
    ++count;
    longest = std::max(longest, item.size());
  }
  p.dialogs.PickerItemCount = static_cast<uint8_t>(count);
  InitWindows(p);
  if (count == 0) return 0;  // nothing to choose from: as if Esc

  const int m = static_cast<int>(longest);
  console.TextColor(text_color);
  console.TextBackground(background);
  if (top > 1) {
    // With left 10, longest item 20 and a title of 8, the box spans columns 10..33 and the title
    // starts at 18, leaving 8 columns on either side.
    console.GotoXY(std::max(1, left + 2 + m / 2 - static_cast<int>(title.size()) / 2), top - 1);
    console.Write(title);
  }
  OpenWindow(p, left, top, left + m + 3, top + count + 1, Color::White, background, true);

  auto draw = [&](int i, int row_background) {
    console.GotoXY(1, i);
    console.TextBackground(row_background);
    console.ClrEol();
    console.TextColor(text_color);
    console.Write(' ');
    console.Write(items[static_cast<std::size_t>(i)]);
  };
  for (int i = 1; i <= count; ++i) draw(i, background);
  int s = std::clamp(initial, 1, count);
  draw(s, highlight_background);

  // The items' rows inside the frame, in screen cells counted from 0.
  ClickTargets clicks;
  for (int i = 1; i <= count; ++i)
    clicks.entries.push_back(ClickSpan{console.WindowLeft() - 1, console.WindowTop() - 2 + i, m + 2});
  for (;;) {
    clicks.highlighted = static_cast<std::size_t>(s - 1);
    const ClickScope scope(console, clicks);
    const uint8_t key = console.ReadKey();
    if (key == Key::Esc) {
      CloseWindow(p);
      return 0;
    }
    if (key == Key::Enter) {
      CloseWindow(p);
      return s;
    }
    // Other plain keys are ignored without a beep. After a 0 the scan code must be consumed here,
    // or the next pass would take it for a plain key.
    if (key != 0) continue;
    const uint8_t scan = console.ReadKey();
    if (scan != Scan::Up && scan != Scan::Down) continue;
    draw(s, background);
    if (scan == Scan::Up) {
      s = s > 1 ? s - 1 : count;
    } else {
      s = s < count ? s + 1 : 1;
    }
    draw(s, highlight_background);
  }
}
