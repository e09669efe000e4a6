// Adapters, drivers and modes, the drawing state, the palette and console text cells.
#include <algorithm>
#include <cstring>

#include "render/graph/cp437_glyphs.h"
#include "render/graph/graph.h"

namespace {

// How a mode colours its pixel values: Palette() starts from the standard sixteen and replaces
// entries 1 to 3 for the Cga kinds, or entry 1 alone for Mono.
enum class PaletteKind { Standard, Cga0, Cga1, Cga2, Cga3, Mono };

struct ModeInfo {
  int driver;
  int mode;
  int width;
  int height;
  int colors;
  PaletteKind palette;
  const char* name;  // at most 20 characters, as the mode list shows them
};

// Each driver's mode numbers run without a gap, which the clamping in InitGraph and SetGraphMode
// relies on: any number between the lowest and highest finds a row here. They need not start at 0;
// EGAMONO has mode 3 alone.
constexpr ModeInfo ModeTable[] = {
    {GraphDriverId::Cga, 0, 320, 200, 4, PaletteKind::Cga0, "320 x 200 CGA C0"},
    {GraphDriverId::Cga, 1, 320, 200, 4, PaletteKind::Cga1, "320 x 200 CGA C1"},
    {GraphDriverId::Cga, 2, 320, 200, 4, PaletteKind::Cga2, "320 x 200 CGA C2"},
    {GraphDriverId::Cga, 3, 320, 200, 4, PaletteKind::Cga3, "320 x 200 CGA C3"},
    {GraphDriverId::Cga, 4, 640, 200, 2, PaletteKind::Mono, "640 x 200 CGA Hi"},
    {GraphDriverId::Mcga, 0, 320, 200, 4, PaletteKind::Cga0, "320 x 200 MCGA C0"},
    {GraphDriverId::Mcga, 1, 320, 200, 4, PaletteKind::Cga1, "320 x 200 MCGA C1"},
    {GraphDriverId::Mcga, 2, 320, 200, 4, PaletteKind::Cga2, "320 x 200 MCGA C2"},
    {GraphDriverId::Mcga, 3, 320, 200, 4, PaletteKind::Cga3, "320 x 200 MCGA C3"},
    {GraphDriverId::Mcga, 4, 640, 200, 2, PaletteKind::Mono, "640 x 200 MCGA Med"},
    {GraphDriverId::Mcga, 5, 640, 480, 2, PaletteKind::Mono, "640 x 480 MCGA Hi"},
    {GraphDriverId::Ega, 0, 640, 200, 16, PaletteKind::Standard, "640 x 200 EGA Lo"},
    {GraphDriverId::Ega, 1, 640, 350, 16, PaletteKind::Standard, "640 x 350 EGA Hi"},
    {GraphDriverId::Ega64, 0, 640, 200, 16, PaletteKind::Standard, "640 x 200 EGA64 Lo"},
    {GraphDriverId::Ega64, 1, 640, 350, 4, PaletteKind::Standard, "640 x 350 EGA64 Hi"},
    {GraphDriverId::EgaMono, 3, 640, 350, 2, PaletteKind::Mono, "640 x 350 EGA Mono"},
    {GraphDriverId::HercMono, 0, 720, 348, 2, PaletteKind::Mono, "720 x 348 Herc Mono"},
    {GraphDriverId::Att400, 0, 320, 200, 4, PaletteKind::Cga0, "320 x 200 ATT C0"},
    {GraphDriverId::Att400, 1, 320, 200, 4, PaletteKind::Cga1, "320 x 200 ATT C1"},
    {GraphDriverId::Att400, 2, 320, 200, 4, PaletteKind::Cga2, "320 x 200 ATT C2"},
    {GraphDriverId::Att400, 3, 320, 200, 4, PaletteKind::Cga3, "320 x 200 ATT C3"},
    {GraphDriverId::Att400, 4, 640, 200, 2, PaletteKind::Mono, "640 x 200 ATT Med"},
    {GraphDriverId::Att400, 5, 640, 400, 2, PaletteKind::Mono, "640 x 400 ATT Hi"},
    {GraphDriverId::Vga, 0, 640, 200, 16, PaletteKind::Standard, "640 x 200 VGA Lo"},
    {GraphDriverId::Vga, 1, 640, 350, 16, PaletteKind::Standard, "640 x 350 VGA Med"},
    {GraphDriverId::Vga, 2, 640, 480, 16, PaletteKind::Standard, "640 x 480 VGA Hi"},
    {GraphDriverId::Pc3270, 0, 720, 350, 2, PaletteKind::Mono, "720 x 350 PC3270 Hi"},
};

// Gives null for a pair that is not in the table, so callers test the result before using it.
const ModeInfo* FindMode(int driver, int mode) {
  for (const auto& m : ModeTable)
    if (m.driver == driver && m.mode == mode) return &m;
  return nullptr;
}

// Finds the lowest and highest mode by scanning the table. For a driver without rows it returns
// false and leaves both at -1, which GetModeRange passes on to its caller.
bool ModeRange(int driver, int& lo, int& hi) {
  lo = hi = -1;
  for (const auto& m : ModeTable) {
    if (m.driver != driver) continue;
    if (lo < 0 || m.mode < lo) lo = m.mode;
    if (m.mode > hi) hi = m.mode;
  }
  return lo >= 0;
}

struct AdapterInfo {
  Adapter adapter;
  std::string_view name;
  int driver;                        // what detection finds
  std::array<int, 5> also_shows;     // other drivers whose modes it can show (0: none)
};

constexpr AdapterInfo AdapterTable[] = {
    {Adapter::Vga, "vga", GraphDriverId::Vga,
     {GraphDriverId::Ega, GraphDriverId::Ega64, GraphDriverId::Mcga, GraphDriverId::Cga, 0}},
    {Adapter::Ega, "ega", GraphDriverId::Ega, {GraphDriverId::Ega64, GraphDriverId::Cga, 0, 0, 0}},
    {Adapter::Ega64, "ega64", GraphDriverId::Ega64, {GraphDriverId::Cga, 0, 0, 0, 0}},
    {Adapter::EgaMono, "egamono", GraphDriverId::EgaMono, {0, 0, 0, 0, 0}},
    {Adapter::Cga, "cga", GraphDriverId::Cga, {0, 0, 0, 0, 0}},
    {Adapter::Mcga, "mcga", GraphDriverId::Mcga, {GraphDriverId::Cga, 0, 0, 0, 0}},
    {Adapter::Herc, "herc", GraphDriverId::HercMono, {0, 0, 0, 0, 0}},
    {Adapter::Att400, "att400", GraphDriverId::Att400, {GraphDriverId::Cga, 0, 0, 0, 0}},
    {Adapter::Pc3270, "pc3270", GraphDriverId::Pc3270, {0, 0, 0, 0, 0}},
};

// An adapter without a row falls back to the first one, VGA, so the reference is valid for any
// value.
const AdapterInfo& InfoOf(Adapter adapter) {
  for (const auto& a : AdapterTable)
    if (a.adapter == adapter) return a;
  return AdapterTable[0];
}

bool AdapterShows(Adapter adapter, int driver) {
  const AdapterInfo& info = InfoOf(adapter);
  if (driver == info.driver) return true;
  return std::find(info.also_shows.begin(), info.also_shows.end(), driver) != info.also_shows.end();
}

// The linked-in driver that serves a driver number.
BuiltinDriver ServingDriver(int driver) {
  // Several driver numbers share one linked-in driver. InitGraph asks only after finding the
  // number in the mode table, so there the default stands for EGA, EGA64, EGAMONO and VGA.
  switch (driver) {
    case GraphDriverId::Cga:
    case GraphDriverId::Mcga: return BuiltinDriver::Cga;
    case GraphDriverId::HercMono: return BuiltinDriver::Herc;
    case GraphDriverId::Att400: return BuiltinDriver::Att;
    case GraphDriverId::Pc3270: return BuiltinDriver::Pc3270;
    default: return BuiltinDriver::EgaVga;
  }
}

const char* DriverName(int driver) {
  switch (driver) {
    case GraphDriverId::Cga: return "CGA";
    case GraphDriverId::Mcga: return "MCGA";
    case GraphDriverId::Ega: return "EGA";
    case GraphDriverId::Ega64: return "EGA64";
    case GraphDriverId::EgaMono: return "EGAMONO";
    case GraphDriverId::HercMono: return "HERCMONO";
    case GraphDriverId::Att400: return "ATT400";
    case GraphDriverId::Vga: return "VGA";
    case GraphDriverId::Pc3270: return "PC3270";
    default: return "";
  }
}

// Marks a driver or font linked in and returns its number; one the program does not
// have is the error, which is also the graph's result.
template <std::size_t N>
int Register(std::array<bool, N>& registered, std::size_t index, const int (&numbers)[N], int error, int& result) {
  // The index comes from an enum cast to an unsigned type, so a negative value turns into a huge
  // one and is refused here too. On success result is left alone, and an earlier error can still
  // be read.
  if (index >= N) {
    result = error;
    return error;
  }
  registered[index] = true;
  return numbers[index];
}


// Text cells, columns x1..x2 and rows y1..y2 counted from 1, as the pixels they cover on
// a screen of width by height, cut to it; empty when none is on it.
struct CellPixels {
  // Both corners belong to the area, so a width is x2 - x1 + 1.
  int64_t x1, y1, x2, y2;
  bool empty() const { return x1 > x2 || y1 > y2; }
};
CellPixels PixelsOfCells(int x1, int y1, int x2, int y2, int row_height, int width, int height) {
  // The sums are done in 64 bits so that extreme cell numbers cannot overflow before the cut. With
  // rows of 14 pixels, columns 2..3 give x 8..23; row 25 gives y 336..349, which a screen 348 high
  // cuts to 336..347.
  return {std::max<int64_t>(0, (static_cast<int64_t>(x1) - 1) * 8),
          std::max<int64_t>(0, (static_cast<int64_t>(y1) - 1) * row_height),
          std::min<int64_t>(width - 1, static_cast<int64_t>(x2) * 8 - 1),
          std::min<int64_t>(height - 1, static_cast<int64_t>(y2) * row_height - 1)};
}

}  // namespace

// Entry 6 has its green at 85 instead of 170, which makes it brown rather than dark yellow. The
// CGA and mono palettes pick their colours from this list by index.
const std::array<Rgb, 16> StandardPalette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

// Only the given name is turned to lower case, so the names in AdapterTable have to be lower case
// themselves. The lengths must agree first, which keeps "ega" from matching "ega64".
std::optional<Adapter> AdapterFromName(std::string_view name) {
  for (const auto& a : AdapterTable) {
    if (a.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      char c = name[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == a.name[i];
    }
    if (same) return a.adapter;
  }
  return std::nullopt;
}

std::string_view AdapterName(Adapter adapter) { return InfoOf(adapter).name; }

Graph::Graph(Adapter adapter) : adapter_(adapter) {}

template <typename T>
T* Graph::ZeroedAllocator<T>::allocate(std::size_t n) {
  // calloc may return null for a request of zero bytes, which would look like running out of
  // memory below.
  if (n == 0) n = 1;
  void* p = std::calloc(n, sizeof(T));
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<T*>(p);
}
// The body of allocate stands in this source file, so other files can link to it only through this
// instantiation for the pixel type.
template struct Graph::ZeroedAllocator<uint8_t>;

// The list is indexed by the BuiltinDriver value and must keep the order of that enum. Registering
// sets the flag that InitGraph looks up through ServingDriver, so it has to come before InitGraph.
int Graph::RegisterBGIdriver(BuiltinDriver driver) {
  constexpr int served[] = {GraphDriverId::Cga, GraphDriverId::Ega, GraphDriverId::HercMono,
                            GraphDriverId::Att400, GraphDriverId::Pc3270};
  return Register(driver_registered_, static_cast<std::size_t>(driver), served, GraphError::InvalidDriver, result_);
}

int Graph::RegisterBGIfont(BuiltinFont font) {
  constexpr int numbers[] = {FontId::Gothic, FontId::SansSerif, FontId::Small, FontId::Triplex};
  return Register(font_registered_, static_cast<std::size_t>(font), numbers, GraphError::InvalidFont, result_);
}

// Settles driver and mode first and changes the graph only once every check has passed. A failure
// puts the error code both in the result and in the caller's driver variable, leaves mode as it
// was, and keeps any graphics already running.
void Graph::InitGraph(int& driver, int& mode, std::string_view /*path*/) {
  int d = driver;
  int m = mode;
  int lo = 0, hi = 0;
  // Detection ignores the mode passed in and takes the highest one of the adapter's own driver:
  // mode 2, 640 x 480, on a VGA.
  if (d == GraphDriverId::Detect) {
    d = InfoOf(adapter_).driver;
    ModeRange(d, lo, hi);
    m = hi;
  } else {
    if (!ModeRange(d, lo, hi)) {
      result_ = driver = GraphError::InvalidDriver;
      return;
    }
    if (!AdapterShows(adapter_, d)) {
      result_ = driver = GraphError::NotDetected;
      return;
    }
    // A mode out of range is moved to the nearest one instead of being refused: VGA mode 7 becomes
    // 2, and EGAMONO mode 0 becomes 3.
    m = std::clamp(m, lo, hi);
  }
  // The drivers are linked in; one not registered would have to come from a file.
  if (!driver_registered_[static_cast<std::size_t>(ServingDriver(d))]) {
    result_ = driver = GraphError::FileNotFound;
    return;
  }
  initialised_ = true;
  // ApplyMode looks the mode up under driver_, so this must be set before the call.
  driver_ = d;
  ApplyMode(m);
  driver = d;
  mode = mode_;
  result_ = GraphError::Ok;
}

// Answers from the tables alone: it neither needs InitGraph nor touches the result.
void Graph::DetectGraph(int& driver, int& mode) const {
  driver = InfoOf(adapter_).driver;
  int lo = 0, hi = 0;
  ModeRange(driver, lo, hi);
  mode = hi;
}

// Reading the result resets it to Ok, so a caller that needs the code twice must keep it.
int Graph::GraphResult() {
  const int r = result_;
  result_ = GraphError::Ok;
  return r;
}

std::string Graph::GraphErrorMsg(int code) const {
  switch (code) {
    case GraphError::Ok: return "No error";
    case GraphError::NoInitGraph: return "Graphics are not initialised";
    case GraphError::NotDetected: return "No graphics adapter found";
    case GraphError::FileNotFound: return "Graphics driver not found";
    case GraphError::InvalidDriver: return "Graphics driver is not valid";
    case GraphError::NoLoadMem: return "No memory to load the driver";
    case GraphError::NoScanMem: return "No memory for scan fill";
    case GraphError::NoFloodMem: return "No memory for flood fill";
    case GraphError::FontNotFound: return "Font not found";
    case GraphError::NoFontMem: return "No memory to load the font";
    case GraphError::InvalidMode: return "Graphics mode not valid for this driver";
    case GraphError::Error: return "Graphics error";
    case GraphError::IoError: return "Graphics input/output error";
    case GraphError::InvalidFont: return "Font is not valid";
    case GraphError::InvalidFontNum: return "Font number is not valid";
    default: return "Graphics error " + std::to_string(code);
  }
}

// Keeps the driver and clamps the mode to its range. Since RestoreCrtMode leaves initialised_ set,
// this also brings graphics back after a spell in text mode, with a cleared screen and default
// drawing state.
void Graph::SetGraphMode(int mode) {
  if (!initialised_) {
    result_ = GraphError::NoInitGraph;
    return;
  }
  int lo = 0, hi = 0;
  ModeRange(driver_, lo, hi);
  ApplyMode(std::clamp(mode, lo, hi));
}

// Both InitGraph and SetGraphMode end here. The size and colour count are set first because the
// buffer, the drawing defaults and the text log all depend on them.
void Graph::ApplyMode(int mode) {
  const ModeInfo* info = FindMode(driver_, mode);
  if (info == nullptr) return;  // the callers pass only modes of the table
  mode_ = mode;
  width_ = info->width;
  height_ = info->height;
  colors_ = info->colors;
  // A screen of zeros. A new size gets fresh memory from the allocator, untouched until
  // drawn on; the same size keeps its buffer, cleared only when drawn on since its last
  // clearing, so that a run of many charts neither allocates nor faults its pages again.
  const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (pixels_.size() != size) pixels_ = decltype(pixels_)(size);
  else if (changes_ != cleared_at_) std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  in_graphics_ = true;
  ResetDrawingState();
  if (recording_) [[unlikely]] RecordClear();
  // The log counts whole cells only: 640 x 350 gives 80 by 25, while 720 x 348 gives 90 by 24, as
  // 348 / 14 is rounded down.
  text_log_.Reset(width_ / 8, height_ / TextRowHeight());
  // Equal counters mean that nothing has changed since the clearing, which lets the next ApplyMode
  // of the same size skip the fill. Whatever writes to pixels_ must therefore raise changes_, or
  // old pixels would survive into the next screen.
  cleared_at_ = ++changes_;
}

// The defaults follow the mode: the viewport is the full screen with clipping on, and drawing and
// filling use the highest colour.
void Graph::ResetDrawingState() {
  view_ = ViewPortType{0, 0, GetMaxX(), GetMaxY(), true};
  cp_x_ = cp_y_ = 0;
  color_ = GetMaxColor();
  bk_color_ = 0;
  line_style_ = LineStyleId::Solid;
  line_pattern_ = 0xFFFF;
  thickness_ = LineStyleId::NormWidth;
  write_mode_ = WriteModeId::Copy;
  fill_pattern_ = FillStyleId::Solid;
  fill_color_ = GetMaxColor();
  font_ = FontId::Default;
  direction_ = TextDirection::Horizontal;
  char_size_ = 1;
  h_justify_ = Justify::Left;
  v_justify_ = Justify::Top;
}

void Graph::RestoreCrtMode() {
  // Counted only when graphics were really up, so a repeated call is not taken for a change.
  if (in_graphics_) ++changes_;
  in_graphics_ = false;
}

// The registered drivers and fonts stay registered, so InitGraph can follow directly; until then
// SetGraphMode reports NoInitGraph.
void Graph::CloseGraph() {
  RestoreCrtMode();
  initialised_ = false;
}

int Graph::GetMaxMode() const {
  int lo = 0, hi = 0;
  if (!initialised_ || !ModeRange(driver_, lo, hi)) return 0;
  return hi;
}

std::string Graph::GetModeName(int mode) const {
  if (const ModeInfo* info = FindMode(driver_, mode)) return info->name;
  return "No such mode";
}

void Graph::GetModeRange(int driver, int& lo, int& hi) const {
  if (driver == GraphDriverId::Current) driver = driver_;
  ModeRange(driver, lo, hi);
}

std::string Graph::GetDriverName() const { return initialised_ ? DriverName(driver_) : ""; }

// The corners are screen coordinates and belong to the viewport. A rectangle that leaves the
// screen or has its corners swapped is refused whole, keeping the old viewport and current
// position.
void Graph::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    result_ = GraphError::Error;
    return;
  }
  view_ = ViewPortType{x1, y1, x2, y2, clip};
  cp_x_ = cp_y_ = 0;
}

void Graph::GetViewSettings(ViewPortType& view) const { view = view_; }

// Clears the whole screen whatever the viewport is. Unlike ApplyMode it keeps the viewport,
// colours and styles, and only the current position goes back to 0, 0.
void Graph::ClearDevice() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  cp_x_ = cp_y_ = 0;
  if (recording_) [[unlikely]] RecordClear();
  text_log_.Reset(width_ / 8, height_ / TextRowHeight());
  cleared_at_ = ++changes_;
}

void Graph::GetAspectRatio(int& xasp, int& yasp) const {
  // Every mode fills a 4:3 screen, so a pixel is (4 / width) wide and (3 / height) high.
  yasp = 10000;
  if (width_ <= 0 || height_ <= 0) {
    xasp = 10000;
    return;
  }
  // Adding half the divisor rounds to the nearest number. At 640 x 350 this is 14000000 / 1920, so
  // xasp is 7292 against a yasp of 10000; at 640 x 480 both are 10000, a square pixel.
  const int64_t num = 4LL * height_ * 10000;
  const int64_t den = 3LL * width_;
  xasp = static_cast<int>((num + den / 2) / den);
}

void Graph::SetColor(int color) { color_ = Mask(color); }

void Graph::SetBkColor(int color) {
  // No pixel changes: Palette() shows value 0 in this colour. The change is still counted because
  // the screen looks different. Numbers wrap at 16, so 17 is taken as 1.
  bk_color_ = color & 15;
  ++changes_;
}

void Graph::SetLineStyle(int style, unsigned pattern, int thickness) {
  if ((thickness != LineStyleId::NormWidth && thickness != LineStyleId::ThickWidth) || style < 0 ||
      style > LineStyleId::UserBit) {
    result_ = GraphError::Error;
    return;
  }
  // Bit 15 is the first pixel of a line.
  constexpr uint16_t patterns[] = {0xFFFF, 0xCCCC, 0xFF18, 0xF0F0};
  line_style_ = style;
  // The caller's pattern counts for UserBit alone; the other styles take theirs from the list by
  // number. Read from bit 15 down, 0xCCCC draws two pixels and skips two, and 0xF0F0 draws four
  // and skips four.
  line_pattern_ = style == LineStyleId::UserBit ? static_cast<uint16_t>(pattern & 0xFFFF)
                                                : patterns[style];
  thickness_ = thickness;
}

void Graph::SetWriteMode(int mode) {
  if (mode != WriteModeId::Copy && mode != WriteModeId::Xor) {
    result_ = GraphError::Error;
    return;
  }
  write_mode_ = mode;
}

void Graph::SetFillStyle(int pattern, int color) {
  if (pattern < FillStyleId::Empty || pattern > FillStyleId::CloseDot) {
    result_ = GraphError::Error;  // the fill style stays as it was
    return;
  }
  fill_pattern_ = pattern;
  fill_color_ = Mask(color);
}

std::array<Rgb, 16> Graph::Palette() const {
  std::array<Rgb, 16> out = StandardPalette;
  PaletteKind kind = PaletteKind::Standard;
  // Until a mode has set the width, driver_ and mode_ describe no screen, so the standard palette
  // is kept.
  if (const ModeInfo* info = FindMode(driver_, mode_); info != nullptr && width_ > 0)
    kind = info->palette;
  auto set3 = [&](int a, int b, int c) {
    out[1] = StandardPalette[static_cast<std::size_t>(a)];
    out[2] = StandardPalette[static_cast<std::size_t>(b)];
    out[3] = StandardPalette[static_cast<std::size_t>(c)];
  };
  switch (kind) {
    case PaletteKind::Standard: break;
    case PaletteKind::Cga0: set3(10, 12, 14); break;  // light green, light red, yellow
    case PaletteKind::Cga1: set3(11, 13, 15); break;  // light cyan, light magenta, white
    case PaletteKind::Cga2: set3(2, 4, 6); break;     // green, red, brown
    case PaletteKind::Cga3: set3(3, 5, 7); break;     // cyan, magenta, light grey
    case PaletteKind::Mono: out[1] = StandardPalette[15]; break;
  }
  // The background comes from the standard colours, not from the mode's changed entries, so a
  // four-colour mode can still have any of the sixteen. In CGA C1 with background 1, value 0 shows
  // blue while value 1 stays light cyan.
  out[0] = StandardPalette[static_cast<std::size_t>(bk_color_)];
  return out;
}

// DrawTextCell picks its glyph table by this height, so a new height here needs a table of its own
// there. Screens of 200, 350 and 400 lines get 25 rows, and 480 lines get 30.
int Graph::TextRowHeight() const {
  if (height_ <= 200) return 8;
  if (height_ <= 350) return 14;
  return 16;
}

// Works on the whole screen, without regard to the viewport or the current position. Cells count
// from 1: column 3, row 2 with 14-pixel rows starts at x 16, y 14. Without bg the pixels between
// the strokes keep what was there.
void Graph::DrawTextCell(int col, int row, uint8_t ch, uint8_t fg, std::optional<uint8_t> bg) {
  const int h = TextRowHeight();
  const int64_t x0 = (static_cast<int64_t>(col) - 1) * 8;
  const int64_t y0 = (static_cast<int64_t>(row) - 1) * h;
  // A cell that starts off the screen is dropped entirely, log and recording included. One that
  // starts on it but runs over the edge is cut by the loop limits below.
  if (x0 < 0 || y0 < 0 || x0 >= width_ || y0 >= height_) return;
  const uint8_t* glyph = h == 8 ? cp437::Glyphs8x8[ch].data()
                         : h == 14 ? cp437::Glyphs8x14[ch].data()
                                   : cp437::Glyphs8x16[ch].data();
  const uint8_t ink = Mask(fg);
  const bool opaque = bg.has_value();
  const uint8_t paper = opaque ? Mask(*bg) : 0;
  for (int r = 0; r < h && y0 + r < height_; ++r) {
    uint8_t* line = pixels_.data() + (y0 + r) * width_;
    for (int c = 0; c < 8 && x0 + c < width_; ++c) {
      if (glyph[r] & (0x80 >> c))
        line[x0 + c] = ink;
      else if (opaque)
        line[x0 + c] = paper;
    }
  }
  if (recording_) [[unlikely]] RecordCell(x0, y0, ch, ink, bg);
  text_log_.SetCell(col, row, ch, ink);
  ++changes_;
}

void Graph::ClearTextCells(int x1, int y1, int x2, int y2, uint8_t bg) {
  const CellPixels cells = PixelsOfCells(x1, y1, x2, y2, TextRowHeight(), width_, height_);
  if (cells.empty()) return;
  const auto [px1, py1, px2, py2] = cells;
  const uint8_t paper = Mask(bg);
  for (int64_t y = py1; y <= py2; ++y)
    std::fill_n(pixels_.data() + y * width_ + px1, px2 - px1 + 1, paper);
  // The clearing is recorded as a solid bar over the same pixels. Its clip is the full screen
  // because text cells do not follow the viewport.
  if (recording_) [[unlikely]] RecordBar(px1, py1, px2, py2, FillStyleId::Solid, paper, ClipRect{0, 0, width_ - 1, height_ - 1});
  text_log_.ClearCells(x1, y1, x2, y2);
  ++changes_;
}

// Moves the cells up for positive lines and down for negative ones, filling the rows left free
// with bg. The pixels, the recording and the text log are all brought up to date, as in the other
// cell routines.
void Graph::ScrollTextCells(int x1, int y1, int x2, int y2, int lines, uint8_t bg) {
  const int h = TextRowHeight();
  const CellPixels cells = PixelsOfCells(x1, y1, x2, y2, h, width_, height_);
  if (cells.empty()) return;
  const auto [px1, py1, px2, py2] = cells;
  const int64_t rows = py2 - py1 + 1;
  const int64_t shift = static_cast<int64_t>(lines) * h;
  if (shift == 0) return;
  // Nothing would be left to move, and the loops below count on a shift smaller than the area.
  // ClearTextCells does its own recording, logging and counting, hence the return.
  if (shift >= rows || -shift >= rows) {
    ClearTextCells(x1, y1, x2, y2, bg);
    return;
  }
  const int64_t span = px2 - px1 + 1;
  uint8_t* base = pixels_.data();
  // Upwards, the copy runs from the top so that each row is read before it is overwritten. With
  // pixel rows 0..399 and a shift of 16, row 0 takes row 16, row 383 takes row 399, and 384..399
  // are filled.
  if (shift > 0) {
    for (int64_t y = py1; y + shift <= py2; ++y)
      std::memmove(base + y * width_ + px1, base + (y + shift) * width_ + px1, span);
    for (int64_t y = py2 - shift + 1; y <= py2; ++y) std::fill_n(base + y * width_ + px1, span, Mask(bg));
  } else {
    // Downwards, shift is negative and the copy starts at the bottom for the same reason. With
    // rows 0..399 and a shift of -16, row 399 takes row 383, row 16 takes row 0, and 0..15 are
    // filled.
    for (int64_t y = py2; y + shift >= py1; --y)
      std::memmove(base + y * width_ + px1, base + (y + shift) * width_ + px1, span);
    for (int64_t y = py1; y < py1 - shift; ++y) std::fill_n(base + y * width_ + px1, span, Mask(bg));
  }
  // This must follow the move and the fill, since it is the finished area that is to be recorded.
  if (recording_) [[unlikely]] RecordPixels(px1, py1, px2, py2);
  text_log_.ScrollCells(x1, y1, x2, y2, lines);
  ++changes_;
}
