#include "batch/render_command.h"

#include <malloc.h>

#include "batch/picture_request.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/command_line.h"
#include "batch/render_checks.h"
#include "document/chart_file.h"
#include "hardcopy/hardcopy.h"
#include "hardcopy/picture_hardcopy.h"
#include "host/dos_name.h"
#include "host/error_message.h"
#include "host/host.h"
#include "numbers/number_text.h"
#include "numbers/upper_case.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/plot_chart.h"
#include "render/png_snapshot.h"
#include "render/video_mode.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"
#include "shell/start_up.h"

namespace {

constexpr int ExitDrawn = 0;

struct RenderOptions {
  Adapter adapter = Adapter::Vga;
  std::string adapter_name = "vga";
  std::optional<int> mode;
  std::string out;
  std::vector<std::string> charts;
  std::string print;                 // --print: the hardcopy's bytes go to this file
  std::optional<int> printer_entry;  // --printer: entry of PRINTERS.DAT, else chrtmode.dat
  PictureRequest picture;            // --format, --scale, --width, --page
  // Takes arg when it is one of the options, as ReadCommandLine asks.
  std::optional<std::string> Take(const std::string& arg);
};

// A chart that could not be drawn: what to tell the user.
struct ChartFailure {
  std::string message;
  int exit_code = 1;
};

// A picture of cairo's with no cairo to draw it: no chart can be drawn.
struct CairoMissing {};

// The hardcopy of the page on the screen into the print file: page 1 makes the file,
// later pages of a full-page chart follow it, as they would on the printer. A device
// takes each page as a print job of its own, as the program prints them.
void PrintPage(Program& p, const RenderOptions& options, int page, bool more_pages) {
  // Remade by running the command again, like the pictures: not waited for onto the disk.
  p.host.MarkRemakeable(options.print);
  // The PDF printer's pages are the pages of one document, which it writes whole once
  // the last is drawn (the printer is known from page 1 on).
  if (page <= 1 || IsPdfPrinter(p) || DeviceNamed(options.print) != Device::None) {
    PrintChartToFile(p, options.printer_entry, options.print, static_cast<int16_t>(page), more_pages);
    return;
  }
  const std::string part = options.print + ".page";
  p.host.MarkRemakeable(part);
  PrintChartToFile(p, options.printer_entry, part);
  std::vector<uint8_t> bytes = p.host.ReadBytes(options.print, p.host.FileSize(options.print));
  const std::vector<uint8_t> page_bytes = p.host.ReadBytes(part, p.host.FileSize(part));
  bytes.insert(bytes.end(), page_bytes.begin(), page_bytes.end());
  p.host.WriteBytes(options.print, bytes);
  p.host.Erase(part);
}

int UsageError(const std::string& message) { return ::UsageError("render", message); }

bool EndsWith(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  return UpperCaseText(path.substr(path.size() - extension.size())) == UpperCaseText(extension);
}

// --out names the picture file itself (one chart, and the extension of its format).
bool OutIsFile(const RenderOptions& options) {
  return options.charts.size() == 1 && EndsWith(options.out, PictureExtension(options.picture.format));
}

// Whether --out ends like a picture file of any format.
bool OutLooksLikeAFile(const RenderOptions& options) {
  return options.charts.size() == 1 && PictureFormatOfFile(options.out).has_value();
}

// The name the chart reader opens: in capitals, ".BAR" added when the name's own last
// part has no extension.
std::string ChartFileNameOf(std::string_view given) {
  std::string name = UpperCaseText(given);
  const std::size_t cut = name.find_last_of(":\\/");
  const std::string_view last = cut == std::string::npos ? std::string_view(name) : std::string_view(name).substr(cut + 1);
  if (last.find('.') == std::string_view::npos) name += ".BAR";
  return name;
}

// The picture of the graphics screen as it is now, in the palette of its mode.
std::vector<uint8_t> ScreenPicture(const Graph& graph) {
  const std::array<Rgb, 16> colors = graph.Palette();
  std::vector<PaletteColor> palette;
  for (int i = 0; i <= graph.GetMaxColor() && i < 16; ++i) {
    const Rgb& c = colors[static_cast<std::size_t>(i)];
    palette.push_back(PaletteColor{c.r, c.g, c.b});
  }
  return EncodePng(graph.Width(), graph.Height(), graph.Pixels(), palette);
}

// The mode every chart is drawn in: --mode, else vidmode.dat as start-up reads it, else
// the adapter's highest mode. vidmode.dat is only read, never created.
int ChooseVideoMode(const RenderOptions& options, ProgramScreen& screen) {
  if (options.mode) return *options.mode;
  if (screen.host.FileExists(VideoModeFile)) {
    RunningProgram running(screen);
    Program& p = running.p;
    try {
      LoadVideoMode(p);
      return p.render.VideoMode;
    } catch (const RunError& error) {
      std::cerr << "pareto render: " << VideoModeFile << ": " << ErrorMessage(error.code) << " (error "
                << error.code << "); using the adapter's highest mode\n";
    }
  }
  int driver = GraphDriverId::Detect, mode = 0;
  screen.graph.DetectGraph(driver, mode);
  return mode;
}

// Loads and plots one chart; the pictures of its pages, in order.
std::vector<std::vector<uint8_t>> RenderChart(const RenderOptions& options, int video_mode,
                                              const std::string& chart, ProgramScreen& screen) {
  // A program of its own for each chart, so that nothing of one chart reaches the next;
  // every chart and page is drawn on the same screen, whose buffers are made once.
  RunningProgram running(screen);
  Program& p = running.p;
  Console& console = running.console;
  const bool recorded = !options.picture.screen_png;
  // A print may be the PDF printer's, which draws the recorded chart too.
  const bool recording = recorded || !options.print.empty();
  std::vector<PictureScreen> screens;
  Graph& graph = screen.graph;
  Host& host = screen.host;
  std::vector<std::vector<uint8_t>> pages;
  try {
    StartUp(p, video_mode);
    // The reader asks whether to abort when a file cannot be opened; here the user is
    // told why instead.
    if (UpperCaseText(chart).find(".DIF") == std::string::npos) host.OpenText(ChartFileNameOf(chart)).Close();
    else if (!host.FileExists(UpperCaseText(chart))) Fail(ErrorCode::FileNotFound);
    ChartDocument& c = p.chart;
    c.FileName = chart;
    LoadChartFile(p, /*batch=*/true, /*keep_margins=*/false, c.FileName, c.BarCount);
    if (c.BarCount < 1) throw ChartFailure{"the chart has no bars to plot"};
    // As the plot command draws, with no one at the keyboard for the hardcopy key.
    console.TextBackground(Color::Black);
    CloseAllWindows(p);
    if (recording) graph.StartRecording();
    else graph.StopRecording();
    graph.SetGraphMode(p.render.VideoMode);
    p.shell.GraphicsUsed = false;
    p.render.PageShown = [&](int page, bool more_pages) {
      if (options.print.empty() || !options.out.empty()) {
        if (recorded) screens.push_back(ScreenPictureOf(graph));
        else pages.push_back(ScreenPicture(graph));
      }
      if (!options.print.empty()) PrintPage(p, options, page, more_pages);
    };
    // The whole name, as the plot command passes it: a chart given by a long path is
    // still stamped with its own name; the hardcopy takes the first 40 characters itself.
    PlotChart(p, c.FileName, c.BarCount, c.Upright);
  } catch (const RunError& error) {
    throw ChartFailure{std::string(ErrorMessage(error.code)) + " (error " + std::to_string(error.code) + ")"};
  } catch (const ProgramExit& end) {
    if (end.code == 60) throw ChartFailure{"Printer driver not found.", 60};
    throw ChartFailure{"graphics could not be started"};
  } catch (const NoMoreKeys&) {
    throw ChartFailure{"the chart cannot be read without questions"};
  } catch (const PictureError& error) {  // the PDF printer's sheet
    throw ChartFailure{error.message};
  }
  if (recorded && !screens.empty()) {
    if (!CairoAvailable()) throw CairoMissing{};
    PictureOptions picture = options.picture.options;
    picture.title = p.chart.TopTitle.str();
    try {
      pages = PictureDocuments(screens, options.picture.format, picture);
    } catch (const PictureError& error) {
      throw ChartFailure{error.message};
    }
  }
  for (const auto& page : pages)
    if (page.empty()) throw ChartFailure{"the picture could not be made"};
  return pages;
}

// A picture file replaces the old one only once complete, as the program's files do, but
// is not waited for onto the disk: running the command again remakes it.
bool WritePicture(Host& host, const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  try {
    host.MarkRemakeable(path.string());
    host.WriteBytes(path.string(), bytes);
    return true;
  } catch (const RunError&) {
    return false;
  }
}

// Where the pictures of a chart go: PATH itself for one chart and a PATH ending in .png,
// else NAME.png in the folder PATH; pages of a two-page chart get -1 and -2.
std::vector<std::filesystem::path> PictureFiles(const RenderOptions& options, const std::string& chart,
                                                std::size_t pages) {
  const std::string extension(PictureExtension(options.picture.format));
  std::filesystem::path base;
  if (OutIsFile(options)) {
    base = options.out.substr(0, options.out.size() - extension.size());
  } else {
    const std::filesystem::path folder = options.out.empty() ? std::filesystem::path(".") : std::filesystem::path(options.out);
    base = folder / FileBaseName(chart);
  }
  std::vector<std::filesystem::path> files;
  if (pages == 1) {
    files.push_back(OutIsFile(options) ? std::filesystem::path(options.out)
                                       : std::filesystem::path(base.string() + extension));
    return files;
  }
  for (std::size_t i = 1; i <= pages; ++i) files.push_back(base.string() + "-" + std::to_string(i) + extension);
  return files;
}

std::optional<std::string> RenderOptions::Take(const std::string& arg) {
  if (auto v = OptionValue(arg, "--adapter")) {
    const auto named = AdapterFromName(*v);
    if (!named) return "unknown adapter '" + *v + "'";
    adapter = *named;
    adapter_name = *v;
  } else if (auto v = OptionValue(arg, "--mode")) {
    mode = WholeNumber(*v, -32768, 32767);
    if (!mode) return "the mode must be a number: '" + *v + "'";
  } else if (auto v = OptionValue(arg, "--print")) {
    if (v->empty()) return "--print needs a file";
    print = *v;
  } else if (auto v = OptionValue(arg, "--printer")) {
    printer_entry = WholeNumber(*v, 1, 32767);
    if (!printer_entry) return "the printer must be an entry number: '" + *v + "'";
  } else if (auto v = OptionValue(arg, "--out")) {
    if (v->empty()) return "--out needs a file or folder";
    out = *v;
  } else {
    return TakePictureOption(arg, picture);
  }
  return "";
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args) {
  RenderOptions options;
  if (const auto ended = ReadCommandLine("render", RenderUsage, args, options, options.charts)) return *ended;
  if (options.charts.empty()) return UsageError("no chart file given");
  if (!options.print.empty() && options.charts.size() != 1) return UsageError("--print takes one chart");
  if (options.printer_entry && options.print.empty()) return UsageError("--printer needs --print");
  if (const std::string wrong = SettlePictureRequest(options.picture, options.out, OutLooksLikeAFile(options));
      !wrong.empty())
    return UsageError(wrong);
  // cairo and the dozen libraries it brings load while the first chart is read and
  // drawn: its picture waits only for what is left of the loading.
  std::optional<std::jthread> loading;
  if (!options.picture.screen_png) loading.emplace([] { CairoAvailable(); });

#ifdef __GLIBC__
  // Each chart's encoder takes and gives back a few hundred kilobytes. Kept by the
  // allocator instead of returned to the system, they are not faulted in and zeroed
  // afresh for every chart of a long run.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  ProgramScreen screen(options.adapter);
  // A mode or a printer that cannot be had is told before any chart is read, and
  // without naming a chart that is not at fault.
  std::optional<RenderRefusal> refusal;
  if (options.mode) refusal = RefuseMode(screen.graph, options.adapter_name, *options.mode);
  if (!refusal && !options.print.empty()) refusal = RefusePrinter(screen.graph, screen.host, options.printer_entry);
  if (refusal) {
    std::cerr << "pareto render: " << refusal->message << "\n";
    return refusal->exit_code;
  }
  if (!options.out.empty() && !OutIsFile(options)) {
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (ec) {
      std::cerr << "pareto render: " << options.out << ": the folder cannot be made (" << ec.message() << ")\n";
      return ExitFailed;
    }
  }

  int video_mode = 0;
  try {
    video_mode = ChooseVideoMode(options, screen);
  } catch (const ProgramExit&) {
    std::cerr << "pareto render: graphics could not be started\n";
    return ExitFailed;
  }
  int exit_code = ExitDrawn;
  for (const std::string& chart : options.charts) {
    try {
      const auto pages = RenderChart(options, video_mode, chart, screen);
      const auto files = PictureFiles(options, chart, pages.size());
      for (std::size_t i = 0; i < pages.size(); ++i)
        if (!WritePicture(screen.host, files[i], pages[i])) throw ChartFailure{files[i].string() + " cannot be written"};
    } catch (const ChartFailure& failure) {
      std::cerr << "pareto render: " << chart << ": " << failure.message << "\n";
      exit_code = failure.exit_code;
    } catch (const CairoMissing&) {
      std::cerr << "pareto render: " << CairoMissingMessage << "\n";
      return ExitUsage;
    }
  }
  return exit_code;
}
