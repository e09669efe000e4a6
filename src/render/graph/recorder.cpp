// The recorder: the drawing calls kept as steps while a recording is on.
#include <algorithm>
#include <unordered_map>

#include "render/graph/cp437_glyphs.h"
#include "render/graph/graph.h"
#include "render/graph/recording.h"

namespace {

// Keeps a list of drawing steps beside the pixels, so that a picture can be drawn again from its
// calls. StartRecording makes the list and RecordClear empties it; the Record methods use
// recording_ unchecked, so a recording must exist before they run. Each adds a step holding its
// coordinates, its clip rectangle and a copy of the style in force. Lines and rectangles first
// pass through UndoesEarlier, which may remove a step instead. RecordRegion hands the border of a
// filled area to OutlineTracer as directed edges and stores the closed outlines it returns.
drawing::Clip ClipOf(int x1, int y1, int x2, int y2) { return drawing::Clip{x1, y1, x2, y2}; }

bool SameLine(const drawing::LineStyle& a, const drawing::LineStyle& b) {
  return a.pattern == b.pattern && a.thickness == b.thickness && a.color == b.color &&
         a.exclusive_or == b.exclusive_or;
}

bool SameClip(const drawing::Clip& a, const drawing::Clip& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// An exclusive-or drawing that repeats an earlier one undoes it: the earlier step goes
// and the new one is not kept. True when that happened.
template <typename StepType>
bool UndoesEarlier(std::vector<drawing::Step>& steps, const drawing::Clip& clip, const StepType& step) {
  if (!step.line.exclusive_or) return false;
  // Searches from the newest step back, so of several equal drawings the latest one is taken out.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const auto* earlier = std::get_if<StepType>(&it->what);
    if (earlier == nullptr || !earlier->line.exclusive_or) continue;
    // End points are compared in order: a line from A to B does not match one from B to A.
    // Rectangles arrive with sorted corners, so theirs match however they were given.
    if (earlier->x1 == step.x1 && earlier->y1 == step.y1 && earlier->x2 == step.x2 && earlier->y2 == step.y2 &&
        SameLine(earlier->line, step.line) && SameClip(it->clip, clip)) {
      // The base of a reverse iterator lies one element past the one it refers to, hence the step
      // by std::next before the conversion. The erase invalidates the iterators, so the loop must
      // end here.
      steps.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

// Directed pixel edges round a region, joined into closed outlines. An edge keeps the
// region on its right (clockwise on the screen, y downwards), so the outlines of the
// pixels' squares add up to the region: inner edges would cancel and never occur.
class OutlineTracer {
 public:
  void Add(drawing::Corner from, drawing::Corner to) {
    // The size before push_back is the index the new edge is about to get, so this line has to
    // come first.
    starts_.emplace(Key(from), edges_.size());
    edges_.push_back(Edge{from, to, false});
  }

  // Walks from each unused edge to one that starts where it ends, until none is left there. The
  // walk uses the edges up, so a second call finds no outlines.
  std::vector<std::vector<drawing::Corner>> Outlines() {
    std::vector<std::vector<drawing::Corner>> outlines;
    for (std::size_t first = 0; first < edges_.size(); ++first) {
      if (edges_[first].used) continue;
      std::vector<drawing::Corner> outline;
      std::size_t at = first;
      while (!edges_[at].used) {
        Edge& e = edges_[at];
        e.used = true;
        // Only the start of an edge is added: its end is the start of the next edge, and the last
        // end is the first corner again.
        Append(outline, e.from);
        const std::size_t next = UnusedFrom(e.to);
        if (next == edges_.size()) break;  // back where the outline started
        at = next;
      }
      // Append cannot see across the seam between the last corner and the first, so a last corner
      // lying on a straight side is dropped here.
      if (outline.size() >= 3 && Collinear(outline[outline.size() - 2], outline.back(), outline.front()))
        outline.pop_back();
      if (outline.size() >= 3) outlines.push_back(std::move(outline));
    }
    return outlines;
  }

 private:
  struct Edge {
    drawing::Corner from, to;
    bool used;
  };
  // Packs both coordinates into one word, x in the upper half. The cast to 32 bits keeps a
  // negative y from spreading its sign bits over x.
  static uint64_t Key(drawing::Corner c) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
  }
  static bool Collinear(drawing::Corner a, drawing::Corner b, drawing::Corner c) {
    return (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
  }
  static void Append(std::vector<drawing::Corner>& outline, drawing::Corner c) {
    // A corner that continues a straight side replaces the last one: (0,0), (4,0) followed by
    // (7,0) becomes (0,0), (7,0).
    if (outline.size() >= 2 && Collinear(outline[outline.size() - 2], outline.back(), c)) outline.back() = c;
    else outline.push_back(c);
  }
  // Returns edges_.size(), which is no valid index, when every edge from this corner is used.
  // Where two pixels touch only at a corner, two edges start there and either may come first.
  std::size_t UnusedFrom(drawing::Corner c) const {
    auto [lo, hi] = starts_.equal_range(Key(c));
    for (auto it = lo; it != hi; ++it)
      if (!edges_[it->second].used) return it->second;
    return edges_.size();
  }

  std::vector<Edge> edges_;
  // Maps a start corner to indices in edges_. Entries stay after use; the used flag tells which
  // still count.
  std::unordered_multimap<uint64_t, std::size_t> starts_;
};

}  // namespace

void Graph::StartRecording() {
  recording_ = std::make_shared<drawing::Recording>();
  RecordClear();
}

void Graph::RecordClear() {
  recording_->width = width_;
  recording_->height = height_;
  recording_->steps.clear();
}

void Graph::RecordLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const ClipRect& clip) {
  const drawing::Clip c = ClipOf(clip.x1, clip.y1, clip.x2, clip.y2);
  // The direction of the line is kept as drawn, and the style is copied so that later changes of
  // the settings leave this step alone.
  const drawing::LineStep step{x1, y1, x2, y2,
                               drawing::LineStyle{line_pattern_, static_cast<uint8_t>(thickness_),
                                                  static_cast<uint8_t>(color_), write_mode_ == WriteModeId::Xor}};
  if (UndoesEarlier(recording_->steps, c, step)) return;
  recording_->steps.push_back(drawing::Step{c, step});
}

void Graph::RecordRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const ClipRect& clip) {
  const drawing::Clip c = ClipOf(clip.x1, clip.y1, clip.x2, clip.y2);
  // Sorted corners make (9,9)-(2,3) and (2,3)-(9,9) the same step, which the comparison in
  // UndoesEarlier relies on.
  const drawing::RectangleStep step{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                                    drawing::LineStyle{line_pattern_, static_cast<uint8_t>(thickness_),
                                                       static_cast<uint8_t>(color_), write_mode_ == WriteModeId::Xor}};
  if (UndoesEarlier(recording_->steps, c, step)) return;
  recording_->steps.push_back(drawing::Step{c, step});
}

// Pattern and colour come from the arguments, not from the current fill settings as in the other
// filled shapes.
void Graph::RecordBar(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int pattern, int color, const ClipRect& clip) {
  recording_->steps.push_back(drawing::Step{
      ClipOf(clip.x1, clip.y1, clip.x2, clip.y2),
      drawing::BarStep{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                       drawing::FillStyle{static_cast<uint8_t>(pattern), static_cast<uint8_t>(color)}}});
}

void Graph::RecordBar3D(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t depth, bool top, const ClipRect& clip) {
  // The value after the depth is three quarters of it, rounded to the nearest with halves upwards:
  // 10 gives 32 / 4 = 8, 5 gives 17 / 4 = 4. A depth of zero or less gives 0.
  recording_->steps.push_back(drawing::Step{
      ClipOf(clip.x1, clip.y1, clip.x2, clip.y2),
      drawing::Bar3DStep{x1, y1, x2, y2, depth, depth > 0 ? (depth * 3 + 2) / 4 : 0, top,
                         drawing::FillStyle{static_cast<uint8_t>(fill_pattern_), static_cast<uint8_t>(fill_color_)},
                         drawing::LineStyle{line_pattern_, static_cast<uint8_t>(thickness_),
                                            static_cast<uint8_t>(color_), false}}});
}

void Graph::RecordPieSlice(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int start_angle, int64_t sweep, bool full,
                           const ClipRect& clip) {
  // The outline takes the current thickness and colour but a fixed solid pattern, whatever
  // line_pattern_ holds.
  recording_->steps.push_back(drawing::Step{
      ClipOf(clip.x1, clip.y1, clip.x2, clip.y2),
      drawing::PieSliceStep{cx, cy, rx, ry, start_angle, static_cast<int>(sweep), full,
                            drawing::FillStyle{static_cast<uint8_t>(fill_pattern_), static_cast<uint8_t>(fill_color_)},
                            drawing::LineStyle{0xFFFF, static_cast<uint8_t>(thickness_),
                                               static_cast<uint8_t>(color_), false}}});
}

// The pixels this fill marked, traced along their edges: a top edge where the pixel
// above is not in the region, and so on round each pixel; runs of edges become one.
void Graph::RecordRegion(uint8_t mark, const ClipRect& clip) {
  const int w = width_;
  // The clip test must come before the lookup: the loops below also ask for pixels one row or
  // column outside the clip. Those count as outside the region, which closes the outlines along
  // the clip's border.
  auto in = [&](int x, int y) {
    return x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2 &&
           fill_seen_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] == mark;
  };
  OutlineTracer tracer;
  // Horizontal edges on the line between rows y - 1 and y.
  for (int y = clip.y1; y <= clip.y2 + 1; ++y) {
    int x = clip.x1;
    while (x <= clip.x2) {
      const bool below = in(x, y), above = in(x, y - 1);
      // Both in or both out means no border here.
      if (below == above) {
        ++x;
        continue;
      }
      // A run goes on only while both sides stay the same, so it stops at every corner of the
      // region, where a vertical edge meets it.
      int end = x + 1;
      while (end <= clip.x2 && in(end, y) == below && in(end, y - 1) == above) ++end;
      if (below) tracer.Add({x, y}, {end, y});  // the top of the region: rightwards
      else tracer.Add({end, y}, {x, y});        // its bottom: leftwards
      x = end;
    }
  }
  // Vertical edges on the line between columns x - 1 and x.
  for (int x = clip.x1; x <= clip.x2 + 1; ++x) {
    // With these the edges close. A single pixel at (3,2) gives the outline (3,2), (4,2), (4,3),
    // (3,3).
    int y = clip.y1;
    while (y <= clip.y2) {
      const bool right = in(x, y), left = in(x - 1, y);
      if (right == left) {
        ++y;
        continue;
      }
      int end = y + 1;
      while (end <= clip.y2 && in(x, end) == right && in(x - 1, end) == left) ++end;
      if (right) tracer.Add({x, end}, {x, y});  // the region's left side: upwards
      else tracer.Add({x, y}, {x, end});        // its right side: downwards
      y = end;
    }
  }
  recording_->steps.push_back(drawing::Step{
      ClipOf(clip.x1, clip.y1, clip.x2, clip.y2),
      drawing::RegionStep{tracer.Outlines(),
                          drawing::FillStyle{static_cast<uint8_t>(fill_pattern_), static_cast<uint8_t>(fill_color_)}}});
}

// The clip is the whole surface, not the current clip rectangle. A missing background stays
// missing in the step.
void Graph::RecordCell(int64_t x, int64_t y, uint8_t ch, uint8_t fg, std::optional<uint8_t> bg) {
  recording_->steps.push_back(
      drawing::Step{ClipOf(0, 0, width_ - 1, height_ - 1),
                    drawing::CellStep{x, y, TextRowHeight(), ch, fg, bg ? std::optional<uint8_t>(Mask(*bg)) : std::nullopt}});
}

void Graph::RecordPixels(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // Both ends are inclusive: columns 10 to 12 make a width of 3. The corners must be in order and
  // inside the surface, as pixels_ is read without a check.
  drawing::PixelsStep step{x1, y1, static_cast<int>(x2 - x1 + 1), static_cast<int>(y2 - y1 + 1), {}};
  step.pixels.reserve(static_cast<std::size_t>(step.width) * static_cast<std::size_t>(step.height));
  for (int64_t y = y1; y <= y2; ++y)
    for (int64_t x = x1; x <= x2; ++x) step.pixels.push_back(pixels_[static_cast<std::size_t>(y * width_ + x)]);
  recording_->steps.push_back(drawing::Step{ClipOf(0, 0, width_ - 1, height_ - 1), std::move(step)});
}

const uint8_t* drawing::BitmapGlyph(uint8_t ch) { return cp437::Glyphs8x8[ch].data(); }

// Any height other than 8 or 14 gets the 16-row glyph. The pointer leads into the shared table, so
// the caller must not free it.
const uint8_t* drawing::CellGlyph(uint8_t ch, int height) {
  return height == 8 ? cp437::Glyphs8x8[ch].data() : height == 14 ? cp437::Glyphs8x14[ch].data()
                                                                   : cp437::Glyphs8x16[ch].data();
}
