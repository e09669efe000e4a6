#pragma once
// The whole program, run in a child process on the headless display in a scratch folder
// that is the child's whole file system (a private root with the system folders bound in
// read-only, so that nothing the program does reaches the machine's own files),
// with guards that turn what must never happen into a reported fault: a crash or a
// sanitizer report (the child dies), a run-time error that escapes the error screen, a
// command that neither ends nor waits for a key within its step budget, a file descriptor
// left open at the main menu, a file written outside the scratch folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hardening {

// One key as the display delivers it: a code, or 0 and a scan code, or a lone 0.
using Key = std::vector<uint8_t>;

struct RunSetup {
  std::vector<Key> keys;
  // Instead of fixed keys: up to generate_count keys made one at a time as the program
  // waits, each told whether the program waits at the main menu (so that a generator can
  // keep the run from ending there at once). The keys made are reported back.
  std::function<Key(bool at_main_menu)> generate;
  int generate_count = 0;
  // Files placed in the work folder before the program starts (name, bytes).
  std::map<std::string, std::string> files;
  // Environment of the program's host, on top of the test process's own.
  std::map<std::string, std::string> env;
  std::string adapter = "vga";
  // Between two key waits: at most this many key polls and this much virtual time.
  long poll_budget = 200000;
  long delay_budget_ms = 10L * 60 * 1000;
  // A last resort against a child that blocks: CPU and wall seconds.
  int cpu_limit_s = 60;
  int wall_limit_s = 120;
  // Where the headless display writes its snapshots (none when empty), to look at a run.
  std::string snap_dir;
};

struct RunOutcome {
  bool held = false;    // nothing of the above happened
  std::string what;     // else what happened
  int exit_code = -1;   // the program's exit code when it ended normally
  std::vector<Key> keys_delivered;  // the keys the program was given, in order
  // The run could not be shut in a root of its own (no mount namespace): it was not run.
  bool not_confined = false;
  // Files the program wrote at the root of its drive, beside the work folder.
  std::vector<std::string> written_at_root;
  std::map<std::string, std::string> work_files;  // the work folder afterwards
};

RunOutcome RunProgram(const RunSetup& setup);

// The keys written as a key script (printable keys as themselves, named keys by name,
// anything else as <#N>), to paste into a test or a bug report.
std::string AsKeyScript(const std::vector<Key>& keys);

// The keys of a key script, one Key per delivery.
std::vector<Key> KeysOf(const std::string& script);

// The printer driver files made at build time, for a folder that should have them.
std::map<std::string, std::string> PrinterFiles();

}  // namespace hardening
