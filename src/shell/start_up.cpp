#include "shell/start_up.h"

#include <utility>

#include "document/chart_document.h"
#include "document/data_drive.h"
#include "hardcopy/printer_setup.h"
#include "host/run_error.h"
#include "render/video_mode.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"
#include "shell/error_screen.h"

ProgramScreen::ProgramScreen(Adapter adapter, std::optional<std::string> folder)
    : graph(adapter), console_on_graph(graph), host(folder ? Host(std::move(*folder)) : Host()) {}

RunningProgram::RunningProgram(Adapter adapter, std::optional<std::string> folder)
    : own_screen_(std::in_place, adapter, std::move(folder)),
      screen(*own_screen_), graph(screen.graph), host(screen.host), p(console, graph, host) {
  console.AttachGraphicsText(&screen.console_on_graph);
}

RunningProgram::RunningProgram(ProgramScreen& shared)
    : screen(shared), graph(shared.graph), host(shared.host), p(console, graph, host) {
  console.AttachGraphicsText(&screen.console_on_graph);
}

namespace {

// A start-up step that fails on a file (a damaged vidmode.dat, an unreadable
// DEFAULTS.CNF) shows the error screen like any command, and the start-up goes on with
// the next step: graphics, the document's defaults and the printer configuration are
// what every later command relies on, so none of them may be left out.
template <typename Step>
void StartUpStep(Program& p, Step step) {
  try {
    step();
  } catch (const RunError& error) {
    ShowErrorScreen(p, error);
  }
}

}  // namespace

void StartGraphicsAsAtStartUp(Program& p, int video_mode) {
  p.render.VideoMode = p.render.GraphMode = static_cast<int16_t>(video_mode);
  p.render.ModeChosen = true;
  RegisterGraphics(p);
  StartGraphics(p, video_mode);
  p.graph.RestoreCrtMode();
}

void StartUp(Program& p, std::optional<int> video_mode) {
  const bool users_start = !video_mode;
  ClearChartArea(p.chart);
  if (users_start) {
    p.console.ClrScr();
    InitWindows(p);
    RegisterGraphics(p);
    StartUpStep(p, [&] { LoadVideoMode(p); });
    StartGraphics(p, p.render.VideoMode);
    p.graph.RestoreCrtMode();
  } else {
    StartGraphicsAsAtStartUp(p, *video_mode);
  }
  if (users_start) {
    StartUpStep(p, [&] {
      if (!FileExists(p, "chrtmode.dat")) PrinterSetup(p, ".B");
    });
    if (!p.hardcopy.PrinterFilesFound) p.hardcopy.PrinterConfig.PrinterName = "No printer";
    p.console.SetDirectVideo(true);
  }
  ResetDocument(p.chart);
  p.render.GraphMode = p.render.VideoMode;
  p.chart.TopTitleColor = 15;
  p.chart.SecondTitleColor = 11;
  p.chart.VerticalTitleColor = 15;
  p.chart.FileName.clear();
  if (users_start) {
    StartUpStep(p, [&] { LoadDefaults(p); });
    StartUpStep(p, [&] {
      bool printer_chosen = false;
      LoadPrinterConfig(p, printer_chosen);
    });
  }
  p.chart.BarCount = 0;
}
