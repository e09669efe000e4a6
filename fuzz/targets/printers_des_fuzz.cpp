// PRINTERS.DES: any bytes as the printers' descriptions, beside the shipped PRINTERS.DAT,
// through INSTALL NEW PRINTER with keys from the input (by default: the printer type,
// entry 1, every question answered with Enter, then Esc). The list shows whatever the
// lines hold; a choice past the end of PRINTERS.DAT is code 100; a printer chosen is
// written to chrtmode.dat as one whole entry.
#include <string>

#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzPrintersDes(std::span<const uint8_t> data) {
  const fuzz::SplitInput input = fuzz::SplitAtKeys(data);
  std::vector<uint8_t> keys = input.keys;
  if (keys.empty()) keys = {0, 80, 13, '1', 13, 13, 13, 13, 13, 27};
  fuzz::ScratchFolder folder;
  fuzz::WritePrinterFiles(folder);
  folder.Write("PRINTERS.DES", input.file);
  fuzz::FuzzProgram f(folder, keys);
  Program& p = f.p;
  StartUp(f.p, 2);
  try {
    PrinterSetup(p, ".B");
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError}, "the printer setup");
  } catch (const fuzz::KeysUsedUp&) {
  } catch (const ProgramExit& end) {
    fuzz::ExpectExit(end, {0});
  }
  if (folder.Has("chrtmode.dat") && folder.Read("chrtmode.dat").size() != PrinterDriverRecordSize)
    fuzz::Fault("chrtmode.dat is not one whole entry");
}
