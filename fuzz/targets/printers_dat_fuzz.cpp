// PRINTERS.DAT: any bytes as the printer driver file. Each of its first entries is read
// as the setup reads it and used for a hardcopy of a drawn screen, as the batch hardcopy
// uses an entry: an entry is decoded within its fields whatever its bytes (texts cut to
// their fields, pins at most 8), drives its back end to the end, or ends in code 2 (no
// such entry), 100, or 205 and 207 for film sizes beyond the real's range; an entry
// named for PDF asks for a picture that the unrecorded sample screen cannot give.
#include <string>

#include "hardcopy/hardcopy.h"
#include "hardcopy/picture_hardcopy.h"
#include "picture/picture.h"
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

constexpr int EntriesTried = 3;

void CheckEntry(const PrinterDriverRecord& r) {
  if (r.PinsMinusOne > 7) fuzz::Fault("more than 8 pins");
  if (!(r.MaxImageWidth == r.MaxImageWidth) || !(r.MaxImageHeight == r.MaxImageHeight))
    fuzz::Fault("an image size that is no number");
}

}  // namespace

void FuzzPrintersDat(std::span<const uint8_t> data) {
  fuzz::ScratchFolder folder;
  folder.Write("PRINTERS.DAT", data);
  folder.Write("PRINTERS.DES", std::string_view("One\r\nTwo\r\nThree\r\n"));
  fuzz::FuzzProgram f(folder, {}, Adapter::Cga);  // a small screen: many dumps a minute
  Program& p = f.p;
  fuzz::DrawSampleScreen(f, 0);
  FindPrinterFiles(p);
  if (!p.hardcopy.PrinterFilesFound) fuzz::Fault("the printer files in the folder are not found");
  for (int n = 1; n <= EntriesTried; ++n) {
    const auto entry = ReadPrinterEntry(p, n);
    const bool in_file = data.size() >= static_cast<std::size_t>(n) * PrinterDriverRecordSize;
    if (entry.has_value() != in_file) fuzz::Fault("an entry read that the file does not hold, or one missed");
    if (!entry) break;
    CheckEntry(*entry);
    try {
      PrintChartToFile(p, n, "OUT.PRN");
    } catch (const RunError& e) {
      // A film entry's image size beyond the real's range (the batch hardcopy keeps it at
      // most 1, not at least -1) overflows the film scaling: 205, or 207.
      fuzz::ExpectCode(e,
                       {ErrorCode::FileNotFound, ErrorCode::DiskReadError, ErrorCode::FloatingOverflow,
                        ErrorCode::InvalidFloatingOperation},
                       "a hardcopy with an entry");
    } catch (const PictureError&) {
      // An entry whose name holds "PDF" is the PDF printer, which sends a picture of the
      // recorded screen; the sample screen here was drawn before any entry was chosen, so
      // there is no recording, and the batch hardcopy reports that as its failure.
      if (!IsPdfPrinter(p)) fuzz::Fault("a picture asked of a printer that is not the PDF printer");
    }
  }
}
