// floor_empty: a C++ program that does nothing, linked with the libraries pareto itself
// loads at start (libpng, zlib, the C++ library): what starting and ending any such
// program costs, to hold pareto's start-up against.
#include <png.h>
#include <zlib.h>

#include <cstdio>

int main(int argc, char**) {
  // Asked for, so that the linker keeps both libraries; never printed in the benchmark.
  if (argc > 1) std::printf("%u %s\n", static_cast<unsigned>(png_access_version_number()), zlibVersion());
  return 0;
}
