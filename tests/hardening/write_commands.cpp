/*
 * Builds a table of file-writing commands as data plus a lambda, and gives one runner and one
 * checker that work for all of them. A run empties the folder, lays down the command's old files,
 * starts a program over it, plays the keys, and turns however the command ended into fields of a
 * CommandRun. The files are listed only after that program is gone. A caller first makes a run
 * without faults as the reference, then hands its files and those of a failed run to
 * CheckFilesAfterFailure, which compares them byte by byte.
 */
#include "write_commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "display/key_script.h"
#include "document/chart_file.h"
#include "document/data_drive.h"
#include "hardcopy/hardcopy.h"
#include "hardcopy/printer_codec.h"
#include "hardcopy/printer_setup.h"
#include "render/video_mode.h"
#include "shell/dialogs/windows.h"
#include "shell/start_up.h"
#include "support/sample_charts.h"

namespace hardening {
namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A script that does not parse gives no bytes, so a command that waits for a key then ends as
// asked_again instead of reporting a bad script.
std::vector<uint8_t> KeyBytes(const std::string& script) {
  std::vector<uint8_t> bytes;
  const auto parsed = ParseKeyScript(script);
  if (parsed)
    for (const KeyDelivery& d : parsed->deliveries) bytes.insert(bytes.end(), d.bytes.begin(), d.bytes.end());
  return bytes;
}

std::string Bytes(const RecordBytes& r) { return std::string(r.begin(), r.end()); }

std::string ShippedDat() {
  const auto bytes = PrinterDatBytes(fuzz::ShippedPrinters());
  return std::string(bytes.begin(), bytes.end());
}

// The save dialog over the six-region chart, answered by keys: the name the chart has,
// a new one, or a .DIF name (the export goes through the same dialog).
WriteCommand SaveDialog(const std::string& name, Files before, const std::string& keys,
                        std::vector<std::string> writes, bool sets_saved) {
  // With sets_saved false, as for the DIF export, the fault test does not look at the chart's
  // Saved flag at all.
  WriteCommand c;
  c.name = name;
  c.before = std::move(before);
  c.keys = keys;
  c.writes = std::move(writes);
  c.sets_saved = sets_saved;
  c.run = [](fuzz::FuzzProgram& f) {
    SixRegionsChart(f.p.chart);
    ChartDocument& d = f.p.chart;
    SaveChartFile(f.p, d.BarCount, d.LeftMargin, d.TopMargin, d.RightMargin, d.BottomMargin, d.FileName, true,
                  false);
  };
  return c;
}

WriteCommand Hardcopy(const std::string& name, const char* printer) {
  WriteCommand c;
  c.name = name;
  // The name picks the dot-matrix rules, so it must match the entry in WriteCommands letter for
  // letter. Renaming only one of them drops exit code 60, the empty SALES.B and the second key.
  if (name == "dot-matrix hardcopy") {
    // The dump reads chrtmode.dat again after opening its output; when that read fails
    // it is "Printer driver not found." until a key, exit code 60, and the output is left
    // empty.
    c.allowed_exits = {60};
    c.also_allowed = {{"SALES.B", ""}};
  }
  c.before = {{"SALES.B", "an older hardcopy\r\n"},
              {"chrtmode.dat", Bytes(EncodePrinterRecord(fuzz::ShippedPrinter(printer)))}};
  // The x is the key that the driver message waits for. With P alone that failure would run out of
  // keys and come back as asked_again, which this command does not allow.
  c.keys = name == "dot-matrix hardcopy" ? "Px" : "P";
  // The lambda keeps the pointer and not the text, so printer must outlive the command; the
  // callers pass string literals.
  c.run = [printer](fuzz::FuzzProgram& f) {
    fuzz::DrawSampleScreen(f, 0);
    SixRegionsChart(f.p.chart);
    f.p.hardcopy.PrinterConfig = fuzz::ShippedPrinter(printer);
    f.p.hardcopy.DeviceName = "********";
    f.p.hardcopy.OutputKind = 6;
    f.p.shell.GraphicsUsed = true;
    HardcopyPrompt(f.p, "SALES.BAR", true, true, 1);
  };
  return c;
}

}  // namespace

// The fault test turns each name into a test name with every character but letters and digits made
// '_', so names must stay different after that. It also looks for "data drive" by name to excuse
// its temp.tmp.
std::vector<WriteCommand> WriteCommands() {
  std::vector<WriteCommand> commands;
  commands.push_back(SaveDialog("save", {{"SALES.BAR", "an older chart\r\n"}}, "<Enter>", {}, true));
  commands.push_back(
      SaveDialog("save under a new name", {{"SALES.BAR", "an older chart\r\n"}}, "FRESH<Enter>", {"FRESH.BAR"}, true));
  {
    WriteCommand c;
    // No keys are given, because the name is passed in: a breakout save that asks anything ends as
    // asked_again.
    c.name = "breakout";
    c.before = {{"PART.BAR", "an older breakout\r\n"}};
    c.sets_saved = true;
    c.run = [](fuzz::FuzzProgram& f) {
      SixRegionsChart(f.p.chart);
      ChartDocument& d = f.p.chart;
      OpenWindow(f.p, 5, 10, 75, 15, 15, 1, true);  // the window data entry asks the name in
      Text80 name = "PART.BAR";
      SaveChartFile(f.p, d.BarCount, d.LeftMargin, d.TopMargin, d.RightMargin, d.BottomMargin, name, true, true);
    };
    commands.push_back(c);
  }
  {
    WriteCommand c;
    c.name = "merge";
    c.before = {{"OTHER.BAR", ""}, {"BARS.TMP", "OLD\r\n 1.00\r\n"}};
    {
      // The merged chart: a bar of a label the chart has, and two it has not.
      std::string other = "Other\r\n\r\n\r\n\r\n\r\n\r\n\r\n3\r\n 9.0\r\n 0.0\r\n";
      for (const char* bar : {"4.5\r\n1\r\nwest\r\n0\r\n", "7.0\r\n2\r\nHARBOUR\r\n0\r\n", "2.0\r\n3\r\nAIRPORT\r\n0\r\n"})
        other += bar;
      other += "\r\n1\r\n2\r\n3\r\n";
      for (int i = 0; i < 60; ++i) other += "0\r\n";
      // This replaces the empty entry made above, and has to come before push_back, which copies
      // the command.
      c.before["OTHER.BAR"] = other;
    }
    c.keys = "OTHER.BAR<Enter>Y";
    c.may_ask_again = true;
    c.run = [](fuzz::FuzzProgram& f) {
      SixRegionsChart(f.p.chart);
      MergeChartFile(f.p);
    };
    commands.push_back(c);
  }
  commands.push_back(SaveDialog("DIF export", {{"SALES.DIF", "an older table\r\n"}}, "SALES.DIF<Enter>", {}, false));
  {
    WriteCommand c;
    c.name = "data drive";
    c.before = {{"DEFAULTS.CNF", "OLD\\\r\n"}, {"CHARTS/", ""}};
    c.keys = "<Enter>";
    c.may_ask_again = true;
    c.run = [](fuzz::FuzzProgram& f) {
      // Set before the call because the only key is Enter, which types no path of its own.
      f.p.shell.DataPath = "CHARTS\\";
      DataDriveChange(f.p);
    };
    commands.push_back(c);
  }
  {
    WriteCommand c;
    c.name = "video mode";
    c.before = {{"vidmode.dat", "1\r\n2\r\n"}};
    c.keys = "Y1<Enter>";
    c.run = [](fuzz::FuzzProgram& f) { ChangeVideoMode(f.p); };
    commands.push_back(c);
  }
  {
    WriteCommand c;
    c.name = "output device";
    c.before = {{"DEVNAME.CNF", "PRN\r\n0\r\n"}};
    c.keys = "<Down><Enter>";
    c.run = [](fuzz::FuzzProgram& f) { SelectOutputDevice(f.p, ".B"); };
    commands.push_back(c);
  }
  {
    WriteCommand c;
    c.name = "printer type";
    const std::vector<PrinterTableEntry> shipped = fuzz::ShippedPrinters();
    // The old chrtmode.dat holds entry 0 and the keys are to choose entry 1, so the shipped list
    // needs at least two printers and its order matters here.
    c.before = {{"PRINTERS.DAT", ShippedDat()},
                {"PRINTERS.DES", PrinterDesText(shipped)},
                {"chrtmode.dat", Bytes(EncodePrinterRecord(shipped[0].record))}};
    c.keys = "<Down><Enter>2<Enter><Enter><Enter><Enter><Enter><Esc>";
    // Without the old chrtmode.dat (its read failed) the sizes are the entry's own.
    const std::string chosen = shipped[1].record.PrinterName.str();
    // Other files get false and so must match their old or new bytes exactly. The size is tested
    // before the cast because a span of fixed extent may only be made over exactly that many
    // bytes. Only the printer name is compared, since the sizes in the record may differ from the
    // reference.
    c.complete = [chosen](const std::string& name, const std::string& bytes) {
      if (name != "chrtmode.dat" || bytes.size() != PrinterDriverRecordSize) return false;
      const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
      return DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize>(b, PrinterDriverRecordSize))
                 .PrinterName.str() == chosen;
    };
    c.run = [](fuzz::FuzzProgram& f) { PrinterSetup(f.p, ".B"); };
    commands.push_back(c);
  }
  commands.push_back(Hardcopy("dot-matrix hardcopy", "Epson 8-pin 60"));
  commands.push_back(Hardcopy("LaserJet hardcopy", "Laserjet"));
  commands.push_back(Hardcopy("film hardcopy", "Film"));
  return commands;
}

// A folder that cannot be opened gives an empty map, and an error during the walk ends it with the
// entries found so far.
Files FilesIn(const std::string& folder) {
  Files files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = std::filesystem::relative(it->path(), folder).string();
    // Folders get the same form as in WriteCommand's before, a trailing slash and no bytes, so an
    // untouched "CHARTS/" compares equal to its old self.
    if (it->is_directory()) files[name + "/"] = "";
    else if (it->is_regular_file()) files[name] = ReadAll(it->path());
    else files[name] = "<not a file>";  // a device node is never read
  }
  return files;
}

CommandRun RunCommandIn(const WriteCommand& command, const std::string& folder,
                        const std::function<void(fuzz::FuzzProgram&)>& before_run) {
  std::error_code ec;
  // Only the entries go; the folder itself stays.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
  for (const auto& [name, bytes] : command.before) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    if (!name.empty() && name.back() == '/') {
      std::filesystem::create_directories(path);
      continue;
    }
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the program starts.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  CommandRun run;
  {
    // The program lives only in this block, so whatever its destructor does to the files is done
    // before FilesIn looks.
    fuzz::FuzzProgram f(folder, KeyBytes(command.keys), Adapter::Cga);
    // Start-up runs before before_run, so a fault injected there cannot strike start-up's own file
    // operations.
    StartUp(f.p, 0);
    f.host.SetEnv("PARETO_DATA_DIR", folder);  // no installed printer files
    // At most one of error, asked_again and exit_code is set, and none when the command returns
    // normally. Other exceptions pass through to the caller.
    try {
      if (before_run) before_run(f);
      command.run(f);
    } catch (const RunError& e) {
      run.error = e.code;
    } catch (const fuzz::KeysUsedUp&) {
      run.asked_again = true;
    } catch (const ProgramExit& end) {
      run.exit_code = end.code;
    }
    // Read after the catches, so a failed run also reports its Saved flag. Pending faults tell the
    // fault test that N went past the last operation of that kind.
    run.saved = f.p.chart.Saved;
    run.faults_pending = f.host.FaultsPending();
  }
  run.after = FilesIn(folder);
  return run;
}

// Returns the first problem in name order, wrong contents before missing files. If the save test
// leaves SALES.BAR with the first 5 bytes of the new chart, they equal neither the 16 old bytes
// nor the reference, so the answer names SALES.BAR and "(5 bytes)".
std::string CheckFilesAfterFailure(const WriteCommand& command, const Files& reference, const Files& after) {
  for (const auto& [name, bytes] : after) {
    const auto old_self = command.before.find(name);
    const auto new_self = reference.find(name);
    const bool is_old = old_self != command.before.end() && old_self->second == bytes;
    const bool is_new = new_self != reference.end() && new_self->second == bytes;
    const auto allowed = command.also_allowed.find(name);
    if (is_old || is_new || (allowed != command.also_allowed.end() && allowed->second == bytes)) continue;
    if (command.complete && command.complete(name, bytes)) continue;
    // Only a name unknown both before and in the reference counts as left behind; a cut-off
    // FRESH.BAR gets the other message, because the reference has it.
    if (old_self == command.before.end() && new_self == reference.end()) return "a file left behind: " + name;
    return name + " is neither its old self nor its complete new self (" + std::to_string(bytes.size()) + " bytes)";
  }
  // Only files that were there before must still exist. A new one may be absent, so a failed save
  // under a new name need not leave FRESH.BAR.
  for (const auto& [name, bytes] : command.before)
    if (!after.count(name)) return name + " is gone";
  return {};
}

}  // namespace hardening
