#pragma once
// The whole program printing a chart as a user does on a first start: the printer setup
// chooses the output device and the printer, then the chart is loaded, plotted and
// printed with P.
#include <filesystem>
#include <map>
#include <string>

#include "support/run_pareto.h"
#include "support/sample_charts.h"
#include "support/temp_folder.h"

namespace testing_support {

// Entries of the shipped printer table, as typed in the setup's printer list.
constexpr const char* LaserJet = "7";
constexpr const char* PdfQueue = "11";

// A folder with the printer files and the chart: SALES, a gallery chart by name, or a
// chart file that the test put there itself.
inline void PutPrinterFilesAndChart(const std::filesystem::path& dir, const std::string& chart = "SALES") {
  for (const char* name : {"PRINTERS.DAT", "PRINTERS.DES"})
    std::filesystem::copy_file(std::string(PARETO_PRINTER_FILES_DIR) + "/" + name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  if (std::filesystem::exists(dir / (chart + ".BAR"))) return;
  if (chart == "SALES") WriteFile(dir / "SALES.BAR", SmallSalesChartFile());
  else SaveGalleryChart(GalleryChartNamed(chart), dir, Adapter::Vga, 2);
}

// The setup chooses the output device (the keys of the device menu) and the printer (its
// number, then Enter for every question), then the chart is loaded, plotted and printed.
inline RunResult PrintThroughTheSetup(const TempFolder& dir, const std::string& device_keys,
                                      const std::string& printer, std::map<std::string, std::string> env = {},
                                      const std::string& chart = "SALES") {
  PutPrinterFilesAndChart(dir.path(), chart);
  env.emplace("PARETO_DATA_DIR", (dir.path() / "no-data").string());
  env.emplace("PATH", "/usr/bin:/bin");
  const std::string setup = "<Enter>" + device_keys + "<Down><Enter>" + printer +
                            "<Enter><Enter><Enter><Enter><Enter><Up><Enter>";
  const std::string plot = "<Enter>" + chart + "<Enter><Down><Down><Enter>p<Esc>";
  RunResult run = RunPareto(dir.path(), setup + plot, {}, env);
  std::filesystem::remove_all(run.snap_dir);  // beside the folder, and never looked at here
  return run;
}

}  // namespace testing_support
