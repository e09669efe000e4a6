#pragma once
// Program-wide state of the hardcopy output: the output device, the printer stream and
// the chosen printer.
#include <cstdint>
#include <memory>

#include "hardcopy/printer_record.h"
#include "host/fixed_text.h"

class OutputStream;

struct HardcopyState {
  FixedText<20> DeviceName = "PRN";
  uint8_t OutputKind = 0;
  std::shared_ptr<OutputStream> PrinterStream;
  uint8_t LastPlotKey = 0;
  PrinterDriverRecord PrinterConfig;
  FixedText<80> PrintersDesPath = "printers.des";
  FixedText<80> PrintersDatPath = "printers.dat";
  bool PrinterFilesFound = false;
  int16_t ScreenWidth = 0;
};
