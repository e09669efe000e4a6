// Lines, rectangles, bars, pie slices, flood fill and pixels.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/graph/graph.h"
#include "render/graph/private/pixel_words.h"
#include "render/graph/recording.h"

namespace {

// The fill patterns, eight rows of eight pixels, bit 7 leftmost. They are anchored to
// the screen, so neighbouring bars of one pattern line up.
constexpr std::array<std::array<uint8_t, 8>, 12> FillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty: background
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // back-slashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light back-slashes
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x80, 0x80, 0x80},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross-hatch
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // interleave
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
}};

// Far outside any screen, small enough that the line arithmetic stays in 64 bits.
constexpr int64_t CoordLimit = int64_t{1} << 29;

// Cosine and sine of whole degrees, exact at the quarter turns so that a slice edge on
// an axis lies on the axis.
void CosSinDeg(int64_t degrees, double& c, double& s) {
  const int64_t d = ((degrees % 360) + 360) % 360;
  switch (d) {
    case 0: c = 1, s = 0; return;
    case 90: c = 0, s = 1; return;
    case 180: c = -1, s = 0; return;
    case 270: c = 0, s = -1; return;
    default: {
      const double a = static_cast<double>(d) * 3.14159265358979323846 / 180.0;
      c = std::cos(a);
      s = std::sin(a);
    }
  }
}

}  // namespace

const uint8_t* drawing::FillPatternRows(int pattern) {
  return FillPatterns[static_cast<std::size_t>(std::clamp(pattern, 0, 11))].data();
}

Graph::ClipRect Graph::Clip() const {
  if (width_ <= 0 || height_ <= 0) return ClipRect{0, 0, -1, -1};
  if (view_.clip) return ClipRect{view_.x1, view_.y1, view_.x2, view_.y2};
  return ClipRect{0, 0, width_ - 1, height_ - 1};
}

int64_t Graph::AbsX(int x) const {
  return std::clamp<int64_t>(int64_t{view_.x1} + x, -CoordLimit, CoordLimit);
}

int64_t Graph::AbsY(int y) const {
  return std::clamp<int64_t>(int64_t{view_.y1} + y, -CoordLimit, CoordLimit);
}

// Steps along the longer axis; the shorter one follows the exact line, rounded, so a
// line clipped at the viewport keeps the pixels it has unclipped. The pattern restarts
// at the first end point. A thick line is three pixels across its shorter axis.
void Graph::RasterLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t pattern,
                       int thickness, bool xor_mode, uint8_t color, const ClipRect& clip) {
  if (clip.x2 < clip.x1 || clip.y2 < clip.y1 || pattern == 0) return;
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  const int64_t n = x_major ? adx : ady;  // steps
  const int64_t a = x_major ? ady : adx;  // rise along the shorter axis
  const int64_t major0 = x_major ? x1 : y1;
  const int64_t minor0 = x_major ? y1 : x1;
  const int64_t major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int64_t minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
  const int64_t lo = x_major ? clip.x1 : clip.y1, hi = x_major ? clip.x2 : clip.y2;
  const int64_t minor_lo = x_major ? clip.y1 : clip.x1, minor_hi = x_major ? clip.y2 : clip.x2;

  int64_t i_lo = 0, i_hi = n;
  if (major_step > 0) {
    i_lo = std::max<int64_t>(0, lo - major0);
    i_hi = std::min<int64_t>(n, hi - major0);
  } else {
    i_lo = std::max<int64_t>(0, major0 - hi);
    i_hi = std::min<int64_t>(n, major0 - lo);
  }
  if (i_lo > i_hi) return;

  // minor offset at step i = floor((2 i a + n) / 2n), kept as quotient and remainder.
  const int64_t two_n = 2 * (n == 0 ? 1 : n);
  int64_t k = 0, rem = n;  // at step 0
  if (i_lo > 0) {
    const int64_t num = 2 * i_lo * a + n;
    k = num / two_n;
    rem = num % two_n;
  }
  const int half = thickness >= 3 ? 1 : 0;
  uint8_t* fb = pixels_.data();
  const int64_t w = width_;

  // Most lines lie wholly inside the clip across their shorter axis too: then the pixels
  // are stepped to without any test.
  const int64_t k_last = i_hi == n ? a : (2 * i_hi * a + n) / two_n;
  const int64_t minor_first = minor0 + minor_step * k, minor_last = minor0 + minor_step * k_last;
  if (std::min(minor_first, minor_last) - half >= minor_lo && std::max(minor_first, minor_last) + half <= minor_hi) {
    const int64_t x = x_major ? major0 + major_step * i_lo : minor_first;
    const int64_t y = x_major ? minor_first : major0 + major_step * i_lo;
    const int64_t major_inc = x_major ? major_step : major_step * w;
    const int64_t minor_inc = x_major ? minor_step * w : minor_step;
    const int64_t across = x_major ? w : 1;  // the thick line's neighbours
    uint8_t* p = fb + y * w + x;
    const bool plain = pattern == 0xFFFF && half == 0 && !xor_mode;
    if (plain && a == 0) {  // a plain line along an axis
      const int64_t count = i_hi - i_lo + 1;
      if (x_major) {
        std::memset(major_step > 0 ? p : p - (count - 1), color, static_cast<std::size_t>(count));
      } else {
        for (int64_t i = 0; i < count; ++i, p += major_inc) *p = color;
      }
      return;
    }
    for (int64_t i = i_lo; i <= i_hi; ++i) {
      if (plain) {
        *p = color;
      } else if (pattern == 0xFFFF || ((pattern >> (15 - (i & 15))) & 1)) {
        for (int o = -half; o <= half; ++o) {
          uint8_t& q = p[o * across];
          q = xor_mode ? static_cast<uint8_t>(q ^ color) : color;
        }
      }
      p += major_inc;
      rem += 2 * a;
      if (rem >= two_n) {
        rem -= two_n;
        p += minor_inc;
      }
    }
    return;
  }

  for (int64_t i = i_lo; i <= i_hi; ++i) {
    if (pattern == 0xFFFF || ((pattern >> (15 - (i & 15))) & 1)) {
      const int64_t major = major0 + major_step * i;
      const int64_t minor = minor0 + minor_step * k;
      for (int o = -half; o <= half; ++o) {
        const int64_t m = minor + o;
        if (m < minor_lo || m > minor_hi) continue;
        const int64_t x = x_major ? major : m;
        const int64_t y = x_major ? m : major;
        uint8_t& q = fb[y * w + x];
        q = xor_mode ? static_cast<uint8_t>(q ^ color) : color;
      }
    }
    rem += 2 * a;
    if (rem >= two_n) {
      rem -= two_n;
      ++k;
    }
  }
}

// Every pixel of the outline is drawn once, so that an exclusive-or rectangle drawn
// twice leaves the screen as it was.
void Graph::OutlineRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool xor_mode,
                             const ClipRect& clip) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint8_t c = static_cast<uint8_t>(color_);
  const uint16_t pat = line_pattern_;
  if (thickness_ >= 3) {
    if (x2 - x1 <= 2 || y2 - y1 <= 2) {  // the bands meet: one solid block
      const int64_t top = std::max<int64_t>(y1 - 1, clip.y1), bottom = std::min<int64_t>(y2 + 1, clip.y2);
      for (int64_t y = top; y <= bottom; ++y) RasterLine(x1 - 1, y, x2 + 1, y, 0xFFFF, 1, xor_mode, c, clip);
      return;
    }
    RasterLine(x1 - 1, y1, x2 + 1, y1, pat, 3, xor_mode, c, clip);
    RasterLine(x1 - 1, y2, x2 + 1, y2, pat, 3, xor_mode, c, clip);
    // The sides as three columns each, so that even a side of one pixel is three wide.
    for (int64_t o = -1; o <= 1 && y2 - y1 >= 4; ++o) {
      RasterLine(x1 + o, y1 + 2, x1 + o, y2 - 2, pat, 1, xor_mode, c, clip);
      RasterLine(x2 + o, y1 + 2, x2 + o, y2 - 2, pat, 1, xor_mode, c, clip);
    }
    return;
  }
  RasterLine(x1, y1, x2, y1, pat, 1, xor_mode, c, clip);
  if (y2 > y1) RasterLine(x1, y2, x2, y2, pat, 1, xor_mode, c, clip);
  if (y2 - y1 >= 2) {
    RasterLine(x1, y1 + 1, x1, y2 - 1, pat, 1, xor_mode, c, clip);
    if (x2 > x1) RasterLine(x2, y1 + 1, x2, y2 - 1, pat, 1, xor_mode, c, clip);
  }
}

// One row of the fill pattern from x1 to x2 (absolute, inside the screen).
void Graph::FillSpan(int y, int x1, int x2) {
  using namespace graph_words;
  if (x1 > x2) return;
  uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  const uint8_t bits = FillPatterns[static_cast<std::size_t>(fill_pattern_)][static_cast<std::size_t>(y & 7)];
  const uint8_t ink = static_cast<uint8_t>(fill_color_);
  const int count = x2 - x1 + 1;
  uint8_t* p = row + x1;
  if ((bits == 0xFF || bits == 0x00) && count >= 32) {
    std::memset(p, bits ? ink : 0, static_cast<std::size_t>(count));
    return;
  }
  // The pattern is anchored to the screen: pixel x shows bit x & 7 of its row.
  const uint64_t cell = ByteMasks[bits] & Repeated(ink);
  const uint64_t first = StartingAt(cell, x1 & 7);
  if (count >= 8) {
    int done = 0;
    for (; done + 8 <= count; done += 8) Store(p + done, first);
    if (done < count) Store(p + count - 8, StartingAt(cell, (x2 - 7) & 7));  // the last eight again
  } else if (x1 + 8 <= width_) {
    Blend(p, first, (uint64_t{1} << (8 * count)) - 1);
  } else {
    for (int j = 0; j < count; ++j) p[j] = static_cast<uint8_t>(first >> (8 * j));
  }
}

void Graph::FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const ClipRect& clip) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max<int64_t>(x1, clip.x1);
  x2 = std::min<int64_t>(x2, clip.x2);
  y1 = std::max<int64_t>(y1, clip.y1);
  y2 = std::min<int64_t>(y2, clip.y2);
  if (x1 > x2 || y1 > y2) return;
  const int left = static_cast<int>(x1), right = static_cast<int>(x2);
  const int count = right - left + 1;
  if (count >= 32 || left + 8 > width_) {
    for (int64_t y = y1; y <= y2; ++y) FillSpan(static_cast<int>(y), left, right);
    return;
  }
  // A narrow bar: its eight row patterns, already in the phase of its sides, serve every row.
  using namespace graph_words;
  const auto& pattern = FillPatterns[static_cast<std::size_t>(fill_pattern_)];
  const uint64_t ink = Repeated(static_cast<uint8_t>(fill_color_));
  uint64_t first[8], last[8];
  for (int k = 0; k < 8; ++k) {
    const uint64_t cell = ByteMasks[pattern[static_cast<std::size_t>(k)]] & ink;
    first[k] = StartingAt(cell, left & 7);
    last[k] = StartingAt(cell, (right - 7) & 7);
  }
  uint8_t* p = pixels_.data() + y1 * width_ + left;
  if (count < 8) {
    const uint64_t mask = (uint64_t{1} << (8 * count)) - 1;
    for (int64_t y = y1; y <= y2; ++y, p += width_) Blend(p, first[y & 7], mask);
    return;
  }
  for (int64_t y = y1; y <= y2; ++y, p += width_) {
    int done = 0;
    for (; done + 8 <= count; done += 8) Store(p + done, first[y & 7]);
    if (done < count) Store(p + count - 8, last[y & 7]);
  }
}

void Graph::MoveTo(int x, int y) {
  cp_x_ = x;
  cp_y_ = y;
}

void Graph::Line(int x1, int y1, int x2, int y2) {
  RasterLine(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), line_pattern_, thickness_,
             write_mode_ == WriteModeId::Xor, static_cast<uint8_t>(color_), Clip());
  if (recording_) [[unlikely]] RecordLine(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), Clip());
  ++changes_;
}

void Graph::LineTo(int x, int y) {
  Line(cp_x_, cp_y_, x, y);
  cp_x_ = x;
  cp_y_ = y;
}

void Graph::Rectangle(int x1, int y1, int x2, int y2) {
  OutlineRectangle(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), write_mode_ == WriteModeId::Xor, Clip());
  if (recording_) [[unlikely]] RecordRectangle(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), Clip());
  ++changes_;
}

void Graph::Bar(int x1, int y1, int x2, int y2) {
  FillRect(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), Clip());
  if (recording_) [[unlikely]] RecordBar(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), fill_pattern_, fill_color_, Clip());
  ++changes_;
}

void Graph::Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  const ClipRect clip = Clip();
  int64_t l = AbsX(x1), r = AbsX(x2), t = AbsY(y1), b = AbsY(y2);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  FillRect(l, t, r, b, clip);
  OutlineRectangle(l, t, r, b, false, clip);
  if (depth > 0) {
    const int64_t d = std::min<int64_t>(depth, CoordLimit);
    const int64_t rise = (d * 3 + 2) / 4;  // at least 1, so the faces close
    const uint8_t c = static_cast<uint8_t>(color_);
    auto edge = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
      RasterLine(ax, ay, bx, by, line_pattern_, thickness_, false, c, clip);
    };
    edge(r, b, r + d, b - rise);
    edge(r + d, b - rise, r + d, t - rise);
    if (top) {
      edge(r, t, r + d, t - rise);
      edge(l, t, l + d, t - rise);
      edge(l + d, t - rise, r + d, t - rise);
    }
  }
  if (recording_) [[unlikely]] RecordBar3D(l, t, r, b, std::clamp<int64_t>(depth, 0, CoordLimit), top, clip);
  ++changes_;
}

void Graph::PieSlice(int x, int y, int start_angle, int end_angle, int radius) {
  ++changes_;
  const ClipRect clip = Clip();
  if (radius < 0 || clip.x2 < clip.x1) return;
  const int64_t cx = AbsX(x), cy = AbsY(y);
  int xasp = 10000, yasp = 10000;
  GetAspectRatio(xasp, yasp);
  // Far beyond any screen, and small enough for the ellipse arithmetic in 64 bits.
  const int64_t rx = std::min<int64_t>(radius, 1 << 14);
  const int64_t ry = rx * xasp / yasp;

  const int64_t sweep_raw = int64_t{end_angle} - start_angle;
  const bool full = sweep_raw >= 360 || sweep_raw <= -360 || (sweep_raw != 0 && sweep_raw % 360 == 0);
  const int64_t sweep = ((sweep_raw % 360) + 360) % 360;
  if (recording_) [[unlikely]] RecordPieSlice(cx, cy, rx, ry, start_angle, sweep, full, clip);
  double sc, ss, ec, es;
  CosSinDeg(start_angle, sc, ss);
  CosSinDeg(int64_t{start_angle} + sweep, ec, es);
  // Which side of the slice's edges the offset (px, py) from the centre lies on, judged
  // on the circle the ellipse is squeezed from: start_side >= 0 counter-clockwise of the
  // start edge, end_side >= 0 clockwise of the end edge.
  auto start_side = [&](int64_t px, int64_t py) {
    const double u = static_cast<double>(px) * static_cast<double>(ry);
    const double v = -static_cast<double>(py) * static_cast<double>(rx);
    return sc * v - ss * u;
  };
  auto end_side = [&](int64_t px, int64_t py) {
    const double u = static_cast<double>(px) * static_cast<double>(ry);
    const double v = -static_cast<double>(py) * static_cast<double>(rx);
    return u * es - v * ec;
  };
  auto in_slice = [&](int64_t px, int64_t py) {
    if (full) return true;
    const double cross_start = start_side(px, py);
    const double cross_end = end_side(px, py);
    if (sweep <= 180) return cross_start >= 0 && cross_end >= 0;
    return !(cross_start < 0 && cross_end < 0);
  };

  // Where the slice can have pixels at all, with a degree and a pixel to spare: a slice of
  // at most half a turn lies in the rows its edges and its arc reach, and touches only
  // the quadrants that its angles come near. (A slice of no angle passes the side tests
  // on the whole line through its edge, on both sides of the centre.)
  const int64_t start_mod = ((int64_t{start_angle} % 360) + 360) % 360;
  const bool anywhere = full || sweep > 180 || sweep == 0;
  auto near_slice = [&](int64_t degrees) {
    return anywhere || (((degrees - start_mod) % 360) + 360) % 360 <= sweep;
  };
  auto near_quadrant = [&](int64_t first) {
    for (int64_t a = first - 1; a <= first + 91; ++a)
      if (near_slice(a)) return true;
    return false;
  };
  // The box the slice can reach on an ellipse of radii a and b: whole pixels left, right,
  // above and below the centre, one more than its edges' ends and its arc's extremes.
  struct Reach {
    int64_t left, right, up, down;
  };
  auto reach_of = [&](int64_t a, int64_t b) {
    const double da = static_cast<double>(a), db = static_cast<double>(b);
    double left = da, right = da, up = db, down = db;
    if (!anywhere) {
      left = right = up = down = 0;
      for (const auto& [c, sn] : {std::pair{sc, ss}, std::pair{ec, es}}) {
        right = std::max(right, da * c);
        left = std::max(left, -da * c);
        up = std::max(up, db * sn);
        down = std::max(down, -db * sn);
      }
      if (near_slice(0)) right = da;
      if (near_slice(90)) up = db;
      if (near_slice(180)) left = da;
      if (near_slice(270)) down = db;
    }
    auto whole = [](double d) { return static_cast<int64_t>(std::ceil(d)) + 1; };
    return Reach{whole(left), whole(right), whole(up), whole(down)};
  };

  const uint8_t ink = static_cast<uint8_t>(color_);
  uint8_t* fb = pixels_.data();
  auto plot = [&](int64_t px, int64_t py) {
    const int half = thickness_ >= 3 ? 1 : 0;
    for (int oy = -half; oy <= half; ++oy)
      for (int ox = -half; ox <= half; ++ox) {
        const int64_t ax = cx + px + ox, ay = cy + py + oy;
        if (ax >= clip.x1 && ax <= clip.x2 && ay >= clip.y1 && ay <= clip.y2) fb[ay * width_ + ax] = ink;
      }
  };

  // The interior, row by row. Along a row each side test changes its answer once at
  // most: u grows with px and rounding keeps that order, so the test holds on a run
  // that reaches one end of the row. Each run's other end is found from where the edge
  // crosses the row, then settled by the same test the arc's pixels take.
  if (rx > 0 && ry > 0 && (full || sweep > 0)) {
    struct Run {
      int64_t lo, hi;  // empty when lo > hi
    };
    // rises: the test's value grows with px (the run reaches the right end); flat: the
    // same answer all along the row.
    auto side_run = [](auto holds, bool flat, bool rises, double cross, int64_t lo, int64_t hi) {
      if (flat) return holds(lo) ? Run{lo, hi} : Run{lo, lo - 1};
      const double guess = std::clamp(cross, static_cast<double>(lo - 1), static_cast<double>(hi + 1));
      int64_t x = static_cast<int64_t>(guess);  // the guess's floor
      if (static_cast<double>(x) > guess) --x;
      if (rises) {
        x = std::clamp<int64_t>(x, lo, hi + 1);
        while (x > lo && holds(x - 1)) --x;
        while (x <= hi && !holds(x)) ++x;
        return Run{x, hi};
      }
      x = std::clamp<int64_t>(x, lo - 1, hi);
      while (x < hi && holds(x + 1)) ++x;
      while (x >= lo && !holds(x)) --x;
      return Run{lo, x};
    };
    const Reach reach = reach_of(rx, ry);
    const int64_t up = std::min<int64_t>(ry, reach.up), down = std::min<int64_t>(ry, reach.down);
    const int64_t row_lo = std::max<int64_t>(cy - up, clip.y1), row_hi = std::min<int64_t>(cy + down, clip.y2);
    // Half widths of the rows, the same above and below the centre; the slices of one pie
    // share them.
    if (pie_rx_ != rx || pie_ry_ != ry) {
      pie_rx_ = rx;
      pie_ry_ = ry;
      pie_half_widths_.assign(static_cast<std::size_t>(ry) + 1, -1);
    }
    auto half_width = [&](int64_t dy) {
      int32_t& known = pie_half_widths_[static_cast<std::size_t>(dy < 0 ? -dy : dy)];
      if (known < 0) {
        const double fy = static_cast<double>(dy) / static_cast<double>(ry);
        // floor, the value being positive
        known = static_cast<int32_t>(static_cast<double>(rx) * std::sqrt(std::max(0.0, 1.0 - fy * fy)));
      }
      return int64_t{known};
    };
    for (int64_t ay = row_lo; ay <= row_hi; ++ay) {
      const int64_t half_w = half_width(ay - cy);
      const int64_t xl = std::max<int64_t>(cx - half_w, clip.x1), xr = std::min<int64_t>(cx + half_w, clip.x2);
      if (xl > xr) continue;
      const int y = static_cast<int>(ay);
      if (full) {
        FillSpan(y, static_cast<int>(xl), static_cast<int>(xr));
        continue;
      }
      const int64_t py = ay - cy;
      const double v = -static_cast<double>(py) * static_cast<double>(rx);
      const double u_per_px = static_cast<double>(ry);
      const Run s = side_run([&](int64_t px) { return start_side(px, py) >= 0; }, ss == 0, ss < 0,
                             ss == 0 ? 0.0 : sc * v / (ss * u_per_px), xl - cx, xr - cx);
      const Run e = side_run([&](int64_t px) { return end_side(px, py) >= 0; }, es == 0, es > 0,
                             es == 0 ? 0.0 : v * ec / (es * u_per_px), xl - cx, xr - cx);
      auto fill = [&](int64_t lo, int64_t hi) {
        if (lo <= hi) FillSpan(y, static_cast<int>(cx + lo), static_cast<int>(cx + hi));
      };
      if (sweep <= 180) {
        fill(std::max(s.lo, e.lo), std::min(s.hi, e.hi));
      } else if (s.lo > s.hi || e.lo > e.hi || std::max(s.lo, e.lo) > std::min(s.hi, e.hi) + 1) {
        fill(s.lo, s.hi);  // apart (or one empty): two runs
        fill(e.lo, e.hi);
      } else {
        fill(std::min(s.lo, e.lo), std::max(s.hi, e.hi));
      }
    }
  }

  // The arc, by the midpoint rule, four quadrants at once.
  if (rx > 0 && ry > 0) {
    // The arc's points lie within a pixel of the ellipse, so within that of radii two more.
    const Reach box = reach_of(rx + 2, ry + 2);
    auto arc_point = [&](int64_t px, int64_t py) {
      if (px >= -box.left && px <= box.right && py >= -box.up && py <= box.down && in_slice(px, py)) plot(px, py);
    };
    // px and py >= 0: the point below and right of the centre, in the quadrant from 270
    // degrees, and its mirror images.
    const bool lower_right = near_quadrant(270), lower_left = near_quadrant(180);
    const bool upper_right = near_quadrant(0), upper_left = near_quadrant(90);
    auto four = [&](int64_t px, int64_t py) {
      if (lower_right) arc_point(px, py);
      if (px != 0 && lower_left) arc_point(-px, py);
      if (py != 0 && upper_right) arc_point(px, -py);
      if (px != 0 && py != 0 && upper_left) arc_point(-px, -py);
    };
    const int64_t a2 = rx * rx, b2 = ry * ry;
    int64_t px = 0, py = ry;
    int64_t d1 = 4 * b2 - 4 * a2 * ry + a2;  // 4x the midpoint decision of the first region
    while (b2 * px < a2 * py) {
      four(px, py);
      if (d1 < 0) {
        d1 += 4 * b2 * (2 * px + 3);
      } else {
        d1 += 4 * b2 * (2 * px + 3) + 4 * a2 * (-2 * py + 2);
        --py;
      }
      ++px;
    }
    // Second region: step in y. Decision at (px + 1/2, py - 1), scaled by 4.
    int64_t d2 = b2 * (2 * px + 1) * (2 * px + 1) + 4 * a2 * (py - 1) * (py - 1) - 4 * a2 * b2;
    while (py >= 0) {
      four(px, py);
      if (d2 > 0) {
        d2 += 4 * a2 * (-2 * py + 3);
      } else {
        d2 += 4 * b2 * (2 * px + 2) + 4 * a2 * (-2 * py + 3);
        ++px;
      }
      --py;
    }
  }

  // The two straight edges, from the centre out.
  if (!full) {
    const int64_t sx = cx + std::llround(static_cast<double>(rx) * sc);
    const int64_t sy = cy - std::llround(static_cast<double>(ry) * ss);
    const int64_t ex = cx + std::llround(static_cast<double>(rx) * ec);
    const int64_t ey = cy - std::llround(static_cast<double>(ry) * es);
    RasterLine(cx, cy, sx, sy, 0xFFFF, thickness_, false, ink, clip);
    RasterLine(cx, cy, ex, ey, 0xFFFF, thickness_, false, ink, clip);
  }
}

// Four-connected, so that a border drawn as a line (whose pixels may touch only at
// corners) holds. The region is found on a map of visited pixels, never on the colours
// being painted, so a fill in the border colour or through a pattern cannot stop early.
void Graph::FloodFill(int x, int y, int border) {
  const ClipRect clip = Clip();
  const int64_t sx = AbsX(x), sy = AbsY(y);
  if (sx < clip.x1 || sx > clip.x2 || sy < clip.y1 || sy > clip.y2) return;
  const uint8_t edge = Mask(border);
  const int w = width_;
  if (pixels_[static_cast<std::size_t>(sy * w + sx)] == edge) return;
  ++changes_;
  // A pixel is seen when its mark is this fill's number; the map is cleared only when
  // the numbers run out or the screen changed its size.
  if (fill_seen_.size() != pixels_.size() || fill_mark_ == UINT8_MAX) {
    fill_seen_.assign(pixels_.size(), 0);
    fill_mark_ = 0;
  }
  const uint8_t mark = ++fill_mark_;
  fill_stack_.clear();
  fill_stack_.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
  const uint8_t* fb = pixels_.data();
  uint8_t* seen = fill_seen_.data();
  auto open = [&](int px, int py) {
    const std::size_t at = static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px);
    return seen[at] != mark && fb[at] != edge;
  };
  while (!fill_stack_.empty()) {
    const auto [px, py] = fill_stack_.back();
    fill_stack_.pop_back();
    if (!open(px, py)) continue;
    int xl = px, xr = px;
    while (xl > clip.x1 && open(xl - 1, py)) --xl;
    while (xr < clip.x2 && open(xr + 1, py)) ++xr;
    std::memset(seen + static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + xl, mark,
                static_cast<std::size_t>(xr - xl + 1));
    FillSpan(py, xl, xr);
    for (int ny : {py - 1, py + 1}) {
      if (ny < clip.y1 || ny > clip.y2) continue;
      bool in_run = false;
      for (int nx = xl; nx <= xr; ++nx) {
        const bool o = open(nx, ny);
        if (o && !in_run) fill_stack_.emplace_back(nx, ny);
        in_run = o;
      }
    }
  }
  if (recording_) [[unlikely]] RecordRegion(mark, clip);
}

void Graph::PutPixel(int x, int y, int color) {
  const ClipRect clip = Clip();
  const int64_t ax = AbsX(x), ay = AbsY(y);
  if (ax < clip.x1 || ax > clip.x2 || ay < clip.y1 || ay > clip.y2) return;
  pixels_[static_cast<std::size_t>(ay * width_ + ax)] = Mask(color);
  if (recording_) [[unlikely]] RecordPixels(ax, ay, ax, ay);
  ++changes_;
}

int Graph::GetPixel(int x, int y) const {
  const int64_t ax = AbsX(x), ay = AbsY(y);
  if (ax < 0 || ax >= width_ || ay < 0 || ay >= height_) return 0;
  return pixels_[static_cast<std::size_t>(ay * width_ + ax)];
}
