#pragma once
// The one line editor through which every text and number is typed, and the list picker.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/fixed_text.h"
#include "shell/dialogs/byte_set.h"
#include "shell/dialogs/dialog_state.h"

struct Program;

// Titles, labels, notes and numbers: with the editor's own rule (32..126 only) this admits
// blank to "z"; "{" "|" "}" "~" are refused.
inline constexpr ByteSet TextChars = ByteSet::Range(15, 122);
// File names: no blank, "*" or "?"; "-" and "_" as in the names people give their files.
inline constexpr ByteSet FileNameChars = ByteSet{'-', '.', '/', ':', '[', '\\', '_', 249}
                                             .AddRange('0', '9')
                                             .AddRange('A', 'Z')
                                             .AddRange('a', 'z');
// Every field of the program ends on these keys (codes as LastKey reports them).
inline constexpr ByteSet EditExitKeys =
    ByteSet{9, 13, 14, 22, 25, 27, 143, 199, 200, 201, 207, 208, 209}.AddRange(187, 196);

inline constexpr std::string_view TerminatedByUserMessage = "Program terminated by user";

// Reads one key for the editor: an extended key as 128 + scan code. Ctrl-C ends the
// program (TerminateByUser).
uint8_t ReadEditKey(Program& p);

// Ends the program at once with exit code 0, the message on the bottom row. Nothing is
// asked about unsaved changes. Throws ProgramExit.
[[noreturn]] void TerminateByUser(Program& p, std::string_view message);

// Edits text in place in a field width characters wide at column x, row y of the current
// window. The first key typed replaces the whole text; the text is changed also when the
// edit ends with Esc. Returns the key that ended the edit, in capitals, and leaves it in
// LastKey.
uint8_t EditLine(Program& p, std::string& text, int width, int x, int y,
                 const ByteSet& allowed, const ByteSet& exit_keys);

template <std::size_t N>
uint8_t EditLine(Program& p, FixedText<N>& text, int width, int x, int y,
                 const ByteSet& allowed, const ByteSet& exit_keys) {
  std::string edited = text.str();
  const uint8_t key = EditLine(p, edited, width, x, y, allowed, exit_keys);
  text = edited;
  return key;
}

// Empties all 25 picker items.
void ClearPickerItems(Program& p);

// Shows the non-empty items (numbered from 1) in a framed box whose top left corner is at
// (left, top) of the screen, the title centred on the row above, and lets the user choose
// with Up and Down (both wrap). Returns 0 for Esc, else the number of the chosen item.
// Windows open before the picker are forgotten and stay on the screen. Sets
// PickerItemCount.
int PickFromList(Program& p, int left, int top, int text_color, int background,
                 int highlight_background, int initial, std::string_view title,
                 const PickerList& items);
