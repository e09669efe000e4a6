/*
 * Runs the program once in a child process and turns the way it ended into a RunOutcome. The
 * parent makes a scratch folder; the child fills it, makes it its root and runs ProgramEntry
 * behind a display that throws when a guard is broken. Only three things come back: a report
 * string, the child's wait status and the files left in the scratch folder. The parent takes the
 * string apart, judges the status, gathers the files and then removes the folder, in that order.
 */
#include "program_run.h"

#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "child_run.h"
#include "display/headless.h"
#include "display/key_script.h"
#include "host/host.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/main_loop.h"
#include "shell/start_up.h"

namespace hardening {
namespace {

// Statuses of the child process, not the program's own exit code, which travels as text in the
// report. A status other than these two means that the child ended without passing through
// RunChild's return.
constexpr int ExitHeld = 0;
constexpr int ExitFault = 42;
constexpr std::string_view Banner = "TALVEN GRAPHICS PARETO CHART";
// A run that could not be shut in its own root reports this before why.
constexpr std::string_view NotConfined = "NOT CONFINED: ";
// Between the child's outcome and the keys it delivered, in its report.
constexpr std::string_view KeysMark = "\n#KEYS\n";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the entries of /proc/self/fd. With 0, 1 and 2 open the listing shows four, its own
// included, and the result is 3. It gives -1 when the folder cannot be opened.
int OpenDescriptors() {
  int n = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  while (dirent* e = readdir(dir))
    if (e->d_name[0] != '.') ++n;
  closedir(dir);
  return n - 1;  // the listing's own descriptor
}

// The rows are joined without a break, so a text running from the end of one row into the next is
// found too. Columns and rows count from 1.
bool ScreenShows(const Console& console, std::string_view text) {
  std::string screen;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenColumns; ++col) screen.push_back(static_cast<char>(console.CharAt(col, row)));
  return screen.find(text) != std::string::npos;
}

// Not derived from std::exception, so a handler for that type does not swallow it on the way up to
// RunChild.
struct GuardFault {
  std::string what;
};

// The headless display with the guards of a run: budgets between key waits, and the
// descriptors the program holds whenever it is back at the main menu.
class GuardedDisplay : public ConsoleDevice {
 public:
  GuardedDisplay(HeadlessDisplay& display, const RunSetup& setup) : display_(display), setup_(setup) {}
  void Watch(const Program& p) { program_ = &p; }

  // Each wait is a checkpoint: it starts both budgets afresh, compares descriptors if the main
  // menu is up, and then supplies one key from the generator or leaves the wait to the inner
  // display.
  void WaitForKey(Console& console) override {
    polls_ = 0;
    delay_ms_ = 0;
    const bool at_menu = program_ != nullptr && AtMainMenu(console);
    if (at_menu) {
      const int open = OpenDescriptors();
      // The first visit to the menu sets the baseline. If it finds 7 open, each later visit must
      // find 7; fewer is a fault as much as more.
      if (menu_descriptors_ < 0) menu_descriptors_ = open;
      else if (open != menu_descriptors_)
        throw GuardFault{"back at the main menu after key " + std::to_string(keys_) + " with " +
                         std::to_string(open) + " descriptors open, not " + std::to_string(menu_descriptors_)};
    }
    ++keys_;
    if (setup_.generate && generated_ < setup_.generate_count) {
      ++generated_;
      const Key key = setup_.generate(at_menu);
      // Recorded before it is pushed, so a fault the key provokes still has it in the report. The
      // bytes of an extended key such as {0, 80} go in together, within one wait.
      delivered_.push_back(key);
      for (uint8_t b : key) console.PushKey(b);
      return;
    }
    display_.WaitForKey(console);
  }
  const std::vector<Key>& Delivered() const { return delivered_; }
  void PollKeys(Console& console) override {
    // Counts first, then compares: with a budget of 200000 the poll numbered 200001 throws.
    if (++polls_ > setup_.poll_budget)
      throw GuardFault{"no wait for a key within " + std::to_string(setup_.poll_budget) + " key polls after key " +
                       std::to_string(keys_)};
    display_.PollKeys(console);
  }
  void Delay(int ms) override {
    // The sum runs over all delays since the last key wait, so many short ones count like one long
    // one. The check comes before the delay is passed on.
    delay_ms_ += ms;
    if (delay_ms_ > setup_.delay_budget_ms)
      throw GuardFault{"no wait for a key within " + std::to_string(setup_.delay_budget_ms) +
                       " ms of delays after key " + std::to_string(keys_)};
    display_.Delay(ms);
  }
  void Sound(int hz) override { display_.Sound(hz); }
  void NoSound() override { display_.NoSound(); }

 private:
  // The banner alone is not enough, as it may still show behind an open window. The screen is
  // searched last, after the two cheap tests.
  bool AtMainMenu(const Console& console) const {
    return program_->dialogs.windows.depth == 0 && !program_->graph.InGraphics() && ScreenShows(console, Banner);
  }

  HeadlessDisplay& display_;
  const RunSetup& setup_;
  const Program* program_ = nullptr;
  long polls_ = 0;
  long delay_ms_ = 0;
  long keys_ = 0;
  int menu_descriptors_ = -1;
  int generated_ = 0;
  std::vector<Key> delivered_;
};

KeyScript ScriptOf(const std::vector<Key>& keys) {
  KeyScript script;
  for (const Key& k : keys) script.deliveries.push_back(KeyDelivery{k, false, {}});
  return script;
}

// The system folders a run reads (the print client, its libraries, /dev/null, the
// descriptors in /proc), bound read-only into the run's own root.
constexpr const char* SystemFolders[] = {"usr", "etc", "dev", "proc"};
// Link name, then target. The targets are relative, so they resolve inside the private root once
// it is "/".
constexpr const char* SystemLinks[][2] = {{"bin", "usr/bin"}, {"lib", "usr/lib"}, {"lib64", "usr/lib64"},
                                          {"sbin", "usr/sbin"}};

// Makes root the child's "/": a private mount namespace (a user namespace too when not
// root) with the system folders bound in read-only. A name the program resolves from
// the root ("\X.BAR", as after an empty data path) then lands in the scratch folder,
// never in the machine's own root. Returns why it could not be done, or nothing.
std::string EnterPrivateRoot(const std::filesystem::path& root) {
  // Read before unshare: in a new user namespace without a mapping these calls no longer give the
  // real ids.
  const bool is_root = geteuid() == 0;
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  // An ordinary user may not make a mount namespace; the new user namespace grants the capability
  // for it.
  if (unshare(CLONE_NEWNS | (is_root ? 0 : CLONE_NEWUSER)) != 0)
    return std::string("no private mount namespace: ") + std::strerror(errno);
  if (!is_root) {
    // The order matters: the kernel refuses an unprivileged gid_map until setgroups is denied.
    // Each map covers one id, mapped to itself, as in "1000 1000 1", so files keep their owner.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << uid << ' ' << uid << " 1";
    std::ofstream("/proc/self/gid_map") << gid << ' ' << gid << " 1";
  }
  // Where "/" is a shared mount, the binds made below would otherwise spread to the machine's own
  // mount namespace.
  if (mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts not private: ") + std::strerror(errno);
  for (const char* folder : SystemFolders) {
    const std::filesystem::path target = root / folder;
    std::filesystem::create_directories(target);
    const std::string source = std::string("/") + folder;
    // MS_REC brings along what is mounted further down, such as /dev/pts below /dev.
    if (mount(source.c_str(), target.c_str(), "none", MS_BIND | MS_REC, nullptr) != 0)
      return "no bind mount of " + source + ": " + std::strerror(errno);
    mount("none", target.c_str(), "none", MS_BIND | MS_REMOUNT | MS_RDONLY | MS_REC, nullptr);
  }
  for (const auto& link : SystemLinks) std::filesystem::create_symlink(link[1], root / link[0]);
  if (chroot(root.c_str()) != 0) return std::string("no chroot: ") + std::strerror(errno);
  // chroot leaves the working folder where it was, outside the new root; relative names would
  // still resolve there without this step.
  if (chdir("/") != 0) return "no folder";
  return {};
}

// Tells what EnterPrivateRoot put into the root from what the program wrote there.
bool IsSystemEntry(const std::string& name) {
  for (const char* folder : SystemFolders)
    if (name == folder) return true;
  for (const auto& link : SystemLinks)
    if (name == link[0]) return true;
  return false;
}

// In the child: the program over the keys in /work of the run's own root, the process
// itself standing in /outside. Returns what went wrong, or nothing.
std::string RunChild(const RunSetup& setup, const std::filesystem::path& scratch, int& exit_code,
                     std::vector<Key>& delivered) {
  std::filesystem::create_directories(scratch / "work");
  std::filesystem::create_directories(scratch / "outside");
  // Must come before EnterPrivateRoot: scratch is a path of the machine's root and means nothing
  // after the chroot.
  for (const auto& [name, bytes] : setup.files) std::ofstream(scratch / "work" / name, std::ios::binary) << bytes;
  if (std::string why = EnterPrivateRoot(scratch); !why.empty()) return std::string(NotConfined) + why;
  const std::filesystem::path root = "/";
  const auto work = root / "work";
  const auto outside = root / "outside";
  // A file opened by a bare name, without the data path, lands here, where the check at the end
  // finds it.
  if (chdir(outside.c_str()) != 0) return "cannot enter the scratch folder";
  // The caller's snap_dir cannot be reached from the private root, so snapshots go to /snaps and
  // RunProgram copies them out afterwards.
  const std::string snap_dir = setup.snap_dir.empty() ? std::string() : "/snaps";
  if (!snap_dir.empty()) std::filesystem::create_directories(snap_dir);

  // Taken before the program is built and compared after the block below has destroyed it, so
  // descriptors that its destructors close do not count as left open.
  const int descriptors_before = OpenDescriptors();
  std::string fault;
  {
    RunningProgram running(*AdapterFromName(setup.adapter), work.string());
    for (const auto& [k, v] : setup.env) running.host.SetEnv(k, v);
    Console& console = running.console;
    Graph& graph = running.graph;
    Program& program = running.p;
    HeadlessDisplay display(console, &graph, ScriptOf(setup.keys), snap_dir);
    GuardedDisplay guarded(display, setup);
    guarded.Watch(program);
    console.AttachDevice(&guarded);
    try {
      // ProgramExit is the normal end. If ProgramEntry simply returns, exit_code keeps the value
      // the caller gave it.
      ProgramEntry(program);
    } catch (const ProgramExit& end) {
      exit_code = end.code;
      display.Finish(end.code);
    } catch (const RunError& e) {
      fault = "run-time error " + std::to_string(e.code) + " escaped the error screen";
    } catch (const GuardFault& g) {
      fault = g.what;
    } catch (const std::exception& e) {
      fault = std::string("exception: ") + e.what();
    }
    // Filled after a fault too, since those are the keys a replay needs. For fixed keys this is
    // the whole script, even if the program stopped earlier.
    delivered = setup.generate ? guarded.Delivered() : setup.keys;
  }
  if (!fault.empty()) return fault;
  if (OpenDescriptors() != descriptors_before)
    return "descriptors left open at the end: " + std::to_string(OpenDescriptors()) + ", not " +
           std::to_string(descriptors_before);
  if (!std::filesystem::is_empty(outside)) return "a file written in the process's own folder";
  return {};
}

// The files the program wrote in the run's root beside its work folder: names resolved
// from the root, as after an empty data path ("\" is the root of the drive). That is
// the program's rule, so it is counted, not a fault.
std::vector<std::string> WrittenAtRoot(const std::filesystem::path& scratch) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch, ec)) {
    const std::string name = entry.path().filename().string();
    if (name != "work" && name != "outside" && name != "snaps" && !IsSystemEntry(name)) names.push_back(name);
  }
  return names;
}

// mkdtemp replaces the six X's in the string's own buffer with a unique ending. An empty path
// tells the caller that it failed.
std::filesystem::path MakeRoot() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string templ = (base / "pareto-keys-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) return {};
  return templ;
}

}  // namespace

RunOutcome RunProgram(const RunSetup& setup) {
  RunOutcome outcome;
  const std::filesystem::path root = MakeRoot();
  if (root.empty()) {
    outcome.what = "no scratch folder";
    return outcome;
  }
  const ChildReport report = ReportFromChild(
      [&](int& child_exit) {
        int exit_code = -1;
        std::vector<Key> delivered;
        const std::string fault = RunChild(setup, root, exit_code, delivered);
        child_exit = fault.empty() ? ExitHeld : ExitFault;
        // Exit code 1 after the keys q and Enter gives "1", the mark, then "q<Enter>".
        return (fault.empty() ? std::to_string(exit_code) : fault) + std::string(KeysMark) + AsKeyScript(delivered);
      },
      setup.cpu_limit_s, setup.wall_limit_s);
  if (!report.started) {
    outcome.what = "no pipe";
    return outcome;
  }
  std::string message = report.message;
  const int status = report.status;
  // Without a mark, as when the child died before it could report, keys_delivered stays empty.
  if (const std::size_t mark = message.find(KeysMark); mark != std::string::npos) {
    outcome.keys_delivered = KeysOf(message.substr(mark + KeysMark.size()));
    message.resize(mark);
  }
  // Tested before the status, because such a run also ends with ExitFault and would pass for a
  // fault of the program.
  if (message.rfind(NotConfined, 0) == 0) {
    outcome.not_confined = true;
    outcome.what = message;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == ExitHeld) {
    outcome.held = true;
    outcome.exit_code = std::stoi(message);
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == ExitFault) {
    outcome.what = message;
  } else if (WIFSIGNALED(status)) {
    outcome.what = std::string("the program died of signal ") + strsignal(WTERMSIG(status));
  } else {
    outcome.what = "the program ended with status " + std::to_string(WEXITSTATUS(status)) +
                   " (a sanitizer report, see above)";
  }
  std::error_code ec;
  outcome.written_at_root = WrittenAtRoot(root);
  if (!setup.snap_dir.empty() && std::filesystem::is_directory(root / "snaps", ec)) {
    std::filesystem::create_directories(setup.snap_dir, ec);
    for (const auto& entry : std::filesystem::directory_iterator(root / "snaps", ec))
      std::filesystem::copy_file(entry.path(), std::filesystem::path(setup.snap_dir) / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (std::filesystem::is_directory(root / "work", ec))
    for (const auto& entry : std::filesystem::directory_iterator(root / "work"))
      outcome.work_files[entry.path().filename().string()] =
          entry.is_regular_file() ? ReadAll(entry.path()) : std::string("<folder>");
  // The bound system folders went with the child's mount namespace; what is left is the
  // run's own. Only folders that hold no mount are ever removed.
  // (remove() takes only an empty folder: a bound one, full, stays and stops the cleanup.)
  bool bound_folder_left = false;
  for (const char* folder : SystemFolders) {
    std::filesystem::remove(root / folder, ec);
    bound_folder_left = bound_folder_left || std::filesystem::exists(root / folder);
  }
  // remove() takes away the link itself and does not follow it.
  for (const auto& link : SystemLinks) std::filesystem::remove(root / link[0], ec);
  // remove_all would walk into a bound folder and delete the machine's files, so the return must
  // come first. The run then counts as failed even if the program held.
  if (bound_folder_left) {
    outcome.held = false;
    outcome.what = "a system folder is still bound in " + root.string() + "; it is left as it is";
    return outcome;
  }
  std::filesystem::remove_all(root, ec);
  return outcome;
}

// Tries the named keys first, then control letters, printable characters and the blank, and last
// plain numbers. RunProgram reads the result back with KeysOf, so each form must parse to the same
// bytes. Several bytes go in braces to stay one key: {0, 200} becomes "{<#0><#200>}".
std::string AsKeyScript(const std::vector<Key>& keys) {
  static const char* const named[] = {"Enter", "Esc",  "Tab",   "S-Tab", "BkSp", "Del",  "Ins",
                                      "Up",    "Down", "Left",  "Right", "Home", "End",  "PgUp",
                                      "PgDn",  "F1",   "F2",    "F3",    "F4",   "F5",   "F6",
                                      "F7",    "F8",   "F9",    "F10",   "A-1",  "A-2",  "A-3",
                                      "A-4",   "A-5",  "A-6",   "A-7",   "A-8",  "A-9",  "A-0"};
  std::string out;
  for (const Key& k : keys) {
    std::string name;
    for (const char* n : named)
      if (NamedKey(n) == k) name = std::string("<") + n + ">";
    // Code 3 gives 'a' + 2, hence "<C-c>". Codes 8, 9 and 13 are left out because they are
    // Backspace, Tab and Enter.
    if (name.empty() && k.size() == 1 && k[0] >= 1 && k[0] <= 26 && k[0] != 8 && k[0] != 9 && k[0] != 13)
      name = std::string("<C-") + static_cast<char>('a' + k[0] - 1) + ">";
    // '<', '{' and '}' are part of the script's syntax, so they fall through to the number form;
    // '<' becomes "<#60>".
    if (name.empty() && k.size() == 1 && k[0] > 32 && k[0] < 127 && k[0] != '<' && k[0] != '{' && k[0] != '}')
      name = std::string(1, static_cast<char>(k[0]));
    if (name.empty() && k.size() == 1 && k[0] == ' ') name = " ";
    if (name.empty()) {
      if (k.size() > 1) name += '{';
      for (uint8_t b : k) name += "<#" + std::to_string(b) + ">";
      if (k.size() > 1) name += '}';
    }
    out += name;
  }
  return out;
}

// A script that does not parse gives no keys and no error.
std::vector<Key> KeysOf(const std::string& script) {
  std::vector<Key> keys;
  const auto parsed = ParseKeyScript(script);
  if (parsed)
    for (const KeyDelivery& d : parsed->deliveries) keys.push_back(d.bytes);
  return keys;
}

std::map<std::string, std::string> PrinterFiles() {
  std::map<std::string, std::string> files;
  for (const char* name : {"PRINTERS.DAT", "PRINTERS.DES"}) {
    const auto path = std::filesystem::path(PARETO_BINARY_DIR) / "data" / name;
    // A file that was not built is left out of the map, not entered as empty.
    if (std::filesystem::exists(path)) files[name] = ReadAll(path);
  }
  return files;
}

}  // namespace hardening
