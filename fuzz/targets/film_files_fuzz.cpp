// LUT.SCD and FILM.SCD, the film recorder's colour table and settings: any bytes in
// either (one target each) for the film output of a drawn screen. A short colour table is taken as far as it goes; a
// FILM.SCD shorter than its 27 bytes is code 100; anything else makes a whole picture.
#include <string>

#include "hardcopy/hardcopy.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

void RunFilm(std::span<const uint8_t> data, const char* file_name, bool short_fails, std::size_t full_size) {
  fuzz::ScratchFolder folder;
  folder.Write(file_name, data);
  fuzz::WriteChosenPrinter(folder, fuzz::ShippedPrinter("Film"));
  fuzz::FuzzProgram f(folder, {}, Adapter::Cga);  // a small screen: many dumps a minute
  Program& p = f.p;
  fuzz::DrawSampleScreen(f, 0);
  bool failed = false;
  try {
    PrintChartToFile(p, std::nullopt, "CHART.B");
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError}, file_name);
    failed = true;
  }
  const bool should_fail = short_fails && data.size() < full_size;
  if (failed != should_fail) fuzz::Fault(std::string(file_name) + (failed ? " refused" : " too short accepted"));
  if (!failed && folder.Read("CHART.B").empty()) fuzz::Fault("no film picture written");
}

}  // namespace

void FuzzLutScd(std::span<const uint8_t> data) { RunFilm(data, "LUT.SCD", false, 770); }

void FuzzFilmScd(std::span<const uint8_t> data) { RunFilm(data, "FILM.SCD", true, 27); }
