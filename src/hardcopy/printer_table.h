#pragma once
// The readable printer table from which PRINTERS.DAT and PRINTERS.DES are made: one
// block of "Field = value" lines per printer, in menu order, each block starting with
// its PrinterName. The field names are those of the printer entry; Description is the
// printer's line in PRINTERS.DES and Source says where the control strings come from.
//
// Control strings are written as items separated by blanks: a control character by its
// ASCII name (ESC, CR, LF, FF, NUL, ETX, STX, SO, ...), any byte as a decimal number
// 0..255, and characters in double quotes ("K"; a quote itself is 34). Lines starting
// with "#" are comments.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hardcopy/printer_record.h"

struct PrinterTableEntry {
  PrinterDriverRecord record;
  std::string description;
  std::vector<std::string> sources;
};

struct PrinterTable {
  std::vector<PrinterTableEntry> entries;
  std::string error;  // empty when the table was read; else what is wrong, with its line
  bool ok() const { return error.empty(); }
};

// Entries are numbered from 1 in the order given (their Selection).
PrinterTable ParsePrinterTable(std::string_view text);
// The table text of entries, readable by ParsePrinterTable.
std::string FormatPrinterTable(const std::vector<PrinterTableEntry>& entries);

// The bytes of a control string written in the notation above; nothing on a bad item,
// with the reason in error.
std::optional<std::string> ParseControlString(std::string_view notation, std::string* error = nullptr);
std::string FormatControlString(std::string_view bytes);

// PRINTERS.DAT: the entries' 181-byte records one after another.
std::vector<uint8_t> PrinterDatBytes(const std::vector<PrinterTableEntry>& entries);
// PRINTERS.DES: one description line per entry, CR LF after each.
std::string PrinterDesText(const std::vector<PrinterTableEntry>& entries);
