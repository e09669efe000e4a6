#pragma once
// The program-wide records and settings, as members of one object that main builds and
// hands by reference to the routines that use them. Only the rooms' state headers are
// included here, never their routines, so every room can take a Program&.
#include <string>
#include <vector>

#include "document/chart_document.h"
#include "editing/editing_state.h"
#include "hardcopy/hardcopy_state.h"
#include "render/render_state.h"
#include "shell/dialogs/dialog_state.h"
#include "shell/shell_state.h"

class Console;
class Graph;
class Host;

struct Program {
  Program(Console& console_, Graph& graph_, Host& host_) : console(console_), graph(graph_), host(host_) {}

  ChartDocument chart;  // the one chart in memory
  ShellState shell;     // DataPath, BatchLoad, GraphicsUsed, MenuSelection, ...
  DialogState dialogs;  // LastKey, the window stack, the picker
  RenderState render;   // VideoMode, GraphDriver, MarginStep, NotesBoxShown
  HardcopyState hardcopy;
  EditingState editing;
  // The command-line arguments that are not host options (the layout reset counts them).
  std::vector<std::string> arguments;

  Console& console;
  Graph& graph;
  Host& host;
};

// A flag of the program's state held while a routine runs (BatchLoad around a plot that
// must stay in graphics, MergeMode around the reading of a merged file): it gets its old
// value back however the routine ends, a run-time error on the way included.
class HeldFlag {
 public:
  explicit HeldFlag(bool& flag, bool held = true) : flag_(flag), before_(flag) { flag_ = held; }
  ~HeldFlag() { flag_ = before_; }
  HeldFlag(const HeldFlag&) = delete;
  HeldFlag& operator=(const HeldFlag&) = delete;

 private:
  bool& flag_;
  bool before_;
};
