/*
 * Classes devices and printers by their upper-cased names, and builds a chart's output path from
 * the data path, the bare name and a short kind tag.
 */
#include "hardcopy/output_names.h"

#include "numbers/upper_case.h"
#include "program.h"

// The whole name must match, so LPT1 gives false.
bool IsPrinterDevice(std::string_view name) {
  const std::string upper = UpperCased(name);
  return upper == "LST" || upper == "PRN";
}

bool IsLaserPrinter(const Program& p) {
  return UpperCased(p.hardcopy.PrinterConfig.PrinterName.str()).find("LASER") != std::string::npos;
}

bool IsFilmRecorder(const Program& p) {
  const std::string upper = UpperCased(p.hardcopy.PrinterConfig.PrinterName.str());
  return upper.find("FILM") != std::string::npos || upper.find("SCODL") != std::string::npos;
}

// Folders go first, so a dot in one cannot cut the name: "C:\V1.2\SALES.BAR" gives "SALES".
std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path.substr(0, path.find('.')));
}

// The first match wins; an unlisted extension gives an empty tag.
std::string ExtensionTag(std::string_view name) {
  const std::string upper = UpperCased(name);
  if (upper.find(".BAR") != std::string::npos) return ".B";
  if (upper.find(".LIN") != std::string::npos) return ".L";
  if (upper.find(".WRD") != std::string::npos) return ".W";
  if (upper.find(".TIM") != std::string::npos) return ".T";
  return {};
}

// No separator is inserted, so DataPath must end in its own: "C:\D\" and "SALES.BAR" give
// "C:\D\SALES.B".
std::string OutputFileName(const Program& p, std::string_view chart_name) {
  return p.shell.DataPath.str() + BaseName(chart_name) + ExtensionTag(chart_name);
}
