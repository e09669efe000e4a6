// The hardcopy as a picture in the whole program on the headless display: an output
// device named REPORT.PDF gets the chart as a PDF, REPORT.PRN the printer's bytes as
// ever, and the PDF printer entry hands a PDF to the print client without raw mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hardcopy/setup_run.h"
#include "host/host.h"
#include "support/png_reader.h"
#include "support/run_pareto.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LaserJet;
using testing_support::PdfQueue;
using testing_support::PrintThroughTheSetup;
using testing_support::ReadFile;
using testing_support::WriteFile;

TEST(PictureHardcopy, AnOutputDeviceNamedLikeAPdfGetsTheChartAsAPdf) {
  TempFolder dir;
  const auto run = PrintThroughTheSetup(dir, "<Up><Enter>REPORT.PDF<Enter>", LaserJet);
  EXPECT_EQ(run.exit_code, 1) << run.stderr_text;
  EXPECT_EQ(ReadFile(dir.path() / "DEVNAME.CNF"), "REPORT.PDF\r\n7\r\n");
  const fs::path pdf = dir.path() / "REPORT.PDF";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
  const std::string info = testing_support::CommandOutput("pdfinfo " + pdf.string());
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("480 x 360 pts"), std::string::npos) << info;
  const std::string text = testing_support::CommandOutput("pdftotext " + pdf.string() + " -");
  for (const char* wanted : {"Sales 1990", "West", "East"}) EXPECT_NE(text.find(wanted), std::string::npos) << text;
}

// A full-page chart is two screens: two pages of one PDF, or a NAME-1 and a NAME-2 file.
TEST(PictureHardcopy, BothPagesOfAFullPageChartReachThePicture) {
  const struct {
    const char* device;
    std::vector<const char*> files;
  } cases[] = {{"REPORT.PDF", {"REPORT.PDF"}},
               {"REPORT.SVG", {"REPORT-1.SVG", "REPORT-2.SVG"}},
               {"REPORT.PNG", {"REPORT-1.PNG", "REPORT-2.PNG"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    TempFolder dir;
    const auto run = PrintThroughTheSetup(dir, std::string("<Up><Enter>") + c.device + "<Enter>", LaserJet, {}, "TALL");
    EXPECT_EQ(run.exit_code, 1) << run.stderr_text;
    std::vector<std::string> pictures;
    for (const auto& [name, contents] : testing_support::ListFolder(dir.path()))
      if (name.starts_with("REPORT")) pictures.push_back(name);
    EXPECT_EQ(pictures, std::vector<std::string>(c.files.begin(), c.files.end()));
    for (const char* file : c.files) {
      const fs::path path = dir.path() / file;
      const std::string extension = path.extension().string();
      if (extension == ".PDF") {
        const std::string info = testing_support::CommandOutput("pdfinfo " + path.string() + " 2>&1");
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
      } else if (extension == ".SVG") {
        const fs::path png = dir.path() / "drawn.png";
        EXPECT_EQ(std::system(("rsvg-convert -o " + png.string() + " " + path.string()).c_str()), 0);
        testing_support::RgbPicture drawn;
        ASSERT_TRUE(testing_support::ReadRgbPng(png, drawn));
        EXPECT_EQ(drawn.width, 640);
      } else {
        PngImage picture;
        ASSERT_TRUE(ReadPng(path, picture));
        EXPECT_EQ(picture.width, 4 * 640);
      }
    }
  }
}

TEST(PictureHardcopy, AnyOtherNameKeepsThePrintersBytes) {
  TempFolder named, chart_file;
  const auto to_named = PrintThroughTheSetup(named, "<Up><Enter>REPORT.PRN<Enter>", LaserJet);
  const auto to_chart_file = PrintThroughTheSetup(chart_file, "<Up><Up><Enter>", LaserJet);
  EXPECT_EQ(to_named.exit_code, 1) << to_named.stderr_text;
  EXPECT_EQ(to_chart_file.exit_code, 1) << to_chart_file.stderr_text;
  const std::string bytes = ReadFile(named.path() / "REPORT.PRN");
  EXPECT_EQ(bytes.substr(0, 3), "\x1b*t");  // the LaserJet's raster resolution first
  EXPECT_EQ(bytes, ReadFile(chart_file.path() / "SALES.B"));
}

// One print job for the chart: a full-page chart's two sheets go as one document.
TEST(PictureHardcopy, ThePdfPrinterHandsOnePdfToThePrintClientWithoutRawMode) {
  const struct {
    const char* chart;
    const char* pages;
    const char* title;
  } cases[] = {{"SALES", "Pages:           1", "Sales 1990"}, {"TALL", "Pages:           2", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chart);
    TempFolder dir;
    // An lp of our own, first on PATH: a line of arguments for each job, and the last job.
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    WriteFile(bin / "lp", "#!/bin/sh\necho \"$@\" >> \"$PWD/lp-arguments\"\ncat > \"$PWD/lp-job\"\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const auto run = PrintThroughTheSetup(dir, "<Enter>", PdfQueue,
                                          {{"PATH", bin.string() + ":/usr/bin:/bin"}, {"PAPERSIZE", "a4"}}, c.chart);
    EXPECT_EQ(run.exit_code, 1) << run.stderr_text;
    EXPECT_EQ(ReadFile(dir.path() / "lp-arguments"), "\n");  // one job, no -o raw
    const fs::path job = dir.path() / "lp-job";
    EXPECT_EQ(ReadFile(job).substr(0, 5), "%PDF-");
    const std::string info = testing_support::CommandOutput("pdfinfo " + job.string() + " 2>&1");
    EXPECT_NE(info.find(c.pages), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    EXPECT_NE(testing_support::CommandOutput("pdftotext " + job.string() + " -").find(c.title), std::string::npos);
  }

  Host host;
  EXPECT_EQ(host.PrintCommandFor(Device::Lpt1, /*raw=*/false), std::vector<std::string>{"lp"});
}

}  // namespace
