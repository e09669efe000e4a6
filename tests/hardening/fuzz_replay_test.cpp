// Every seed and every kept finding of each fuzz target, run through the target's
// routine: what the fuzzer once found stays mended, in every build the tests run in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/fuzz_program.h"
#include "targets.h"

namespace {

// Replays stored fuzz inputs as ordinary tests, one test per entry of FuzzTargets. Each test
// gathers the regular files of its target's corpus and regressions folders, reads them as raw
// bytes and passes them to the target's run function. A missing folder is skipped, but a target
// without a single file fails.
std::vector<std::filesystem::path> InputsOf(std::string_view target) {
  std::vector<std::filesystem::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path dir = std::filesystem::path(PARETO_FUZZ_DIR) / kind / target;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes each run replay the files in the same
  // one.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public testing::TestWithParam<FuzzTargetEntry> {};

TEST_P(FuzzReplay, EveryKeptInputHolds) {
  const FuzzTargetEntry& target = GetParam();
  const auto files = InputsOf(target.name);
  ASSERT_FALSE(files.empty()) << "no seed corpus for " << target.name;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<uint8_t> bytes = ReadBytes(file);
    // A FuzzFault is recorded and the loop goes on, so one bad input does not hide the next.
    try {
      target.run(bytes);
    } catch (const fuzz::FuzzFault& fault) {
      ADD_FAILURE() << fault.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(FuzzTargets),
                         [](const testing::TestParamInfo<FuzzTargetEntry>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
