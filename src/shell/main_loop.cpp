#include "shell/main_loop.h"

#include <string>

#include "hardcopy/output_names.h"
#include "host/host.h"
#include "program.h"
#include "render/video_mode.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"
#include "shell/error_screen.h"
#include "shell/main_menu.h"

namespace {

enum Command {
  CreateChart = 1, AddData, SaveChart, GetChart, ListData, PlotChart, EditScaleCommand,
  EditMenuCommand, VideoModeChange, WipeChart, ValueSort, DataDriveChange, RenameChart,
  InstallPrinter, FormFeed, Quit
};

// Returns to text mode and shuts graphics down: what the exit handler does at every end.
void ExitHandlerQuietPath(Program& p) {
  if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
  p.graph.CloseGraph();
}

[[noreturn]] void EndProgram(Program& p) {
  SaveIfModified(p);
  for (int i = 0; i < 3; ++i) CloseWindow(p);
  p.console.TextBackground(Color::Black);
  p.console.ClrScr();
  ExitHandlerQuietPath(p);
  throw ProgramExit{1};
}

[[noreturn]] void MainLoopPass(Program& p, bool restart) {
  if (!restart) StartUp(p);
  p.console.ClrScr();
  p.shell.BatchLoad = false;
  p.shell.QuitRequested = false;
  do {
    p.shell.LaserPrinter =
        UpperCased(p.hardcopy.PrinterConfig.PrinterName.str()).find("LASER") != std::string::npos;
    p.console.SetNormalCursor();
    p.console.SetDirectVideo(true);
    p.shell.MenuChoice = static_cast<int16_t>(MainMenu(p));
    RunCommand(p, p.shell.MenuChoice);
  } while (!p.shell.QuitRequested);
  EndProgram(p);
}

}  // namespace

void StartUp(Program& p) {
  ClearChartArea(p.chart);
  p.console.ClrScr();
  InitWindows(p);
  RegisterGraphics(p);
  LoadVideoMode(p);
  StartGraphics(p, p.render.VideoMode);
  p.graph.RestoreCrtMode();
  p.console.SetDirectVideo(true);
  p.console.SetCheckSnow(false);
  ResetDocument(p.chart);
  p.render.GraphMode = p.render.VideoMode;
  p.chart.TopTitleColor = 15;
  p.chart.SecondTitleColor = 11;
  p.chart.VerticalTitleColor = 15;
  p.chart.FileName.clear();
  p.chart.BarCount = 0;
}

void SaveIfModified(Program& p) {
  if (p.chart.Saved) return;
  OpenWindow(p, 5, 10, 75, 15, 15, Color::Red, true);
  p.console.WriteLn(" You haven't saved your data since it was last modified.");
  p.console.Write(" Do you want to save it now? (Y/N): ");
  AskYesNo(p, true);
  CloseWindow(p);
}

void RunCommand(Program& p, int command) {
  const int bars = p.chart.BarCount;
  switch (command) {
    case CreateChart:
      SaveIfModified(p);
      break;
    case AddData:
      if (bars < 1 || bars > 79) ErrorBeep(p);
      break;
    case SaveChart:
    case EditScaleCommand:
    case EditMenuCommand:
      if (bars <= 0) ErrorBeep(p);
      break;
    case ListData:
    case PlotChart:
      break;  // ignored without bars
    case InstallPrinter:
      p.console.ClrScr();
      p.shell.LaserPrinter = p.hardcopy.PrinterConfig.PrinterName.str() == "HP Laserjet";
      CloseAllWindows(p);
      break;
    case VideoModeChange:
      ChangeVideoMode(p);
      break;
    case FormFeed:
      break;
    case Quit:
      p.shell.QuitRequested = true;
      break;
    default:
      break;
  }
}

void RunMainLoop(Program& p, bool restart) {
  for (;;) {
    try {
      MainLoopPass(p, restart);
    } catch (const RunError& error) {
      ShowErrorScreen(p, error);
      restart = true;  // back to the menu with the chart as the command left it
    }
  }
}

void ProgramEntry(Program& p) {
  RunMainLoop(p, false);
}
