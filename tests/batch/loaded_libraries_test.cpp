// The commands that show no screen load no display library: the terminal's (ncurses,
// chafa and what chafa brings), the window's (SDL), nor what only vector pictures and
// workbooks need (cairo, xlsxwriter). Asked of the dynamic loader itself, for the
// binary's needed libraries and for each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_pareto.h"
#include "support/sample_charts.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* DisplayLibraries[] = {"ncurses", "tinfo", "chafa", "glib", "pcre2",
                                            "SDL",     "cairo", "xlsxwriter"};

// The display libraries among the library files named in text: ldd's listing (a file
// name first on each line) or the loader's log ("file=NAME [0];  needed by ..."); each
// once, in the order first named.
std::vector<std::string> DisplayLibrariesIn(const std::string& text) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (const std::size_t at = line.find("file="); at != std::string::npos) line = line.substr(at + 5);
    line = line.substr(line.find_first_not_of(" \t") == std::string::npos ? line.size() : line.find_first_not_of(" \t"));
    const std::string file = line.substr(0, line.find_first_of(" \t"));
    for (const char* name : DisplayLibraries)
      if (file.find(name) != std::string::npos && std::find(found.begin(), found.end(), file) == found.end())
        found.push_back(file);
  }
  return found;
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(LoadedLibraries, TheBinaryNeedsNoDisplayLibrary) {
  const std::string listing = CommandOutput("ldd '" + testing_support::ParetoBinary() + "' 2>&1");
  ASSERT_NE(listing.find("libc.so"), std::string::npos) << listing;
  EXPECT_EQ(DisplayLibrariesIn(listing), std::vector<std::string>{});
}

TEST(LoadedLibraries, CommandsWithoutAScreenLoadNone) {
  TempFolder scratch;
  const fs::path work = testing_support::WorkDir(scratch, "1\r\n2\r\n");
  testing_support::WriteFile(work / "none.keys", "");
  SaveGalleryChart(Gallery().front(), work, Adapter::Vga, 2);
  const std::string chart = std::string(Gallery().front().name) + ".BAR";
  const struct {
    const char* name;
    std::string arguments;
    int exit_code;
  } runs[] = {
      {"--version", "--version", 0},
      {"--help", "--help", 0},
      {"render --help", "render --help", 0},
      {"render", "render " + chart, 0},
      {"render --print", "render --print=chart.prn " + chart, 0},
      {"convert to DIF", "convert " + chart + " chart.dif", 0},
      {"convert to CSV", "convert " + chart + " chart.csv", 0},
      {"headless start to the menu", "--display=headless --keys=none.keys", 3},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    const fs::path log = scratch.path() / "loader";
    fs::remove_all(log);
    fs::create_directories(log);
    const std::string command = "cd '" + work.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT='" +
                                (log / "ld").string() + "' '" + testing_support::ParetoBinary() + "' " +
                                run.arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), run.exit_code);
    std::string loaded;
    for (const auto& entry : fs::directory_iterator(log)) loaded += testing_support::ReadFile(entry.path());
    ASSERT_NE(loaded.find("file="), std::string::npos) << "the loader wrote no log";
    EXPECT_EQ(DisplayLibrariesIn(loaded), std::vector<std::string>{});
  }
}

}  // namespace
