// Extreme inputs for the readers: a 1 MiB line with no line end, CR alone as the line
// end, NUL bytes and bytes 0x80-0xFF in texts, a number beyond the largest real, an
// empty file, a folder in a file's place, and every limit at the limit and one over.
// Each gives the reader's cut or its error; each runs in a child process held to a few
// seconds of CPU and, outside the sanitizer builds, to 64 MiB more memory than it
// started with.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "display/key_script.h"
#include "document/chart_file.h"
#include "document/data_drive.h"
#include "document/file_commands.h"
#include "hardcopy/printer_setup.h"
#include "render/video_mode.h"
#include "shell/start_up.h"
#include "support/fuzz_program.h"

#if defined(__SANITIZE_ADDRESS__)
// Both compiler families end in the same macro: GCC defines __SANITIZE_ADDRESS__, while Clang
// answers through __has_feature. The feature test below is nested because a preprocessor without
// __has_feature could not parse the call in a single condition.
#define PARETO_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARETO_UNDER_SANITIZER 1
#endif
#endif

namespace {

#ifdef PARETO_UNDER_SANITIZER
constexpr int CpuLimitS = 60;
constexpr bool MeasureMemory = false;  // the sanitizer's shadow memory is no measure
#else
// Seconds of CPU for one case. Limited passes four times this as the wall-clock limit, so 5 s of
// work gets 20 s of real time and a case that blocks without computing is still ended.
constexpr int CpuLimitS = 5;
constexpr bool MeasureMemory = true;
#endif
// In KiB because /proc/self/status reports its sizes that way: 64 * 1024 = 65536.
constexpr long MemoryLimitKiB = 64 * 1024;

// Turns a key script such as "1<Enter>" into the flat row of bytes that FuzzProgram takes, joining
// the deliveries in order, so the borders between them are lost. The script must parse, because
// the result is used without a test.
std::vector<uint8_t> Keys(std::string_view script) {
  std::vector<uint8_t> bytes;
  const std::optional<KeyScript> parsed = ParseKeyScript(script);
  for (const KeyDelivery& d : parsed->deliveries) bytes.insert(bytes.end(), d.bytes.begin(), d.bytes.end());
  return bytes;
}

// Reads one size from the process's own status. The field must include its colon: for "VmRSS:" and
// a line "VmRSS:    5120 kB", stol skips the blanks, stops before " kB" and gives 5120. A field
// that is not found gives 0.
long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

// Runs the case in a child: its message, or the limit it broke.
std::string Limited(const std::function<std::string()>& body) {
  const hardening::ChildOutcome outcome = hardening::InChild(
      [&]() -> std::string {
        // Taken inside the child and before the body, so what the test program already occupies is
        // not charged to the case.
        const long before_kib = StatusKiB("VmRSS:");
        std::string message = body();
        // VmHWM is the highest resident size so far, not the present one, so memory the body took
        // and gave back before returning still counts.
        const long peak_kib = StatusKiB("VmHWM:");
        // A message from the case itself wins over the memory limit, so the first cause is the one
        // reported. Growth of exactly 65536 KiB passes and 65537 fails; the division rounds down,
        // so that failure reads "64 MiB".
        if (MeasureMemory && message.empty() && peak_kib - before_kib > MemoryLimitKiB)
          message = "peak memory grew by " + std::to_string((peak_kib - before_kib) / 1024) + " MiB";
        return message;
      },
      CpuLimitS, 4 * CpuLimitS);
  if (!outcome.ended) return outcome.message;
  return outcome.message;
}

// A case of the extremes: what it is, and a check that runs it and says what did not hold.
struct ExtremeCase {
  const char* name;
  // Returns an empty string when the case holds. It runs in the child, so the string is what comes
  // back; changes it makes to captured variables do not reach the parent.
  std::function<std::string()> check;
};

// Each case in a child of its own, under the limits: none may report anything.
void ExpectAllHold(std::initializer_list<ExtremeCase> cases) {
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT, so one failing case does not keep the later ones from running;
    // the trace above names the case in the failure.
    EXPECT_EQ(Limited(c.check), "");
  }
}

// The lines of a chart file: the small vertical chart of the seed corpus, with its bars
// replaced.
struct Bar {
  // The value is text, not a number, so that a test can put a numeral such as 1e309 into the file
  // exactly as written.
  std::string value, label;
};
// Builds a file from the seed with the title, bar count, bars and patterns exchanged. The count
// and the number of patterns follow from bars, so a file with 81 bars is consistent in itself and
// fails on the limit alone.
std::string ChartText(const std::string& title, const std::vector<Bar>& bars, const char* eol = "\r\n") {
  std::ifstream in(std::string(PARETO_FUZZ_DIR) + "/corpus/chart_file/vertical.bar", std::ios::binary);
  std::vector<std::string> seed;
  for (std::string line; std::getline(in, line);) {
    // getline takes away the LF but leaves the CR. It must go here, or the line end chosen by eol
    // would be added after an old CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    seed.push_back(line);
  }
  // The seed: 7 texts, 3, two scale lines, 3 bars of 4 lines, the separator, 3 patterns.
  std::vector<std::string> lines = {title};
  lines.insert(lines.end(), seed.begin() + 1, seed.begin() + 7);
  lines.push_back(std::to_string(bars.size()));
  lines.insert(lines.end(), seed.begin() + 8, seed.begin() + 10);
  for (const Bar& b : bars) lines.insert(lines.end(), {b.value, "2", b.label, "0"});
  lines.push_back("");
  for (std::size_t i = 0; i < bars.size(); ++i) lines.push_back("1");
  lines.insert(lines.end(), seed.begin() + 26, seed.end());
  std::string text;
  for (const std::string& l : lines) text += l + eol;
  return text;
}

std::vector<Bar> Bars(int n, std::size_t label_length = 5) {
  std::vector<Bar> bars;
  // Values count up from 1.0 and letters start at B: bar 1 is "1.0" with "BBBBB", bar 2 "2.0" with
  // "CCCCC". Bar 26 wraps round to A. The label checks below rely on bar 1 having B.
  for (int i = 1; i <= n; ++i) bars.push_back({std::to_string(i) + ".0", std::string(label_length, 'A' + i % 26)});
  return bars;
}

// How a load ended, together with the chart it left. With no error and keys_used_up false, the
// load returned by itself.
struct Loaded {
  std::optional<int> error;
  // Set when the load asked for more keys than the case supplied, which tells an unexpected
  // question apart from a run-time error.
  bool keys_used_up = false;
  ChartDocument chart;
};

// Loads file of folder in batch, as the load command reads a file, answering with keys.
Loaded LoadFrom(const fuzz::ScratchFolder& folder, const std::string& file, std::string_view keys) {
  fuzz::FuzzProgram f(folder, Keys(keys), Adapter::Cga);
  StartUp(f.p, 0);
  Loaded loaded;
  Text80 name = file;
  try {
    LoadChartFile(f.p, true, false, name, f.p.chart.BarCount);
  } catch (const RunError& e) {
    loaded.error = e.code;
  } catch (const fuzz::KeysUsedUp&) {
    loaded.keys_used_up = true;
  }
  // Copied after an exception as well, so a case can check what was read before the error. The
  // copy also outlives the program and its folder.
  loaded.chart = f.p.chart;
  return loaded;
}

// Loads CHART.BAR holding text.
Loaded LoadBar(const std::string& text, bool as_folder = false, std::string_view keys = "") {
  fuzz::ScratchFolder folder;
  // The folder takes the very name the load will open; text is not used then.
  if (as_folder) std::filesystem::create_directory(folder.path() / "CHART.BAR");
  else folder.Write("CHART.BAR", text);
  return LoadFrom(folder, "CHART.BAR", keys);
}

// The bridge from a condition to the convention of the checks: empty when it holds, otherwise the
// words to report.
std::string Expect(bool holds, const std::string& what) { return holds ? std::string() : what; }

const std::string MiB(1024 * 1024, 'x');

TEST(ExtremeInputs, ChartFiles) {
  const std::string plain = ChartText("Sales", Bars(3));
  ExpectAllHold({
      {"a 1 MiB line with no line end",
       [] {
         const Loaded l = LoadBar(MiB);
         // The whole line goes to the first text, which keeps 80 characters; the next read then
         // meets the end of the file, hence 100.
         return Expect(l.error == 100 && l.chart.TopTitle.str() == MiB.substr(0, 80), "not cut to 80, then 100");
       }},
      {"CR alone as the line end",
       [&] {
         const Loaded cr = LoadBar(ChartText("Sales", Bars(3), "\r"));
         const Loaded crlf = LoadBar(plain);
         return Expect(!cr.error && cr.chart.BarCount == 3 && cr.chart.BarLabel[3] == crlf.chart.BarLabel[3] &&
                           cr.chart.BarValue[3] == crlf.chart.BarValue[3],
                       "not read as with CR LF");
       }},
      {"NUL bytes and bytes 0x80-0xFF in texts",
       [] {
         // The length 4 is given because a string built from the bare literal would end at the
         // first NUL.
         std::string title = std::string("A\0B\0", 4);
         // Steps of 3 from 0x80 reach 0xFE in 43 bytes. With the 4 before them the title is 47
         // long, below the cut at 80, so it can be compared whole.
         for (int b = 0x80; b <= 0xFF && title.size() < 80; b += 3) title += static_cast<char>(b);
         std::vector<Bar> bars = Bars(2);
         bars[1].label = "\xB0\xB1\xB2\xDB\x00\xFF";
         const Loaded l = LoadBar(ChartText(title, bars));
         return Expect(!l.error && l.chart.TopTitle.str() == title && l.chart.BarLabel[2].str() == bars[1].label,
                       "texts not kept byte for byte");
       }},
      {"1e309 as a value",
       [] {
         std::vector<Bar> bars = Bars(3);
         bars[2].value = "1e309";
         const Loaded l = LoadBar(ChartText("Sales", bars));
         // The chart counts bars from 1 while the vector counts from 0: bars[2] is the third bar,
         // so BarValue[2] is the second, read as 2.0 before the error.
         return Expect(l.error == 106 && l.chart.BarValue[2] == 2.0, "not 106 with the bars before kept");
       }},
      {"an empty file", [] { return Expect(LoadBar("").error == 100, "not 100"); }},
      {"a folder in the file's place",
       [] {
         // Not opened: "not found" and the question whether to abort, answered yes.
         const Loaded l = LoadBar("", true, "Y");
         return Expect(!l.error && !l.keys_used_up && l.chart.BarCount == 0, "not the question, or loaded");
       }},
      {"80 bars", [] { return Expect(LoadBar(ChartText("T", Bars(80))).chart.BarCount == 80, "not 80 bars"); }},
      {"81 bars", [] { return Expect(LoadBar(ChartText("T", Bars(81))).error == 106, "not 106"); }},
      {"40-character labels",
       [] {
         const Loaded l = LoadBar(ChartText("T", Bars(3, 40)));
         return Expect(!l.error && l.chart.BarLabel[1].str().size() == 40, "not 40");
       }},
      {"41-character labels",
       [] {
         const Loaded l = LoadBar(ChartText("T", Bars(3, 41)));
         return Expect(!l.error && l.chart.BarLabel[1].str() == std::string(40, 'B'), "not cut to 40");
       }},
      {"80-character texts",
       [] {
         const Loaded l = LoadBar(ChartText(std::string(80, 'T'), Bars(3)));
         return Expect(!l.error && l.chart.TopTitle.str() == std::string(80, 'T'), "not 80");
       }},
      {"81-character texts",
       [] {
         // The 81st character differs from the rest, so the comparison shows that the last one was
         // dropped.
         const Loaded l = LoadBar(ChartText(std::string(80, 'T') + "U", Bars(3)));
         return Expect(!l.error && l.chart.TopTitle.str() == std::string(80, 'T'), "not cut to 80");
       }},
  });
}

// A DIF table of texts and numbers, in the layout the export writes.
std::string DifText(int texts, int numbers) {
  // Each text or number gets a row of its own, opened by -1,0 and BOT. Texts are "T1", "T2" and so
  // on; numbers are 1.5, 2.5 and so on, so a value tells its position in the file.
  std::string dif = "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0,1\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n";
  for (int i = 1; i <= texts; ++i) dif += "-1,0\r\nBOT\r\n1,0\r\n\"T" + std::to_string(i) + "\"\r\n";
  for (int i = 1; i <= numbers; ++i) dif += "-1,0\r\nBOT\r\n0," + std::to_string(i) + ".5\r\nV\r\n";
  return dif + "-1,0\r\nEOD\r\n";
}

// The import with the range choices: texts from `first`, numbers from 1, for `points`
// bars.
Loaded ImportDif(const std::string& text, int points, int first = 1) {
  fuzz::ScratchFolder folder;
  folder.Write("TABLE.DIF", text);
  const std::string n = std::to_string(points);
  // The order must match the questions of the import: six answers of 0, the number of bars, the
  // start of the texts, the start of the numbers. For 80 bars from text 2 it ends in
  // 80<Enter>S2<Enter>S1<Enter>.
  const std::string keys = "0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>" + n + "<Enter>S" +
                           std::to_string(first) + "<Enter>S1<Enter>";
  return LoadFrom(folder, "TABLE.DIF", keys);
}

TEST(ExtremeInputs, DifImport) {
  ExpectAllHold({
      {"a 1 MiB line with no line end",
       [] {
         const Loaded l = ImportDif(MiB, 0);
         return Expect(!l.error && !l.keys_used_up && l.chart.BarCount == 0, "not an empty import");
       }},
      {"an empty file",
       [] {
         const Loaded l = ImportDif("", 0);
         return Expect(!l.error && !l.keys_used_up && l.chart.Horizontal, "not an empty import");
       }},
      {"1e309 as a number",
       [] {
         std::string dif = DifText(0, 2);
         // The header holds "0,1" but not "0,1.5", so the search finds the first number. Once it
         // is skipped, 2.5 moves up to bar 1.
         dif.replace(dif.find("0,1.5"), 5, "0,1e309");
         const Loaded l = ImportDif(dif, 1);
         return Expect(!l.error && l.chart.BarValue[1] == 2.5, "not skipped");
       }},
      {"50 numbers",
       [] {
         const Loaded l = ImportDif(DifText(0, 50), 50);
         return Expect(!l.error && l.chart.BarValue[50] == 50.5, "the 50th not kept");
       }},
      {"51 numbers",
       [] {
         const Loaded l = ImportDif(DifText(0, 51), 51);
         return Expect(!l.error && l.chart.BarValue[50] == 50.5 && l.chart.BarValue[51] == 0, "the 51st kept");
       }},
      {"80 texts",
       [] {
         const Loaded l = ImportDif(DifText(80, 0), 80);
         return Expect(!l.error && l.chart.BarLabel[80].str() == "T80", "the 80th not kept");
       }},
      {"81 texts",
       [] {
         // Starting at text 2 moves labels down by one: bar 1 gets T2 and bar 79 gets T80. Bar 80
         // would get T81, so its blank label shows that the 81st text was not kept.
         const Loaded l = ImportDif(DifText(81, 0), 80, 2);
         return Expect(!l.error && l.chart.BarLabel[79].str() == "T80" && l.chart.BarLabel[80].str() == " ",
                       "the 81st kept");
       }},
  });
}

// vidmode.dat holding text, read: the run-time error it must end in; otherwise says what
// happened instead.
std::string VidmodeEndsIn(const std::string& text, int code, const char* otherwise) {
  fuzz::ScratchFolder folder;
  folder.Write("vidmode.dat", text);
  fuzz::FuzzProgram f(folder, {});
  try {
    LoadVideoMode(f.p);
  } catch (const RunError& e) {
    return Expect(e.code == code, "error " + std::to_string(e.code));
  }
  return std::string(otherwise);
}

TEST(ExtremeInputs, SmallConfigurationFiles) {
  ExpectAllHold({
      {"DEFAULTS.CNF: a 1 MiB line",
       [] {
         fuzz::ScratchFolder folder;
         folder.Write("DEFAULTS.CNF", MiB);
         fuzz::FuzzProgram f(folder, {});
         LoadDefaults(f.p);
         return Expect(f.p.shell.DataPath.str() == MiB.substr(0, 80), "not cut to 80");
       }},
      {"DEFAULTS.CNF: a folder",
       [] {
         fuzz::ScratchFolder folder;
         std::filesystem::create_directory(folder.path() / "DEFAULTS.CNF");
         fuzz::FuzzProgram f(folder, {});
         LoadDefaults(f.p);
         return Expect(f.p.shell.DataPath.str().empty(), "a data path read from a folder");
       }},
      {"DEVNAME.CNF: a 1 MiB line, then nothing",
       [] {
         fuzz::ScratchFolder folder;
         folder.Write("DEVNAME.CNF", MiB);
         fuzz::FuzzProgram f(folder, {});
         LoadDeviceName(f.p);
         // The long line fills the name; the kind, which has no line left, becomes 0 instead of
         // raising the 100 that a chart file gives.
         return Expect(f.p.hardcopy.DeviceName.str() == MiB.substr(0, 20) && f.p.hardcopy.OutputKind == 0,
                       "not cut to 20 with kind 0");
       }},
      {"DEVNAME.CNF: empty",
       [] {
         fuzz::ScratchFolder folder;
         folder.Write("DEVNAME.CNF", "");
         fuzz::FuzzProgram f(folder, {});
         LoadDeviceName(f.p);
         return Expect(f.p.hardcopy.DeviceName.str().empty() && f.p.hardcopy.OutputKind == 0, "not empty and 0");
       }},
      {"vidmode.dat: a 1 MiB line", [] { return VidmodeEndsIn(MiB, 106, "read as a number"); }},
      {"vidmode.dat: empty", [] { return VidmodeEndsIn("", 100, "read from nothing"); }},
      {"PRINTERS.DES: a 1 MiB line",
       [] {
         fuzz::ScratchFolder folder;
         fuzz::WritePrinterFiles(folder);
         // Must come after WritePrinterFiles, so that the long line is what stands in PRINTERS.DES
         // when the setup reads it.
         folder.Write("PRINTERS.DES", MiB);
         // The printer type, entry 1, Enter to every question.
         fuzz::FuzzProgram f(folder, Keys("<Down><Enter>1<Enter><Enter><Enter><Enter><Enter><Esc>"), Adapter::Cga);
         StartUp(f.p, 0);
         PrinterSetup(f.p, ".B");
         return Expect(folder.Read("chrtmode.dat").size() == 181, "no printer chosen");
       }},
  });
}

TEST(ExtremeInputs, ListedNames) {
  // Both counts must list 180 names: the first sits at the limit, the second one over.
  for (int files : {180, 181}) {
    SCOPED_TRACE(std::to_string(files) + " chart files");
    EXPECT_EQ(Limited([files] {
                fuzz::ScratchFolder folder;
                for (int i = 0; i < files; ++i) folder.Write("C" + std::to_string(1000 + i) + ".BAR", "");
                fuzz::FuzzProgram f(folder, {});
                const std::size_t listed = ListedNames(f.p, "*.BAR").size();
                // Its output is not checked; it has to return without an exception and within the
                // limits.
                ShowDirectory(f.p, "*.BAR");
                return Expect(listed == 180, std::to_string(listed) + " names listed");
              }),
              "");
  }
}

}  // namespace
