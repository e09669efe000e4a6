// The window's picture shrunk to the window by area, which it redoes at every change of
// the screen or of the window's size while the window is smaller than the picture.
// Aim: well under 5 ms for each, so that dragging the window's edge stays smooth.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "display/private/window_screen.h"

namespace {

// A busy picture: stripes one pixel thin in every direction.
std::vector<uint32_t> Stripes(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y * width + x)] = TextColors[static_cast<std::size_t>((x + 3 * y) % 16)];
  return pixels;
}

void BM_ShrinkPicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const int out_w = static_cast<int>(state.range(2)), out_h = static_cast<int>(state.range(3));
  const std::vector<uint32_t> in = Stripes(width, height);
  std::vector<uint32_t> out(static_cast<std::size_t>(out_w * out_h));
  for (auto _ : state) {
    ResamplePicture(in, width, height, out, out_w, out_h);
    benchmark::DoNotOptimize(out.data());
  }
}
// The graphics screen in the smallest window; the text screen in a window a little too
// small for it.
BENCHMARK(BM_ShrinkPicture)->Args({640, 480, 320, 240})->Args({640, 400, 600, 450})->Unit(benchmark::kMillisecond);

}  // namespace
