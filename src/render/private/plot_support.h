#pragma once
// Small rules the plotters share: signed number texts, pixel positions from reals, the
// bounds that keep any loaded chart drawable, and the hand-over to the hardcopy after
// each drawn page.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/chart_document.h"
#include "numbers/arith.h"

struct Program;

namespace render_detail {

// value formatted in width with decimals, reduced to its digits and point, and given
// its minus sign back.
std::string SignedNumberText(double value, int width, int decimals);

// A real pixel position, rounded halves away from zero. Positions far beyond any
// screen are held at a billion pixels out: the library clips them all the same, so the
// picture is the one the exact position gives.
inline int Pixel(double x, SourcePlace where = SourcePlace::Current()) {
  constexpr double far_out = 1e9;
  return RoundReal(std::isnan(x) ? x : std::clamp(x, -far_out, far_out), where);
}

// A 16-bit chart field set from a wider result: held at the ends of its range.
inline int16_t Saturate16(long long v) {
  return static_cast<int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

// Titles are drawn with density ratings 0..4, the range the density dialog offers; a
// loaded chart may hold any number, and a rating of thousands would draw for hours.
inline int DrawnDensity(int density) { return std::clamp(density, 0, 4); }

// The screen is complete for this page: a batch render takes its picture, then the
// hardcopy prompt waits for the user's key.
// more_pages: the chart has a later page still to draw.
void OfferHardcopy(Program& p, std::string_view file_name, bool upright, int page, bool more_pages = false);

}  // namespace render_detail
