// Output devices that fail, for each back end: a print route whose client is missing,
// one that exits at once, one that stops reading after 100 bytes, one that never reads,
// a folder, and a device that is always full. Each ends in the error screen's run-time
// error; the program never dies of SIGPIPE and never waits for ever (the print wait is
// made short here; by default it is 4 s, so the error screen comes within it).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "child_run.h"
#include "hardcopy/hardcopy.h"
#include "support/fuzz_program.h"

namespace {

struct DeviceCase {
  const char* name;
  const char* device;           // DeviceName
  const char* client;           // PARETO_LPT2, the print route's client
  int dump_error;               // what the printer back ends end in
  std::optional<int> film_error;  // the film output takes the device name's base name
};

const DeviceCase cases[] = {
    {"missing client", "LPT2", "/nonexistent/print-client", 160, 160},
    {"client exits at once", "LPT2", "/usr/bin/true", 160, 160},
    {"client stops after 100 bytes", "LPT2", "/usr/bin/head -c 100", 160, 160},
    {"client never reads", "LPT2", "/usr/bin/sleep 30", 160, 160},
    {"a folder", "SUBDIR", "", 5, 5},
    // A device path: the printers write to it; the film output writes FULL beside.
    {"a full device", "\\DEV\\FULL", "", 101, std::nullopt},
};

const char* const printers[] = {"Epson 8-pin 60", "Laserjet", "Film"};

TEST(FailingDevices, EachBackEndEndsInTheErrorScreen) {
  for (const DeviceCase& c : cases) {
    for (const char* printer : printers) {
      SCOPED_TRACE(std::string(c.name) + ", " + printer);
      const bool film = std::string(printer) == "Film";
      const std::optional<int> expected = film ? c.film_error : std::optional<int>(c.dump_error);
      const hardening::ChildOutcome outcome = hardening::InChild(
          [&]() -> std::string {
            fuzz::ScratchFolder folder;
            std::filesystem::create_directory(folder.path() / "SUBDIR");
            fuzz::WriteChosenPrinter(folder, fuzz::ShippedPrinter(printer));
            fuzz::FuzzProgram f(folder, {'P'}, Adapter::Cga);
            f.host.SetEnv("PARETO_LPT2", c.client);
            f.host.SetEnv("PARETO_PRINT_WAIT_MS", "300");
            fuzz::DrawSampleScreen(f, 0);
            f.p.hardcopy.PrinterConfig = fuzz::ShippedPrinter(printer);
            f.p.hardcopy.DeviceName = c.device;
            f.p.hardcopy.OutputKind = 7;
            f.p.shell.GraphicsUsed = true;
            std::optional<int> error;
            try {
              HardcopyPrompt(f.p, "SALES.BAR", true, true, 1);
            } catch (const RunError& e) {
              error = e.code;
            }
            if (error == expected) return "";
            return "ended in " + (error ? "run-time error " + std::to_string(*error) : std::string("no error"));
          },
          /*cpu_limit_s=*/30, /*wall_limit_s=*/60);
      EXPECT_TRUE(outcome.ended) << outcome.message;
      EXPECT_EQ(outcome.message, "") << "expected " << (expected ? std::to_string(*expected) : "no error");
    }
  }
}

}  // namespace
