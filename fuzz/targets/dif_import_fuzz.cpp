// A DIF file loaded through "GET CHART FILE FROM DISK": both passes, with the answers to
// their questions taken from the input's keys (Enter to every question and S for both
// range choices when it has none). The import ends with a horizontal chart of 0..80
// bars, or in a read error, or in 205 when the automatic scale overflows, or when the
// keys run out; a chart it made can be saved and read back.
#include <string>

#include "document/chart_file.h"
#include "document/dif.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzDifImport(std::span<const uint8_t> data) {
  const fuzz::SplitInput input = fuzz::SplitAtKeys(data);
  std::vector<uint8_t> keys = input.keys;
  if (keys.empty()) {
    for (char ch : std::string_view("1\r2\r3\r0\r0\r0\r\rS5\rS\r")) keys.push_back(static_cast<uint8_t>(ch));
  }
  fuzz::ScratchFolder folder;
  folder.Write("TABLE.DIF", input.file);
  fuzz::FuzzProgram f(folder, keys);
  Program& p = f.p;
  StartUp(f.p, 2);
  ChartDocument& c = p.chart;
  Text80 name = "TABLE.DIF";
  bool finished = false;
  try {
    LoadChartFile(p, /*batch=*/true, /*keep_margins=*/false, name, c.BarCount);
    finished = true;
  } catch (const RunError& e) {
    // The automatic scale reaches one and a half times the largest value: a value near
    // the largest real overflows there, 205, as real arithmetic does.
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError, ErrorCode::FloatingOverflow}, "DIF import");
  } catch (const fuzz::KeysUsedUp&) {
  } catch (const ProgramExit& end) {
    fuzz::ExpectExit(end, {0});  // Ctrl-C in a field
    return;
  }
  if (!finished) return;  // mid-question the column count of the file may stand in BarCount
  if (c.BarCount < 0 || c.BarCount > MaxBars) fuzz::Fault("a bar count outside 0..80");
  if (!c.Horizontal || c.PieChart) fuzz::Fault("an imported chart that is not a horizontal bar chart");
  for (int i = 1; i <= c.BarCount; ++i)
    if (c.BarColor[i] != 15 || c.BarPattern[i] != 10) fuzz::Fault("an imported bar without colour 15, pattern 10");

  Text80 saved = "IMPORTED.BAR";
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, saved, false, false);
  try {
    LoadChartFile(p, true, false, saved, c.BarCount);
  } catch (const RunError& e) {
    fuzz::Fault("an imported chart saved is not read back: error " + std::to_string(e.code));
  }
}
