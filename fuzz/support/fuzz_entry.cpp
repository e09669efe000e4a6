// libFuzzer's entry for one target routine, named by PARETO_FUZZ_ROUTINE at build time.
#include <cstddef>
#include <cstdint>
#include <span>

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PARETO_FUZZ_ROUTINE(std::span<const uint8_t>(data, size));
  return 0;
}
