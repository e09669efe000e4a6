// pareto: program entry. Reads the host options, builds the program's state over the
// chosen display, and runs the program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/command_line.h"
#include "batch/convert_command.h"
#include "batch/render_command.h"
#include "display/display.h"
#include "display/headless.h"
#include "display/key_script.h"
#include "host/host.h"
#include "host/run_error.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/main_loop.h"
#include "shell/start_up.h"

namespace {

// The option, adapter and exit status lists here are plain text: nothing ties them to ParseOptions
// or main, so a change there has to be made here as well.
const char Usage[] =
    "Usage: pareto [--display=window|terminal|headless] [--adapter=NAME] [ARGUMENT...]\n"
    "       pareto --display=headless --keys=FILE [--snap-dir=DIR]\n"
    "       pareto render [--adapter=NAME] [--mode=N] [--out=PATH] CHART.BAR...\n"
    "       pareto render [--adapter=NAME] [--mode=N] --print=FILE [--printer=N] CHART.BAR\n"
    "       pareto convert [--kind=KIND] [--title=TEXT] IN OUT\n"
    "\n"
    "A keyboard-driven bar, Pareto and pie chart program with an 80x25 colour menu\n"
    "interface, an emulated PC graphics screen and printer output.\n"
    "\n"
    "Options:\n"
    "  --display=KIND   window (SDL; the default in a graphical session), terminal\n"
    "                   (ncurses; the default otherwise) or headless (key scripts)\n"
    "  --adapter=NAME   emulated display adapter: vga (default), ega, ega64, egamono,\n"
    "                   cga, mcga, herc, att400, pc3270\n"
    "  --graphics=HOW   terminal: how charts are shown: auto (as the terminal answers;\n"
    "                   the default), kitty, sixel, symbols or text (also PARETO_GRAPHICS)\n"
    "  --keys=FILE      headless: the key script to run (- reads standard input)\n"
    "  --snap-dir=DIR   headless: where screen snapshots and tones.log are written\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "pareto render draws charts to PNG pictures, or prints them to a file, without the\n"
    "menus; 'pareto render --help' tells more. pareto convert turns a chart or a\n"
    "table into another format (.BAR, .DIF, .CSV in; .BAR, .DIF, .CSV, .XLSX out),\n"
    "for example 'pareto convert defects.csv defects.xlsx --kind=pareto';\n"
    "'pareto convert --help' tells more.\n"
    "\n"
    "Exit status: 1 after a normal quit, 0 after Ctrl-C in a field, 2 for a bad command\n"
    "line or key script, 3 when a headless key script runs out.\n";

// What the command line asked for. An empty display means that none was named, and main then
// chooses by the session; keys_file is optional so that a run without --keys differs from one with
// a file name.
struct Options {
  std::string display;
  std::string adapter = "vga";
  std::optional<std::string> keys_file;
  std::string snap_dir;
  TerminalOptions terminal;
  std::vector<std::string> arguments;
};

// Ends the process through std::exit, which does not unwind the stack, so the locals of main are
// not destroyed. Callers count on it not returning and go on to use the value they tested.
[[noreturn]] void UsageError(const std::string& message) {
  std::cerr << "pareto: " << message << "\n" << "Try 'pareto --help'.\n";
  std::exit(ExitUsage);
}

// Reads the arguments from left to right, a later option replacing an earlier one of the same
// name. --help and --version act as soon as they are met: a bad option before them is reported,
// one after them is not.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << Usage;
      std::exit(0);
    }
    if (arg == "--version") {
      std::cout << "pareto " << PARETO_VERSION << "\n";
      std::exit(0);
    }
    if (auto v = OptionValue(arg, "--display")) {
      if (*v != "window" && *v != "terminal" && *v != "headless")
        UsageError("unknown display '" + *v + "'");
      o.display = *v;
    } else if (auto v = OptionValue(arg, "--adapter")) {
      // An unknown name has to be refused here, because main dereferences
      // AdapterFromName(options.adapter) without a test.
      if (!AdapterFromName(*v)) UsageError("unknown adapter '" + *v + "'");
      o.adapter = *v;
    } else if (auto v = OptionValue(arg, "--graphics")) {
      const auto choice = GraphicsChoiceFromName(*v);
      if (!choice) UsageError("unknown graphics '" + *v + "' (auto, kitty, sixel, symbols, text)");
      o.terminal.graphics = *choice;
    } else if (auto v = OptionValue(arg, "--keys")) {
      o.keys_file = *v;
    } else if (auto v = OptionValue(arg, "--snap-dir")) {
      o.snap_dir = *v;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      UsageError("unknown option '" + std::string(arg) + "'");
    } else {
      o.arguments.emplace_back(arg);
    }
  }
  // Done after the loop so that the order of the options does not matter. --keys alone turns the
  // run headless, while --snap-dir alone leaves display empty and is refused below, as is --keys
  // with --display=window.
  if (o.keys_file && o.display.empty()) o.display = "headless";
  if (o.display != "headless" && (o.keys_file || !o.snap_dir.empty()))
    UsageError("--keys and --snap-dir need --display=headless");
  return o;
}

KeyScript ReadKeyScript(const Options& o) {
  std::string text;
  // Without --keys the text stays empty and is parsed all the same, so a headless run always gets
  // its script from ParseKeyScript.
  if (o.keys_file) {
    if (*o.keys_file == "-") {
      text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      std::ifstream in(*o.keys_file, std::ios::binary);
      if (!in) UsageError("cannot read key script '" + *o.keys_file + "'");
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  KeyScriptError error;
  auto script = ParseKeyScript(text, &error);
  if (!script) {
    std::cerr << "pareto: " << error.message << "\n";
    std::exit(ExitUsage);
  }
  return *script;
}

// A variable that is set but empty counts as not set. True is only a hint: main still turns to the
// terminal when no window can be made.
bool GraphicalSession() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
  // The subcommands count only as the first argument: in "pareto --adapter=ega render" the word
  // "render" becomes an ordinary argument of the program.
  if (argc > 1 && std::string_view(argv[1]) == "render")
    return RenderCommand(std::vector<std::string>(argv + 2, argv + argc));
  if (argc > 1 && std::string_view(argv[1]) == "convert")
    return ConvertCommand(std::vector<std::string>(argv + 2, argv + argc));
  const Options options = ParseOptions(argc, argv);

  // Declared before display and so destroyed after it, since the display is given this console and
  // graph.
  RunningProgram running(*AdapterFromName(options.adapter));
  Console& console = running.console;
  Graph& graph = running.graph;
  Program& program = running.p;
  program.arguments = options.arguments;

  std::unique_ptr<Display> display;
  if (options.display == "headless") {
    if (!options.snap_dir.empty()) {
      // A snapshot folder that is not there yet is made, so that no snapshot is lost.
      std::error_code error;
      // The error code keeps create_directories from throwing. The test below decides instead, so
      // a folder that was already there passes and a plain file of that name is refused.
      std::filesystem::create_directories(options.snap_dir, error);
      if (!std::filesystem::is_directory(options.snap_dir))
        UsageError("cannot make the snapshot folder '" + options.snap_dir + "'");
    }
    display = std::make_unique<HeadlessDisplay>(console, &graph, ReadKeyScript(options), options.snap_dir);
  } else {
    // A window is tried when asked for, or by default in a graphical session; --display=terminal
    // skips it. A null result falls through to the terminal, with a message only if the window was
    // asked for by name.
    if (options.display == "window" || (options.display.empty() && GraphicalSession()))
      display = MakeWindowDisplay(console, graph);
    if (display == nullptr && options.display == "window") {
      std::cerr << "pareto: no window can be opened here; using the terminal\n";
    }
    std::string why;
    if (display == nullptr) display = MakeTerminalDisplay(console, graph, options.terminal, &why);
    if (display == nullptr && !why.empty()) {
      std::cerr << "pareto: " << why << "\n";
      return ExitUsage;
    }
    if (display == nullptr) {
      std::cerr << "pareto: this terminal cannot show the program (standard input and output\n"
                   "must be a terminal); try --display=window or --display=headless\n";
      return ExitUsage;
    }
  }
  // The console gets a plain pointer; the unique_ptr above stays the owner and has to live until
  // ProgramEntry has ended.
  console.AttachDevice(display.get());

  int exit_code = 0;
  std::string last_word;  // why the program ended, for the terminal it leaves behind
  try {
    ProgramEntry(program);
  } catch (const ProgramExit& end) {
    // Copied out because the exception object is gone after the handler, while the message is
    // printed only after Finish.
    exit_code = end.code;
    last_word = end.message;
  } catch (const NoMoreKeys&) {
    exit_code = 3;  // the display had no more keys to give
  } catch (const RunError& error) {
    // A failure inside the error screen itself: report it the way the run-time did.
    display->Finish(error.code);
    // Segment and offset are padded to four hexadecimal digits: error 200 at segment 0x12, offset
    // 0x3A prints "Runtime error 200 at 0012:003A."
    std::fprintf(stderr, "Runtime error %d at %04X:%04X.\n", error.code, error.site.Segment(),
                 error.site.offset);
    return error.code;
  }
  display->Finish(exit_code);
  if (!last_word.empty()) std::fprintf(stderr, "pareto: %s\n", last_word.c_str());
  return exit_code;
}
