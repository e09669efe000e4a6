/*
 * Lets the user choose where output goes and which printer is driven, and keeps the two choices in
 * two small files. PrinterSetup finds the printer files, then loops over a menu leading to
 * SelectOutputDevice or SelectPrinterType; all of them work on p.hardcopy. A device choice is
 * written and read back at once. A printer choice is built up directly in PrinterConfig and saved
 * after the last question; Esc during the settings questions is thrown as LeftWithEsc, and
 * SelectPrinterType then puts the earlier record back.
 */
#include "hardcopy/printer_setup.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "hardcopy/output_names.h"
#include "hardcopy/printer_codec.h"
#include "host/host.h"
#include "numbers/number_text.h"
#include "numbers/real48.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/line_editor.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

#ifndef PARETO_DATA_DIR
// Fallback for a build that defines no folder. The environment variable of the same name is a
// separate thing, looked up at run time, and takes the place of this one.
#define PARETO_DATA_DIR "/usr/local/share/pareto"
#endif

namespace {

// Limits both the line editor and the reading of the file, so a name that could be typed also
// survives being read back.
constexpr std::size_t DeviceNameMax = 20;
constexpr std::size_t DescriptionShown = 80;
// The single horizontal line in the PC's code page 437.
constexpr char HorizontalLine = static_cast<char>(196);

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool IsPrintScreenPrinter(const PrinterDriverRecord& printer) {
  return Contains(printer.PrinterName.str(), "PrtSc");  // as written, capitals and all
}

std::string Number(long n) { return FormatInteger(n); }

// Name first, kind second, as LoadDeviceName reads them. The kind is written as a decimal number.
void WriteDeviceNameFile(Program& p) {
  TextFile file = p.host.CreateText(DeviceNameFile);
  file.WriteLine(p.hardcopy.DeviceName.str());
  file.WriteLine(Number(p.hardcopy.OutputKind));
  file.Close();
}

// The second line of DEVNAME.CNF. A line that holds no number counts as 0 (the default
// output), so that a damaged file cannot stop the program at every start of the loop.
uint8_t OutputKindFrom(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  const std::optional<int32_t> kind = ParseInteger(line);
  // Just the low byte is kept: 257 becomes 1 and -1 becomes 255.
  return kind ? static_cast<uint8_t>(*kind & 0xFF) : 0;
}

// The output as the menu shows it. A device name with asterisks means the chart's own file, so the
// chart's base name and extension tag are shown in its place.
std::string CurrentOutput(const Program& p) {
  const std::string& device = p.hardcopy.DeviceName.str();
  if (!Contains(device, "****")) return device;
  const std::string& chart = p.chart.FileName.str();
  return BaseName(chart) + ExtensionTag(chart);
}

// The settings of the printer chosen before, offered again for the new one.
struct OldSettings {
  int16_t UprightSize = 0;  // 0: there were none
  int16_t SidewaysSize = 0;
  int16_t UprightMargin = 0;
  int16_t SidewaysMargin = 0;
  int16_t Selection = 1;
  // The upright size serves as the mark: a record of zero bytes has size 0 and so counts as no old
  // settings.
  bool present() const { return UprightSize > 0; }
};

// Leaving a question of the printer menu with Esc leaves the whole choice: nothing is
// saved and the printer in memory is the one from before.
struct LeftWithEsc {};

// Looks at the last key the dialogs noted, so it has to be asked straight after the edit it is
// about.
bool EndedWithEsc(const Program& p) { return p.dialogs.LastKey == Key::Esc; }

// Clears the row from x on, which removes a refused answer, and leaves the cursor behind the
// prompt. The callers take that position as the place of the input field.
void PromptAt(Program& p, int x, int y, std::string_view prompt) {
  p.console.GotoXY(x, y);
  p.console.ClrEol();
  p.console.Write(prompt);
}

// The value is both what the editor starts from and the result. Esc is tested before the range, so
// the question can be left even while the number is out of range; lo and hi themselves are
// accepted.
void AskInteger(Program& p, std::string_view prompt, int16_t& value, int lo, int hi) {
  do {
    PromptAt(p, 3, 25, prompt);
    ReadIntegerAt(p, value, p.console.WhereX(), p.console.WhereY());
    if (EndedWithEsc(p)) throw LeftWithEsc{};
  } while (value < lo || value > hi);
}

// Accepts values above 0 up to and including 1. The condition is a negated "inside" test, so a
// value that is not a number, for which comparisons are false, is asked for again.
void AskFraction(Program& p, int row, std::string_view prompt, double& value) {
  do {
    PromptAt(p, 3, row, prompt);
    ReadRealAt(p, value, p.console.WhereX(), p.console.WhereY());
    if (EndedWithEsc(p)) throw LeftWithEsc{};
  } while (!(value > 0.0 && value <= 1.0));  // below .1 is accepted too
  value = RoundToReal48(value);  // as the entry keeps it, in memory and in chrtmode.dat
}

// A density letter A..D, the line editor on a one-character answer.
int16_t AskDensity(Program& p, std::string_view prompt, std::string& answer) {
  for (;;) {
    PromptAt(p, 3, 25, prompt);
    const int x = p.console.WhereX(), y = p.console.WhereY();
    EditLine(p, answer, 1, x, y, TextChars, EditExitKeys);
    if (EndedWithEsc(p)) throw LeftWithEsc{};
    // Stored back in capitals, so "c" counts as "C" and the caller's next question starts from the
    // capital letter.
    answer = UpperCased(answer);
    int16_t dpi = 0;
    if (answer == "A") dpi = 75;
    else if (answer == "B") dpi = 100;
    else if (answer == "C") dpi = 150;
    else if (answer == "D") dpi = 300;
    // An empty answer or another letter leaves 0 and the question is put again.
    if (dpi == 0) continue;
    // Two columns on, past the one-character answer and a blank. The pause lets the number be seen
    // before the next prompt clears the row.
    p.console.GotoXY(x + 2, y);
    p.console.Write(Number(dpi));
    p.console.Delay(500);
    return dpi;
  }
}

// Works as a switch: L and H change the choice and redraw the word as often as wanted, and Enter
// ends it. Other plain keys just redraw.
void AskFilmDensity(Program& p, PrinterDriverRecord& printer) {
  PromptAt(p, 3, 25, "(H) High density (L) Low density output (H/L) : ");
  const int x = p.console.WhereX(), y = p.console.WhereY();
  // Low is the starting choice whatever the entry held, so Enter alone leaves ModeFlag true.
  printer.ModeFlag = true;
  printer.PinsMinusOne = 1;
  for (;;) {
    p.console.GotoXY(x, y);
    uint8_t key = p.console.ReadKey();
    // A key without a character arrives as 0 and a second code. That code must be taken here, or
    // the next pass would read it as a letter: the PC's code for the up arrow is 72, which is also
    // "H".
    if (key == 0) {
      p.console.ReadKey();  // an extended key chooses nothing
    } else if (key == Key::Esc) {
      throw LeftWithEsc{};
    }
    if (key == 'l' || key == 'L') printer.ModeFlag = true;
    if (key == 'h' || key == 'H') printer.ModeFlag = false;
    p.console.GotoXY(x, y);
    p.console.Write(printer.ModeFlag ? "Low" : "High");
    p.console.Write(" density.");
    // "Low density." is one character shorter than "High density.", so its last period would stay
    // behind without this.
    p.console.ClrEol();
    if (key == Key::Enter) return;
  }
}

// The kind of printer decides the questions: two fractions and a density for a film recorder,
// margins and then densities or widths for the others. A printer that is print-screen and neither
// film nor laser is asked nothing and takes the screen width for both sizes.
void AskPrinterSettings(Program& p, PrinterDriverRecord& printer) {
  // With a screen 640 wide, margins may run from 1 to 320, and image widths start at 320.
  const int half = p.hardcopy.ScreenWidth / 2;
  const bool print_screen = IsPrintScreenPrinter(printer);
  const bool film = IsFilmRecorder(p);
  if (!print_screen && !film) {
    AskInteger(p, "Upright chart Left Margin: (1.." + Number(half) + ") : ", printer.UprightMargin, 1, half);
    AskInteger(p, "Sideways chart Left Margin: (1.." + Number(half) + ") : ", printer.SidewaysMargin, 1, half);
  }
  if (print_screen) printer.UprightSize = printer.SidewaysSize = p.hardcopy.ScreenWidth;
  if (film) {
    // Lowers the entry's limits first, so that a value above 1, which the question would refuse,
    // is not the one offered.
    if (printer.MaxImageWidth > 1.0) printer.MaxImageWidth = 1.0;
    if (printer.MaxImageHeight > 1.0) printer.MaxImageHeight = 1.0;
    AskFraction(p, 23, "Maximum image height (.1 to 1.0) : ", printer.MaxImageHeight);
    AskFraction(p, 24, "Maximum image width (.1 to 1.0) : ", printer.MaxImageWidth);
    AskFilmDensity(p, printer);
    // The sizes are not asked for here; they stay as the caller set them.
    return;
  }
  if (IsLaserPrinter(p)) {
    // The two questions share this answer: the first starts at B, the second at the letter just
    // given for upright charts.
    std::string answer = "B";
    printer.UprightSize =
        AskDensity(p, "Upright chart density in dots per inch (A=75 B=100 C=150 D=300) : ", answer);
    printer.SidewaysSize =
        AskDensity(p, "Sideways chart density in dots per inch (A=75 B=100 C=150 D=300) : ", answer);
  } else if (!print_screen) {
    const std::string range = Number(half) + ".." + Number(printer.MaxWidth) + ") : ";
    AskInteger(p, "Width of printed upright chart image: (" + range, printer.UprightSize, half, printer.MaxWidth);
    AskInteger(p, "Width of printed sideways chart image: (" + range, printer.SidewaysSize, half, printer.MaxWidth);
  }
}

}  // namespace

// --- Files ------------------------------------------------------------------------------------

void FindPrinterFiles(Program& p) {
  HardcopyState& h = p.hardcopy;
  // Both files are needed, since a description and its entry belong together by position. The
  // paths already held are tried first, so once a search has succeeded later calls normally stop
  // here.
  h.PrinterFilesFound = FileExists(p, h.PrintersDesPath) && FileExists(p, h.PrintersDatPath);
  if (!h.PrinterFilesFound) {
    // The installed data folder: the one beside the program's own folder (so that an
    // install under any prefix finds its files), then the one of the configured prefix.
    // PARETO_DATA_DIR names another in their place (a build tree's data/).
    std::vector<std::string> data_folders;
    if (const auto named = p.host.GetEnv("PARETO_DATA_DIR")) {
      data_folders.push_back(*named);
    } else {
      if (const auto bin = Host::ExecutableFolder()) {
        // Takes off the last folder name: /opt/x/bin gives /opt/x and so /opt/x/share/pareto. For
        // /bin the slash is at 0 and the prefix is empty, which gives /share/pareto.
        const std::size_t slash = bin->find_last_of('/');
        const std::string prefix = slash == std::string::npos || slash == 0 ? "" : bin->substr(0, slash);
        data_folders.push_back(prefix + "/share/pareto");
      }
      data_folders.push_back(PARETO_DATA_DIR);
    }
    // The results come in the order of the names asked for. The paths change only when both files
    // were found, so they are not left half replaced.
    const auto found = p.host.FindEachAlongPath({PrintersDesName, PrintersDatName}, data_folders);
    if (found[0] && found[1]) {
      h.PrintersDesPath = *found[0];
      h.PrintersDatPath = *found[1];
      h.PrinterFilesFound = FileExists(p, h.PrintersDesPath) && FileExists(p, h.PrintersDatPath);
    }
  }
  if (!h.PrinterFilesFound) {
    // Back to the bare names, so that the next call looks in the current folder again.
    h.PrintersDesPath = PrintersDesName;
    h.PrintersDatPath = PrintersDatName;
  }
}

std::optional<PrinterDriverRecord> ReadPrinterEntry(Program& p, int number) {
  // Number 0 would make the offset below wrap round to a huge unsigned value.
  if (number < 1) return std::nullopt;
  // Entry 1 starts at byte 0, entry 3 at 2 * 181 = 362.
  const auto offset = static_cast<uint64_t>(number - 1) * PrinterDriverRecordSize;
  const std::vector<uint8_t> bytes = p.host.ReadBytes(p.hardcopy.PrintersDatPath, PrinterDriverRecordSize, offset);
  // An entry that is cut off at the end of the file counts as not there.
  if (bytes.size() < PrinterDriverRecordSize) return std::nullopt;
  return DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize>(bytes.data(), PrinterDriverRecordSize));
}

void LoadDeviceName(Program& p) {
  HardcopyState& h = p.hardcopy;
  if (!FileExists(p, DeviceNameFile)) {
    // A folder that cannot take the file (read-only, not the user's, full) is reported
    // once; after that the program goes on with the setting in memory, instead of showing
    // the error screen again at every start of the loop.
    if (h.DeviceNameFileFailed) return;
    h.DeviceName = "PRN";
    h.OutputKind = 0;
    // Raised before the write: if the write ends in an error, the flag stays up and the next call
    // returns at the test above. A write that succeeds takes it down again.
    h.DeviceNameFileFailed = true;
    WriteDeviceNameFile(p);
    h.DeviceNameFileFailed = false;
  }
  TextFile file = p.host.OpenText(DeviceNameFile);
  // An empty file gives an empty name and kind 0; a file with one line gives its name and kind 0.
  h.DeviceName = file.Eof() ? std::string() : file.ReadLine(DeviceNameMax);
  h.OutputKind = file.Eof() ? 0 : OutputKindFrom(file.ReadLine());
  file.Close();
}

void LoadPrinterConfig(Program& p, bool& found) {
  found = FileExists(p, PrinterConfigFile);
  if (!found) return;
  std::vector<uint8_t> bytes = p.host.ReadBytes(PrinterConfigFile, PrinterDriverRecordSize);
  // A cut-off file is not used in part. With zeros, SelectPrinterType finds an upright size of 0
  // and offers the chosen entry's own settings.
  if (bytes.size() < PrinterDriverRecordSize) bytes.assign(PrinterDriverRecordSize, 0);  // all zero
  p.hardcopy.PrinterConfig =
      DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize>(bytes.data(), PrinterDriverRecordSize));
}

void SavePrinterConfig(Program& p) {
  // Saves whatever PrinterConfig holds at this moment, so it belongs after the last question has
  // been answered.
  const RecordBytes bytes = EncodePrinterRecord(p.hardcopy.PrinterConfig);
  p.host.WriteBytes(PrinterConfigFile, bytes);
}

// --- Menus ------------------------------------------------------------------------------------

void PrinterSetup(Program& p, std::string_view extension) {
  FindPrinterFiles(p);
  HardcopyState& h = p.hardcopy;
  // Needed before the printer menu, whose ranges and print-screen sizes are derived from it.
  // GetMaxX is the last column, so 639 gives a width of 640.
  h.ScreenWidth = static_cast<int16_t>(p.graph.GetMaxX() + 1);
  // Without a chrtmode.dat, 1 is the number the printer menu offers first; where the file exists,
  // loading it replaces these three values.
  h.PrinterConfig.Selection = 1;
  h.PrinterConfig.UprightMargin = 1;
  h.PrinterConfig.SidewaysMargin = 1;
  for (;;) {
    // Gives CurrentOutput a name to show when the output goes to the chart's own file.
    if (IsBlank(p.chart.FileName.str())) p.chart.FileName = "NONAME";
    p.console.TextColor(Color::White);
    p.console.TextBackground(Color::Black);
    p.console.ClrScr();
    // The texts start at index 1, so an index equals the choice returned and 0 is left for Esc.
    PickerList items{};
    items[1] = " SELECT PRINTER OUTPUT (Currently " + CurrentOutput(p) + ")";
    items[2] = " SELECT PRINTER TYPE (Currently " + h.PrinterConfig.PrinterName.str() + ")";
    items[3] = " EXIT ";
    const int choice =
        PickFromList(p, 10, 6, Color::White, Color::Blue, Color::Red, 1, "[ PRINTER SETUP MENU ]", items);
    if (choice == 1) {
      SelectOutputDevice(p, extension);
    } else if (choice == 2) {
      SelectPrinterType(p);
    } else {
      // Reached by EXIT and by Esc alike.
      return;
    }
  }
}

void SelectOutputDevice(Program& p, std::string_view extension) {
  HardcopyState& h = p.hardcopy;
  p.console.TextBackground(Color::Black);
  p.console.ClrScr();
  PickerList items{};
  items[1] = "PRN (Standard printer device) ";
  items[2] = "LPT1 (Parallel port)";
  items[3] = "LPT2 (Parallel port)";
  items[4] = "COM1 (Serial port)";
  items[5] = "COM2 (Serial port)";
  items[6] = "CHART FILENAME" + std::string(extension);
  items[7] = "OTHER";
  const int choice = PickFromList(p, 22, 12, Color::White, Color::Blue, Color::Red, 1, "SELECT DEVICE TYPE:", items);
  // Indexed by choice - 1: choice 6 stores the asterisks that CurrentOutput replaces by the
  // chart's name. The empty last text is not used, because choice 7 is typed in below.
  static constexpr std::array<std::string_view, 7> stored = {"prn", "lpt1", "lpt2", "com1", "com2", "********", ""};
  if (choice >= 1 && choice <= 6) {
    h.DeviceName = stored[static_cast<std::size_t>(choice - 1)];
  } else if (choice == 7) {
    // The text the line editor starts with; it replaces the earlier device name.
    h.DeviceName = "PRN";
    p.console.WriteLn();
    p.console.Write("Printer device : ");
    EditLine(p, h.DeviceName, static_cast<int>(DeviceNameMax), p.console.WhereX(), p.console.WhereY(), TextChars,
             EditExitKeys);
    h.DeviceName = UpperCased(h.DeviceName.str());
  }
  h.OutputKind = static_cast<uint8_t>(choice);  // 0 after Esc
  WriteDeviceNameFile(p);
  // Reading back leaves in memory just what the next start will find in the file.
  LoadDeviceName(p);
}

void SelectPrinterType(Program& p) {
  HardcopyState& h = p.hardcopy;
  Console& console = p.console;
  console.ClrScr();
  if (!h.PrinterFilesFound) {
    OpenWindow(p, 10, 10, 70, 15, Color::White, Color::Red, true);
    ErrorBeep(p);
    console.WriteLn();
    console.WriteLn(" PRINTERS.DAT and PRINTERS.DES not found.");
    console.Write(" Press any key... ");
    // Takes the second code of an extended key as well, so that it does not answer the menu that
    // follows.
    if (console.ReadKey() == 0) console.ReadKey();
    CloseWindow(p);
    return;
  }

  // Remains just when there is no chrtmode.dat, because loading that file replaces the whole
  // record.
  h.PrinterConfig.PrinterName = "No Printer";
  console.TextBackground(Color::Black);
  console.ClrScr();
  console.GotoXY(27, 1);
  console.Write("PRINTER SELECTION MENU:");
  OldSettings old;
  if (FileExists(p, PrinterConfigFile)) {
    bool found = false;
    LoadPrinterConfig(p, found);
    const PrinterDriverRecord& c = h.PrinterConfig;
    old = {c.UprightSize, c.SidewaysSize, c.UprightMargin, c.SidewaysMargin, c.Selection};
  }
  // Copied after the load, so Esc in the settings questions returns to the saved printer and not
  // to what was in memory when the menu opened.
  const PrinterDriverRecord before = h.PrinterConfig;
  console.GotoXY(1, 2);
  console.Write(std::string(78, HorizontalLine));

  // The descriptions in columns of 21 rows: at columns 3, 40 and 77. A click on one
  // chooses it, as typing its number does.
  int count = 0;
  ClickTargets clicks;
  {
    TextFile des = p.host.OpenText(h.PrintersDesPath);
    while (!des.Eof()) {
      const std::string line = des.ReadLine(DescriptionShown);
      // Counts 0 to 20 fill rows 3 to 23 of the first column; count 21, the 22nd description,
      // starts at column 40, row 3.
      const int column = 3 + 37 * (count / 21);
      const int row = 3 + count % 21;
      ++count;
      console.GotoXY(column, row);
      const std::string shown = FormatInteger(count, 3) + " " + line;
      console.Write(shown);
      // A click area ends where the next column begins or at the edge of the screen: at column 77
      // of an 80-column screen it is at most 81 - 77 = 4 wide. The click positions count from 0,
      // the cursor's from 1.
      const int width = std::min({static_cast<int>(shown.size()), 37, ScreenColumns + 1 - column});
      clicks.buttons.push_back(NumberClick(ClickSpan{column - 1, row - 1, width}, count));
    }
    des.Close();
  }

  // The live record itself, not a copy: the answers below change PrinterConfig at once, which is
  // why a copy is kept to go back to.
  PrinterDriverRecord& printer = h.PrinterConfig;
  if (old.present()) printer.Selection = old.Selection;
  do {
    PromptAt(p, 3, 25, "Type in printer selection number: (1.." + Number(count) + ") : ");
    // Lives for one pass of the loop, so the descriptions take clicks just while the number is
    // being asked for.
    const ClickScope scope(console, clicks);
    ReadIntegerAt(p, printer.Selection, console.WhereX(), console.WhereY());
    if (EndedWithEsc(p)) return;  // nothing saved
  } while (printer.Selection < 1 || printer.Selection > count);

  // Kept apart because the entry read next overwrites the whole record, its Selection included.
  const int16_t selection = printer.Selection;
  const std::optional<PrinterDriverRecord> entry = ReadPrinterEntry(p, selection);
  if (!entry) Fail(ErrorCode::DiskReadError);  // PRINTERS.DAT ends before the entry
  printer = *entry;
  printer.Selection = selection;  // the entry's number, whatever the file says
  // The user's earlier sizes and margins win over those of the new entry, even for another
  // printer, and become the values that the questions offer.
  if (old.present()) {
    printer.UprightSize = old.UprightSize;
    printer.SidewaysSize = old.SidewaysSize;
    printer.UprightMargin = old.UprightMargin;
    printer.SidewaysMargin = old.SidewaysMargin;
  }
  try {
    AskPrinterSettings(p, printer);
  } catch (const LeftWithEsc&) {
    h.PrinterConfig = before;
    return;
  }
  SavePrinterConfig(p);
}
