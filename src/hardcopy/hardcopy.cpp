#include "hardcopy/hardcopy.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hardcopy/byte_sink.h"
#include "hardcopy/dot_matrix.h"
#include "hardcopy/laserjet.h"
#include "hardcopy/output_names.h"
#include "hardcopy/picture_hardcopy.h"
#include "hardcopy/printer_setup.h"
#include "hardcopy/private/screen_monitor.h"
#include "hardcopy/scodl.h"
#include "hardcopy/screen_image.h"
#include "host/host.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"

namespace {

constexpr std::size_t ChartNameMax = 40;
constexpr std::size_t ProgressTextMax = 40;
constexpr std::string_view StandardPrinterDevice = "LPT1";
constexpr std::string_view ColourTableFile = "LUT.SCD";
constexpr std::string_view FilmSettingsFile = "FILM.SCD";

std::string Cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The output setting names the chart's own file: the device menu's "CHART FILENAME".
bool OutputIsChartFile(const Program& p) { return Contains(p.hardcopy.DeviceName.str(), "****"); }

std::string ChartNameOrNoname(std::string_view chart_name) {
  return IsBlank(chart_name) ? std::string("NONAME") : std::string(chart_name);
}

OutputStream& StandardPrinter(Program& p) {
  if (!p.hardcopy.StandardPrinter) OpenStandardPrinter(p);
  return *p.hardcopy.StandardPrinter;
}

// Puts the write mode back to copy however the output ends.
class CopyModeOnExit {
 public:
  explicit CopyModeOnExit(Graph& graph) : graph_(graph) {}
  ~CopyModeOnExit() { graph_.SetWriteMode(WriteModeId::Copy); }
  CopyModeOnExit(const CopyModeOnExit&) = delete;
  CopyModeOnExit& operator=(const CopyModeOnExit&) = delete;

 private:
  Graph& graph_;
};

[[noreturn]] void PrinterDriverNotFound(Program& p) {
  p.console.ClrScr();
  p.console.Write("\x07" + std::string(PrinterDriverNotFoundMessage));
  ClosePrinterStream(p);  // the output device was opened: a chart file is left empty
  // The program ends here: the message stays until the user has read it.
  if (p.console.ReadKey() == 0 && p.console.KeyPressed()) p.console.ReadKey();
  throw ProgramExit{60, std::string(PrinterDriverNotFoundMessage), /*save_first=*/true};
}

FilmPicture FilmPictureFor(Program& p) {
  FilmPicture picture;
  if (FileExists(p, ColourTableFile)) {
    picture.colour_table.fill(0);
    const auto lut = p.host.ReadBytes(ColourTableFile, ColourTableSize);
    std::copy(lut.begin(), lut.end(), picture.colour_table.begin());  // a short table is accepted
  }
  if (FileExists(p, FilmSettingsFile)) {
    const auto settings = p.host.ReadBytes(FilmSettingsFile, FilmSettingsSize);
    if (settings.size() < FilmSettingsSize) Fail(ErrorCode::DiskReadError);  // read as one block
    std::copy(settings.begin(), settings.end(), picture.film_settings.begin());
  }
  const PrinterDriverRecord& printer = p.hardcopy.PrinterConfig;
  picture.film_blocks = Contains(UpperCased(printer.PrinterName.str()), "FILM");
  picture.low_density = printer.ModeFlag;
  picture.image_width = printer.MaxImageWidth;
  picture.image_height = printer.MaxImageHeight;
  picture.background = static_cast<uint8_t>(p.chart.ScreenBackground & 0xFF);
  return picture;
}

int ProgressTextHeight(Program& p) { return p.graph.TextHeight("I"); }

enum class BackEnd { LaserJet, Film, DotMatrix };

BackEnd BackEndFor(const Program& p) {
  if (IsLaserPrinter(p)) return BackEnd::LaserJet;
  if (IsFilmRecorder(p)) return BackEnd::Film;
  return BackEnd::DotMatrix;
}

}  // namespace

// --- The monitor on the graphics screen -------------------------------------------------

bool ScreenMonitor::KeyPending() { return p_.console.KeyPressed(); }

uint8_t ScreenMonitor::ReadKey() { return p_.console.ReadKey(); }

void ScreenMonitor::ShowText(std::string_view text) {
  Graph& g = p_.graph;
  g.SetFillStyle(FillStyleId::Solid, 0);
  g.Bar(0, 0, g.GetMaxX(), g.TextHeight("I"));
  g.MoveTo(g.GetMaxX() / 2, 1);
  g.SetTextStyle(FontId::Default, TextDirection::Horizontal, 0);
  g.SetTextJustify(Justify::Centre, Justify::Top);
  g.SetColor(15);
  g.OutText(text);
}

void ScreenMonitor::MarkRow(int y) {
  p_.graph.SetColor(15);
  p_.graph.Line(0, y, p_.graph.GetMaxX(), y);
}

void SetOutputDrawingState(Program& p) {
  SetFilmDrawingState(p);
  p.graph.SetBkColor(0);
}

void SetFilmDrawingState(Program& p) {
  Graph& g = p.graph;
  g.SetWriteMode(WriteModeId::Xor);
  g.SetColor(15);
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  g.SetFillStyle(FillStyleId::Solid, 0);
  g.SetTextStyle(FontId::Default, TextDirection::Horizontal, 0);
  g.SetTextJustify(Justify::Centre, Justify::Top);
}

// --- Streams -------------------------------------------------------------------------------

void OpenStandardPrinter(Program& p) {
  p.hardcopy.StandardPrinter = std::make_shared<OutputStream>(p.host.OpenOutput(StandardPrinterDevice));
}

void OpenPrinterStream(Program& p, std::string_view chart_name) {
  HardcopyState& h = p.hardcopy;
  if (IsPrinterDevice(h.DeviceName) || h.OutputKind == 1) {
    StandardPrinter(p);
    h.PrinterStream = h.StandardPrinter;
    return;
  }
  // Kinds 2 to 5 and 7 name their device or file; kind 6, and kind 0 left by Esc in the
  // device menu over it, the chart's own file.
  const std::string target =
      OutputIsChartFile(p) ? OutputFileName(p, ChartNameOrNoname(chart_name)) : h.DeviceName.str();
  h.PrinterStream.reset();  // an output abandoned by an earlier failure goes first
  h.PrinterStream = std::make_shared<OutputStream>(p.host.OpenOutput(target));
}

void ClosePrinterStream(Program& p) {
  HardcopyState& h = p.hardcopy;
  if (!h.PrinterStream || !h.PrinterStream->IsOpen()) return;
  if (h.PrinterStream == h.StandardPrinter) {
    h.PrinterStream->EndJob();  // one print job per hardcopy; the stream stays open
    return;
  }
  h.PrinterStream->Close();
}

void SetStreamRaw(Program& p) { p.console.SetDirectVideo(false); }

void EndNetworkPrintJob(Program& p) {
  if (p.hardcopy.PrinterStream && p.hardcopy.PrinterStream->IsOpen()) p.hardcopy.PrinterStream->EndJob();
}

std::string ProgressText(const Program& p, std::string_view prefix, std::string_view chart_name) {
  const std::string where =
      OutputIsChartFile(p) ? BaseName(chart_name) + ExtensionTag(chart_name) : p.hardcopy.DeviceName.str();
  return Cut(std::string(prefix) + where, ProgressTextMax);
}

void ShowProgress(Program& p, std::string_view prefix, std::string_view chart_name) {
  ScreenMonitor(p).ShowText(ProgressText(p, prefix, chart_name));
}

void FormFeedCommand(Program& p) {
  if (!IsPrinterDevice(p.hardcopy.DeviceName)) return;
  OutputStream& printer = StandardPrinter(p);
  printer.Write(std::string_view("\f\r\n"));
  printer.EndJob();
}

// --- Dispatch ------------------------------------------------------------------------------

void HardcopyPrompt(Program& p, std::string_view chart_name, bool upright, bool interactive, int16_t page,
                    bool more_pages) {
  const std::string name = Cut(chart_name, ChartNameMax);
  if (!interactive) return;
  // The pages of an earlier chart never join this chart's document.
  if (page <= 1) p.hardcopy.PicturePagesSoFar.reset();
  p.console.GotoXY(78, 24);  // out of the chart
  uint8_t& key = p.hardcopy.LastPlotKey;
  // After a P on page 1 of a chart of several pages, the later pages print unasked.
  if (page == 1 || UpperCaseKey(key) != 'P') {
    key = p.console.ReadKey();
    if (key == 0) {
      (void)p.console.ReadKey();  // the scan code of an extended key
      key = ' ';
    }
  }
  key = UpperCaseKey(key);
  if (key != 'P') return;
  // A picture file named as the output device, and the PDF printer, take the chart as
  // it was drawn rather than as printer dots.
  if (OutputIsPicture(p)) return PictureHardcopy(p, name, upright, page);
  if (IsPdfPrinter(p)) return PdfPrinterHardcopy(p, name, upright, page, more_pages);
  switch (BackEndFor(p)) {
    case BackEnd::LaserJet:
      LaserJetOutput(p, name, upright);
      break;
    case BackEnd::Film:
      ScodlOutput(p, p.shell.DataPath.str(), name);
      break;
    case BackEnd::DotMatrix:
      PrintScreenDump(p, name, upright);
      break;
  }
}

// --- The back ends -------------------------------------------------------------------------

void PrintScreenDump(Program& p, std::string_view chart_name, bool upright) {
  bool found = false;
  LoadPrinterConfig(p, found);
  if (IsFilmRecorder(p)) return;
  OpenPrinterStream(p, chart_name);
  CopyModeOnExit copy_mode(p.graph);
  SetOutputDrawingState(p);
  if (!found) PrinterDriverNotFound(p);
  p.console.SetDirectVideo(false);
  SetStreamRaw(p);

  ScreenMonitor monitor(p);
  ByteSink out(p.hardcopy.PrinterStream.get());
  DotMatrixDump(ScreenOf(p.graph), p.hardcopy.PrinterConfig, upright, out, monitor,
                ProgressText(p, PrinterProgressPrefix, chart_name));
  out.Flush();
  if (p.console.KeyPressed()) ErrorBeep(p);  // the key that stopped the dump stays unread
  ClosePrinterStream(p);
  EndNetworkPrintJob(p);
}

void LaserJetOutput(Program& p, std::string_view chart_name, bool upright) {
  OpenPrinterStream(p, chart_name);
  SetStreamRaw(p);
  CopyModeOnExit copy_mode(p.graph);
  const ScreenImage screen = ScreenOf(p.graph);  // the viewport as the plotter left it
  SetOutputDrawingState(p);

  ScreenMonitor monitor(p);
  ByteSink out(p.hardcopy.PrinterStream.get());
  LaserJetRaster(screen, p.hardcopy.PrinterConfig, upright, out, monitor,
                 ProgressText(p, PrinterProgressPrefix, chart_name));
  if (p.console.KeyPressed()) ErrorBeep(p);  // the key that stopped the output stays unread
  out.Flush();
  ClosePrinterStream(p);
}

void ScodlOutput(Program& p, std::string_view data_path, std::string_view chart_name) {
  const std::string chart = ChartNameOrNoname(Cut(chart_name, ChartNameMax));
  p.console.SetDirectVideo(false);
  p.graph.SetFillStyle(FillStyleId::Solid, 0);

  // OpenFilmFile: the chart's own name for "CHART FILENAME", else the device name, so
  // that PRN or LPT1 in any folder sends the picture to that device.
  const std::string chosen = UpperCased(OutputIsChartFile(p) ? chart : p.hardcopy.DeviceName.str());
  const std::string film_name = BaseName(chosen) + ExtensionTag(chosen);
  OutputStream film = p.host.OpenOutput(std::string(data_path) + film_name);
  const FilmPicture picture = FilmPictureFor(p);

  CopyModeOnExit copy_mode(p.graph);
  SetFilmDrawingState(p);
  ScreenMonitor monitor(p);
  ByteSink out(&film);
  ScodlPicture(ScreenOf(p.graph), picture, out, monitor, std::string(FilmProgressPrefix) + film_name,
               ProgressTextHeight(p));
  out.Flush();
  film.Close();
}

// --- Batch ---------------------------------------------------------------------------------

void PrintChartToFile(Program& p, std::optional<int> printer_entry, std::string_view output_file, int16_t page,
                      bool more_pages) {
  PrinterDriverRecord& printer = p.hardcopy.PrinterConfig;
  if (printer_entry) {
    FindPrinterFiles(p);
    if (!p.hardcopy.PrinterFilesFound) Fail(ErrorCode::FileNotFound);
    const std::optional<PrinterDriverRecord> entry = ReadPrinterEntry(p, *printer_entry);
    if (!entry) Fail(ErrorCode::FileNotFound);
    printer = *entry;
    // What the setup would have settled for this class of printer.
    if (Contains(printer.PrinterName.str(), "PrtSc")) printer.UprightSize = printer.SidewaysSize =
        static_cast<int16_t>(p.graph.GetMaxX() + 1);
    if (printer.MaxImageWidth > 1.0) printer.MaxImageWidth = 1.0;
    if (printer.MaxImageHeight > 1.0) printer.MaxImageHeight = 1.0;
  } else {
    bool found = false;
    LoadPrinterConfig(p, found);
    if (!found) {
      p.console.ClrScr();
      p.console.Write("\x07" + std::string(PrinterDriverNotFoundMessage));
      throw ProgramExit{60, std::string(PrinterDriverNotFoundMessage)};
    }
  }

  const bool upright = p.chart.Upright;
  // The PDF printer's sheets, as they go to the print system: one document that holds
  // every page, not raw printer bytes.
  if (IsPdfPrinter(p)) {
    const std::vector<uint8_t> pdf = PdfPrinterSheets(p, upright, page);
    if (more_pages) return;
    OutputStream out = p.host.OpenDocumentOutput(output_file);
    out.Write(std::span<const uint8_t>(pdf.data(), pdf.size()));
    out.Close();
    return;
  }
  OutputStream stream = p.host.OpenOutput(output_file);
  CopyModeOnExit copy_mode(p.graph);
  const ScreenImage screen = ScreenOf(p.graph);
  SetOutputDrawingState(p);
  QuietMonitor monitor;  // nobody watches: nothing drawn, no keys read
  ByteSink out(&stream);
  const std::string chart = ChartNameOrNoname(Cut(p.chart.FileName.str(), ChartNameMax));
  switch (BackEndFor(p)) {
    case BackEnd::LaserJet:
      LaserJetRaster(screen, printer, upright, out, monitor, ProgressText(p, PrinterProgressPrefix, chart));
      break;
    case BackEnd::Film:
      ScodlPicture(screen, FilmPictureFor(p), out, monitor,
                   std::string(FilmProgressPrefix) + BaseName(UpperCased(chart)) + ExtensionTag(UpperCased(chart)),
                   ProgressTextHeight(p));
      break;
    case BackEnd::DotMatrix:
      DotMatrixDump(screen, printer, upright, out, monitor, ProgressText(p, PrinterProgressPrefix, chart));
      break;
  }
  out.Flush();
  stream.Close();
}
