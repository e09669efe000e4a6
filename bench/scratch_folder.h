#pragma once
// A scratch folder of its own for a benchmark, removed with all in it at the end, so
// that runs of benchmarks on one machine never meet.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench_support {

// A new folder under the temporary folder; without one there is nothing to measure in.
inline std::filesystem::path NewScratchFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "pareto-bench-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) std::abort();
  return name;
}

class ScratchFolder {
 public:
  ScratchFolder() : path_(NewScratchFolder()) {}
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string text() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace bench_support
