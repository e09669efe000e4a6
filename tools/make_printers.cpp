// Makes the printer driver files PRINTERS.DAT and PRINTERS.DES from a readable printer
// table, or turns existing driver files back into such a table. Run at build time for
// the printers the program ships, and by users who want driver files of their own.
//
//   pareto-printers TABLE PRINTERS.DAT PRINTERS.DES
//   pareto-printers --dump PRINTERS.DAT [PRINTERS.DES]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_table.h"

namespace {

// Opens in binary so the bytes arrive unchanged, which the fixed-size records need; text callers
// therefore see any carriage returns too. An empty file counts as success and leaves out empty.
bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

bool WriteWhole(const std::string& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  // Closing flushes what is still buffered, so a write that fails only at that point still shows
  // in the state tested below.
  out.close();
  return static_cast<bool>(out);
}

// Returns 2 for a malformed command line, while file and table errors give 1.
int Usage() {
  std::cerr << "usage: pareto-printers TABLE PRINTERS.DAT PRINTERS.DES\n"
               "       pareto-printers --dump PRINTERS.DAT [PRINTERS.DES]\n";
  return 2;
}

int Make(const std::string& table_path, const std::string& dat_path, const std::string& des_path) {
  std::string text;
  if (!ReadWhole(table_path, text)) {
    std::cerr << table_path << ": cannot be read\n";
    return 1;
  }
  const PrinterTable table = ParsePrinterTable(text);
  if (!table.ok()) {
    std::cerr << table_path << ": " << table.error << "\n";
    return 1;
  }
  // Both outputs are built in memory after the table has parsed, so a table with an error leaves
  // existing driver files untouched.
  const std::vector<uint8_t> dat = PrinterDatBytes(table.entries);
  const std::string des = PrinterDesText(table.entries);
  if (!WriteWhole(dat_path, reinterpret_cast<const char*>(dat.data()), dat.size())) {
    std::cerr << dat_path << ": cannot be written\n";
    return 1;
  }
  if (!WriteWhole(des_path, des.data(), des.size())) {
    std::cerr << des_path << ": cannot be written\n";
    return 1;
  }
  return 0;
}

// Pairs records with description lines purely by position; an empty des_path means there are no
// descriptions.
int Dump(const std::string& dat_path, const std::string& des_path) {
  std::string dat;
  if (!ReadWhole(dat_path, dat)) {
    std::cerr << dat_path << ": cannot be read\n";
    return 1;
  }
  std::vector<std::string> descriptions;
  if (!des_path.empty()) {
    std::string des;
    if (!ReadWhole(des_path, des)) {
      std::cerr << des_path << ": cannot be read\n";
      return 1;
    }
    std::size_t start = 0;
    // Blank lines are kept, since dropping one would shift every later description to the wrong
    // record. "A\r\nB\r\n" gives "A" and "B": after the last newline start equals the size, so no
    // empty third line appears.
    while (start < des.size()) {
      std::size_t end = des.find('\n', start);
      if (end == std::string::npos) end = des.size();
      std::string line = des.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      descriptions.push_back(line);
      start = end + 1;
    }
  }
  std::vector<PrinterTableEntry> entries;
  const auto* bytes = reinterpret_cast<const uint8_t*>(dat.data());
  // Only whole records are decoded: with two records and 5 more bytes, the loop runs twice and the
  // message below reports 5.
  for (std::size_t at = 0; at + PrinterDriverRecordSize <= dat.size(); at += PrinterDriverRecordSize) {
    PrinterTableEntry e;
    e.record = DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize>(bytes + at, PrinterDriverRecordSize));
    // entries.size() is still the index of this record because the push comes afterwards. Records
    // beyond the last line keep the default description, and surplus lines are dropped.
    if (entries.size() < descriptions.size()) e.description = descriptions[entries.size()];
    entries.push_back(std::move(e));
  }
  if (dat.size() % PrinterDriverRecordSize != 0)
    std::cerr << dat_path << ": " << dat.size() % PrinterDriverRecordSize << " bytes after the last entry ignored\n";
  // Only the table goes to standard output; messages go to standard error, so redirected output
  // stays a clean table.
  std::cout << FormatPrinterTable(entries);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--dump") {
    if (args.size() < 2 || args.size() > 3) return Usage();
    return Dump(args[1], args.size() == 3 ? args[2] : std::string());
  }
  if (args.size() != 3) return Usage();
  return Make(args[0], args[1], args[2]);
}
