#include "shell/main_loop.h"

#include <string>

#include "document/chart_file.h"
#include "document/data_drive.h"
#include "document/file_commands.h"
#include "editing/data_entry.h"
#include "editing/edit_menu.h"
#include "editing/listing.h"
#include "editing/sort.h"
#include "hardcopy/hardcopy.h"
#include "hardcopy/output_names.h"
#include "hardcopy/picture_hardcopy.h"
#include "hardcopy/printer_setup.h"
#include "host/host.h"
#include "host/run_error.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "render/plot_chart.h"
#include "render/video_mode.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"
#include "shell/error_screen.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"

namespace {

enum Command {
  CreateChart = 1, AddData, SaveChartCommand, GetChart, ListData, PlotChartCommand, EditScaleCommand,
  EditMenuCommand, VideoModeChange, WipeChart, ValueSort, DataDriveChangeCommand, RenameChart,
  InstallPrinter, FormFeed, Quit
};

// Command 3, also the yes of the unsaved-changes question.
void SaveChart(Program& p) {
  ChartDocument& c = p.chart;
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, c.FileName,
                true, false);
}

// Command 6: the chart on the graphics screen, and the hardcopy offer after it.
void PlotChartOnScreen(Program& p) {
  ChartDocument& c = p.chart;
  p.console.TextBackground(Color::Black);
  CloseAllWindows(p);
  RecordForHardcopy(p);
  p.graph.SetGraphMode(p.render.VideoMode);
  p.shell.GraphicsUsed = true;
  PlotChart(p, c.FileName, c.BarCount, c.Upright);
  if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
  p.console.ClrScr();
}

// A command the chart is not ready for is refused with the error beep: false.
bool Allowed(Program& p, bool ready) {
  if (!ready) ErrorBeep(p);
  return ready;
}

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

// An end the user did not choose: the unsaved chart may still be saved. A save that fails
// shows its error screen and the question comes again, so that only the user's own no
// gives the chart up.
void SaveBeforeTheEnd(Program& p) {
  if (p.graph.InGraphics()) p.graph.RestoreCrtMode();
  p.console.SetDirectVideo(true);
  CloseAllWindows(p);
  p.console.TextBackground(Color::Black);
  p.console.ClrScr();
  for (;;) {
    try {
      SaveIfModified(p);
      break;
    } catch (const RunError& error) {
      ShowErrorScreen(p, error);
    }
  }
  ExitHandlerQuietPath(p);
}

[[noreturn]] void MainLoopPass(Program& p, bool restart) {
  if (!restart) StartUp(p);
  p.console.ClrScr();
  p.shell.BatchLoad = false;
  LoadDeviceName(p);
  p.shell.QuitRequested = false;
  do {
    p.console.SetNormalCursor();
    p.console.SetDirectVideo(true);
    p.shell.MenuChoice = static_cast<int16_t>(MainMenu(p));
    RunCommand(p, p.shell.MenuChoice);
  } while (!p.shell.QuitRequested);
  EndProgram(p);
}

}  // namespace

void SaveIfModified(Program& p) {
  if (p.chart.Saved) return;
  OpenWindow(p, 5, 10, 75, 15, 15, Color::Red, true);
  p.console.WriteLn(" You haven't saved your data since it was last modified.");
  p.console.Write(" Do you want to save it now? (Y/N): ");
  if (AskYesNo(p, true)) SaveChart(p);
  CloseWindow(p);
}

void RunCommand(Program& p, int command) {
  ChartDocument& chart = p.chart;
  const int bars = chart.BarCount;
  switch (command) {
    case CreateChart:
      SaveIfModified(p);
      EnterChartData(p, EntryMode::Create);
      break;
    case AddData:
      if (Allowed(p, bars >= 1 && bars <= 79)) EnterChartData(p, EntryMode::Add);
      break;
    case SaveChartCommand:
      if (Allowed(p, bars > 0)) SaveChart(p);
      break;
    case GetChart:
      LoadChartFile(p, false, false, chart.FileName, chart.BarCount);
      break;
    case ListData:
      if (bars <= 0) break;
      ListChartData(p);
      CloseWindow(p);
      break;
    case PlotChartCommand:
      if (bars <= 0) break;
      PlotChartOnScreen(p);
      break;
    case EditScaleCommand:
      if (Allowed(p, bars > 0)) EditScale(p);
      break;
    case EditMenuCommand:
      if (Allowed(p, bars > 0)) EditMenu(p);
      break;
    case VideoModeChange:
      ChangeVideoMode(p);
      break;
    case WipeChart:
      EraseCommand(p, p.shell.DataPath, ".BAR");
      break;
    case ValueSort:
      SortCommand(p, chart.BarCount);
      break;
    case DataDriveChangeCommand:
      ::DataDriveChange(p);
      break;
    case RenameChart:
      RenameCommand(p, p.shell.DataPath, ".BAR");
      break;
    case InstallPrinter:
      p.console.ClrScr();
      PrinterSetup(p, ".B");
      CloseAllWindows(p);
      break;
    case FormFeed:
      if (IsPrinterDevice(p.hardcopy.DeviceName)) FormFeedCommand(p);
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
    } catch (const ProgramExit& end) {
      if (end.save_first) SaveBeforeTheEnd(p);
      throw;
    }
  }
}

void ProgramEntry(Program& p) {
  OpenStandardPrinter(p);
  RunMainLoop(p, false);
}
