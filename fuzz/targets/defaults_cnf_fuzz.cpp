// DEFAULTS.CNF: any bytes as the data path's file. Its first line, cut to 80 characters,
// becomes the data path; the data directory is listed as the load command lists it, and
// when the path names a place inside the scratch folder a chart is saved there and read
// back, and the data path test leaves no temp.tmp behind.
#include <string>

#include "document/chart_file.h"
#include "document/data_drive.h"
#include "document/file_commands.h"
#include "numbers/upper_case.h"
#include "shell/dialogs/prompts.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

bool InsideFolder(fuzz::FuzzProgram& f, const fuzz::ScratchFolder& folder, const std::string& dos_name) {
  std::string resolved;
  try {
    resolved = f.host.ResolvePath(dos_name, /*for_create=*/true);
  } catch (const RunError&) {
    return false;
  }
  const std::string inside = folder.path().string() + "/";
  return resolved.compare(0, inside.size(), inside) == 0 && resolved.find("/..") == std::string::npos;
}

}  // namespace

void FuzzDefaultsCnf(std::span<const uint8_t> data) {
  fuzz::ScratchFolder folder;
  folder.Write("DEFAULTS.CNF", data);
  std::filesystem::create_directory(folder.path() / "charts");
  fuzz::FuzzProgram f(folder);
  Program& p = f.p;
  StartUp(f.p, 2);
  try {
    LoadDefaults(p);
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError}, "DEFAULTS.CNF");
    return;
  }
  const std::string path = p.shell.DataPath.str();
  ShowDirectory(p, path + "*.BAR");
  const std::string chart_name = AddDataPath(path, "SALES");
  if (!InsideFolder(f, folder, chart_name) || !InsideFolder(f, folder, path + "temp.tmp")) return;
  // A path holding ".DIF" sends every chart to the DIF export and import, by design.
  if (UpperCaseText(chart_name).find(".DIF") != std::string::npos) return;
  if (TestDataPath(p)) {
    if (std::filesystem::exists(folder.path() / "temp.tmp") || std::filesystem::exists(folder.path() / "charts/temp.tmp"))
      fuzz::Fault("the data path test left temp.tmp behind");
  }
  ChartDocument& c = p.chart;
  c.BarCount = 2;
  c.BarValue[1] = 3;
  c.BarValue[2] = 4;
  Text80 name = "SALES";  // the save puts the data path in front, and the name holds it after
  try {
    SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, name, false, false);
  } catch (const RunError& e) {
    // A path into a folder that is not there, or past the 80 characters of a name.
    fuzz::ExpectCode(e, {ErrorCode::PathNotFound, ErrorCode::FileNotFound, ErrorCode::AccessDenied}, "a save to the data path");
    return;
  }
  int16_t count = 0;
  LoadChartFile(p, true, false, name, count);
  if (count != 2) fuzz::Fault("a chart saved in the data path does not load back");
}
