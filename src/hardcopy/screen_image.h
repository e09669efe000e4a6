#pragma once
// The graphics screen as the hardcopy back ends read it: one colour number per pixel,
// row by row, read the way GetPixel reads it (relative to the viewport's top left corner,
// 0 outside the screen). The back ends read this instead of calling GetPixel for every
// pixel; the bytes they make are the same.
#include <cstdint>

#include "render/graph/graph.h"

struct ScreenImage {
  const uint8_t* pixels = nullptr;  // width * height colour numbers
  int width = 0;
  int height = 0;
  ViewPortType view;  // absolute; GetPixel's origin is (view.x1, view.y1)

  int GetMaxX() const { return width - 1; }
  int GetMaxY() const { return height - 1; }
  int GetPixel(int x, int y) const {
    x += view.x1;
    y += view.y1;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  bool Printed(int x, int y) const { return GetPixel(x, y) != 0; }
};

// The live framebuffer of the graph: drawing on the graph shows in what is read.
inline ScreenImage ScreenOf(const Graph& graph) {
  ScreenImage image;
  image.pixels = graph.Pixels();
  image.width = graph.Width();
  image.height = graph.Height();
  graph.GetViewSettings(image.view);
  return image;
}
