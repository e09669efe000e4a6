/*
 * Asks the user for one answer at a time: a yes or no, a text, a file name or a number. Text and
 * number fields go through EditLine with the shared exit keys, and the number fields share one
 * loop that varies by parser, formatter and width. The yes/no question reads its own keys and
 * finds its click areas by searching the screen for the printed "Y/N". The rest are small text and
 * file-name helpers.
 */
#include "shell/dialogs/prompts.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "host/host.h"
#include "numbers/number_text.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"

namespace {

// One key, an extended key as 128 + scan code. Ctrl-C is an ordinary (refused) key here:
// only a field ends the program on it.
uint8_t ReadAnswerKey(Console& console) {
  uint8_t key = console.ReadKey();
  if (key == 0 && console.KeyPressed()) key = Key::Extended(console.ReadKey());
  return UpperCaseKey(key);
}

// The number-field loop shared by all types: show, edit, read back; refuse with a beep
// and 0 until the text is a number that fits.
template <typename T, typename Parse>
void ReadNumberAt(Program& p, T& value, int x, int y, int width, Parse parse,
                  std::string (*show)(T)) {
  for (;;) {
    p.console.GotoXY(x, y);
    std::string text = show(value);
    EditField(p, text, width, x, y, /*keep=*/true);
    if (const std::optional<T> read = parse(text)) {
      value = *read;
      return;
    }
    // The caller's variable itself is zeroed, so the earlier value is lost. The key that ended the
    // field is not looked at: even Esc on unreadable text leads to another round.
    value = T{};
    ErrorBeep(p);
  }
}

template <typename T>
std::optional<T> ParseIntegerOf(std::string_view text) {
  const std::optional<int32_t> read = ParseInteger(text);
  // The range is checked before narrowing, so 300 for a byte is refused instead of turning into
  // 44.
  if (!read || *read < std::numeric_limits<T>::min() || *read > std::numeric_limits<T>::max())
    return std::nullopt;
  return static_cast<T>(*read);
}

template <typename T>
std::string ShowInteger(T value) {
  return FormatInteger(value);
}

std::string ShowReal(double value) { return FormatFixed(value, 5, 2); }

// The column (1-based) of the "Y" of the last "Y/N" on a screen row before column before.
std::optional<int> YesNoColumn(const Console& console, int row, int before) {
  // Starting at before - 3 keeps all three characters left of before: with before 81 the first try
  // covers columns 78..80. Going leftwards finds the nearest match first.
  for (int col = before - 3; col >= 1; --col)
    if (console.CharAt(col, row) == 'Y' && console.CharAt(col + 1, row) == '/' &&
        console.CharAt(col + 2, row) == 'N')
      return col;
  return std::nullopt;
}

// A click on the Y or the N of the question's "(Y/N)" answers it. The question stands
// before the cursor, or on the row above when it ended its line and the cursor's row is
// still empty.
ClickTargets YesNoClickTargets(const Console& console) {
  const int col = console.CursorColumn(), row = console.CursorRow();
  int question_row = row;
  std::optional<int> at = YesNoColumn(console, row, col);
  bool empty_before = true;
  for (int c = console.WindowLeft(); c < col; ++c) empty_before = empty_before && console.CharAt(c, row) == ' ';
  if (!at && empty_before && row > console.WindowTop()) {
    question_row = row - 1;
    at = YesNoColumn(console, question_row, ScreenColumns + 1);
  }
  ClickTargets targets;
  if (at) {
    // A "Y" in column 37 is cell 36 counted from 0, and the "N" two columns on is cell 38, hence
    // *at - 1 and *at + 1.
    targets.buttons.push_back({ClickSpan{*at - 1, question_row - 1, 1}, {'Y'}});
    targets.buttons.push_back({ClickSpan{*at + 1, question_row - 1, 1}, {'N'}});
  }
  return targets;
}

}  // namespace

void ErrorBeep(Program& p) {
  p.console.Sound(ErrorBeepHz);
  p.console.Delay(ErrorBeepMs);
  p.console.NoSound();
}

bool AskYesNo(Program& p, bool default_answer) {
  Console& console = p.console;
  const int x = console.WhereX(), y = console.WhereY();
  // The targets are worked out before the default is written, because the search starts at the
  // cursor and the row-above case needs blanks in front of it.
  const ClickScope clicks(console, YesNoClickTargets(console));
  console.Write(default_answer ? "Yes" : "No ");
  console.GotoXY(x, y);
  uint8_t key = 0;
  for (;;) {
    key = ReadAnswerKey(console);
    p.dialogs.LastKey = key;
    if (key == Key::Enter || key == Key::Esc || key == 'N' || key == 'Y' || key == Key::Up ||
        key == Key::Down)
      break;
    ErrorBeep(p);
  }
  bool answer = default_answer;
  if (key == 'Y') answer = true;
  if (key == 'N' || key == Key::Esc) answer = false;
  // "No " is three characters wide so that it covers a default "Yes" completely.
  console.Write(answer ? "Yes " : "No ");
  return answer;
}

ClickTargets::Button NumberClick(ClickSpan span, int number) {
  // For 12 the keys are Ctrl-F, five BackSpaces, 1, 2 and Enter. Ctrl-F moves to the end so that
  // the BackSpaces reach the whole text, and it also ends EditLine's replace mode. Spare
  // BackSpaces at the start of the field do nothing.
  std::vector<uint8_t> keys{Key::CtrlF};
  keys.insert(keys.end(), IntegerFieldWidth, Key::BackSpace);
  for (char digit : std::to_string(number)) keys.push_back(static_cast<uint8_t>(digit));
  keys.push_back(Key::Enter);
  return {span, std::move(keys)};
}

uint8_t EditField(Program& p, std::string& text, int width, int x, int y, bool keep) {
  // The old text is gone even if the user presses Esc at once; a caller that may need it must keep
  // a copy.
  if (!keep) text.clear();
  return EditLine(p, text, width, x, y, TextChars, EditExitKeys);
}

uint8_t EditFileNameAt(Program& p, std::string& text, int x, int y) {
  p.console.GotoXY(x, y);
  // EditLine first writes the text without padding, so leftovers of a longer name would stay
  // visible without this.
  p.console.ClrEol();
  return EditLine(p, text, FileNameFieldWidth, x, y, FileNameChars, EditExitKeys);
}

void ReadIntegerAt(Program& p, int16_t& value, int x, int y) {
  ReadNumberAt(p, value, x, y, IntegerFieldWidth, ParseIntegerOf<int16_t>, ShowInteger<int16_t>);
}

void ReadByteAt(Program& p, uint8_t& value, int x, int y) {
  ReadNumberAt(p, value, x, y, IntegerFieldWidth, ParseIntegerOf<uint8_t>, ShowInteger<uint8_t>);
}

void ReadWordAt(Program& p, uint16_t& value, int x, int y) {
  ReadNumberAt(p, value, x, y, WordFieldWidth, ParseIntegerOf<uint16_t>, ShowInteger<uint16_t>);
}

void ReadRealAt(Program& p, double& value, int x, int y) {
  ReadNumberAt(p, value, x, y, RealFieldWidth, ParseReal, ShowReal);
}

bool FileExists(Program& p, std::string_view name) { return p.host.FileExists(name); }

bool HasExtension(std::string_view name) { return name.find('.') != std::string_view::npos; }

std::string FileBaseName(std::string_view path) {
  // The directory is cut off before the dot is looked for, so "A.B\CHART" gives "CHART". Only the
  // last extension goes: "X.Y.BAR" gives "X.Y".
  const std::size_t cut = path.find_last_of("\\/:");
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (const std::size_t dot = name.find_last_of('.'); dot != std::string_view::npos)
    name = name.substr(0, dot);
  return std::string(name);
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string Spaces(int n) { return std::string(static_cast<std::size_t>(std::clamp(n, 0, 255)), ' '); }

std::string RepeatText(std::string_view text, int n) {
  std::string out;
  // Whole copies are added until 80 is reached, then the excess is cut: "abc" stops after 27
  // copies, 81 characters, and loses one.
  for (int i = 0; i < n && out.size() < 80 && !text.empty(); ++i) out += text;
  if (out.size() > 80) out.resize(80);
  return out;
}
