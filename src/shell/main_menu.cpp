/*
 * Paints the home screen on the text console and turns key presses into a command number from 1 to
 * 16. MainMenu draws the banner frame, has ShowStatus fill the panel on the right, draws the
 * commands beside it and then loops on the keyboard, moving a red highlight. The highlighted
 * command lives in the shell state, so it outlasts the call. ShowStatus leaves its panel as the
 * console window, so code that draws on the whole screen afterwards must set the window again.
 */
#include "shell/main_menu.h"

#include <string>

#include "hardcopy/output_names.h"
#include "host/host.h"
#include "numbers/number_text.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/windows.h"

// The position is the command number, counting from 1, so moving a row changes what MainMenu
// returns for it. The first letter is also the key that jumps to the command, and all sixteen
// differ.
const std::array<MainMenuEntry, MainMenuCommands> MainMenuTable = {{
    {"CREATE NEW CHART FILE", "Start new chart file from scratch. Erases any old data in memory."},
    {"ADD DATA TO CHART", "Add bars to existing chart data in memory."},
    {"SAVE CHART FILE TO DISK", "Save current chart data file to disk."},
    {"GET CHART FILE FROM DISK", "Load chart data file from disk."},
    {"LIST CHART DATA TO SCREEN", "Display chart labels and values on screen."},
    {"PLOT CHART ON SCREEN", "Display graph on screen. If hardcopy is desired, press P after display."},
    {"UPPER/LOWER SCALE & INCREMENT", "Set chart scale values."},
    {"EDIT / OPTIONS MENU", "Display edit menu and change to edit mode."},
    {"VIDEO MODE CHANGE", "Change video graphics mode. Available modes depend on video hardware."},
    {"WIPE CHART FILE FROM DISK", "Remove chart data file from disk."},
    {"NUMBER VALUE SORT", "Sort bars. Some bars may be excluded from sort."},
    {"DATA DRIVE CHANGE", "Assign new Disk or directory for storing chart data."},
    {"RENAME CHART FILE ON DISK", "Change name of chart file on disk."},
    {"INSTALL NEW PRINTER", "Select new printer setup. PrtSc simulates pressing PrtSc key."},
    {"FORM FEED PRINTER PAGE", "Form feed printer to top of next page."},
    {"QUIT / EXIT", "Exit to the Talven Graphics Menu, or DOS."},
}};

namespace {

constexpr std::string_view Banner = "TALVEN GRAPHICS PARETO CHART";
constexpr int EntryColumn = 3;
constexpr int FirstEntryRow = 7;     // command i stands on row 6 + i
// The longest text, UPPER/LOWER SCALE & INCREMENT, has 28 characters after its first letter. With
// six blanks and that letter an entry fills columns 3 to 39, right up to the status panel at
// column 40.
constexpr int EntryTextWidth = 30;   // the text after the first letter, padded
constexpr int DescriptionRow = 25;

void PutAt(Console& con, int x, int y, uint8_t ch) {
  con.GotoXY(x, y);
  con.Write(static_cast<char>(ch));
}

void DrawEntry(Console& con, int command, int background) {
  const std::string_view text = MainMenuTable[static_cast<std::size_t>(command - 1)].text;
  con.GotoXY(EntryColumn, FirstEntryRow - 1 + command);
  con.TextBackground(background);
  con.TextColor(Color::White);
  con.Write("      ");
  con.Write(text.substr(0, 1));
  con.TextColor(Color::Yellow);
  std::string rest(text.substr(1));
  // Pads a short text and would cut a long one, so a redraw in another colour covers exactly the
  // same cells.
  rest.resize(EntryTextWidth, ' ');
  con.Write(rest);
}

void ShowDescription(Console& con, int command) {
  const std::string_view description = MainMenuTable[static_cast<std::size_t>(command - 1)].description;
  con.GotoXY(1, DescriptionRow);
  con.TextBackground(Color::Black);
  con.ClrEol();
  // The longest description has 71 characters: it starts at column 40 - 35 = 5 and ends, with a
  // blank on either side, at column 77.
  con.GotoXY(40 - static_cast<int>(description.size()) / 2, DescriptionRow);
  con.TextBackground(Color::Green);
  con.TextColor(Color::White);
  con.Write(" ");
  con.Write(description);
  con.Write(" ");
}

// Each command's entry answers a click; the highlighted one chooses.
ClickTargets MenuClickTargets(int selection) {
  // Spans count from 0 where GotoXY counts from 1: command 1 is written at column 3, row 7, and
  // its span starts at 2, 6.
  ClickTargets targets;
  for (int i = 1; i <= MainMenuCommands; ++i)
    targets.entries.push_back(ClickSpan{EntryColumn - 1, FirstEntryRow - 2 + i, 7 + EntryTextWidth});
  targets.highlighted = static_cast<std::size_t>(selection - 1);
  return targets;
}

// The entry that was red before is not touched, so the caller redraws it in blue first.
void Highlight(Console& con, int command) {
  DrawEntry(con, command, Color::Red);
  ShowDescription(con, command);
}

// The name after its folder; "/" separates folders as the backslash does.
std::string AfterLastSeparator(std::string_view name) {
  // A name without a separator comes back whole; one that ends in a separator gives an empty
  // string.
  const std::size_t slash = name.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

const char* DriverName(int driver) {
  static const char* const names[] = {"Detect",  "CGA",      "MCGA",     "EGA",
                                      "EGA64",   "EGAMono",  "RESERVED", "HercMono",
                                      "ATT400",  "VGA",      "PC3270"};
  // A number outside the table gives an empty name rather than a read past its end.
  if (driver < 0 || driver > 10) return "";
  return names[driver];
}

}  // namespace

void ShowStatus(Program& p) {
  Console& con = p.console;
  con.SetDirectVideo(true);
  if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
  con.Window(40, 7, 79, 22);
  con.TextBackground(Color::Green);
  con.TextColor(Color::White);
  con.ClrScr();

  const std::string file = AfterLastSeparator(p.chart.FileName);
  if (!file.empty()) con.WriteLn(" Current file = " + UpperCased(file));
  con.WriteLn();
  const std::string current_dir = UpperCased(p.host.CurrentDirectory());
  con.WriteLn(" Current Directory = " + current_dir);
  const auto [major, minor] = p.host.DosVersion();
  con.WriteLn(" Dos Version       = " + std::to_string(major) + "." + std::to_string(minor));
  const std::string& data_path = p.shell.DataPath.str();
  bool blank_path = true;
  for (char c : data_path) blank_path = blank_path && c == ' ';
  con.WriteLn(" Data drive        = " +
              (blank_path ? current_dir : UpperCased(data_path.substr(0, data_path.size() - 1))));
  const PrinterDriverRecord& printer = p.hardcopy.PrinterConfig;
  con.WriteLn(" Printer Type      = " + printer.PrinterName.str());
  con.Write(" Print image ");
  con.Write(IsLaserPrinter(p) ? "dots per inch = " : "width = ");
  if (IsFilmRecorder(p)) {
    con.WriteLn(FormatFixed(printer.MaxImageWidth, 0, 2) + " x " + FormatFixed(printer.MaxImageHeight, 0, 2));
    con.WriteLn(std::string(" Image Density     = ") + (printer.ModeFlag ? "Low" : "High"));
  } else {
    con.WriteLn(std::to_string(printer.UprightSize));
  }
  std::string device;
  const std::string& device_name = p.hardcopy.DeviceName.str();
  // With four asterisks in the device name the panel shows a file name built from the chart's own,
  // or FILENAME.B while the chart has no name.
  if (device_name.find("****") != std::string::npos) {
    bool blank_file = true;
    for (char c : p.chart.FileName.str()) blank_file = blank_file && c == ' ';
    device = blank_file ? "FILENAME.B"
                        : BaseName(p.chart.FileName) + ExtensionTag(p.chart.FileName);
  } else {
    device = UpperCased(device_name);
  }
  con.WriteLn(" Printer device    = " + device);
  con.WriteLn(std::string(" Graph device      = ") + DriverName(p.render.GraphDriver));
  con.WriteLn(" Graph driver      = " + p.graph.GetDriverName());
  con.WriteLn(" Graph video mode  = " + std::to_string(p.render.VideoMode));
  // GetMaxX and GetMaxY are the last coordinates, counted from 0, so 639 and 479 show as 640 x
  // 480.
  con.Write(" Graph Resolution  = " + std::to_string(p.graph.GetMaxX() + 1) + " x " +
            std::to_string(p.graph.GetMaxY() + 1));
}

int MainMenu(Program& p) {
  Console& con = p.console;
  WholeScreen(con, Color::White, Color::Black);
  con.ClrScr();
  con.GotoXY(27, 2);
  con.Write(Banner);

  con.TextColor(Color::LightCyan);
  PutAt(con, 15, 1, 218);
  for (int x = 16; x <= 65; ++x) PutAt(con, x, 1, 196);
  PutAt(con, 66, 1, 191);
  for (int y = 2; y <= 3; ++y) {
    PutAt(con, 15, y, 179);
    PutAt(con, 66, y, 179);
  }
  PutAt(con, 15, 4, 192);
  for (int x = 16; x <= 65; ++x) PutAt(con, x, 4, 196);
  PutAt(con, 66, 4, 217);

  ShowStatus(p);
  // Undoes the panel window that ShowStatus left, before the entries go to columns 3 to 39.
  con.Window(1, 1, ScreenColumns, ScreenRows);

  for (int i = 1; i <= MainMenuCommands; ++i) DrawEntry(con, i, Color::Blue);

  con.GotoXY(2, 23);
  con.TextBackground(Color::Black);
  con.TextColor(Color::Yellow);
  con.Write("Make selection with ");
  con.Write(static_cast<char>(18));
  con.Write(" keys and press ENTER ");
  con.Write(std::string{static_cast<char>(17), static_cast<char>(196), static_cast<char>(217)});

  // A reference, so every move of the highlight is kept for the next menu. A value outside 1..16
  // falls back to 4, which is also the initial one.
  int16_t& selection = p.shell.MenuSelection;
  if (selection < 1 || selection > MainMenuCommands) selection = 4;
  Highlight(con, selection);
  for (;;) {
    // Made anew on each pass, so that the target marked as highlighted follows the selection.
    const ClickScope clicks(con, MenuClickTargets(selection));
    const uint8_t key = con.ReadKey();
    if (key == 27) {
      // Esc alone chooses QUIT / EXIT. If more keys are already waiting, the Esc is dropped and
      // they are read in turn.
      if (!con.KeyPressed()) {
        selection = MainMenuCommands;
        return selection;
      }
      continue;
    }
    if (key == 13) {
      con.GotoXY(EntryColumn, FirstEntryRow - 1 + selection);
      con.TextBackground(Color::Black);
      return selection;
    }
    if (key == 0) {
      // A zero byte announces a special key, and its scan code must be read even when it is not an
      // arrow, or it would be taken for a typed character.
      const uint8_t scan = con.ReadKey();
      DrawEntry(con, selection, Color::Blue);
      if (scan == Scan::Up) selection = selection == 1 ? MainMenuCommands : selection - 1;
      if (scan == Scan::Down) selection = selection == MainMenuCommands ? 1 : selection + 1;
      Highlight(con, selection);
      continue;
    }
    char c = static_cast<char>(key);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      DrawEntry(con, selection, Color::Blue);
      // A letter or digit that starts no entry, such as B or 7, moves the highlight to QUIT /
      // EXIT. A match only moves it as well; Enter still has to confirm.
      int found = MainMenuCommands;
      for (int i = 1; i <= MainMenuCommands; ++i) {
        if (MainMenuTable[static_cast<std::size_t>(i - 1)].text[0] == c) {
          found = i;
          break;
        }
      }
      selection = static_cast<int16_t>(found);
      Highlight(con, selection);
    }
  }
}
