#pragma once
// Compares pictures that peers made of a chart (poppler's PDF pages, librsvg's SVG
// renderings, scaled PNGs) with the chart's own screen PNG: each pixel taken as the
// screen colour it is nearest to, since a peer blends the colours along shape edges.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/png_reader.h"

namespace testing_support {

// Every pixel of the picture made one of the colours (the nearest).
inline std::vector<int> NearestColours(const RgbPicture& picture, const std::vector<std::array<uint8_t, 3>>& colours) {
  std::vector<int> out(picture.pixels.size());
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    int best = 0, best_distance = 1 << 30;
    for (std::size_t k = 0; k < colours.size(); ++k) {
      int d = 0;
      for (int ch = 0; ch < 3; ++ch) {
        const int diff = int{picture.pixels[i][ch]} - int{colours[k][ch]};
        d += diff * diff;
      }
      if (d < best_distance) best = static_cast<int>(k), best_distance = d;
    }
    out[i] = best;
  }
  return out;
}

struct Agreement {
  double share = 0;  // of the pixels, 0..1
  std::string note;  // the sizes when they differ, else the first differing pixels
};

// How much of other shows the colour reference shows at the same place, other first
// shrunk by a whole factor (the middle pixel of each factor x factor block).
inline Agreement CompareWithScreen(const RgbPicture& reference, const RgbPicture& other, int factor = 1) {
  Agreement result;
  if (other.width != reference.width * factor || other.height != reference.height * factor) {
    std::ostringstream note;
    note << "sizes " << other.width << "x" << other.height << " and " << reference.width << "x" << reference.height
         << " (times " << factor << ")";
    result.note = note.str();
    return result;
  }
  std::vector<std::array<uint8_t, 3>> colours;
  for (const auto& p : reference.pixels)
    if (std::find(colours.begin(), colours.end(), p) == colours.end()) colours.push_back(p);
  RgbPicture shrunk;
  shrunk.width = reference.width;
  shrunk.height = reference.height;
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) shrunk.pixels.push_back(other.At(x * factor + factor / 2, y * factor + factor / 2));
  const std::vector<int> got = NearestColours(shrunk, colours);
  const std::vector<int> want = NearestColours(reference, colours);
  std::size_t same = 0;
  std::ostringstream where;
  int shown = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) {
      ++same;
    } else if (shown++ < 5) {
      where << " (" << i % static_cast<std::size_t>(reference.width) << "," << i / static_cast<std::size_t>(reference.width) << ")";
    }
  }
  result.share = got.empty() ? 0 : static_cast<double>(same) / static_cast<double>(got.size());
  result.note = "first differing pixels:" + where.str();
  return result;
}

}  // namespace testing_support
