// Damaged configuration files, every way a byte file can be cut or a bit flipped, and
// every line of the small text files replaced by what a careless editor leaves: each
// gives what the program promises for it, and nothing worse.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "display/key_script.h"
#include "document/data_drive.h"
#include "hardcopy/hardcopy.h"
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "hardcopy/scodl.h"
#include "render/video_mode.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"

namespace {

std::vector<uint8_t> Keys(std::string_view script) {
  std::vector<uint8_t> bytes;
  const std::optional<KeyScript> parsed = ParseKeyScript(script);
  for (const KeyDelivery& d : parsed->deliveries) bytes.insert(bytes.end(), d.bytes.begin(), d.bytes.end());
  return bytes;
}

// How a command ended: normally (nullopt) or in a run-time error with its code.
struct Ending {
  std::optional<int> error;
  bool keys_used_up = false;
};

template <typename F>
Ending EndingOf(F&& run) {
  Ending e;
  try {
    run();
  } catch (const RunError& error) {
    e.error = error.code;
  } catch (const fuzz::KeysUsedUp&) {
    e.keys_used_up = true;
  }
  return e;
}

TEST(DamagedChrtmode, EveryTruncationReadsAsZeroBytes) {
  const RecordBytes whole = EncodePrinterRecord(fuzz::ShippedPrinter("Epson 8-pin 60"));
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    SCOPED_TRACE("chrtmode.dat of " + std::to_string(size) + " bytes");
    fuzz::ScratchFolder folder;
    folder.Write("chrtmode.dat", std::string_view(reinterpret_cast<const char*>(whole.data()), size));
    fuzz::FuzzProgram f(folder, {}, Adapter::Cga);
    fuzz::DrawSampleScreen(f, 0);
    bool found = false;
    LoadPrinterConfig(f.p, found);
    EXPECT_TRUE(found);
    const RecordBytes read = EncodePrinterRecord(f.p.hardcopy.PrinterConfig);
    EXPECT_EQ(read, size < whole.size() ? RecordBytes{} : whole);
    const Ending end = EndingOf([&] { PrintChartToFile(f.p, std::nullopt, "OUT.PRN"); });
    EXPECT_FALSE(end.error) << "error " << *end.error;
    EXPECT_TRUE(folder.Has("OUT.PRN"));
  }
}

TEST(DamagedChrtmode, EverySingleBitFlipIsReadWithinItsFields) {
  const struct {
    const char* printer;
  } printers[] = {{"Epson 8-pin 60"}, {"Laserjet"}, {"Film"}};
  int flips = 0;
  for (const auto& printer : printers) {
    const RecordBytes whole = EncodePrinterRecord(fuzz::ShippedPrinter(printer.printer));
    for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
      SCOPED_TRACE(std::string(printer.printer) + ", bit " + std::to_string(bit % 8) + " of byte " +
                   std::to_string(bit / 8));
      RecordBytes flipped = whole;
      flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
      fuzz::ScratchFolder folder;
      folder.Write("chrtmode.dat", flipped);
      fuzz::FuzzProgram f(folder, {}, Adapter::Cga);
      fuzz::DrawSampleScreen(f, 0);
      bool found = false;
      LoadPrinterConfig(f.p, found);
      const PrinterDriverRecord& r = f.p.hardcopy.PrinterConfig;
      EXPECT_LE(r.PinsMinusOne, 7);
      for (const FixedText<20>* text : {&r.PrinterName, &r.InitCode, &r.GraphicsCode, &r.EndLineCodeA,
                                        &r.EndLineCodeB, &r.ResetCode, &r.SetupCode})
        EXPECT_LE(text->str().size(), 20u);
      // Image sizes beyond the real's range overflow the film scaling; everything else
      // makes its whole output.
      const Ending end = EndingOf([&] { PrintChartToFile(f.p, std::nullopt, "OUT.PRN"); });
      if (end.error) {
        EXPECT_TRUE(*end.error == 205 || *end.error == 207) << "error " << *end.error;
      }
      ++flips;
      if (HasFailure()) return;
    }
  }
  EXPECT_EQ(flips, 3 * 181 * 8);
}

TEST(DamagedPrintersDat, EveryTruncationOfThreeEntries) {
  const std::vector<PrinterTableEntry> shipped = fuzz::ShippedPrinters();
  const std::vector<PrinterTableEntry> three(shipped.begin(), shipped.begin() + 3);
  const std::vector<uint8_t> whole = PrinterDatBytes(three);
  ASSERT_EQ(whole.size(), 3 * PrinterDriverRecordSize);
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    SCOPED_TRACE("PRINTERS.DAT of " + std::to_string(size) + " bytes");
    fuzz::ScratchFolder folder;
    folder.Write("PRINTERS.DAT", std::span<const uint8_t>(whole.data(), size));
    folder.Write("PRINTERS.DES", PrinterDesText(three));
    // INSTALL NEW PRINTER: the printer type, entry 3, every question answered with Enter.
    fuzz::FuzzProgram f(folder, Keys("<Down><Enter>3<Enter><Enter><Enter><Enter><Enter><Esc>"), Adapter::Cga);
    StartUp(f.p, 0);
    FindPrinterFiles(f.p);
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(ReadPrinterEntry(f.p, n).has_value(), size >= n * PrinterDriverRecordSize) << "entry " << n;
    const Ending end = EndingOf([&] { PrinterSetup(f.p, ".B"); });
    if (size < whole.size()) {
      EXPECT_EQ(end.error, std::optional<int>(100));  // the entry chosen is not all there
      EXPECT_FALSE(folder.Has("chrtmode.dat"));
    } else {
      EXPECT_FALSE(end.error);
      EXPECT_EQ(DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize>(
                                        reinterpret_cast<const uint8_t*>(folder.Read("chrtmode.dat").data()),
                                        PrinterDriverRecordSize))
                    .PrinterName.str(),
                three[2].record.PrinterName.str());
    }
  }
}

// The film output of a drawn screen after P, with the output named after the chart, in
// a folder that holds the first size bytes of a film file.
Ending FilmHardcopyWith(const fuzz::ScratchFolder& folder, const char* file, const uint8_t* bytes, std::size_t size) {
  folder.Write(file, std::span<const uint8_t>(bytes, size));
  fuzz::FuzzProgram f(folder, {'P'}, Adapter::Cga);
  fuzz::DrawSampleScreen(f, 0);
  f.p.hardcopy.PrinterConfig = fuzz::ShippedPrinter("Film");
  f.p.hardcopy.DeviceName = "********";
  f.p.shell.GraphicsUsed = true;
  return EndingOf([&] {
    HardcopyPrompt(f.p, "SALES.BAR", true, true, 1);
  });
}

TEST(DamagedFilmFiles, AShortFilmScdIsTheErrorScreen) {
  const FilmSettings settings = DefaultFilmSettings();
  for (std::size_t size = 0; size <= settings.size(); ++size) {
    SCOPED_TRACE("FILM.SCD of " + std::to_string(size) + " bytes");
    fuzz::ScratchFolder folder;
    const Ending end = FilmHardcopyWith(folder, "FILM.SCD", settings.data(), size);
    if (size < settings.size()) {
      EXPECT_EQ(end.error, std::optional<int>(100));
    } else {
      EXPECT_FALSE(end.error);
    }
  }
}

TEST(DamagedFilmFiles, AShortLutScdIsTakenAsFarAsItGoes) {
  ColourTable table = DefaultColourTable();
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 7 + 3);
  for (std::size_t size = 0; size <= table.size(); ++size) {
    SCOPED_TRACE("LUT.SCD of " + std::to_string(size) + " bytes");
    fuzz::ScratchFolder folder;
    const Ending end = FilmHardcopyWith(folder, "LUT.SCD", table.data(), size);
    ASSERT_FALSE(end.error) << "error " << *end.error;
    // The picture carries the table: the file's bytes, then zeros to its full size.
    std::string expected(table.size(), '\0');
    std::copy(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(size), expected.begin());
    const std::string picture = folder.Read("SALES.B");
    EXPECT_NE(picture.find(expected), std::string::npos);
    if (HasFailure()) return;
  }
}

// What each careless line becomes: a number line that holds no number is code 106 (the
// video mode), the data path takes any text cut to 80, the output kind only a number.
const std::string Digits64k(64 * 1024, '7');
const char* const Replacements[] = {"", "-1", "1e308", "NaN", nullptr};

std::string Replacement(int i) { return Replacements[i] != nullptr ? Replacements[i] : Digits64k; }
std::string Named(int i) { return Replacements[i] != nullptr ? "\"" + std::string(Replacements[i]) + "\"" : "64 KiB of digits"; }

// A file of two good lines with each line in turn replaced by each careless one:
// check(line, r, the file's text, the lines).
template <typename Check>
void EachCarelessLineOf(const std::string& first, const std::string& second, Check check) {
  for (int line = 0; line < 2; ++line) {
    for (int r = 0; r < 5; ++r) {
      SCOPED_TRACE("line " + std::to_string(line + 1) + " replaced by " + Named(r));
      std::string lines[2] = {first, second};
      lines[line] = Replacement(r);
      check(line, r, lines[0] + "\r\n" + lines[1] + "\r\n", lines);
    }
  }
}

TEST(CarelessLines, VidmodeDat) {
  EachCarelessLineOf("1", "1", [](int line, int r, const std::string& text, const std::string*) {
    fuzz::ScratchFolder folder;
    folder.Write("vidmode.dat", text);
    fuzz::FuzzProgram f(folder, {}, Adapter::Vga);
    const Ending end = EndingOf([&] {
      RegisterGraphics(f.p);
      LoadVideoMode(f.p);
      StartGraphics(f.p, f.p.render.VideoMode);
    });
    if (Replacements[r] != nullptr && std::string(Replacements[r]) == "-1") {
      // A first line of -1: no mode chosen, mode 1 stays; a mode of -1 is applied as
      // the adapter's nearest mode, without a test.
      EXPECT_FALSE(end.error) << "error " << *end.error;
      if (line == 0) {
        EXPECT_FALSE(f.p.render.ModeChosen);
        EXPECT_EQ(f.p.render.VideoMode, 1);
      } else {
        EXPECT_EQ(f.p.render.VideoMode, -1);
      }
    } else {
      EXPECT_EQ(end.error, std::optional<int>(106));
    }
  });
}

TEST(CarelessLines, DefaultsCnf) {
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE("the line replaced by " + Named(r));
    fuzz::ScratchFolder folder;
    folder.Write("DEFAULTS.CNF", Replacement(r) + "\r\n");
    fuzz::FuzzProgram f(folder, {});
    const Ending end = EndingOf([&] { LoadDefaults(f.p); });
    EXPECT_FALSE(end.error);
    EXPECT_EQ(f.p.shell.DataPath.str(), Replacement(r).substr(0, 80));
  }
}

TEST(CarelessLines, DevnameCnf) {
  EachCarelessLineOf("LPT2", "7", [](int line, int r, const std::string& text, const std::string* lines) {
    fuzz::ScratchFolder folder;
    folder.Write("DEVNAME.CNF", text);
    fuzz::FuzzProgram f(folder, {});
    const Ending end = EndingOf([&] { LoadDeviceName(f.p); });
    EXPECT_FALSE(end.error);
    if (line == 0) {
      EXPECT_EQ(f.p.hardcopy.DeviceName.str(), Replacement(r).substr(0, 20));
      EXPECT_EQ(f.p.hardcopy.OutputKind, 7);
    } else {
      // The low byte of a number; a line that holds no number counts as the default 0.
      EXPECT_EQ(f.p.hardcopy.DeviceName.str(), "LPT2");
      EXPECT_EQ(f.p.hardcopy.OutputKind, lines[1] == "-1" ? 255 : 0);
    }
  });
}

}  // namespace
