#pragma once
// Program-wide state of the hardcopy output: the output device, the printer streams and
// the chosen printer.
#include <cstdint>
#include <memory>
#include <string>

#include "hardcopy/printer_record.h"
#include "host/fixed_text.h"

class OutputStream;
struct PicturePages;

struct HardcopyState {
  FixedText<20> DeviceName = "PRN";
  uint8_t OutputKind = 0;
  // The standard printer, LPT1, opened at program entry; each hardcopy and form feed on
  // it is one print job, started by its first byte.
  std::shared_ptr<OutputStream> StandardPrinter;
  // Where the running hardcopy writes: the standard printer, or a device or file opened
  // for this hardcopy alone.
  std::shared_ptr<OutputStream> PrinterStream;
  uint8_t LastPlotKey = 0;
  PrinterDriverRecord PrinterConfig;
  // Full paths once found along PATH; never cut, so a long folder name still works.
  std::string PrintersDesPath = "printers.des";
  std::string PrintersDatPath = "printers.dat";
  bool PrinterFilesFound = false;
  // DEVNAME.CNF was missing and could not be made: DeviceName lives in memory only.
  bool DeviceNameFileFailed = false;
  int16_t ScreenWidth = 0;
  // The pages of the chart whose hardcopy is one PDF of them all, so far.
  std::shared_ptr<PicturePages> PicturePagesSoFar;
};
