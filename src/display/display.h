#pragma once
// Where the emulated screen is shown and where keys come from. A display is the console's
// device: it shows the text screen memory (or the graphics screen while one is up) and
// feeds the key queue. main picks one; nothing else in the program knows which.
#include <memory>
#include <string>

#include "shell/console/console.h"

class Graph;

class Display : public ConsoleDevice {
 public:
  // The program is ending with this exit code: show or record the last screen and give
  // the terminal or window back.
  virtual void Finish(int exit_code) = 0;
};

struct HeadlessOptions {
  std::string key_script;  // the script's text
  std::string snap_dir;    // empty: no snapshots written
};

std::unique_ptr<Display> MakeTerminalDisplay(Console& console, Graph& graph);
// nullptr when no window can be opened (no graphical session, no SDL video).
std::unique_ptr<Display> MakeWindowDisplay(Console& console, Graph& graph);
