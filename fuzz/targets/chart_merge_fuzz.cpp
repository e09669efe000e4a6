// F2 in the data entry grid: a .BAR file merged into a chart of five bars. The keys name
// the file and answer the append question (Y unless the input's keys say otherwise).
// The merge ends with the chart's bars in 0..80, out of merge mode, with BARS.TMP left
// behind, or in code 100 or 106; a merged chart can be saved and read back.
#include <string>

#include "document/chart_file.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzChartMerge(std::span<const uint8_t> data) {
  const fuzz::SplitInput input = fuzz::SplitAtKeys(data);
  std::vector<uint8_t> keys;
  for (char ch : std::string_view("MERGE.BAR\r")) keys.push_back(static_cast<uint8_t>(ch));
  if (input.keys.empty()) keys.push_back('Y');
  keys.insert(keys.end(), input.keys.begin(), input.keys.end());

  fuzz::ScratchFolder folder;
  folder.Write("MERGE.BAR", input.file);
  fuzz::FuzzProgram f(folder, keys);
  Program& p = f.p;
  StartUp(f.p, 2);
  ChartDocument& c = p.chart;
  static constexpr const char* labels[] = {"WEST", "east", "North", "SOUTH", ""};
  c.BarCount = 5;
  for (int i = 1; i <= 5; ++i) {
    c.BarValue[i] = 10.0 * i;
    c.BarLabel[i] = labels[i - 1];
  }
  c.TopTitle = "Regions";
  try {
    MergeChartFile(p);
  } catch (const RunError& e) {
    // 205: the layout's automatic scale overflows for values near the largest real.
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError, ErrorCode::InvalidNumericFormat, ErrorCode::FloatingOverflow},
                     ".BAR merge");
  } catch (const fuzz::KeysUsedUp&) {
  } catch (const ProgramExit& end) {
    fuzz::ExpectExit(end, {0});  // Ctrl-C in a field
    return;
  }
  if (c.MergeMode || p.shell.BatchLoad) fuzz::Fault("left in merge mode");
  if (c.BarCount < 0 || c.BarCount > MaxBars) fuzz::Fault("a bar count outside 0..80");
  if (c.TopTitle.str() != "Regions") fuzz::Fault("a merge changed the chart's title");
  if (p.dialogs.windows.depth > 1) fuzz::Fault("a merge left windows open");

  Text80 name = "MERGED.BAR";
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, name, false, false);
  try {
    LoadChartFile(p, true, false, name, c.BarCount);
  } catch (const RunError& e) {
    fuzz::Fault("a merged chart saved is not read back: error " + std::to_string(e.code));
  }
}
