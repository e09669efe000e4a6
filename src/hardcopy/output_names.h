#pragma once
// How the printer is classed by its name, and how output files are named after a chart.
#include <string>
#include <string_view>

struct Program;

bool IsPrinterDevice(std::string_view name);
bool IsLaserPrinter(const Program& p);
bool IsFilmRecorder(const Program& p);
// The file's name part without directory and extension (cut before the first ".").
std::string BaseName(std::string_view path);
// ".B" for a chart file, ".L", ".W", ".T" for the family's other chart kinds.
std::string ExtensionTag(std::string_view name);
std::string OutputFileName(const Program& p, std::string_view chart_name);
