#pragma once
// The graphics library: the emulated display adapter, its modes and an indexed
// framebuffer of the current mode, with the drawing, fill and text operations the
// program draws its charts with. It knows no display: a display reads Pixels() and
// Palette() and redraws when Changes() moves on.
//
// Coordinates of drawing calls are pixels relative to the viewport's top left corner,
// y downwards; everything is clipped to the screen, and to the viewport when its clip
// flag is on. Angles are degrees counter-clockwise from three o'clock. Texts are bytes
// of code page 437.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/graph/text_log.h"

namespace drawing {
struct Recording;
}

// The display adapter the screen behaves like; detection finds this one.
enum class Adapter { Vga, Ega, Ega64, EgaMono, Cga, Mcga, Herc, Att400, Pc3270 };

// "vga", "ega", "ega64", "egamono", "cga", "mcga", "herc", "att400", "pc3270", in any case.
std::optional<Adapter> AdapterFromName(std::string_view name);
std::string_view AdapterName(Adapter adapter);

// Driver numbers as InitGraph takes and returns them.
namespace GraphDriverId {
inline constexpr int Detect = 0, Cga = 1, Mcga = 2, Ega = 3, Ega64 = 4, EgaMono = 5,
                     Reserved = 6, HercMono = 7, Att400 = 8, Vga = 9, Pc3270 = 10;
// GetModeRange of the driver in use.
inline constexpr int Current = -128;
}  // namespace GraphDriverId

// Results of GraphResult (0 is success).
namespace GraphError {
inline constexpr int Ok = 0, NoInitGraph = -1, NotDetected = -2, FileNotFound = -3,
                     InvalidDriver = -4, NoLoadMem = -5, NoScanMem = -6, NoFloodMem = -7,
                     FontNotFound = -8, NoFontMem = -9, InvalidMode = -10, Error = -11,
                     IoError = -12, InvalidFont = -13, InvalidFontNum = -14;
}  // namespace GraphError

// The drivers and fonts linked into the program, for RegisterBGIdriver and
// RegisterBGIfont. The CGA driver also serves MCGA; the EGA/VGA driver serves EGA,
// EGA64, EGAMono and VGA.
enum class BuiltinDriver { Cga, EgaVga, Herc, Att, Pc3270 };
enum class BuiltinFont { Gothic, SansSerif, Small, Triplex };

namespace FontId {
inline constexpr int Default = 0, Triplex = 1, Small = 2, SansSerif = 3, Gothic = 4;
}
namespace TextDirection {
inline constexpr int Horizontal = 0, Vertical = 1;  // vertical text reads upwards
}
namespace Justify {
inline constexpr int Left = 0, Centre = 1, Right = 2;  // horizontal
inline constexpr int Bottom = 0, Top = 2;              // vertical (1 is centre)
}  // namespace Justify
namespace LineStyleId {
inline constexpr int Solid = 0, Dotted = 1, Center = 2, Dashed = 3, UserBit = 4;
inline constexpr int NormWidth = 1, ThickWidth = 3;
}  // namespace LineStyleId
namespace WriteModeId {
inline constexpr int Copy = 0, Xor = 1;  // exclusive-or for lines and rectangles
}
namespace FillStyleId {
inline constexpr int Empty = 0, Solid = 1, Line = 2, LightSlash = 3, Slash = 4, BackSlash = 5,
                     LightBackSlash = 6, Hatch = 7, CrossHatch = 8, Interleave = 9,
                     WideDot = 10, CloseDot = 11;
}  // namespace FillStyleId

struct ViewPortType {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool clip = false;
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours of the PC.
extern const std::array<Rgb, 16> StandardPalette;

class Graph {
 public:
  explicit Graph(Adapter adapter = Adapter::Vga);

  // The adapter that detection finds. Changing it does not touch a running mode.
  void SetAdapter(Adapter adapter) { adapter_ = adapter; }

  // --- Modes and screen ---
  // Returns the (lowest) driver or the font number it serves, negative on failure.
  int RegisterBGIdriver(BuiltinDriver driver);
  int RegisterBGIfont(BuiltinFont font);
  // driver 0 detects the adapter and selects its highest mode. A driver the adapter
  // cannot show, or one not registered, fails: driver then holds the error code. A mode
  // the driver lacks is taken as its nearest mode. path is not used (nothing is loaded).
  void InitGraph(int& driver, int& mode, std::string_view path);
  // The driver and highest mode InitGraph would detect, without starting graphics.
  void DetectGraph(int& driver, int& mode) const;
  // The result of the last operation that can fail; reading it resets it to 0.
  int GraphResult();
  std::string GraphErrorMsg(int code) const;
  // Switches to a mode of the current driver (a mode it lacks: the nearest one it has),
  // clears the screen and resets the drawing state.
  void SetGraphMode(int mode);
  int GetGraphMode() const { return mode_; }
  // Back to the text screen; the framebuffer and its size stay as they were.
  void RestoreCrtMode();
  void CloseGraph();
  int GetMaxMode() const;
  std::string GetModeName(int mode) const;
  // Lowest and highest mode of a driver; both -1 for a driver there is none of.
  void GetModeRange(int driver, int& lo, int& hi) const;
  std::string GetDriverName() const;
  // Absolute screen coordinates; a viewport not inside the screen is refused.
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  void GetViewSettings(ViewPortType& view) const;
  int GetMaxX() const { return width_ - 1; }
  int GetMaxY() const { return height_ - 1; }
  int GetMaxColor() const { return colors_ - 1; }
  void ClearDevice();
  // A circle of x-radius r has the y-radius r * xasp / yasp.
  void GetAspectRatio(int& xasp, int& yasp) const;

  // --- Drawing state ---
  // Colours beyond GetMaxColor keep only the bits the mode has.
  void SetColor(int color);
  int GetColor() const { return color_; }
  // What pixel value 0 shows; the pixels themselves keep their values.
  void SetBkColor(int color);
  int GetBkColor() const { return bk_color_; }
  // pattern is used for style UserBit; thickness 1 or 3.
  void SetLineStyle(int style, unsigned pattern, int thickness);
  void SetWriteMode(int mode);
  void SetFillStyle(int pattern, int color);

  // --- Drawing ---
  void MoveTo(int x, int y);
  int GetX() const { return cp_x_; }
  int GetY() const { return cp_y_; }
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  // Filled with the fill style, no outline; corners inclusive.
  void Bar(int x1, int y1, int x2, int y2);
  // The front face filled and outlined, the side face and (when top) the top face
  // outlined within depth pixels to the right and depth * 3/4 above. The faces are
  // closed, so FloodFill from (x2 + 1, mid-height) fills the side face and from
  // (mid-width, y2 - 1) the top face, y2 being the top edge of the front face.
  void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
  // Filled with the fill style and outlined (solid, in the line thickness) in the
  // drawing colour; the y-radius is radius * xasp / yasp. Slices that share an angle
  // share their straight edge.
  void PieSlice(int x, int y, int start_angle, int end_angle, int radius);
  // Fills the region of (x, y) up to pixels of colour border, with the fill style.
  void FloodFill(int x, int y, int border);
  void PutPixel(int x, int y, int color);
  int GetPixel(int x, int y) const;

  // --- Text ---
  // font 0..4, direction 0 or 1, size 1..10 (beyond: clamped). A font that is not
  // registered, or a number without a font, gives the default font (GraphResult says so).
  // Size 4 is the stroked fonts' natural size (capitals 21 pixels high; the small font
  // at half that scale); the bitmap font is 8 x size pixels a character.
  void SetTextStyle(int font, int direction, int size);
  // Justification works on the text's box as it stands on the screen: the horizontal
  // code puts its left side, centre or right side at x, the vertical one its bottom,
  // centre or top at y. A box n pixels wide justified right at x ends at x - 1. Vertical
  // text reads upwards; its box is TextHeight wide and TextWidth high. A stroked text's
  // box runs from the cap line down to the base line; descenders hang below it.
  void SetTextJustify(int horizontal, int vertical);
  // At the current position, which moves on after horizontal left-justified text.
  void OutText(std::string_view text);
  void OutTextXY(int x, int y, std::string_view text);
  // Extent of a text in the current style: along the text, and across it (the height
  // of the capitals, the same for every text).
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  // --- What a display needs ---
  bool InGraphics() const { return in_graphics_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Width() * Height() bytes, row by row, each a colour number 0..GetMaxColor.
  const uint8_t* Pixels() const { return pixels_.data(); }
  // The colour each pixel value shows in the current mode.
  std::array<Rgb, 16> Palette() const;
  // Counts every change of pixels, palette or mode.
  uint64_t Changes() const { return changes_; }
  // The texts on the screen, for a display that writes them as characters.
  const TextLog& Texts() const { return text_log_; }

  // --- Console text on the graphics screen ---
  // Cells are 8 pixels wide and TextRowHeight() high, counted from 1 at the top left
  // of the screen; the viewport does not apply. bg empty: the glyph's background
  // pixels are left alone.
  int TextRowHeight() const;
  void DrawTextCell(int col, int row, uint8_t ch, uint8_t fg, std::optional<uint8_t> bg);
  void ClearTextCells(int x1, int y1, int x2, int y2, uint8_t bg);
  // Moves the cells of the rectangle up by lines (down when negative); the rows that
  // come free are cleared to bg.
  void ScrollTextCells(int x1, int y1, int x2, int y2, int lines, uint8_t bg);

  // --- Recording (render/graph/recording.h) ---
  // From here on every drawing call is also kept as a step of a recording, until
  // StopRecording. The recording holds the screen's drawing since it was last cleared:
  // a mode switch or ClearDevice empties it. Start it on a clear screen.
  void StartRecording();
  void StopRecording() { recording_.reset(); }
  const drawing::Recording* GetRecording() const { return recording_.get(); }

 private:
  struct ClipRect {
    int x1, y1, x2, y2;  // absolute, inclusive
  };
  struct TextLayout;

  void ApplyMode(int mode);
  void ResetDrawingState();
  ClipRect Clip() const;
  uint8_t Mask(int color) const { return static_cast<uint8_t>(color & (colors_ - 1)); }
  // Absolute coordinates, clamped far outside any screen so that sums cannot overflow.
  int64_t AbsX(int x) const;
  int64_t AbsY(int y) const;
  void RasterLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t pattern,
                  int thickness, bool xor_mode, uint8_t color, const ClipRect& clip);
  void OutlineRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool xor_mode,
                        const ClipRect& clip);
  void FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const ClipRect& clip);
  void FillSpan(int y, int x1, int x2);
  void DrawText(int x, int y, std::string_view text);
  void DrawBitmapText(const TextLayout& layout, std::string_view text, const ClipRect& clip);
  void DrawStrokeText(const TextLayout& layout, std::string_view text, const ClipRect& clip);
  // The recorder's side of the drawing calls (recorder.cpp), called only while recording.
  void RecordClear();
  void RecordLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const ClipRect& clip);
  void RecordRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const ClipRect& clip);
  void RecordBar(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int pattern, int color, const ClipRect& clip);
  void RecordBar3D(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t depth, bool top, const ClipRect& clip);
  void RecordPieSlice(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int start_angle, int64_t sweep, bool full,
                      const ClipRect& clip);
  void RecordRegion(uint8_t mark, const ClipRect& clip);
  void RecordText(const TextLayout& layout, std::string_view text, const ClipRect& clip);
  void RecordCell(int64_t x, int64_t y, uint8_t ch, uint8_t fg, std::optional<uint8_t> bg);
  void RecordPixels(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

  Adapter adapter_;
  std::array<bool, 5> driver_registered_{};
  std::array<bool, 4> font_registered_{};
  bool initialised_ = false;
  bool in_graphics_ = false;
  int driver_ = 0;
  int mode_ = 0;
  int width_ = 0, height_ = 0, colors_ = 16;
  // Memory the system hands out as zeros (calloc), so that a new screen's pages are only
  // touched when drawn on: elements made without a value are left as they come. So the
  // screen is only ever made whole at its size, never grown by resize() (whose new
  // elements would keep what the memory held).
  template <typename T>
  struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      if constexpr (sizeof...(Args) > 0) ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
  };
  std::vector<uint8_t, ZeroedAllocator<uint8_t>> pixels_;
  uint64_t changes_ = 0;
  uint64_t cleared_at_ = 0;  // changes_ when the screen was last all zeros
  TextLog text_log_;
  int result_ = GraphError::Ok;

  ViewPortType view_;
  int cp_x_ = 0, cp_y_ = 0;
  int color_ = 15;
  int bk_color_ = 0;
  int line_style_ = LineStyleId::Solid;
  uint16_t line_pattern_ = 0xFFFF;
  int thickness_ = LineStyleId::NormWidth;
  int write_mode_ = WriteModeId::Copy;
  int fill_pattern_ = FillStyleId::Solid;
  int fill_color_ = 15;
  int font_ = FontId::Default;
  int direction_ = TextDirection::Horizontal;
  int char_size_ = 1;
  int h_justify_ = Justify::Left;
  int v_justify_ = Justify::Top;

  // Scratch space of FloodFill, kept between calls.
  std::vector<uint8_t> fill_seen_;
  uint8_t fill_mark_ = 0;  // of the last fill in fill_seen_
  // Scratch space of PieSlice: the half widths of the rows of the last ellipse (rx, ry)
  // by distance from its centre, -1 where not yet worked out.
  std::vector<int32_t> pie_half_widths_;
  int64_t pie_rx_ = -1, pie_ry_ = -1;
  std::vector<std::pair<int, int>> fill_stack_;
  // Shared only so that the header needs no complete type; never shared in fact.
  std::shared_ptr<drawing::Recording> recording_;
};
