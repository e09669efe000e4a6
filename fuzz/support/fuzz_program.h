#pragma once
// What every fuzz target stands on: a Program over keys taken from the input, a graph and
// a host rooted in a scratch folder of its own, and the checks that turn a wrong outcome
// into a crash the fuzzer (or the replay test) reports.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hardcopy/printer_record.h"
#include "hardcopy/printer_table.h"
#include "host/host.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/start_up.h"

namespace fuzz {

// The keys ran out while the program waited for one: the input's run is over.
struct KeysUsedUp {};

// Hands the program one key code per wait, from the input; time and tones cost nothing.
// More waits than budget (a dialog that asks again and again without reading a key
// would never get here; one that reads keys in a loop ends with them) end the run too.
class InputKeys : public ConsoleDevice {
 public:
  explicit InputKeys(std::vector<uint8_t> keys) : keys_(std::move(keys)) {}
  void WaitForKey(Console& console) override;
  void PollKeys(Console&) override {}
  void Delay(int) override {}
  void Sound(int) override {}
  void NoSound() override {}
  std::size_t KeysLeft() const { return keys_.size() - next_; }

 private:
  std::vector<uint8_t> keys_;
  std::size_t next_ = 0;
};

// A folder for one input, removed with everything in it afterwards. In /dev/shm when
// there is one, so that a run costs no disk writes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void Write(std::string_view name, std::span<const uint8_t> bytes) const;
  void Write(std::string_view name, std::string_view text) const;
  std::string Read(std::string_view name) const;
  bool Has(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// The input cut in two at the first "\n#KEYS\n": a file's bytes and the keys that answer
// the program's questions about it. Without the mark it is all file and no keys.
struct SplitInput {
  std::span<const uint8_t> file;
  std::vector<uint8_t> keys;
};
SplitInput SplitAtKeys(std::span<const uint8_t> data);

struct FuzzProgram {
  explicit FuzzProgram(const ScratchFolder& folder, std::vector<uint8_t> keys = {},
                       Adapter adapter = Adapter::Vga)
      : FuzzProgram(folder.path(), std::move(keys), adapter) {}
  FuzzProgram(const std::filesystem::path& folder, std::vector<uint8_t> keys, Adapter adapter = Adapter::Vga);
  InputKeys keys;
  RunningProgram running;
  Console& console = running.console;
  Graph& graph = running.graph;
  Host& host = running.host;
  Program& p = running.p;
};

// The printers the program ships (data/printers.txt), in menu order.
std::vector<PrinterTableEntry> ShippedPrinters();
// The first shipped printer whose name holds part.
PrinterDriverRecord ShippedPrinter(std::string_view part);
// PRINTERS.DAT and PRINTERS.DES of the shipped printers, in the folder.
void WritePrinterFiles(const ScratchFolder& folder);
// chrtmode.dat holding this printer.
void WriteChosenPrinter(const ScratchFolder& folder, const PrinterDriverRecord& printer);
// Graphics on in mode, with bars of every colour, lines and text on the screen, as a
// plotted chart leaves it for the hardcopy.
void DrawSampleScreen(FuzzProgram& f, int mode);

// What the replay test catches where the fuzzer would stop.
struct FuzzFault {
  std::string what;
};

// Reports a fault and stops: libFuzzer keeps the input (the process aborts); the replay
// test, built with PARETO_FUZZ_REPLAY, catches it as a FuzzFault.
[[noreturn]] void Fault(std::string_view what);
// A run-time error a reader may end in; any other code is a fault.
void ExpectCode(const RunError& error, std::initializer_list<int> allowed, std::string_view reader);

// The program ended itself with one of these exit codes; any other is a fault.
void ExpectExit(const ProgramExit& end, std::initializer_list<int> allowed);

std::string AsText(std::span<const uint8_t> bytes);

}  // namespace fuzz
