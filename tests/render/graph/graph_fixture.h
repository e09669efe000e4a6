#pragma once
// Helpers of the graphics library's tests: a started Graph and readable pictures of
// screen regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "render/graph/graph.h"

// A Graph on the given adapter with every driver and font registered, graphics
// started by detection and, when mode >= 0, switched to that mode.
inline Graph StartedGraph(Adapter adapter = Adapter::Vga, int mode = -1) {
  Graph g(adapter);
  for (BuiltinDriver d : {BuiltinDriver::Cga, BuiltinDriver::EgaVga, BuiltinDriver::Herc,
                          BuiltinDriver::Att, BuiltinDriver::Pc3270})
    g.RegisterBGIdriver(d);
  for (BuiltinFont f : {BuiltinFont::Gothic, BuiltinFont::SansSerif, BuiltinFont::Small,
                        BuiltinFont::Triplex})
    g.RegisterBGIfont(f);
  int driver = GraphDriverId::Detect, m = 0;
  g.InitGraph(driver, m, "");
  if (mode >= 0) g.SetGraphMode(mode);
  return g;
}

// Rows of the region x1..x2, y1..y2 (absolute, inclusive), one character per pixel:
// '.' for 0, otherwise the colour in hex.
inline std::string Picture(const Graph& g, int x1, int y1, int x2, int y2) {
  std::string out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int c = (x >= 0 && y >= 0 && x < g.Width() && y < g.Height()) ? g.Pixels()[y * g.Width() + x] : 0;
      out.push_back(c == 0 ? '.' : "0123456789ABCDEF"[c & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

// Number of pixels of the whole screen that are not 0.
inline int LitCount(const Graph& g) {
  int n = 0;
  for (int i = 0; i < g.Width() * g.Height(); ++i) n += g.Pixels()[i] != 0;
  return n;
}

struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // empty when x2 < x1
  friend bool operator==(const Box&, const Box&) = default;
};

// The smallest box around all pixels that are not 0.
inline Box LitBox(const Graph& g) {
  Box b{g.Width(), g.Height(), -1, -1};
  for (int y = 0; y < g.Height(); ++y)
    for (int x = 0; x < g.Width(); ++x)
      if (g.Pixels()[y * g.Width() + x] != 0) {
        b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
      }
  if (b.x2 < 0) return Box{};
  return b;
}

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// Whether a box lies inside the bounds (an empty box lies anywhere).
inline ::testing::AssertionResult Inside(const Box& box, const Box& bounds) {
  if (box.x2 < box.x1 ||
      (box.x1 >= bounds.x1 && box.y1 >= bounds.y1 && box.x2 <= bounds.x2 && box.y2 <= bounds.y2))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << box << " is not inside " << bounds;
}
