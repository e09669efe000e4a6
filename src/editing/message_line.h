#pragma once
// Console steps shared by the editing dialogs: the message row under a listing, the
// wipe of a dialog screen and the one-key answer with a default.
#include <cstdint>

struct Program;

// The row of the current text window where the dialogs over a listing ask their questions.
inline constexpr int MessageLineRow = 21;
inline constexpr int WipeStepDelayMs = 100;

// Cursor to column 1 of the message row, the row cleared, text colour white.
void ClearMessageLine(Program& p);

// Clears the current text window in five steps of every fifth row, 100 ms apart, then
// wholly.
void WipeScreen(Program& p);

// Shows the default at the cursor, reads one key and shows it there in capitals, the
// cursor after it. Returns the key as read, or the default for Enter.
char ReadKeyWithDefault(Program& p, char default_key);
