#pragma once
// Every command that writes a file, each run in process over a scratch folder with the
// files it finds there before, the keys a user types and the chart it works on; and what
// a run leaves: how it ended and every file of the folder afterwards. The failure tests
// run each command against a host told to fail, or a file system that fails, and hold
// the outcome against a run that did not fail.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/fuzz_program.h"

namespace hardening {

using Files = std::map<std::string, std::string>;  // path in the folder -> bytes

struct WriteCommand {
  std::string name;
  Files before;      // also folders: a name ending in "/" is an empty folder
  std::string keys;  // a key script
  // Prepares the program (after the start-up state is made) and runs the command.
  std::function<void(fuzz::FuzzProgram&)> run;
  // Files the command writes on purpose besides replacing those of before (beyond them
  // a file left in the folder is a temporary one left behind).
  std::vector<std::string> writes;
  bool sets_saved = false;   // a save: Saved true after it, false after a failure
  // A failed test of the data path asks for the path again; a merge file that cannot be
  // opened asks whether to abort.
  bool may_ask_again = false;
  // Ends of the program a failure may lead to by the command's own rules, and what the
  // files may then hold besides their old and new selves.
  std::vector<int> allowed_exits;
  Files also_allowed;
  // A file whose new self depends on what the command could read (a printer chosen
  // without the old settings it could not read): whether these bytes are a whole one.
  std::function<bool(const std::string& name, const std::string& bytes)> complete;

  friend void PrintTo(const WriteCommand& c, std::ostream* os) { *os << c.name; }
};

struct CommandRun {
  std::optional<int> error;  // the run-time error it ended in
  bool asked_again = false;  // it waited for keys after the last one
  std::optional<int> exit_code;
  bool saved = false;
  bool faults_pending = false;  // a fault asked for was never reached
  Files after;
};

std::vector<WriteCommand> WriteCommands();

// Runs the command in folder (made empty first, then given before). before_run, when
// set, is called on the program just before the command (to inject faults).
CommandRun RunCommandIn(const WriteCommand& command, const std::string& folder,
                        const std::function<void(fuzz::FuzzProgram&)>& before_run = {});

// The files of a folder, with their paths relative to it ("CHARTS/SALES.BAR").
Files FilesIn(const std::string& folder);

// What a failed run must have kept: each file it finds is its old self or its complete
// new self (as the run without failure left it), and no other file is there. Empty when
// it held, else what is wrong.
std::string CheckFilesAfterFailure(const WriteCommand& command, const Files& reference, const Files& after);

}  // namespace hardening
