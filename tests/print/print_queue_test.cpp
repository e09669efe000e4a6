// Printing through a real print queue: the system's scheduler, started by the test from
// a configuration of its own, with a raw queue whose printer is a socket on 127.0.0.1.
// The PDF printer entry's job arrives as a PDF of the chart that the PDF readers take
// for the chart on the screen; the LaserJet's bytes arrive exactly as the program writes
// them into a file. The user's own ways of naming the queue are used: CUPS_SERVER and
// LPDEST for the plain client, a PARETO_LPT1 command line with -h and -d.
//
// Without the print server packages the whole test is skipped (exit code 77).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hardcopy/setup_run.h"
#include "print/print_server.h"
#include "support/picture_compare.h"
#include "support/png_reader.h"
#include "support/run_pareto.h"
#include "support/sample_charts.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using print_testing::PrintedJob;
using print_testing::PrintServer;
using print_testing::RunTool;
using testing_support::CompareWithScreen;
using testing_support::LaserJet;
using testing_support::PdfQueue;
using testing_support::PrintThroughTheSetup;
using testing_support::ReadFile;
using testing_support::ReadRgbPng;
using testing_support::RgbPicture;
using testing_support::WriteFile;

constexpr const char* PdfFormat = "application/pdf";
constexpr const char* RawFormat = "application/vnd.cups-raw";
constexpr const char* Today = "1991-03-05";  // the same date stamp on the print and the screen

// One print server for every test here: starting one takes a while.
class PrintQueue : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<PrintServer>(); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(server_->running());
    (void)server_->Printed();  // nothing of an earlier test is taken for this one's
  }

  static PrintServer& server() { return *server_; }

  // The settings a user makes to print on the queue with the plain client: the server
  // and the default destination. A loaded machine gets time to hand the job over.
  static std::map<std::string, std::string> QueueSettings(const std::string& paper = "a4") {
    return {{"CUPS_SERVER", server_->server()},
            {"LPDEST", PrintServer::Queue},
            {"PAPERSIZE", paper},
            {"PARETO_TODAY", Today},
            {"PARETO_PRINT_WAIT_MS", "30000"}};
  }
  static std::vector<std::string> Words(const std::map<std::string, std::string>& settings) {
    std::vector<std::string> words;
    for (const auto& [name, value] : settings) words.push_back(name + "=" + value);
    return words;
  }

  // pareto render with --print and the printer entry, in folder.
  static print_testing::ToolRun RenderPrint(const fs::path& folder, const std::string& print, const char* entry,
                                            const std::string& chart,
                                            const std::map<std::string, std::string>& settings) {
    return RunTool({testing_support::ParetoBinary(), "render", "--print=" + print, std::string("--printer=") + entry,
                    chart + ".BAR"},
                   print_testing::ServerWait, folder, Words(settings));
  }

 private:
  static std::unique_ptr<PrintServer> server_;
};

std::unique_ptr<PrintServer> PrintQueue::server_;

// The screen's pages of the chart, as pareto render draws them in folder: NAME.png, or
// NAME-1.png and NAME-2.png.
std::vector<RgbPicture> ScreenPages(const fs::path& folder, const std::string& chart) {
  const fs::path out = folder / "screen";
  fs::create_directories(out);
  const auto run = RunTool({testing_support::ParetoBinary(), "render", "--out=" + out.string(), chart + ".BAR"},
                           print_testing::ServerWait, folder, {std::string("PARETO_TODAY=") + Today});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  std::vector<RgbPicture> pages;
  for (const char* suffix : {"", "-1", "-2"}) {
    RgbPicture page;
    if (ReadRgbPng(out / (chart + suffix + ".png"), page)) pages.push_back(page);
  }
  return pages;
}

struct SheetRectangle {
  RgbPicture sheet;
  int left = 0, top = 0, across = 0, down = 0;  // the part that is not paper
};

// Page n of the PDF drawn by poppler at dpi, and where the chart lies on it.
SheetRectangle DrawnSheet(const fs::path& pdf, int page, double dpi) {
  SheetRectangle drawn;
  const fs::path png = pdf.parent_path() / "sheet";
  const auto run = RunTool({"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                            std::to_string(page), "-singlefile", "-png", pdf.string(), png.string()});
  if (run.exit_code != 0 || !ReadRgbPng(png.string() + ".png", drawn.sheet)) {
    ADD_FAILURE() << "pdftoppm did not draw page " << page << ": " << run.output;
    return drawn;
  }
  const RgbPicture& sheet = drawn.sheet;
  int left = sheet.width, right = -1, top = sheet.height, bottom = -1;
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      const auto& p = sheet.At(x, y);
      if (p[0] > 240 && p[1] > 240 && p[2] > 240) continue;  // paper
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (right >= left) drawn = {std::move(drawn.sheet), left, top, right - left + 1, bottom - top + 1};
  return drawn;
}

// The chart as it lies on page n of the PDF, at the screen's size: drawn with eight
// sheet pixels to each screen pixel (the resolution found from a first drawing), fine
// enough that poppler's rounding of the fill patterns' tiles to whole pixels stays
// inside the screen pixel, and each screen pixel taken from the middle of its place (a
// sideways chart lies turned a quarter clockwise, the screen's left column at the top).
RgbPicture ChartOnTheSheet(const fs::path& pdf, int page, int width, int height, bool sideways) {
  constexpr double FirstDpi = 150;
  constexpr int Factor = 8;
  const SheetRectangle first = DrawnSheet(pdf, page, FirstDpi);
  const int screen_across = sideways ? height : width;
  RgbPicture chart;
  if (first.across == 0) return chart;
  const SheetRectangle drawn = DrawnSheet(pdf, page, FirstDpi * Factor * screen_across / first.across);
  if (drawn.across == 0) return chart;
  chart.width = width;
  chart.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = sideways ? (height - 1 - y + 0.5) / height : (x + 0.5) / width;
      const double v = sideways ? (x + 0.5) / width : (y + 0.5) / height;
      chart.pixels.push_back(
          drawn.sheet.At(drawn.left + static_cast<int>(u * drawn.across), drawn.top + static_cast<int>(v * drawn.down)));
    }
  return chart;
}

// The gallery's SALES chart with a sideways hardcopy.
void PutSidewaysChart(const fs::path& folder) {
  const GalleryChart& sales = GalleryChartNamed("SALES");
  SaveGalleryChart({"SIDEWAYS",
                    [&](ChartDocument& c) {
                      sales.setup(c);
                      c.Upright = false;
                    }},
                   folder, Adapter::Vga, 2);
}

struct PdfChart {
  const char* chart;
  void (*put)(const fs::path& folder);  // writes the chart file, where it is the test's own
  const char* paper;                    // PAPERSIZE
  const char* pages;                    // as pdfinfo says it
  const char* sheet;                    // the page size as pdfinfo names it
  bool sideways;
  std::vector<const char*> texts;  // the top title and bar labels
};

const PdfChart PdfCharts[] = {
    {"SALES", nullptr, "a4", "Pages:           1", "(A4)", false, {"Sales 1990", "West", "East"}},
    {"TALL", nullptr, "letter", "Pages:           2", "(letter)", false, {"ALL STORES", "S01", "S21"}},
    {"SIDEWAYS", PutSidewaysChart, "a4", "Pages:           1", "(A4)", true, {"SALES BY REGION", "NORTH", "EXPORT"}},
};

// Whether pdfinfo's page size stands upright (taller than wide).
bool Portrait(const std::string& info) {
  const std::size_t at = info.find("Page size:");
  double width = 0, height = 0;
  if (at == std::string::npos || std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height) != 2) {
    ADD_FAILURE() << "no page size in\n" << info;
    return false;
  }
  return height > width;
}

// A job of the PDF printer: one PDF document of the chart, every page on the sheet
// asked for, its texts findable, each page's picture the screen's.
void ExpectThePdfOfTheChart(const PrintedJob& job, const PdfChart& c, const fs::path& folder) {
  EXPECT_EQ(job.format, PdfFormat);  // not sent raw: the queue converts it for its printer
  ASSERT_EQ(job.bytes.substr(0, 5), "%PDF-");
  const fs::path pdf = folder / "job.pdf";
  WriteFile(pdf, job.bytes);
  const auto info = RunTool({"pdfinfo", pdf.string()});
  EXPECT_EQ(info.exit_code, 0) << info.output;
  EXPECT_NE(info.output.find(c.pages), std::string::npos) << info.output;
  EXPECT_NE(info.output.find(c.sheet), std::string::npos) << info.output;
  EXPECT_EQ(Portrait(info.output), c.sideways) << info.output;  // the sheet turned to hold the chart
  const auto text = RunTool({"pdftotext", pdf.string(), "-"});
  for (const char* wanted : c.texts) EXPECT_NE(text.output.find(wanted), std::string::npos) << wanted << "\n" << text.output;
  const std::vector<RgbPicture> screens = ScreenPages(folder, c.chart);
  ASSERT_FALSE(screens.empty());
  for (std::size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const RgbPicture on_sheet =
        ChartOnTheSheet(pdf, static_cast<int>(i + 1), screens[i].width, screens[i].height, c.sideways);
    const auto agreement = CompareWithScreen(screens[i], on_sheet);
    EXPECT_GE(agreement.share, 0.99) << agreement.note;
  }
}

TEST_F(PrintQueue, ThePdfEntryPrintsTheChartAsOnePdfJobFromTheMenusAndTheCommandLine) {
  for (const PdfChart& c : PdfCharts) {
    SCOPED_TRACE(c.chart);
    {
      SCOPED_TRACE("P after the plot");
      TempFolder dir;
      if (c.put) c.put(dir.path());
      const auto run = PrintThroughTheSetup(dir, "<Enter>", PdfQueue, QueueSettings(c.paper), c.chart);
      EXPECT_EQ(run.exit_code, 1) << run.stderr_text;
      const std::vector<PrintedJob> jobs = server().Printed();
      ASSERT_EQ(jobs.size(), 1u) << server().Log();
      ExpectThePdfOfTheChart(jobs[0], c, dir.path());
    }
    {
      SCOPED_TRACE("pareto render --print=PRN");
      TempFolder dir;
      if (c.put) c.put(dir.path());
      testing_support::PutPrinterFilesAndChart(dir.path(), c.chart);
      const auto run = RenderPrint(dir.path(), "PRN", PdfQueue, c.chart, QueueSettings(c.paper));
      EXPECT_EQ(run.exit_code, 0) << run.output;
      const std::vector<PrintedJob> jobs = server().Printed();
      ASSERT_EQ(jobs.size(), 1u) << server().Log();
      ExpectThePdfOfTheChart(jobs[0], c, dir.path());
    }
  }
}

// The queue passes a raw job through untouched: what arrives is byte for byte what the
// program writes into a print file for the same chart and printer.
TEST_F(PrintQueue, TheLaserJetsBytesArriveAsTheProgramWritesThemIntoAFile) {
  {
    SCOPED_TRACE("P after the plot, PARETO_LPT1 naming the server and the queue");
    TempFolder to_queue, to_file;
    std::map<std::string, std::string> settings = QueueSettings();
    settings.erase("CUPS_SERVER");
    settings.erase("LPDEST");
    settings["PARETO_LPT1"] = "lp -h " + server().server() + " -d " + PrintServer::Queue + " -o raw";
    const auto printed = PrintThroughTheSetup(to_queue, "<Enter>", LaserJet, settings);
    const auto filed = PrintThroughTheSetup(to_file, "<Up><Enter>REPORT.PRN<Enter>", LaserJet, settings);
    EXPECT_EQ(printed.exit_code, 1) << printed.stderr_text;
    EXPECT_EQ(filed.exit_code, 1) << filed.stderr_text;
    const std::vector<PrintedJob> jobs = server().Printed();
    ASSERT_EQ(jobs.size(), 1u) << server().Log();
    EXPECT_EQ(jobs[0].format, RawFormat);
    const std::string file = ReadFile(to_file.path() / "REPORT.PRN");
    EXPECT_EQ(file.substr(0, 3), "\x1b*t");
    EXPECT_TRUE(jobs[0].bytes == file) << jobs[0].bytes.size() << " bytes arrived, " << file.size() << " in the file";
  }
  // A chart of two pages: a job for each, as the program prints them.
  for (const char* chart : {"SALES", "TALL"}) {
    SCOPED_TRACE(std::string("pareto render --print=PRN ") + chart);
    TempFolder dir;
    testing_support::PutPrinterFilesAndChart(dir.path(), chart);
    const auto printed = RenderPrint(dir.path(), "PRN", LaserJet, chart, QueueSettings());
    const auto filed = RenderPrint(dir.path(), "REPORT.PRN", LaserJet, chart, QueueSettings());
    EXPECT_EQ(printed.exit_code, 0) << printed.output;
    EXPECT_EQ(filed.exit_code, 0) << filed.output;
    const std::vector<PrintedJob> jobs = server().Printed();
    ASSERT_EQ(jobs.size(), std::string(chart) == "TALL" ? 2u : 1u) << server().Log();
    std::string arrived;
    for (const PrintedJob& job : jobs) {
      EXPECT_EQ(job.format, RawFormat);
      arrived += job.bytes;
    }
    const std::string file = ReadFile(dir.path() / "REPORT.PRN");
    EXPECT_TRUE(arrived == file) << arrived.size() << " bytes arrived, " << file.size() << " in the file";
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!print_testing::PrintSystemInstalled()) {
    std::printf("no print server here (cupsd, lpadmin, lpstat, lp): skipped\n");
    return 77;
  }
  return RUN_ALL_TESTS();
}
