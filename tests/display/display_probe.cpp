// A small program for driving the terminal and window displays end to end: it shows a
// banner and a list like the main menu's, reports every key it gets as its PC codes, and
// on request shows a graphics screen, sounds a tone, or dies of a signal.
//
//   display_probe terminal|window
//
// Keys: Up/Down move the highlight; g shows a picture until the next key; s sounds a
// tone; c raises SIGSEGV; a aborts; Esc alone ends with exit code 1. Row 24 shows
// "KEY n: codes" for the n-th key, row 25 the process id.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "display/display.h"
#include "host/run_error.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"

namespace {

constexpr int Entries = 16;

void WriteAt(Console& console, int col, int row, std::string_view text, int fg, int bg) {
  console.GotoXY(col, row);
  console.TextColor(fg);
  console.TextBackground(bg);
  console.Write(text);
}

void DrawEntry(Console& console, int i, bool highlighted) {
  char text[40];
  std::snprintf(text, sizeof text, "      ENTRY %-24d", i);
  WriteAt(console, 3, 6 + i, text, Color::Yellow, highlighted ? Color::Red : Color::Blue);
}

void DrawScreen(Console& console, int selection) {
  console.Window(1, 1, ScreenColumns, ScreenRows);
  console.TextColor(Color::White);
  console.TextBackground(Color::Black);
  console.ClrScr();
  WriteAt(console, 27, 2, "TALVEN GRAPHICS PARETO CHART", Color::White, Color::Black);
  std::string edge(50, static_cast<char>(196));
  WriteAt(console, 15, 1, "\xDA" + edge + "\xBF", Color::LightCyan, Color::Black);
  WriteAt(console, 15, 4, "\xC0" + edge + "\xD9", Color::LightCyan, Color::Black);
  for (int row = 2; row <= 3; ++row) {
    WriteAt(console, 15, row, "\xB3", Color::LightCyan, Color::Black);
    WriteAt(console, 66, row, "\xB3", Color::LightCyan, Color::Black);
  }
  for (int i = 1; i <= Entries; ++i) DrawEntry(console, i, i == selection);
  char pid[32];
  std::snprintf(pid, sizeof pid, "PID %d", static_cast<int>(getpid()));
  WriteAt(console, 1, 25, pid, Color::LightGray, Color::Black);
}

void ShowPicture(Console& console, Graph& graph) {
  graph.RegisterBGIdriver(BuiltinDriver::EgaVga);
  int driver = GraphDriverId::Detect, mode = 0;
  graph.InitGraph(driver, mode, "");
  if (graph.GraphResult() != GraphError::Ok) return;
  // Four wide bands of colour, so that any way of showing them keeps them apart.
  const int colours[4] = {Color::Red, Color::Green, Color::Blue, Color::Yellow};
  const int band = graph.Width() / 4;
  for (int i = 0; i < 4; ++i) {
    graph.SetFillStyle(FillStyleId::Solid, colours[i]);
    graph.Bar(i * band, 0, (i + 1) * band - 1, graph.GetMaxY());
  }
  console.ReadKey();
  graph.RestoreCrtMode();
}

int Run(Console& console, Graph& graph) {
  int selection = 4;
  int count = 0;
  DrawScreen(console, selection);
  for (;;) {
    std::string codes;
    const uint8_t key = console.ReadKey();
    if (key == 27 && !console.KeyPressed()) return 1;
    codes = std::to_string(key);
    uint8_t scan = 0;
    if (key == 0) {
      scan = console.ReadKey();
      codes += " " + std::to_string(scan);
    }
    char line[81];
    std::snprintf(line, sizeof line, "KEY %d: %-30s", ++count, codes.c_str());
    WriteAt(console, 1, 24, line, Color::White, Color::Black);

    if (key == 0 && (scan == Scan::Up || scan == Scan::Down)) {
      DrawEntry(console, selection, false);
      selection = scan == Scan::Up ? (selection == 1 ? Entries : selection - 1)
                                   : (selection == Entries ? 1 : selection + 1);
      DrawEntry(console, selection, true);
    } else if (key == 'g') {
      ShowPicture(console, graph);
    } else if (key == 's') {
      console.Sound(440);
      console.Delay(150);
      console.NoSound();
    } else if (key == 'c') {
      std::raise(SIGSEGV);
    } else if (key == 'a') {
      std::abort();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "terminal";
  Console console;
  Graph graph;
  std::unique_ptr<Display> display =
      kind == "window" ? MakeWindowDisplay(console, graph) : MakeTerminalDisplay(console, graph);
  if (display == nullptr) {
    std::fprintf(stderr, "display_probe: no %s display here\n", kind.c_str());
    return 4;
  }
  console.AttachDevice(display.get());
  int code = 0;
  try {
    code = Run(console, graph);
  } catch (const ProgramExit& end) {
    code = end.code;
  }
  display->Finish(code);
  return code;
}
