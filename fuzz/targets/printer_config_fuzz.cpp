// chrtmode.dat as the hardcopy reads it: any bytes load (a short file as an entry of zero
// bytes), the entry comes back the same through the codec, and the dot-matrix dump, the
// LaserJet raster and the SCODL file of a drawn chart all run to their end with it,
// writing to NUL. Only a film image size too large for the film arithmetic may stop the
// SCODL file, with code 205.
#include "hardcopy/dot_matrix.h"
#include "hardcopy/hardcopy.h"
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "render/graph/graph.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzPrinterConfig(std::span<const uint8_t> data) {
  fuzz::ScratchFolder folder;
  folder.Write("chrtmode.dat", data);
  fuzz::FuzzProgram f(folder, {}, Adapter::Cga);  // a small screen: many dumps a minute
  Program& p = f.p;
  StartUp(f.p, 0);
  p.graph.SetGraphMode(p.graph.GetGraphMode());
  p.graph.SetFillStyle(FillStyleId::Hatch, 14);
  p.graph.Bar(20, 40, 300, 400);
  p.graph.SetColor(15);
  p.graph.Line(0, 0, p.graph.GetMaxX(), p.graph.GetMaxY());

  bool found = false;
  LoadPrinterConfig(p, found);
  if (!found) fuzz::Fault("chrtmode.dat not found");
  const PrinterDriverRecord& printer = p.hardcopy.PrinterConfig;
  if (printer.PinsMinusOne > 7) fuzz::Fault("more than 8 pins");
  if (printer.PrinterName.size() > 20 || printer.InitCode.size() > 20) fuzz::Fault("a text longer than its field");
  const RecordBytes once = EncodePrinterRecord(printer);
  if (EncodePrinterRecord(DecodePrinterRecord(once)) != once) fuzz::Fault("an entry does not come back the same");

  p.hardcopy.DeviceName = "NUL";
  p.hardcopy.OutputKind = 7;
  for (bool upright : {true, false}) {
    PrintScreenDump(p, "CHART.BAR", upright);  // returns at once for a film recorder
    LaserJetOutput(p, "CHART.BAR", upright);
  }
  try {
    ScodlOutput(p, "", "CHART.BAR");
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::FloatingOverflow}, "SCODL output");
  }
}
