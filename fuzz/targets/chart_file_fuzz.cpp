// A .BAR file loaded as "GET CHART FILE FROM DISK" loads it in batch: the chart holds
// what the file says, or the load ends in code 100 (the file ends early) or 106 (no
// number where a number belongs). A chart that loaded is saved, loaded and saved again:
// the program reads back what it writes, so both saves are the same bytes.
#include "document/chart_file.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

void CheckChart(const ChartDocument& c, int16_t count) {
  if (count < 0 || count > MaxBars) fuzz::Fault("a bar count outside 0..80");
  if (c.DataFontSize < 1 || c.DataFontSize > 7) fuzz::Fault("a data font size the reader should have mended");
  if (c.DataFont != 0 && c.DataFont != 2) fuzz::Fault("a data font the reader should have mended");
  if (!c.LeftScaleNumbers && !c.RightScaleNumbers) fuzz::Fault("both scale number flags off");
}

}  // namespace

void FuzzChartFile(std::span<const uint8_t> data) {
  fuzz::ScratchFolder folder;
  folder.Write("CHART.BAR", data);
  fuzz::FuzzProgram f(folder);
  Program& p = f.p;
  StartUp(f.p, 2);
  ChartDocument& c = p.chart;
  Text80 name = "CHART.BAR";
  try {
    LoadChartFile(p, /*batch=*/true, /*keep_margins=*/false, name, c.BarCount);
  } catch (const RunError& e) {
    // 205: the layout's automatic scale overflows for values near the largest real.
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError, ErrorCode::InvalidNumericFormat, ErrorCode::FloatingOverflow},
                     ".BAR load");
    return;
  }
  CheckChart(c, c.BarCount);
  if (name.str() != "CHART.BAR") fuzz::Fault("the loaded name is not the file's");

  Text80 first = "FIRST.BAR";
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, first, false, false);
  Text80 again = "FIRST.BAR";
  try {
    LoadChartFile(p, true, false, again, c.BarCount);
  } catch (const RunError& e) {
    fuzz::Fault(".BAR written by the program not read back: error " + std::to_string(e.code));
  }
  Text80 second = "SECOND.BAR";
  SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, second, false, false);
  if (folder.Read("FIRST.BAR") != folder.Read("SECOND.BAR"))
    fuzz::Fault("a saved chart saved again after loading gives other bytes");
}
