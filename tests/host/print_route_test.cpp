/*
 * Sends output through OpenOutput to print clients, files and NUL, and checks the bytes, the
 * division into jobs and the error codes. The clients are small shell scripts in a temporary
 * folder, chosen by PARETO_ settings of the Host. What is written to a printer gathers into a job,
 * which EndJob or Close finishes by waiting for the client. Whatever goes wrong with a client,
 * from a missing command to a bad exit status, comes out as PrinterOffLine, from Write or from the
 * call that ends the job.
 */
#include <cerrno>
#include <chrono>

#include <gtest/gtest.h>

#include "host/host.h"
#include "support/temp_folder.h"

namespace {

// All 256 values, among them zero, CR, LF and 0x1A, so that any translation on the way shows up.
std::string all_bytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

class PrintRoute : public ::testing::Test {
 protected:
  PrintRoute() : host(dir.path()) {
    // Settings of the machine running the tests must not choose a client or a wait, so each test
    // starts with none.
    for (const char* name : {"PARETO_PRN", "PARETO_LST", "PARETO_LPT1", "PARETO_LPT2", "PARETO_LPT3",
                             "PARETO_COM1", "PARETO_COM2", "PARETO_AUX", "PARETO_PRINT_WAIT_MS"}) {
      host.UnsetEnv(name);
    }
    // A print client that records each job it is given, one after the other.
    dir.Script("bin/record", "cat >> \"$1\"\nprintf '|' >> \"$1\"\n");
  }
  void Route(const std::string& device, const std::string& command) { host.SetEnv("PARETO_" + device, command); }

  // Must stay above host: members are built in the order they are declared, and host is built from
  // dir.path().
  TempFolder dir;
  Host host;
};

}  // namespace

TEST_F(PrintRoute, EachJobReachesTheClientByteForByte) {
  // The command is split at blanks. The two spaces here must not make an empty argument, or the
  // script would not get the jobs file as its first one.
  Route("LPT1", dir / "bin/record" + "  " + dir / "jobs");
  OutputStream printer = host.OpenOutput("LPT1");
  EXPECT_TRUE(printer.IsPrintRoute());
  printer.Write(all_bytes());
  printer.Put(0x1A);
  printer.EndJob();
  printer.Write(std::string(200000, '\x0C'));  // more than a pipe holds at once
  printer.Close();
  // The script adds a bar after each job, so two bars show that EndJob and Close ended one job
  // each.
  EXPECT_EQ(dir.Read("jobs"), all_bytes() + "\x1A|" + std::string(200000, '\x0C') + "|");
}

TEST_F(PrintRoute, NoBytesNoJob) {
  Route("LPT1", dir / "missing-client");
  OutputStream printer = host.OpenOutput("lpt1.prn");
  printer.EndJob();
  printer.Close();  // nothing was printed, so nothing had to start
}

// PRN and LST fall back on the setting of LPT1 and AUX on that of COM1, but a device's own setting
// comes first. COM2 has no such fallback, and a setting of blanks alone counts as none.
TEST_F(PrintRoute, CommandLinesByDevice) {
  const std::vector<std::string> lp = {"lp", "-o", "raw"};
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    Device device;
    std::vector<std::string> command;
  } cases[] = {
      {"default", {}, Device::Lpt1, lp},
      {"own setting", {{"LPT2", "lp -d office"}}, Device::Lpt2, {"lp", "-d", "office"}},
      {"PRN is LPT1", {{"LPT1", "client one"}}, Device::Prn, {"client", "one"}},
      {"PRN first", {{"LPT1", "one"}, {"PRN", "two"}}, Device::Prn, {"two"}},
      {"LST is LPT1", {{"LPT1", "one"}}, Device::Lst, {"one"}},
      {"AUX is COM1", {{"COM1", "serial\t-x"}}, Device::Aux, {"serial", "-x"}},
      {"COM2", {{"COM1", "serial"}}, Device::Com2, lp},
      {"blank setting", {{"LPT3", "   "}}, Device::Lpt3, lp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Host fresh(dir.path());
    for (const char* name : {"PARETO_PRN", "PARETO_LST", "PARETO_LPT1", "PARETO_LPT2", "PARETO_LPT3",
                             "PARETO_COM1", "PARETO_COM2", "PARETO_AUX"}) {
      fresh.UnsetEnv(name);
    }
    for (const auto& [device, command] : c.settings) fresh.SetEnv("PARETO_" + device, command);
    EXPECT_EQ(fresh.PrintCommandFor(c.device), c.command);
  }
}

TEST_F(PrintRoute, ClientsThatFailAreThePrinterOffLine) {
  dir.Script("bin/quits", "exit 0\n");
  dir.Script("bin/refuses", "cat > /dev/null\nexit 2\n");
  dir.Script("bin/takes100", "head -c 100 > /dev/null\n");
  dir.Script("bin/stalls", "head -c 100 > /dev/null\nexec sleep 30\n");
  dir.MakeFolder("empty");
  const struct {
    const char* what;
    std::string command;
    // 10 bytes fit into the pipe even if nobody reads them, so the failure has to be noticed
    // afterwards. 300000 are more than a Linux pipe holds by default, so the failure can come in
    // the middle of writing.
    std::size_t bytes;
  } cases[] = {
      {"missing command", dir / "bin/none", 10},
      {"not on PATH", "no-such-print-client", 10},
      {"exits at once", dir / "bin/quits", 10},
      {"exits at once, big job", dir / "bin/quits", 300000},
      {"fails after reading", dir / "bin/refuses", 10},
      {"stops reading and ends", dir / "bin/takes100", 300000},
      {"stops reading and stays", dir / "bin/stalls", 300000},
  };
  // A short wait keeps the stalled client quick; no result depends on it.
  host.SetPrintWaitMs(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Route("LPT2", c.command);
    OutputStream printer = host.OpenOutput("LPT2");
    // Write and Close stand together because the error may come from either.
    int code = CodeOf([&] {
      printer.Write(std::string(c.bytes, 'x'));
      printer.Close();
    });
    EXPECT_EQ(code, ErrorCode::PrinterOffLine);  // and the test process is still alive: no SIGPIPE
  }
}

// The user waits for the off-line screen as long as the wait says, not twice as long: a
// client that has had its wait is stopped at once.
TEST_F(PrintRoute, AStalledClientIsOffLineAfterOneWait) {
  // exec puts sleep in the place of the shell, so stopping the client stops the sleeper too, and
  // no child lives on with the pipe open.
  dir.Script("bin/never-reads", "exec sleep 30\n");
  dir.Script("bin/reads-part", "head -c 100 > /dev/null\nexec sleep 30\n");
  dir.Script("bin/never-ends", "cat > /dev/null\nexec sleep 30\n");
  const struct {
    const char* what;
    const char* client;
    std::size_t bytes;
  } cases[] = {
      {"never reads a small job", "bin/never-reads", 10},
      {"never reads a big job", "bin/never-reads", 300000},
      {"stops reading", "bin/reads-part", 300000},
      {"takes the job and never ends", "bin/never-ends", 10},
  };
  constexpr int WaitMs = 1000;
  host.SetPrintWaitMs(WaitMs);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Route("LPT1", dir / c.client);
    // A steady clock is not moved when the system time is set, which the narrow limits below
    // depend on.
    const auto start = std::chrono::steady_clock::now();
    OutputStream printer = host.OpenOutput("LPT1");
    const int code = CodeOf([&] {
      printer.Write(std::string(c.bytes, 'x'));
      printer.Close();
    });
    const auto waited_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(code, ErrorCode::PrinterOffLine);
    // With a wait of 1000 ms the result must lie from 950 up to 1900 ms; a second full wait would
    // bring it to about 2000.
    EXPECT_GE(waited_ms, WaitMs - 50);          // the client had its whole wait
    EXPECT_LT(waited_ms, 2 * WaitMs - 100);  // and no second one (a busy machine adds to one)
  }
}

TEST_F(PrintRoute, WithNoPrintSystemTheDefaultRouteIsOffLine) {
  dir.MakeFolder("empty");
  // The client is looked up on the PATH of the Host. With no PARETO_PRN or PARETO_LPT1 set, that
  // client is lp.
  host.SetEnv("PATH", dir / "empty");  // no lp anywhere
  OutputStream printer = host.OpenOutput("PRN");
  printer.Write("\x0C\r\n");
  EXPECT_EQ(CodeOf([&] { printer.EndJob(); }), ErrorCode::PrinterOffLine);
}

TEST_F(PrintRoute, AfterOffLineTheNextJobStartsAfresh) {
  Route("LPT1", dir / "bin/record" + " " + dir / "jobs");
  OutputStream printer = host.OpenOutput("LPT1");
  host.InjectFault(Host::Op::Spawn, 1, EAGAIN);
  printer.Write("lost");
  // The failed job is dropped: "lost" must not appear in front of "kept" in the next one.
  EXPECT_EQ(CodeOf([&] { printer.EndJob(); }), ErrorCode::PrinterOffLine);
  printer.Write("kept");
  printer.EndJob();
  EXPECT_EQ(dir.Read("jobs"), "kept|");

  host.InjectFault(Host::Op::Write, 1, EIO);
  printer.Write("broken");
  EXPECT_EQ(CodeOf([&] { printer.EndJob(); }), ErrorCode::PrinterOffLine);
  printer.Write("again");
  printer.Close();
  // The client of the broken job may have run and added a bar of its own, so just the start and
  // the end of the record are compared.
  EXPECT_EQ(dir.Read("jobs").substr(0, 5), "kept|");
  EXPECT_EQ(dir.Read("jobs").substr(dir.Read("jobs").size() - 6), "again|");
}

// Both the script and its jobs argument are relative, so they are found only if the client runs in
// the folder given to the Host.
TEST_F(PrintRoute, RelativeClientsRunInTheHostsFolder) {
  Route("COM1", "bin/record jobs");
  OutputStream port = host.OpenOutput("COM1");
  port.Write("abc");
  port.Close();
  EXPECT_EQ(dir.Read("jobs"), "abc|");
}

TEST(OutputStreams, NulFilesAndDevices) {
  TempFolder dir;
  Host host(dir.path());
  OutputStream nowhere = host.OpenOutput("nul.b");
  EXPECT_FALSE(nowhere.IsPrintRoute());
  nowhere.Write(all_bytes());
  nowhere.Close();
  EXPECT_TRUE(dir.Entries().empty());

  dir.Put("SALES.B", "old");
  OutputStream file = host.OpenOutput("sales.b");
  file.Write(all_bytes());
  // The old file stays readable under its name until Close puts the new one in its place.
  EXPECT_EQ(dir.Read("SALES.B"), "old");
  file.Close();
  EXPECT_EQ(dir.Read("SALES.B"), all_bytes());
  EXPECT_EQ(CodeOf([&] { file.Write("x"); }), ErrorCode::FileNotOpen);

  // A device node has to be written where it is; replacing it by a rename would put a plain file
  // there.
  OutputStream null_device = host.OpenOutput("/dev/null");
  null_device.Write(all_bytes());
  null_device.Close();

  OutputStream full = host.OpenOutput("/dev/full");
  // This one byte is held back, so the full disk is not noticed before Close.
  full.Write("x");
  EXPECT_EQ(CodeOf([&] { full.Close(); }), ErrorCode::DiskWriteError);
}
