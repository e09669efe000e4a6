// Random keys through the whole program on the headless display: seeded scripts of every
// key kind, weighted towards what menus and dialogs read, in a scratch folder. A failing
// script is shrunk to a short one and printed with its seed; shrunk scripts are kept in
// the table below so that they stay mended.
//
//   PARETO_RANDOM_KEYS=2000          how many scripts (100 by default)
//   PARETO_RANDOM_KEYS_SEED=N        that script alone, to replay a failure
//   PARETO_RANDOM_KEYS_SNAPS=DIR     the headless display's snapshots of the runs go there
//   PARETO_RANDOM_KEYS_TRACE=1       each seed's end and keys on standard error
//
// Each run has a root of its own (see program_run.h): an empty data path becomes "\",
// the root of the drive, and what is saved there must not reach the machine's root.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

using hardening::Key;
using hardening::RunOutcome;
using hardening::RunSetup;

constexpr int KeysPerScript = 200;

// The generator is std::mt19937, whose output the language fixes, reduced by modulo (the
// library's distributions differ between standard libraries).
class KeyMaker {
 public:
  explicit KeyMaker(uint32_t seed) : random_(seed) {}

  int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

  // At the main menu: mostly a command's letter, arrows and Enter, so that a run goes
  // into the commands instead of ending at once (Esc and Q quit there).
  Key AtMenu() {
    const int pick = Below(1000);
    if (pick < 650) return {static_cast<uint8_t>("CASGLPUEVWNDRIFcasglpuevwndrif"[Below(30)])};
    if (pick < 770) return {0, 80};  // Down; Up and End lead to QUIT / EXIT soon
    if (pick < 800) return {0, 72};
    if (pick < 950) return {13};
    if (pick < 970) return {0, 71};
    if (pick < 998) return Next();
    return Below(2) ? Key{27} : Key{'Q'};
  }

  Key Next() {
    struct Kind {
      int weight;
      int kind;
    };
    static constexpr Kind kinds[] = {
        {130, 0},  // Enter
        {80, 1},   // Esc
        {100, 2},  // digits, point, minus
        {150, 3},  // letters
        {50, 4},   // Y and N
        {120, 5},  // arrows
        {30, 6},   // Tab, Shift-Tab
        {40, 7},   // Backspace, Del, Ins
        {40, 8},   // Home, End, PgUp, PgDn
        {50, 9},   // F1..F10
        {20, 10},  // Alt+1..Alt+0
        {25, 11},  // Ctrl letters other than Ctrl-C, and other control bytes
        {1, 12},   // Ctrl-C
        {50, 13},  // blanks and punctuation
        {20, 14},  // bytes 0x80..0xFF
        {20, 15},  // extended keys with scan codes no key has
    };
    int total = 0;
    for (const Kind& k : kinds) total += k.weight;
    int pick = Below(total);
    int kind = 0;
    for (const Kind& k : kinds) {
      if (pick < k.weight) {
        kind = k.kind;
        break;
      }
      pick -= k.weight;
    }
    static constexpr uint8_t arrows[] = {72, 80, 75, 77};
    static constexpr uint8_t paging[] = {71, 79, 73, 81};
    // No folder separators and no drive colon: a name typed at random stays in the
    // scratch folder, so any file outside it is the program's own doing.
    static constexpr char punctuation[] = " .,-+*?E$%'\"()[]=;!";
    switch (kind) {
      case 0: return {13};
      case 1: return {27};
      case 2: return {static_cast<uint8_t>("0123456789.-"[Below(12)])};
      case 3: {
        // Q at the main menu ends the run: a tenth of the other letters' share.
        int letter = Below(26);
        if (letter == 'q' - 'a' && Below(10) != 0) letter = Below(26);
        return {static_cast<uint8_t>((Below(2) ? 'A' : 'a') + letter)};
      }
      case 4: return {static_cast<uint8_t>("YNyn"[Below(4)])};
      case 5: return {0, arrows[Below(4)]};
      case 6: return Below(2) ? Key{9} : Key{0, 15};
      case 7: {
        const int k = Below(3);
        return k == 0 ? Key{8} : Key{0, static_cast<uint8_t>(k == 1 ? 83 : 82)};
      }
      case 8: return {0, paging[Below(4)]};
      case 9: return {0, static_cast<uint8_t>(59 + Below(10))};
      case 10: return {0, static_cast<uint8_t>(120 + Below(10))};
      case 11: {
        uint8_t c = static_cast<uint8_t>(1 + Below(31));
        if (c == 3) c = 4;
        return {c};
      }
      case 12: return {3};
      case 13: return {static_cast<uint8_t>(punctuation[Below(static_cast<int>(sizeof punctuation) - 1)])};
      case 14: return {static_cast<uint8_t>(0x80 + Below(128))};
      default: {
        static constexpr uint8_t unused[] = {1, 2, 14, 40, 55, 57, 58, 69, 70, 74, 76, 78, 84, 90, 100,
                                             110, 115, 116, 117, 118, 119, 130, 133, 140, 150, 200, 255};
        return {0, unused[Below(static_cast<int>(sizeof unused))]};
      }
    }
  }

 private:
  std::mt19937 random_;
};

// What a seed decides besides its keys: the adapter, whether a printer was chosen before,
// and, for every tenth seed, a lone 0 as the last key. The keys are made as the program
// asks for them (see KeyMaker::AtMenu); the run reports them for replay and shrinking.
RunSetup SetupForSeed(uint32_t seed) {
  auto maker_ptr = std::make_shared<KeyMaker>(seed);
  KeyMaker& maker = *maker_ptr;
  RunSetup setup;
  static constexpr const char* adapters[] = {"vga", "ega", "cga", "herc", "mcga", "att400", "egamono", "pc3270"};
  setup.adapter = adapters[maker.Below(8)];
  setup.files = hardening::PrinterFiles();
  if (maker.Below(4) != 0) setup.files["chrtmode.dat"] = std::string(181, '\0');
  setup.env["PARETO_LPT1"] = "dd of=/dev/null status=none";
  // A loaded machine must not make the print client look off line: the same seed then
  // takes the same road every time.
  setup.env["PARETO_PRINT_WAIT_MS"] = "60000";
  setup.env["PARETO_TODAY"] = "1991-05-17";
  setup.generate_count = KeysPerScript;
  setup.generate = [maker_ptr, seed, made = 0](bool at_menu) mutable -> Key {
    if (++made == KeysPerScript && seed % 10 == 0) return Key{0};
    return at_menu ? maker_ptr->AtMenu() : maker_ptr->Next();
  };
  return setup;
}

// The shortest run of keys (by removing chunks, then single keys) that still fails.
std::vector<Key> Shrink(RunSetup setup, int max_runs = 400) {
  std::vector<Key> keys = setup.keys;
  int runs = 0;
  for (std::size_t chunk = keys.size() / 2; chunk >= 1 && runs < max_runs; chunk /= 2) {
    for (std::size_t start = 0; start < keys.size() && runs < max_runs;) {
      std::vector<Key> fewer = keys;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(start),
                  fewer.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, fewer.size())));
      setup.keys = fewer;
      ++runs;
      if (!hardening::RunProgram(setup).held)
        keys = fewer;
      else
        start += chunk;
    }
  }
  return keys;
}

int EnvNumber(const char* name, int otherwise) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : otherwise;
}

TEST(RandomKeys, ThroughTheWholeProgram) {
  const int one_seed = EnvNumber("PARETO_RANDOM_KEYS_SEED", 0);
  const int scripts = one_seed != 0 ? 1 : EnvNumber("PARETO_RANDOM_KEYS", 100);
  int failures = 0;
  long keys_run = 0;
  int written_at_root = 0;
  std::map<int, int> exits;
  for (int n = 0; n < scripts && failures < 3; ++n) {
    const uint32_t seed = one_seed != 0 ? static_cast<uint32_t>(one_seed) : static_cast<uint32_t>(n + 1);
    RunSetup setup = SetupForSeed(seed);
    if (const char* dir = std::getenv("PARETO_RANDOM_KEYS_SNAPS")) setup.snap_dir = dir;
    const RunOutcome outcome = hardening::RunProgram(setup);
    if (outcome.not_confined) GTEST_SKIP() << "random keys need a root of their own: " << outcome.what;
    written_at_root += !outcome.written_at_root.empty();
    if (std::getenv("PARETO_RANDOM_KEYS_TRACE"))
      std::fprintf(stderr, "seed %u: exit %d, %zu keys %s\n  %s\n", seed, outcome.exit_code,
                   outcome.keys_delivered.size(), outcome.what.c_str(),
                   hardening::AsKeyScript(outcome.keys_delivered).c_str());
    keys_run += static_cast<long>(outcome.keys_delivered.size());
    ++exits[outcome.held ? outcome.exit_code : -1];
    if (outcome.held) continue;
    ++failures;
    RunSetup replay = setup;
    replay.generate = nullptr;
    replay.keys = outcome.keys_delivered;
    const std::vector<Key> shrunk = Shrink(replay);
    ADD_FAILURE() << "seed " << seed << " (adapter " << setup.adapter << "): " << outcome.what
                  << "\n  replay: PARETO_RANDOM_KEYS_SEED=" << seed
                  << " test_hardening --gtest_filter=RandomKeys.*"
                  << "\n  shrunk to " << shrunk.size() << " keys: " << hardening::AsKeyScript(shrunk);
  }
  std::printf("%d scripts, %ld keys delivered, %d wrote at the drive's root; ends:", scripts, keys_run,
              written_at_root);
  for (const auto& [code, count] : exits) std::printf(" %s %d", code < 0 ? "fault" : ("exit " + std::to_string(code)).c_str(), count);
  std::printf("\n");
}

// Scripts at the edges of what the display delivers, and the shrunk scripts of failures
// found by the runs above (none so far); each must hold, with its exit code.
TEST(RandomKeys, ShrunkFailuresStayMended) {
  const struct {
    const char* name;
    const char* adapter;
    const char* keys;
    int exit_code;
  } cases[] = {
      {"quit at once", "vga", "q<Enter>", 1},
      {"a lone 0 as the last key", "vga", "<#0>", 3},
      {"an extended key no key has, then Esc", "cga", "{<#0><#200>}<Esc>", 1},
      {"bytes 0x80-0xFF at the main menu", "herc", "<#128><#200><#255><Esc>", 1},
      {"Ctrl-C and other control bytes at the main menu", "ega", "<C-c><#7><#10><#31><Esc>", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunSetup setup;
    setup.adapter = c.adapter;
    setup.files = hardening::PrinterFiles();
    setup.files["chrtmode.dat"] = std::string(181, '\0');
    setup.env["PARETO_LPT1"] = "dd of=/dev/null status=none";
    setup.keys = hardening::KeysOf(c.keys);
    const RunOutcome outcome = hardening::RunProgram(setup);
    if (outcome.not_confined) GTEST_SKIP() << "random keys need a root of their own: " << outcome.what;
    EXPECT_TRUE(outcome.held) << outcome.what;
    EXPECT_EQ(outcome.exit_code, c.exit_code);
  }
}

}  // namespace
