#pragma once
// A whole program for the hardcopy: a scripted keyboard, a started graphics screen, a
// host in a folder of its own (with no printer files anywhere unless the test puts them
// there), and a fake print client that keeps each print job it is given as a file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support.h"
#include "support/scripted_program.h"

struct World : ProgramInFolder {
  explicit World(std::string_view script = "", int mode = 2) : ProgramInFolder(script) {
    StartGraph(graph, mode);
    folder.MakeFolder("jobs");
    folder.MakeFolder("bin");
    host.SetEnv("PATH", folder / "bin" + ":/usr/bin:/bin");
    host.SetEnv("PARETO_DATA_DIR", folder / "no-data");
    host.UnsetEnv("PARETO_PRN");
    host.UnsetEnv("PARETO_LST");
    // Each job the print client gets becomes jobs/jobN.
    const std::string lp = folder.Script("fake-lp", "n=$(ls \"$1\" | wc -l)\ncat > \"$1/job$n\"\n");
    host.SetEnv("PARETO_LPT1", lp + " " + (folder / "jobs"));
    host.SetPrintWaitMs(10000);
  }

  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (std::size_t n = 0; folder.Exists("jobs/job" + std::to_string(n)); ++n)
      jobs.push_back(folder.Read("jobs/job" + std::to_string(n)));
    return jobs;
  }
  // The shipped printer driver files, in the current folder (or another folder).
  void PutPrinterFiles(const std::string& where = "") const {
    for (const char* name : {"PRINTERS.DAT", "PRINTERS.DES"}) {
      const std::string to = where.empty() ? folder / name : folder / (where + "/" + name);
      std::filesystem::create_directories(std::filesystem::path(to).parent_path());
      std::filesystem::copy_file(std::string(PARETO_PRINTER_FILES_DIR) + "/" + name, to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // The text screen at any wait held this text somewhere.
  bool SawText(std::string_view text) const { return TimesShown(text) > 0; }
  std::string ScreenRow(int row) const { return CellsText(console, 1, row, 80); }

  Console& console = h.console;
  Graph& graph = h.graph;
  Host& host = h.host;
  ScriptedDevice& device = h.device;
};

inline std::vector<uint8_t> AsBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
