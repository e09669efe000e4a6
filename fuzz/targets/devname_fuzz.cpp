// DEVNAME.CNF: any bytes as the output setting. It is read into a device name of at most
// 20 characters and an output kind (a second line that is no number counts as 0); a dump
// then goes where it says: the chart's own file, a device or print route (whose client
// here exits at once: printer off line, 160), or a file, when that file lies in the
// scratch folder (names that reach elsewhere are resolved but not written). Every
// failure is a run-time error with its code.
#include <string>

#include "hardcopy/hardcopy.h"
#include "hardcopy/output_names.h"
#include "hardcopy/printer_setup.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

// The output lands in the folder, or on a device: no file elsewhere is touched.
bool StaysInFolder(fuzz::FuzzProgram& f, const fuzz::ScratchFolder& folder) {
  const std::string& device = f.p.hardcopy.DeviceName.str();
  if (device.find("****") != std::string::npos || IsPrinterDevice(device)) return true;
  if (f.p.hardcopy.OutputKind == 1) return true;  // the standard printer, whatever the name
  std::string resolved;
  try {
    resolved = f.host.ResolvePath(device, /*for_create=*/true);
  } catch (const RunError&) {
    return true;  // the open fails the same way, before anything is written
  }
  if (resolved.find('/') == std::string::npos) return true;  // a device
  const std::string inside = folder.path().string() + "/";
  return resolved.compare(0, inside.size(), inside) == 0 && resolved.find("/..") == std::string::npos &&
         resolved.find('/', inside.size()) == std::string::npos;
}

}  // namespace

void FuzzDevname(std::span<const uint8_t> data) {
  fuzz::ScratchFolder folder;
  folder.Write("DEVNAME.CNF", data);
  fuzz::WriteChosenPrinter(folder, fuzz::ShippedPrinter("Epson 8-pin 60"));
  fuzz::FuzzProgram f(folder, {'P'}, Adapter::Cga);
  Program& p = f.p;
  fuzz::DrawSampleScreen(f, 0);
  p.chart.FileName = "SALES.BAR";
  try {
    LoadDeviceName(p);
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError}, "DEVNAME.CNF");
    return;
  }
  if (!StaysInFolder(f, folder)) return;
  bool found = false;
  LoadPrinterConfig(p, found);
  try {
    HardcopyPrompt(p, "SALES.BAR", true, true, 1);
  } catch (const RunError& e) {
    fuzz::ExpectCode(e,
                     {ErrorCode::FileNotFound, ErrorCode::PathNotFound, ErrorCode::AccessDenied,
                      ErrorCode::InvalidDrive, ErrorCode::DriveNotReady, ErrorCode::PrinterOffLine,
                      ErrorCode::DiskWriteError},
                     "a dump to the output setting");
  } catch (const fuzz::KeysUsedUp&) {
  }
}
