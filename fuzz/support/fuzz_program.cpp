/*
 * Sets up one isolated run of the program for an input and judges how it ends. An input is cut
 * into file bytes and key codes, files go into a scratch folder, and a FuzzProgram rooted there
 * feeds the keys to the console one wait at a time. A run can end by KeysUsedUp when the keys are
 * gone, while error and exit codes are held against the caller's allowed lists. Whatever fails
 * those checks, or the set-up itself, goes through Fault.
 */
#include "support/fuzz_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "document/chart_document.h"
#include "hardcopy/printer_codec.h"
#include "render/video_mode.h"
#include "shell/start_up.h"

namespace fuzz {

void InputKeys::WaitForKey(Console& console) {
  // The check comes before the index, so an empty key list throws at the first wait.
  if (next_ >= keys_.size()) throw KeysUsedUp{};
  console.PushKey(keys_[next_++]);
}

ScratchFolder::ScratchFolder() {
  std::error_code ec;
  // With ec a missing /dev/shm just gives false instead of throwing.
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                    : std::filesystem::temp_directory_path();
  std::string templ = (base / "pareto-fuzz-XXXXXX").string();
  // mkdtemp writes the final name over the X's in templ, so path_ is set from it only afterwards.
  if (mkdtemp(templ.data()) == nullptr) Fault("no scratch folder can be made");
  path_ = templ;
}

ScratchFolder::~ScratchFolder() {
  // The error code form keeps this from throwing, which matters when KeysUsedUp or a FuzzFault is
  // already unwinding the stack.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::Write(std::string_view name, std::span<const uint8_t> bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::Write(std::string_view name, std::string_view text) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ScratchFolder::Read(std::string_view name) const {
  // A file that cannot be opened reads as an empty string; Has tells the two cases apart.
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchFolder::Has(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::exists(path_ / name, ec);
}

// The file part is a view into data and lives only as long as it does; the keys are copied. For
// "AB\n#KEYS\nX" the mark is at 2 and 7 long, so the file is "AB" and the keys start at 9. A later
// mark stays among the keys.
SplitInput SplitAtKeys(std::span<const uint8_t> data) {
  static constexpr std::string_view mark = "\n#KEYS\n";
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  const std::size_t at = text.find(mark);
  if (at == std::string_view::npos) return {data, {}};
  SplitInput split{data.first(at), {}};
  split.keys.assign(data.begin() + static_cast<std::ptrdiff_t>(at + mark.size()), data.end());
  return split;
}

FuzzProgram::FuzzProgram(const std::filesystem::path& folder, std::vector<uint8_t> keys_, Adapter adapter)
    : keys(std::move(keys_)), running(adapter, folder.string()) {
  // The console holds a pointer to keys, which is declared before running and so is destroyed
  // after it.
  console.AttachDevice(&keys);
  // Nothing outside the scratch folder is looked for or reached.
  host.SetEnv("PATH", "");
  for (const char* drive : {"PARETO_DRIVE_A", "PARETO_DRIVE_B", "PARETO_DRIVE_C", "PARETO_DRIVE_D"})
    host.UnsetEnv(drive);
  for (const char* route : {"PARETO_LPT1", "PARETO_LPT2", "PARETO_LPT3", "PARETO_PRN", "PARETO_COM1",
                            "PARETO_COM2"})
    host.SetEnv(route, "false");
  // A fixed date makes an input behave the same on whatever day it is replayed.
  host.SetToday(1991, 5, 17);
  // A print client that takes no bytes counts as off line soon, not after seconds.
  host.SetPrintWaitMs(200);
}

std::vector<PrinterTableEntry> ShippedPrinters() {
  std::ifstream in(PARETO_PRINTER_TABLE, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PrinterTable table = ParsePrinterTable(text);
  if (!table.ok() || table.entries.empty()) Fault("the shipped printer table cannot be read: " + table.error);
  // A member of a local is not moved by a plain return, so the move is spelled out.
  return std::move(table.entries);
}

PrinterDriverRecord ShippedPrinter(std::string_view part) {
  // The table is read anew at each call, and the record is returned as a copy. The match is
  // case-sensitive.
  for (const PrinterTableEntry& e : ShippedPrinters())
    if (e.record.PrinterName.str().find(part) != std::string::npos) return e.record;
  Fault("no shipped printer named like " + std::string(part));
}

void WritePrinterFiles(const ScratchFolder& folder) {
  // Both files come from one reading, so they describe the same entries in the same order.
  const std::vector<PrinterTableEntry> entries = ShippedPrinters();
  folder.Write("PRINTERS.DAT", PrinterDatBytes(entries));
  folder.Write("PRINTERS.DES", PrinterDesText(entries));
}

void WriteChosenPrinter(const ScratchFolder& folder, const PrinterDriverRecord& printer) {
  folder.Write("chrtmode.dat", EncodePrinterRecord(printer));
}

void DrawSampleScreen(FuzzProgram& f, int mode) {
  StartUp(f.p, mode);
  Graph& g = f.graph;
  g.SetGraphMode(mode);
  const int w = g.GetMaxX(), h = g.GetMaxY();
  for (int i = 0; i < 16; ++i) {
    g.SetFillStyle(i % 12, i);
    g.SetColor(15 - i);
    // Multiplying before dividing spreads the rounding over the 16 bars. With w = 639 the first
    // spans 10 to 45 and the second starts at 48, leaving two blank columns; the last ends at 626.
    // Tops step down from h / 3.
    g.Bar(10 + i * (w - 20) / 16, h / 3 + (i * h) / 48, 10 + (i + 1) * (w - 20) / 16 - 3, h - 20);
  }
  g.SetColor(14);
  g.Line(0, 0, w, h);
  g.Rectangle(1, 1, w - 1, h - 1);
  g.OutTextXY(20, 10, "Sales by region 1991");
}

void Fault(std::string_view what) {
#ifdef PARETO_FUZZ_REPLAY
  // Throwing runs the destructors, so scratch folders are removed; the abort below skips them.
  throw FuzzFault{std::string(what)};
#else
  // The view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "fuzz fault: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
#endif
}

// Returns quietly for a listed code; with an empty list every code is a fault.
void ExpectCode(const RunError& error, std::initializer_list<int> allowed, std::string_view reader) {
  for (int code : allowed)
    if (error.code == code) return;
  Fault(std::string(reader) + " ended in run-time error " + std::to_string(error.code) + " at " +
        std::to_string(error.site.Segment()) + ":" + std::to_string(error.site.offset));
}

void ExpectExit(const ProgramExit& end, std::initializer_list<int> allowed) {
  for (int code : allowed)
    if (end.code == code) return;
  Fault("the program ended with exit code " + std::to_string(end.code));
}

std::string AsText(std::span<const uint8_t> bytes) {
  // The length is given, so zero bytes are kept.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace fuzz
