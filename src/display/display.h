#pragma once
// Where the emulated screen is shown and where keys come from. A display is the console's
// device: it shows the text screen memory (or the graphics screen while one is up) and
// feeds the key queue. main picks one; nothing else in the program knows which.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// How the terminal display shows the graphics screen: as the terminal answers (auto), as
// kitty or sixel images, as block symbols with the texts as characters, or the texts alone.
enum class GraphicsChoice { Auto, Kitty, Sixel, Symbols, Text };
// "auto", "kitty", "sixel", "symbols", "text".
std::optional<GraphicsChoice> GraphicsChoiceFromName(std::string_view name);

struct TerminalOptions {
  GraphicsChoice graphics = GraphicsChoice::Auto;
};

// nullptr when the terminal cannot show the program; why then tells the user why (left
// empty when standard input or output is not a terminal at all).
std::unique_ptr<Display> MakeTerminalDisplay(Console& console, Graph& graph,
                                             const TerminalOptions& options = {},
                                             std::string* why = nullptr);
// nullptr when no window can be opened (no graphical session, no SDL video).
std::unique_ptr<Display> MakeWindowDisplay(Console& console, Graph& graph);
