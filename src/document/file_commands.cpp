/*
 * Lists the chart files of a folder, asks for file names and erases or renames files by the names
 * typed. A listing gathers names from the host, cuts and sorts them, and lays them out on a
 * cleared screen with the cursor left below for a prompt. The erase and rename commands show that
 * listing first, then add a missing extension, then the data path, and act only on a file that
 * exists. Windows are opened and closed in pairs, so each way out of a prompt has to pass its
 * CloseWindow.
 */
#include "document/file_commands.h"

#include <algorithm>
#include <utility>

#include "host/host.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/line_editor.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

constexpr int ErasedMessageMs = 500;
constexpr int OldNameWidth = 10;
constexpr int NewNameWidth = 12;
constexpr int EraseNameWidth = 25;

bool HoldsFolderOrDrive(std::string_view name) { return name.find_first_of(":\\/") != std::string_view::npos; }

// The name with the extension added when it has none.
std::string WithExtension(std::string name, std::string_view extension) {
  if (!HasExtension(name)) name += extension;
  return name;
}

// Where listed name number i (0-based) goes. Eight columns of 22 rows fill the screen
// width; the few names beyond them (the table holds 180) go on row 23 below the columns.
std::pair<int, int> ListingCell(int i) {
  // With 80 screen columns there are 8 listing columns and 176 places in them. Name 23 goes to
  // column 11, row 2; name 176, the first one beyond, goes to column 1 of row 23.
  const int full_columns = ScreenColumns / ListingColumnStep;
  const int in_columns = full_columns * ListingRows;
  if (i < in_columns) return {1 + (i / ListingRows) * ListingColumnStep, 1 + i % ListingRows};
  return {1 + (i - in_columns) * ListingColumnStep, ListingRows + 1};
}

}  // namespace

std::vector<std::string> ListedNames(Program& p, std::string_view pattern) {
  std::vector<std::string> names;
  for (const std::string& found : p.host.FindFiles(pattern)) {
    if (names.size() >= static_cast<std::size_t>(MaxListedNames)) break;
    std::string name = UpperCaseText(found.substr(0, found.find('.')));
    if (name.size() > ListedNameLength) name.resize(ListedNameLength);
    names.push_back(std::move(name));
  }
  // The cap above comes before the sort, so in a larger folder the names kept are the first ones
  // the host reports, not the first in the alphabet. An empty list must not reach SortNames, which
  // reads a pivot at once.
  if (!names.empty()) SortNames(names, 0, static_cast<int>(names.size()) - 1);
  return names;
}

void ShowDirectory(Program& p, std::string_view pattern) {
  Console& console = p.console;
  WholeScreen(console, Color::White, Color::Green);
  console.ClrScr();
  console.GotoXY(30, 12);
  console.Write("Sorting directory...");
  if (ConsoleDevice* device = console.Device()) device->Refresh(console);  // a big folder takes a moment
  const std::vector<std::string> names = ListedNames(p, pattern);
  console.ClrScr();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto [col, row] = ListingCell(static_cast<int>(i));
    console.GotoXY(col, row);
    console.Write(names[i]);
  }
  console.GotoXY(1, 24);
}

// Needs first <= last, both within names. The pivot is a copy, because the swaps move the element
// it came from. Names equal to it stop both scans, which keeps i and j inside the range without a
// bounds test. For C, A, B the pivot is A: C and A change places, i ends at 1 and j at 0, and only
// the part from 1 to 2 is left to sort.
void SortNames(std::vector<std::string>& names, int first, int last) {
  int i = first, j = last;
  const std::string pivot = names[static_cast<std::size_t>((first + last) / 2)];
  do {
    while (names[static_cast<std::size_t>(i)] < pivot) ++i;
    while (pivot < names[static_cast<std::size_t>(j)]) --j;
    if (i <= j) {
      std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (first < j) SortNames(names, first, j);
  if (i < last) SortNames(names, i, last);
}

void AskFileName(Program& p, std::string_view data_path, Text80& name) {
  Console& console = p.console;
  // name is both the pattern and the answer, so the pattern is saved before the loop; name itself
  // is assigned only after a non-blank entry.
  const std::string pattern = name.str();
  console.TextColor(Color::White);
  OpenWindow(p, 10, 10, 70, 14, Color::White, Color::Red, true);
  console.TextColor(Color::White);
  bool window_open = true;
  std::string entry;
  for (;;) {
    entry.clear();
    console.WriteLn(" Press ENTER for file listing.");
    console.Write(" Filename : ");
    const uint8_t key = EditFileNameAt(p, entry, console.WhereX(), console.WhereY());
    if (key == Key::Esc) {
      if (window_open) CloseWindow(p);
      return;
    }
    const bool blank = IsBlank(entry);
    // Only the first prompt has a window; the later ones stand below the listing.
    if (window_open) CloseWindow(p);
    window_open = false;
    console.TextBackground(Color::Blue);
    if (!blank) break;
    ShowDirectory(p, std::string(data_path) + pattern);
  }
  name = HoldsFolderOrDrive(entry) ? entry : std::string(data_path) + entry;
}

std::string AddDataPath(std::string_view data_path, std::string_view name) {
  const std::string upper = UpperCaseText(name);
  if (HoldsFolderOrDrive(upper)) return upper;
  // Joined without a separator, so data_path has to end in its own: "C:\DATA\" and "sales.bar"
  // give "C:\DATA\SALES.BAR". Only the name is put in capitals, not the path.
  std::string full = std::string(data_path) + upper;
  if (full.size() > TextLength) full.resize(TextLength);
  return full;
}

void EraseCommand(Program& p, std::string_view path, std::string_view extension) {
  Console& console = p.console;
  console.TextBackground(Color::Red);
  console.TextColor(Color::White);
  OpenWindow(p, 1, 1, 79, 25, Color::White, Color::Red, true);
  ShowDirectory(p, std::string(path) + "*" + std::string(extension));
  console.TextBackground(Color::Blue);
  console.TextColor(Color::White);
  OpenWindow(p, 45, 10, 75, 15, Color::White, Color::Blue, true);
  console.TextColor(Color::White);
  console.WriteLn("ENTER FILENAME TO ERASE");
  std::string name;
  const uint8_t key = EditField(p, name, EraseNameWidth, console.WhereX(), console.WhereY(), /*keep=*/false);
  // Esc is a way out: a name typed and then abandoned is not erased.
  if (key != Key::Esc && !name.empty()) {
    name = UpperCaseText(WithExtension(name, extension));
    console.WriteLn();
    const std::string file = AddDataPath(path, name);
    if (FileExists(p, file)) {
      p.host.Erase(file);
      console.WriteLn("OK " + name + " IS ERASED !");
      console.Delay(ErasedMessageMs);
    }
  }
  // One for the filename window, one for the window under the listing.
  CloseWindow(p);
  CloseWindow(p);
}

void RenameCommand(Program& p, std::string_view path, std::string_view extension) {
  Console& console = p.console;
  console.TextBackground(Color::Red);
  console.TextColor(Color::White);
  OpenWindow(p, 1, 1, 79, 25, Color::White, Color::Red, true);
  for (;;) {
    std::string old_name, new_name;
    ShowDirectory(p, std::string(path) + "*" + std::string(extension));
    console.WriteLn();
    console.Write("File to rename --> ");
    uint8_t key = EditLine(p, old_name, OldNameWidth, console.WhereX(), console.WhereY(), FileNameChars,
                           EditExitKeys);
    console.WriteLn();
    if (key == Key::Esc || old_name.empty()) break;
    old_name = WithExtension(old_name, extension);
    const std::string old_file = AddDataPath(path, old_name);
    // A missing old file ends the command; only a failed Rename goes round the loop again, with
    // both names asked anew.
    if (!FileExists(p, old_file)) break;
    console.Write("New name for " + UpperCaseText(old_name) + " --> ");
    key = EditLine(p, new_name, NewNameWidth, console.WhereX(), console.WhereY(), FileNameChars, EditExitKeys);
    console.WriteLn();
    if (key == Key::Esc || new_name.empty()) break;
    new_name = UpperCaseText(WithExtension(new_name, extension));
    console.WriteLn("Renaming " + UpperCaseText(old_name) + " to " + new_name);
    // The result is looked at, not trapped: a refused rename (the new name exists, or is
    // no name at all) asks again over a fresh listing.
    if (p.host.Rename(old_file, AddDataPath(path, new_name)) == 0) break;
  }
  console.TextBackground(Color::Blue);
  CloseWindow(p);
}
