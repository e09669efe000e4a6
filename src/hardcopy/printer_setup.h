#pragma once
// The printer setup: where output goes (DEVNAME.CNF) and which printer is attached (one
// entry of PRINTERS.DAT, described by the same line of PRINTERS.DES, completed by the
// user's settings and kept in chrtmode.dat).
#include <optional>
#include <string_view>

#include "hardcopy/printer_record.h"

struct Program;

inline constexpr std::string_view PrinterConfigFile = "chrtmode.dat";
inline constexpr std::string_view DeviceNameFile = "DEVNAME.CNF";
inline constexpr std::string_view PrintersDesName = "PRINTERS.DES";
inline constexpr std::string_view PrintersDatName = "PRINTERS.DAT";

// Main-menu command 14 and the first start: the setup menu, until EXIT or Esc.
void PrinterSetup(Program& p, std::string_view extension);
// The device menu; rewrites DEVNAME.CNF and reads it back.
void SelectOutputDevice(Program& p, std::string_view extension);
// The printer menu and its questions; writes chrtmode.dat unless left with Esc.
void SelectPrinterType(Program& p);

// PrinterFilesFound and the two paths: the current folder, then the folders of PATH,
// then the program's data folder (the installed one, or the folder named by the
// environment variable PARETO_DATA_DIR).
void FindPrinterFiles(Program& p);
// Entry number (from 1) of the printer driver file; nothing when the file ends before it.
std::optional<PrinterDriverRecord> ReadPrinterEntry(Program& p, int number);

// DEVNAME.CNF into DeviceName and OutputKind; a missing file is made as PRN and 0.
void LoadDeviceName(Program& p);
// chrtmode.dat into PrinterConfig: found is false when the file is missing (nothing
// changes then); a file too short for an entry gives an entry of zero bytes.
void LoadPrinterConfig(Program& p, bool& found);
void SavePrinterConfig(Program& p);
