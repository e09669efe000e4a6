// chrtmode.dat: any bytes as the chosen printer. A file too short for an entry reads as an
// entry of zero bytes; any entry drives the hardcopy its name chooses (dot-matrix,
// LaserJet or film) over a drawn screen into a file, interactively after P and in batch,
// to the end or to a run-time error with its code (100, or 205 and 207 for film sizes
// beyond the real's range). The screen is a CGA one, small enough
// for thousands of dumps a minute; the first byte of the keys, when the input has them,
// picks its mode (320x200 in four palettes, or 640x200) and the second whether the
// hardcopy is the interactive one (even) or the batch one (odd).
#include <string>

#include "hardcopy/hardcopy.h"
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzChrtmode(std::span<const uint8_t> data) {
  const fuzz::SplitInput input = fuzz::SplitAtKeys(data);
  fuzz::ScratchFolder folder;
  folder.Write("chrtmode.dat", input.file);
  fuzz::FuzzProgram f(folder, {'P'}, Adapter::Cga);
  Program& p = f.p;
  fuzz::DrawSampleScreen(f, input.keys.empty() ? 0 : input.keys[0] % 5);
  const bool batch = input.keys.size() > 1 && input.keys[1] % 2 == 1;

  bool found = false;
  LoadPrinterConfig(p, found);
  if (!found) fuzz::Fault("chrtmode.dat in the folder not found");
  if (input.file.size() < PrinterDriverRecordSize) {
    const RecordBytes zero{};
    if (EncodePrinterRecord(p.hardcopy.PrinterConfig) != zero) fuzz::Fault("a short chrtmode.dat is not all zero");
  }
  if (p.hardcopy.PrinterConfig.PinsMinusOne > 7) fuzz::Fault("more than 8 pins");

  p.hardcopy.DeviceName = "OUT.PRN";
  p.hardcopy.OutputKind = 7;
  try {
    if (batch) {
      PrintChartToFile(p, std::nullopt, "BATCH.PRN");
    } else {
      HardcopyPrompt(p, "CHART", p.chart.Upright, true, 1);
    }
  } catch (const RunError& e) {
    // An image size beyond the real's range (the setup keeps it at most 1, an edited file
    // may not) overflows as the film scaling multiplies by it.
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError, ErrorCode::FloatingOverflow, ErrorCode::InvalidFloatingOperation},
                     "a hardcopy");
  } catch (const fuzz::KeysUsedUp&) {
  }
}
