/*
 * Tests whether a run can go ahead: each check returns nullopt to go on, or a message with its
 * exit code. Both may build a short-lived Program around the caller's Graph, RefuseMode to get the
 * driver's mode names and RefusePrinter to look for the printer files.
 */
#include "batch/render_checks.h"

#include <string>

#include "batch/command_line.h"
#include "hardcopy/hardcopy.h"
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "host/error_message.h"
#include "host/host.h"
#include "host/run_error.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/video_mode.h"
#include "shell/console/console.h"

namespace {
constexpr int ExitNoPrinterDriver = 60;
}  // namespace

std::optional<RenderRefusal> RefuseMode(Graph& graph, std::string_view adapter_name, int mode) {
  int driver = GraphDriverId::Detect, highest = 0;
  graph.DetectGraph(driver, highest);
  int lo = 0, hi = 0;
  graph.GetModeRange(driver, lo, hi);
  // A valid mode returns here, with graphics only queried and not started. With a range of 0 to 2,
  // mode 3 goes on to the refusal below.
  if (mode >= lo && mode <= hi) return std::nullopt;
  // The names are the driver's, known once it runs; the run ends here, so it may.
  std::string modes;
  Console console;
  Host host;
  Program p(console, graph, host);
  try {
    RegisterGraphics(p);
    StartGraphics(p, highest);
    for (int m = lo; m <= hi; ++m) modes += "\n  " + std::to_string(m) + " = " + graph.GetModeName(m);
    graph.CloseGraph();
  } catch (const ProgramExit&) {
    // When graphics cannot start there are no names to ask for, so the numbers alone are listed.
    for (int m = lo; m <= hi; ++m) modes += "\n  " + std::to_string(m);
  }
  return RenderRefusal{"--mode=" + std::to_string(mode) + " is not a mode of the " + std::string(adapter_name) + " adapter; its modes are:" + modes,
                       ExitUsage};
}

std::optional<RenderRefusal> RefusePrinter(Graph& graph, Host& host, std::optional<int> printer_entry) {
  const RenderRefusal no_driver{std::string(PrinterDriverNotFoundMessage), ExitNoPrinterDriver};
  if (!printer_entry) {
    // With no entry number the printer configuration file only has to exist; its contents are not
    // looked at.
    if (!host.FileExists(PrinterConfigFile)) return no_driver;
    return std::nullopt;
  }
  Console console;
  Program p(console, graph, host);
  FindPrinterFiles(p);
  if (!p.hardcopy.PrinterFilesFound) return no_driver;
  const std::string& path = p.hardcopy.PrintersDatPath;
  // Found in the current folder it is named as the program names it; elsewhere by its path.
  const std::string file = path.find('/') == std::string::npos ? std::string(PrintersDatName) : path;
  try {
    // The division counts whole records only: a file of two and a half records has 2 entries, so
    // printer 3 is refused.
    const auto entries = static_cast<long long>(host.FileSize(path) / PrinterDriverRecordSize);
    if (*printer_entry > entries)
      return RenderRefusal{file + " has " + std::to_string(entries) + (entries == 1 ? " entry" : " entries") +
                           "; there is no printer " + std::to_string(*printer_entry)};
  } catch (const RunError& error) {
    return RenderRefusal{file + ": " + std::string(ErrorMessage(error.code)) + " (error " +
                         std::to_string(error.code) + ")"};
  }
  return std::nullopt;
}
