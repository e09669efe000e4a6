#pragma once
// A program over a console, a graph and a host of its own, as made before any start-up:
// for the benchmarks of one routine, which set up only what that routine needs.
#include <string>

#include "host/host.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"

namespace bench_support {

struct BareProgram {
  BareProgram() = default;
  // With the host's current folder there.
  explicit BareProgram(const std::string& folder) : host(folder) {}
  Console console;
  Graph graph;
  Host host;
  Program p{console, graph, host};
};

}  // namespace bench_support
