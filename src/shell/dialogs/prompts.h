#pragma once
// The small pieces every dialog is built from: the error beep, the yes/no question, the
// text, file-name and number fields, and a few text and file-name functions. A field
// leaves the key that ended it in LastKey; a wrong entry gets the error beep and the field
// again, never a message.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/fixed_text.h"
#include "shell/console/console.h"
#include "shell/dialogs/line_editor.h"

struct Program;

constexpr int ErrorBeepHz = 220;
constexpr int ErrorBeepMs = 200;

constexpr int IntegerFieldWidth = 5;  // also bytes
constexpr int WordFieldWidth = 8;
constexpr int RealFieldWidth = 8;
constexpr int FileNameFieldWidth = 40;

void ErrorBeep(Program& p);

// Shows the default ("Yes" or "No ") at the cursor and waits for Enter, Esc, Y, N, Up or
// Down (any other key beeps). Enter, Up and Down keep the default, Y is yes, N and Esc no.
// The answer is written where the default stood; the key is left in LastKey.
bool AskYesNo(Program& p, bool default_answer);

// A text field with TextChars; when keep is false the text is emptied first.
uint8_t EditField(Program& p, std::string& text, int width, int x, int y, bool keep);
template <std::size_t N>
uint8_t EditField(Program& p, FixedText<N>& text, int width, int x, int y, bool keep) {
  std::string edited = text.str();
  const uint8_t key = EditField(p, edited, width, x, y, keep);
  text = edited;
  return key;
}

// The 40-character file-name field at (x, y), the row cleared to its end first.
uint8_t EditFileNameAt(Program& p, std::string& text, int x, int y);
template <std::size_t N>
uint8_t EditFileNameAt(Program& p, FixedText<N>& text, int x, int y) {
  std::string edited = text.str();
  const uint8_t key = EditFileNameAt(p, edited, x, y);
  text = edited;
  return key;
}

// Number fields at (x, y): the value is shown, edited and read back until the field holds
// a number of the type (an empty field is not one: it beeps and shows 0). Any exit key
// ends the field, Esc and Up included; the range is the caller's to check.
void ReadIntegerAt(Program& p, int16_t& value, int x, int y);
void ReadByteAt(Program& p, uint8_t& value, int x, int y);
void ReadWordAt(Program& p, uint16_t& value, int x, int y);
// Shown with at least 5 characters and 2 decimals (3.5 as " 3.50").
void ReadRealAt(Program& p, double& value, int x, int y);

// A click on span that enters number into the integer field being edited and ends it with
// Enter, for menus whose entries are chosen by their numbers. What the field held is wiped
// first, so the click means its own number alone.
ClickTargets::Button NumberClick(ClickSpan span, int number);

// The file can be opened for reading; any failure, a missing drive included, is false.
bool FileExists(Program& p, std::string_view name);

bool HasExtension(std::string_view name);            // the name holds a "."
std::string FileBaseName(std::string_view path);     // no drive, directory or extension
bool IsBlank(std::string_view text);                 // empty or blanks only
std::string Spaces(int n);                           // n blanks, 0..255
std::string RepeatText(std::string_view text, int n);  // cut at 80
