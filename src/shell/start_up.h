#pragma once
// How a running program is put together and started: the one way for the program, the
// batch commands, the tests and the fuzz targets alike.
#include <optional>
#include <string>

#include "host/host.h"
#include "program.h"
#include "render/console_on_graph.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"

// What a program draws on and asks: the graphics library of the adapter, the console's
// text on its screen, and the host. Programs in turn may share one: a batch run draws
// every chart on the same screen, so its buffers are made once.
struct ProgramScreen {
  // folder: the Linux folder the host starts in; none, the process's working folder.
  explicit ProgramScreen(Adapter adapter = Adapter::Vga, std::optional<std::string> folder = std::nullopt);
  ProgramScreen(const ProgramScreen&) = delete;
  ProgramScreen& operator=(const ProgramScreen&) = delete;

  Graph graph;
  ConsoleOnGraph console_on_graph;
  Host host;
};

// A console whose text goes to the graphics screen while graphics are up, and Program
// over it, a screen and a host: a screen of its own, or one shared with other programs.
class RunningProgram {
  std::optional<ProgramScreen> own_screen_;

 public:
  explicit RunningProgram(Adapter adapter = Adapter::Vga, std::optional<std::string> folder = std::nullopt);
  explicit RunningProgram(ProgramScreen& shared);
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  ProgramScreen& screen;
  Console console;
  Graph& graph;
  Host& host;
  Program p;
};

// The program's start: the chart area cleared, graphics registered, started and back in
// text mode, the document reset to a new chart with no file and no bars. Without
// video_mode it is the start the user sees: the windows set up, the mode read from
// vidmode.dat, the printer asked for when chrtmode.dat is missing, DEFAULTS.CNF and the
// printer configuration read; a step that fails on a file shows the error screen and the
// start goes on. With video_mode that mode is taken as chosen, and nothing is read or
// asked: the start of a command without menus.
void StartUp(Program& p, std::optional<int> video_mode = std::nullopt);

// The graphics part of that start alone, in video_mode taken as chosen: what a routine
// behind the menus expects to find, the document left as it is.
void StartGraphicsAsAtStartUp(Program& p, int video_mode);
