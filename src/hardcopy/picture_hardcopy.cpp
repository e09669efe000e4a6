#include "hardcopy/picture_hardcopy.h"

#include <string>
#include <vector>

#include "hardcopy/hardcopy.h"
#include "hardcopy/output_names.h"
#include "hardcopy/private/screen_monitor.h"
#include "host/host.h"
#include "numbers/upper_case.h"
#include "picture/picture.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/dialogs/prompts.h"

struct PicturePages {
  std::vector<PictureScreen> screens;
};

namespace {

// A PNG hardcopy has four pixels a side for each of the screen's: as sharp as a printed
// page needs, with the screen's hatching still visible.
constexpr int PngHardcopyScale = 4;
constexpr std::string_view NoCairoText = "PICTURES NEED CAIRO: INSTALL libcairo2";

constexpr uint8_t OutputKindOther = 7;

std::string PictureDevice(const Program& p) { return p.hardcopy.DeviceName.str(); }

// NAME.EXT as NAME-n.EXT, for the pages of a full-page chart.
std::string PageFileName(std::string_view name, int page) {
  const std::size_t dot = name.find_last_of('.');
  return std::string(name.substr(0, dot)) + "-" + std::to_string(page) + std::string(name.substr(dot));
}

// The paper of the system's printers: Letter where libpaper's setting says so, else A4.
PaperSize SystemPaper(Program& p) {
  std::string paper = p.host.GetEnv("PAPERSIZE").value_or("");
  if (paper.empty() && p.host.FileExists("/etc/papersize")) {
    const std::vector<uint8_t> bytes = p.host.ReadBytes("/etc/papersize", 64);
    paper.assign(bytes.begin(), bytes.end());
  }
  return UpperCaseText(paper).find("LETTER") != std::string::npos ? PaperSize::Letter : PaperSize::A4;
}

// Without cairo nothing is written: the user is told in the strip at the top of the screen.
bool CairoThere(Program& p) {
  if (CairoAvailable()) return true;
  ScreenMonitor(p).ShowText(NoCairoText);
  ErrorBeep(p);
  return false;
}

std::string ChartTitle(const Program& p) { return p.chart.TopTitle.str(); }

}  // namespace

bool OutputIsPicture(const Program& p) {
  return p.hardcopy.OutputKind == OutputKindOther && PictureFormatOfFile(PictureDevice(p)).has_value();
}

bool IsPdfPrinter(const Program& p) {
  return UpperCased(p.hardcopy.PrinterConfig.PrinterName.str()).find("PDF") != std::string::npos;
}

void RecordForHardcopy(Program& p) {
  if (OutputIsPicture(p) || IsPdfPrinter(p)) p.graph.StartRecording();
  else p.graph.StopRecording();
}

void PictureHardcopy(Program& p, std::string_view chart_name, bool upright, int16_t page) {
  const std::string device = PictureDevice(p);
  const PictureFormat format = *PictureFormatOfFile(device);
  HardcopyState& h = p.hardcopy;
  if (page <= 1 || !h.PicturePagesSoFar) h.PicturePagesSoFar = std::make_shared<PicturePages>();
  h.PicturePagesSoFar->screens.push_back(ScreenPictureOf(p.graph));
  if (!CairoThere(p)) return;
  ShowProgress(p, PrinterProgressPrefix, chart_name);

  PictureOptions options;
  options.sideways = !upright;
  options.title = ChartTitle(p);
  if (format == PictureFormat::Png) options.scale = PngHardcopyScale;
  std::vector<std::vector<uint8_t>> files;
  try {
    if (format == PictureFormat::Pdf) {
      files = PictureDocuments(h.PicturePagesSoFar->screens, format, options);
    } else {
      files = PictureDocuments({h.PicturePagesSoFar->screens.back()}, format, options);
    }
  } catch (const PictureError& error) {
    ScreenMonitor(p).ShowText(error.message.substr(0, 40));
    ErrorBeep(p);
    return;
  }
  // A full-page horizontal chart is drawn as two screens.
  const bool two_pages = p.chart.FullPage && p.chart.Horizontal && !p.chart.PieChart;
  const bool paged = two_pages && format != PictureFormat::Pdf;
  p.host.WriteBytes(paged ? PageFileName(device, page) : device, files.front());
}

std::vector<uint8_t> PdfPrinterSheets(Program& p, bool upright, int16_t page) {
  HardcopyState& h = p.hardcopy;
  if (page <= 1 || !h.PicturePagesSoFar) h.PicturePagesSoFar = std::make_shared<PicturePages>();
  h.PicturePagesSoFar->screens.push_back(ScreenPictureOf(p.graph));
  PictureOptions options;
  options.sideways = !upright;
  options.title = ChartTitle(p);
  options.paper = SystemPaper(p);
  return DrawPdf(h.PicturePagesSoFar->screens, options);
}

void PdfPrinterHardcopy(Program& p, std::string_view chart_name, bool upright, int16_t page, bool more_pages) {
  if (!CairoThere(p)) return;
  std::vector<uint8_t> pdf;
  try {
    pdf = PdfPrinterSheets(p, upright, page);
    ShowProgress(p, PrinterProgressPrefix, chart_name);
    if (more_pages) return;  // one print job for the whole chart
  } catch (const PictureError& error) {
    ScreenMonitor(p).ShowText(error.message.substr(0, 40));
    ErrorBeep(p);
    return;
  }
  // The standard printer and the named devices take the PDF as a document for the print
  // system to convert; a file takes it as it is.
  const HardcopyState& h = p.hardcopy;
  std::string target = h.DeviceName.str();
  if (IsPrinterDevice(target) || h.OutputKind <= 1) target = "PRN";
  else if (target.find("****") != std::string::npos) target = OutputFileName(p, chart_name.empty() ? "NONAME" : chart_name);
  OutputStream out = p.host.OpenDocumentOutput(target);
  out.Write(std::span<const uint8_t>(pdf.data(), pdf.size()));
  out.Close();
}
