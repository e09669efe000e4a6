// A CSV table loaded through "GET CHART FILE FROM DISK", and the same bytes fed to the
// reader in two pieces cut where the input says. The load ends with a chart of 1..80
// bars, or with the framed message and the chart as it was, or in a read error; the
// two readings agree, and a chart the table made is saved as CSV and read back the same.
#include <string>

#include "document/chart_file.h"
#include "document/csv_format.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzCsvImport(std::span<const uint8_t> data) {
  const CsvResult whole = ReadCsv(data);
  {
    CsvReader pieces;
    const std::size_t cut = data.empty() ? 0 : data[0] % data.size();
    pieces.Feed(data.first(cut));
    pieces.Feed(data.subspan(cut));
    const CsvResult split = pieces.Finish();
    if (whole.problem.has_value() != split.problem.has_value() ||
        whole.table.bars.size() != split.table.bars.size() || whole.table.rows_left_out != split.table.rows_left_out)
      fuzz::Fault("the table read in two pieces is not the table read whole");
  }
  if (whole.table.bars.size() > static_cast<std::size_t>(MaxBars)) fuzz::Fault("more than 80 bars");

  fuzz::ScratchFolder folder;
  folder.Write("TABLE.CSV", data);
  // A key for the message window, another for the rows-left-out note.
  fuzz::FuzzProgram f(folder, {'\r', '\r'});
  Program& p = f.p;
  StartUp(f.p, 2);
  ChartDocument& c = p.chart;
  c.BarCount = 1;
  c.BarLabel[1] = "KEPT";
  Text80 name = "TABLE.CSV";
  try {
    LoadChartFile(p, /*batch=*/true, /*keep_margins=*/false, name, c.BarCount);
  } catch (const RunError& e) {
    // The automatic scale of the layout reset overflows for values near the largest real.
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError, ErrorCode::FloatingOverflow}, "CSV import");
    return;
  } catch (const fuzz::KeysUsedUp&) {
    fuzz::Fault("the import waited for more keys than its two messages need");
    return;
  }
  if (whole.problem) {
    if (c.BarCount != 1 || c.BarLabel[1] != "KEPT") fuzz::Fault("a refused table changed the chart");
    return;
  }
  if (c.BarCount != static_cast<int>(whole.table.bars.size())) fuzz::Fault("the chart's bars are not the table's");

  TextFile out = f.host.CreateText("BACK.CSV");
  out.Write(CsvText(c, c.BarCount));
  out.Close();
  const CsvResult back = ReadCsvFile(f.host, "BACK.CSV");
  if (back.problem) fuzz::Fault("a table the program wrote is refused: " + back.problem->what);
  if (static_cast<int>(back.table.bars.size()) != c.BarCount) fuzz::Fault("a written table lost bars");
  for (int i = 1; i <= c.BarCount; ++i) {
    const CsvBar& b = back.table.bars[static_cast<std::size_t>(i - 1)];
    if (b.label != c.BarLabel[i]) fuzz::Fault("a label changed on its way through a written table");
  }
}
