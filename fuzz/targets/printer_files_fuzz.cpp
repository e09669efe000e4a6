// The printer driver files and DEVNAME.CNF as the printer setup reads them: the input is
// PRINTERS.DAT and, as text, PRINTERS.DES and DEVNAME.CNF; the keys answer the printer
// menu. DEVNAME.CNF always loads; the setup ends when the user leaves it (Ctrl-C in a
// field ends the program with code 0) or with code 100 (PRINTERS.DAT ends before the
// chosen entry); what it saves is a whole entry.
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzPrinterFiles(std::span<const uint8_t> data) {
  const fuzz::SplitInput input = fuzz::SplitAtKeys(data);
  fuzz::ScratchFolder folder;
  folder.Write("PRINTERS.DAT", input.file);
  folder.Write("PRINTERS.DES", input.file);
  folder.Write("DEVNAME.CNF", input.file);
  fuzz::FuzzProgram f(folder, input.keys);
  Program& p = f.p;
  StartUp(f.p, 2);
  p.host.SetEnv("PATH", folder.path().string());
  p.host.SetEnv("PARETO_DATA_DIR", (folder.path() / "none").string());

  try {
    LoadDeviceName(p);
  } catch (const RunError& e) {
    fuzz::Fault("DEVNAME.CNF not loaded: error " + std::to_string(e.code));
  }
  if (p.hardcopy.DeviceName.size() > 20) fuzz::Fault("a device name longer than 20");

  try {
    PrinterSetup(p, ".B");
  } catch (const fuzz::KeysUsedUp&) {
  } catch (const ProgramExit& e) {
    if (e.code != 0) fuzz::Fault("the setup ended the program with code " + std::to_string(e.code));  // 0: Ctrl-C
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError}, "printer setup");
  }
  if (folder.Has("chrtmode.dat") && folder.Read("chrtmode.dat").size() != PrinterDriverRecordSize)
    fuzz::Fault("chrtmode.dat is not one whole entry");
}
