#pragma once
// The fuzz targets: one routine per reader of outside input. Each takes any bytes and
// returns when the reader held (the input loaded, or ended in a run-time error that the
// reader may give); anything else stops the process through fuzz::Fault or a sanitizer.
// libFuzzer runs each one (support/fuzz_entry.cpp); test_hardening replays the corpora.
#include <cstdint>
#include <span>
#include <string_view>

void FuzzChartFile(std::span<const uint8_t> data);
void FuzzChartMerge(std::span<const uint8_t> data);
void FuzzChrtmode(std::span<const uint8_t> data);
void FuzzCsvImport(std::span<const uint8_t> data);
void FuzzDefaultsCnf(std::span<const uint8_t> data);
void FuzzDevname(std::span<const uint8_t> data);
void FuzzDifImport(std::span<const uint8_t> data);
void FuzzFilmScd(std::span<const uint8_t> data);
void FuzzKeyScript(std::span<const uint8_t> data);
void FuzzLutScd(std::span<const uint8_t> data);
void FuzzPlotPrint(std::span<const uint8_t> data);
void FuzzPrinterConfig(std::span<const uint8_t> data);
void FuzzPrinterFiles(std::span<const uint8_t> data);
void FuzzPrintersDat(std::span<const uint8_t> data);
void FuzzPrintersDes(std::span<const uint8_t> data);
void FuzzTerminalInput(std::span<const uint8_t> data);
void FuzzTextFile(std::span<const uint8_t> data);
void FuzzVidmode(std::span<const uint8_t> data);

struct FuzzTargetEntry {
  std::string_view name;  // the folder of fuzz/corpus/ and fuzz/regressions/
  void (*run)(std::span<const uint8_t> data);
};

inline constexpr FuzzTargetEntry FuzzTargets[] = {
    {"chart_file", FuzzChartFile},
    {"chart_merge", FuzzChartMerge},
    {"chrtmode", FuzzChrtmode},
    {"csv_import", FuzzCsvImport},
    {"defaults_cnf", FuzzDefaultsCnf},
    {"devname", FuzzDevname},
    {"dif_import", FuzzDifImport},
    {"film_scd", FuzzFilmScd},
    {"key_script", FuzzKeyScript},
    {"lut_scd", FuzzLutScd},
    {"plot_print", FuzzPlotPrint},
    {"printer_config", FuzzPrinterConfig},
    {"printer_files", FuzzPrinterFiles},
    {"printers_dat", FuzzPrintersDat},
    {"printers_des", FuzzPrintersDes},
    {"terminal_input", FuzzTerminalInput},
    {"text_file", FuzzTextFile},
    {"vidmode", FuzzVidmode},
};
