// pareto render --format, --scale, --width, --page: PDF, SVG and scaled PNG pictures of
// charts as the peers read them, and the command lines and files that are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/picture_compare.h"
#include "support/run_pareto.h"
#include "support/sample_charts.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

using RenderRun = testing_support::CommandResult;

// pareto render in folder, as a process of its own.
RenderRun RenderProcess(const fs::path& folder, std::vector<std::string> args,
                        const std::map<std::string, std::string>& env = {}) {
  // RunParetoCommand takes the subcommand as the first argument. args is a copy, so the caller's
  // vector stays as it was.
  args.insert(args.begin(), "render");
  return testing_support::RunParetoCommand(folder, args, env);
}

// Drops the contents and keeps the names, enough to tell whether a run added or removed anything.
std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& [name, contents] : testing_support::ListFolder(folder)) names.push_back(name);
  return names;
}

TEST(RenderPictures, BadPictureOptionsAreRefusedBeforeAnyChartIsRead) {
  // Covers values out of range (a scale of 0 or 9), a number with something after it (2x), unknown
  // words, a format that contradicts the extension of --out, a page size without PDF, and two
  // options that both set the size. Only a fragment of each message is checked, so its wording may
  // change around it.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--scale=0"}, "scale"},
      {{"--scale=9"}, "scale"},
      {{"--scale=2x"}, "scale"},
      {{"--width=8"}, "width"},
      {{"--width=99999"}, "width"},
      {{"--format=gif"}, "format"},
      {{"--format=pdf", "--out=chart.png"}, "--format"},
      {{"--format=svg", "--out=CHART.PDF"}, "--format"},
      {{"--page=a3", "--format=pdf"}, "page"},
      {{"--page=a4"}, "PDF"},
      {{"--scale=2", "--width=800"}, "--width"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    TempFolder dir;
    std::vector<std::string> args = c.args;
    args.push_back("NOSUCH.BAR");  // read, it would be a failure of its own (exit code 1)
    const RenderRun run = RenderProcess(dir.path(), args);
    EXPECT_EQ(run.exit_code, 2) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("NOSUCH"), std::string::npos) << run.errors;
    EXPECT_TRUE(Files(dir.path()).empty());
  }
}

TEST(RenderPictures, SizesPagesAndNamesOfThePictures) {
  TempFolder dir;
  for (const char* name : {"SALES", "TALL"}) SaveGalleryChart(GalleryChartNamed(name), dir.path(), Adapter::Vga, 2);
  // Uses EXPECT because an ASSERT in a lambda would leave only the lambda, not the test. A picture
  // that was not made is caught by the ASSERTs on reading it.
  auto render = [&](std::vector<std::string> args) {
    const RenderRun run = RenderProcess(dir.path(), args);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
  };
  // Four times the 640 x 480 screen: 2560 x 1920.
  render({"--scale=4", "--out=big.png", "SALES.BAR"});
  // The height follows from the width in the screen's proportions: 1000 * 480 / 640 = 750.
  render({"--width=1000", "--out=wide.png", "SALES.BAR"});
  render({"--out=sales.pdf", "SALES.BAR"});  // the format from the extension
  render({"--format=pdf", "--page=a4", "--out=a4.pdf", "SALES.BAR"});
  render({"--format=pdf", "--page=letter", "--out=letter.pdf", "SALES.BAR"});
  // The two screens of TALL become two pages of one PDF, but two SVG files, TALL-1.svg and
  // TALL-2.svg.
  render({"--format=pdf", "TALL.BAR"});
  render({"--format=svg", "TALL.BAR"});
  testing_support::RgbPicture big, wide;
  ASSERT_TRUE(testing_support::ReadRgbPng(dir.path() / "big.png", big));
  EXPECT_EQ(big.width, 2560);
  EXPECT_EQ(big.height, 1920);
  ASSERT_TRUE(testing_support::ReadRgbPng(dir.path() / "wide.png", wide));
  EXPECT_EQ(wide.width, 1000);
  EXPECT_EQ(wide.height, 750);
  // The strings follow pdfinfo's layout, column spaces included. Without --page the sheet is the
  // screen at three quarters of a point per pixel: 640 x 480 gives 480 x 360. The named paper
  // sizes lie on their long side.
  const struct {
    const char* file;
    const char* pages;
    const char* size;
  } pdfs[] = {
      {"sales.pdf", "Pages:           1", "480 x 360 pts"},
      {"a4.pdf", "Pages:           1", "841.89 x 595.28 pts (A4)"},
      {"letter.pdf", "Pages:           1", "792 x 612 pts (letter)"},
      {"TALL.pdf", "Pages:           2", "480 x 360 pts"},
  };
  for (const auto& pdf : pdfs) {
    SCOPED_TRACE(pdf.file);
    const std::string info = testing_support::CommandOutput("pdfinfo " + (dir.path() / pdf.file).string());
    EXPECT_NE(info.find(pdf.pages), std::string::npos) << info;
    EXPECT_NE(info.find(pdf.size), std::string::npos) << info;
  }
  // xmllint checks that the XML is well formed, not what it draws. It also fails if the file is
  // missing.
  for (const char* svg : {"TALL-1.svg", "TALL-2.svg"})
    EXPECT_EQ(std::system(("xmllint --noout " + (dir.path() / svg).string() + " 2>/dev/null").c_str()), 0) << svg;
  // Shrunk back, the large picture is the screen.
  testing_support::RgbPicture screen;
  render({"SALES.BAR"});
  ASSERT_TRUE(testing_support::ReadRgbPng(dir.path() / "SALES.png", screen));
  // The 4 must match the --scale of big.png: 2560 / 640. The large picture is drawn anew rather
  // than enlarged pixel by pixel, so the match is asked for 99 percent, not all.
  const auto agreement = testing_support::CompareWithScreen(screen, big, 4);
  EXPECT_GE(agreement.share, 0.99) << agreement.note;
}

TEST(RenderPictures, APdfHoldsTheChartsTextsAsText) {
  TempFolder dir;
  SaveGalleryChart(GalleryChartNamed("SALES"), dir.path(), Adapter::Vga, 2);
  SaveGalleryChart(GalleryChartNamed("DEFECTS"), dir.path(), Adapter::Ega, 1);
  // A long text reading upwards, a letter doubled in it: its letters lie close together.
  SaveGalleryChart({"SOLD",
                    [](ChartDocument& c) {
                      // The setup of SALES has to run first, or a vertical title set there would
                      // replace this one.
                      GalleryChartNamed("SALES").setup(c);
                      c.VerticalTitle = "DOLLARS SOLD IN 1991";
                    }},
                   dir.path(), Adapter::Vga, 2);
  const struct {
    const char* name;
    std::vector<const char*> wanted;
  } cases[] = {{"SALES", {"SALES BY REGION", "NORTH", "CENTRAL", "EXPORT", "UNITS"}},
               {"DEFECTS", {"DEFECTS BY CAUSE", "PLACEMENT", "WRONG", "SOLDER"}},
               {"SOLD", {"DOLLARS SOLD IN 1991"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RenderRun run = RenderProcess(dir.path(), {"--format=pdf", std::string(c.name) + ".BAR"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    // The "-" sends pdftotext's result to standard output instead of a file in the folder.
    const std::string text = testing_support::CommandOutput("pdftotext " + (dir.path() / (std::string(c.name) + ".pdf")).string() + " -");
    // The title of SOLD is looked for whole: if the two close Ls were taken for one, the text
    // would read "DOLARS" and not be found.
    for (const char* w : c.wanted) EXPECT_NE(text.find(w), std::string::npos) << w << " in:\n" << text;
  }
}

TEST(RenderPictures, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  TempFolder dir;
  SaveGalleryChart(GalleryChartNamed("SALES"), dir.path(), Adapter::Vga, 2);
  fs::create_directory(dir.path() / "taken.pdf");     // a folder where the file would go
  testing_support::WriteFile(dir.path() / "plain", "a file, not a folder");
  // Three ways for the file to fail: its name is taken by a folder, its parent is a plain file,
  // its parent does not exist. The command line itself is in order each time, so the exit code is
  // 1 and not 2.
  for (const char* out : {"--out=taken.pdf", "--out=plain/chart.svg", "--out=missing/chart.pdf"}) {
    SCOPED_TRACE(out);
    const std::vector<std::string> before = Files(dir.path());
    const RenderRun run = RenderProcess(dir.path(), {out, "SALES.BAR"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find("cannot be written"), std::string::npos) << run.errors;
    EXPECT_EQ(Files(dir.path()), before);  // no picture half written beside it
    // Catches a picture put inside the folder instead of in its place.
    EXPECT_TRUE(fs::is_empty(dir.path() / "taken.pdf"));
  }
}

TEST(RenderPictures, WithoutCairoPicturesAreRefusedByNameWhileTheScreenPngIsStillMade) {
  TempFolder dir;
  SaveGalleryChart(GalleryChartNamed("SALES"), dir.path(), Adapter::Vga, 2);
  // A library of cairo's name that the loader cannot load, found first.
  const fs::path libs = dir.path() / "libs";
  fs::create_directory(libs);
  testing_support::WriteFile(libs / "libcairo.so.2", "not a library");
  const std::map<std::string, std::string> env = {{"LD_LIBRARY_PATH", libs.string()}};
  const RenderRun pdf = RenderProcess(dir.path(), {"--format=pdf", "SALES.BAR"}, env);
  // A missing library counts as a refused request, not as a chart that failed. The message has to
  // name the package to install: "libcairo2" does not occur in the file name libcairo.so.2.
  EXPECT_EQ(pdf.exit_code, 2);
  EXPECT_NE(pdf.errors.find("libcairo2"), std::string::npos) << pdf.errors;
  EXPECT_FALSE(fs::exists(dir.path() / "SALES.pdf"));
  // Same environment, still with the unusable library: the plain screen PNG must not need cairo at
  // all.
  const RenderRun png = RenderProcess(dir.path(), {"SALES.BAR"}, env);
  EXPECT_EQ(png.exit_code, 0) << png.errors;
  EXPECT_TRUE(fs::exists(dir.path() / "SALES.png"));
}

TEST(RenderPictures, TheProgramDoesNotLoadCairoAtStart) {
  // ldd lists the libraries bound at link time, with those they need in turn; one opened later by
  // the running program does not appear. Linking cairo directly would make the program unable to
  // start without it.
  const std::string libraries = testing_support::CommandOutput("ldd " + testing_support::ParetoBinary());
  // Shows that ldd really gave a list. An empty output would contain no "cairo" either, and the
  // next check would pass for nothing.
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("cairo"), std::string::npos) << libraries;
}

// Into a file, and on a print route as one print job for the whole chart, handed to the
// print client without raw mode; a sideways chart on an upright sheet, its texts still
// read forwards.
TEST(RenderPictures, PrintingWithThePdfPrinterWritesOnePdfOfASheetForEachPage) {
  const struct {
    const char* chart;
    bool sideways;
    const char* pages;
    const char* size;
    std::vector<const char*> texts;
  } cases[] = {{"SHARE", false, "Pages:           1", "792 x 612 pts (letter)", {"MARKET SHARE"}},
               {"TALL", false, "Pages:           2", "792 x 612 pts (letter)", {"ALL STORES", "S21"}},
               {"SALES", true, "Pages:           1", "612 x 792 pts (letter)",
                {"SALES BY REGION", "first quarter 1991", "NORTH", "UNITS"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chart);
    TempFolder dir;
    GalleryChart chart = GalleryChartNamed(c.chart);
    if (c.sideways) {
      // The new setup holds its own copy of the old one, taken before the assignment. Reaching for
      // chart.setup through a reference instead would make it call itself without end.
      chart.setup = [setup = chart.setup](ChartDocument& d) {
        setup(d);
        d.Upright = false;
      };
    }
    SaveGalleryChart(chart, dir.path(), Adapter::Vga, 2);
    // A print client of our own, first on PATH: a line of arguments for each job, and the last job.
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    // Arguments are appended and the job is overwritten, so a second job shows as a second line in
    // lp-arguments. $PWD is the folder the command runs in, which puts both files beside the
    // chart.
    testing_support::WriteFile(bin / "lp", "#!/bin/sh\necho \"$@\" >> \"$PWD/lp-arguments\"\ncat > \"$PWD/lp-job\"\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    // /usr/bin and /bin stay on PATH because the script needs cat; the folder with the false lp
    // comes first so that it hides a real one.
    const std::map<std::string, std::string> env = {{"PARETO_DATA_DIR", std::string(PARETO_BINARY_DIR) + "/data"},
                                                    {"PAPERSIZE", "letter"},
                                                    {"PATH", bin.string() + ":/usr/bin:/bin"}};
    // The file name writes straight to disk, PRN goes through lp. Both are run before the checks,
    // so a print to sheet.pdf that also called lp would show as an extra line.
    for (const char* print : {"sheet.pdf", "PRN"}) {
      SCOPED_TRACE(print);
      const RenderRun run =
          RenderProcess(dir.path(), {std::string("--print=") + print, "--printer=11", std::string(c.chart) + ".BAR"}, env);
      ASSERT_EQ(run.exit_code, 0) << run.errors;
    }
    // echo without arguments writes just a newline, so this one character says both that lp ran
    // once and that it was given no options.
    EXPECT_EQ(ReadFile(dir.path() / "lp-arguments"), "\n");  // one job, no -o raw
    for (const char* file : {"sheet.pdf", "lp-job"}) {
      SCOPED_TRACE(file);
      const fs::path sheet = dir.path() / file;
      // One document: a second one appended would end in a second %%EOF.
      const std::string bytes = ReadFile(sheet);
      // The first and the last marker are the same one. The two are also equal if there is none,
      // but then pdfinfo finds no document and the page check fails.
      EXPECT_EQ(bytes.find("%%EOF"), bytes.rfind("%%EOF"));
      // Errors go into the same text, so a failed check prints pdfinfo's complaint.
      const std::string info = testing_support::CommandOutput("pdfinfo " + sheet.string() + " 2>&1");
      EXPECT_NE(info.find(c.pages), std::string::npos) << info;
      EXPECT_NE(info.find(c.size), std::string::npos) << info;
      const std::string text = testing_support::CommandOutput("pdftotext " + sheet.string() + " -");
      for (const char* wanted : c.texts) EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " in:\n" << text;
    }
  }
}

}  // namespace
