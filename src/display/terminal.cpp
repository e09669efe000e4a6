// The terminal display: the text screen in the terminal through ncursesw (code page 437
// shown as Unicode, the PC colours as the terminal's), the graphics screen through chafa,
// keys from the terminal's input, a tone as the terminal bell.
#include <chafa.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <thread>

#include "display/display.h"
#include "display/private/terminal_colors.h"
#include "display/private/terminal_keys.h"
#include "display/private/terminal_picture.h"
#include "host/run_error.h"
#include "render/graph/graph.h"

// ---------------------------------------------------------------------------------------
// The picture

PictureArea FitPicture(int term_cols, int term_rows, double cell_aspect) {
  if (term_cols < 1 || term_rows < 1) return {};
  if (!(cell_aspect > 0.05 && cell_aspect < 20)) cell_aspect = 0.5;
  // A 4:3 picture is cols * cell_aspect wide for every rows tall.
  int rows = term_rows;
  int cols = static_cast<int>(rows * (4.0 / 3.0) / cell_aspect + 0.5);
  if (cols > term_cols) {
    cols = term_cols;
    rows = std::max(1, static_cast<int>(cols * cell_aspect * 0.75 + 0.5));
    rows = std::min(rows, term_rows);
  }
  cols = std::max(cols, 1);
  return {(term_cols - cols) / 2, (term_rows - rows) / 2, cols, rows};
}

int NearestPcColor(uint8_t r, uint8_t g, uint8_t b) {
  int best = 0;
  int best_distance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = StandardPalette[static_cast<std::size_t>(i)];
    const int dr = c.r - r, dg = c.g - g, db = c.b - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

namespace {

ChafaCanvasMode CanvasModeFor(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Sixteen: return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColorDepth::Eight: return CHAFA_CANVAS_MODE_INDEXED_8;
    case ColorDepth::Mono: return CHAFA_CANVAS_MODE_FGBG;
  }
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

uint32_t PackedRgb(const Rgb& c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

void PutRgba(std::vector<uint8_t>& out, std::size_t i, uint32_t rgb) {
  out[i * 4 + 0] = static_cast<uint8_t>(rgb >> 16);
  out[i * 4 + 1] = static_cast<uint8_t>(rgb >> 8);
  out[i * 4 + 2] = static_cast<uint8_t>(rgb);
  out[i * 4 + 3] = 255;
}

}  // namespace

SymbolPicture::SymbolPicture(ColorDepth depth) : depth_(depth) {
  symbols_ = chafa_symbol_map_new();
  // Block elements are in every terminal font, and they keep the picture's edges square.
  chafa_symbol_map_add_by_tags(
      symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  // Ask chafa which colour it takes each terminal colour to be: a pixel of exactly that
  // value can only come out as that terminal colour.
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, 1, 1);
  chafa_canvas_config_set_canvas_mode(config, CanvasModeFor(depth));
  ChafaCanvas* probe = chafa_canvas_new(config);
  for (int pc = 0; pc < 16; ++pc) {
    const int ansi = AnsiColor(pc);
    if (depth == ColorDepth::Mono) {
      chafa_rgb_[static_cast<std::size_t>(pc)] =
          PackedRgb(StandardPalette[static_cast<std::size_t>(pc)]);
      continue;
    }
    const int index = depth == ColorDepth::Eight ? (ansi & 7) : ansi;
    chafa_canvas_set_raw_colors_at(probe, 0, 0, index, index);
    gint fg = 0, bg = 0;
    chafa_canvas_get_colors_at(probe, 0, 0, &fg, &bg);
    chafa_rgb_[static_cast<std::size_t>(pc)] = static_cast<uint32_t>(bg) & 0xFFFFFF;
  }
  chafa_canvas_unref(probe);
  chafa_canvas_config_unref(config);
}

SymbolPicture::~SymbolPicture() { chafa_symbol_map_unref(symbols_); }

void SymbolPicture::Convert(std::span<const uint8_t> pc_colors, int width, int height, int cols,
                            int rows) {
  cols_ = std::max(cols, 1);
  rows_ = std::max(rows, 1);
  cells_.assign(static_cast<std::size_t>(cols_ * rows_), PictureCell{});
  if (width < 1 || height < 1 || pc_colors.size() < static_cast<std::size_t>(width * height))
    return;

  rgba_.resize(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < static_cast<std::size_t>(width * height); ++i)
    PutRgba(rgba_, i, chafa_rgb_[pc_colors[i] & 15]);

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, cols_, rows_);
  chafa_canvas_config_set_canvas_mode(config, CanvasModeFor(depth_));
  chafa_canvas_config_set_symbol_map(config, symbols_);
  // Chafa's preprocessing brightens pictures for few colours: ours are already in them.
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  if (depth_ == ColorDepth::Mono) {
    chafa_canvas_config_set_fg_color(config, 0xFFFFFF);
    chafa_canvas_config_set_bg_color(config, 0x000000);
  }
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(), width, height,
                               width * 4);
  for (int y = 0; y < rows_; ++y) {
    for (int x = 0; x < cols_; ++x) {
      PictureCell& cell = cells_[static_cast<std::size_t>(y * cols_ + x)];
      cell.ch = chafa_canvas_get_char_at(canvas, x, y);
      if (depth_ == ColorDepth::Mono) {
        cell.fg = 15, cell.bg = 0;
        continue;
      }
      gint fg = 0, bg = 0;
      chafa_canvas_get_raw_colors_at(canvas, x, y, &fg, &bg);
      // A cell of one colour has no foreground of its own.
      cell.bg = bg < 0 ? 0 : bg;
      cell.fg = fg < 0 ? cell.bg : fg;
    }
  }
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
}

namespace {

// Chafa's description of the terminal the environment names.
ChafaTermInfo* DetectTermInfo() {
  gchar** envp = g_get_environ();
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp);
  g_strfreev(envp);
  return info;
}

}  // namespace

PixelKind DetectPixelKind() {
  ChafaTermInfo* info = DetectTermInfo();
  PixelKind kind = PixelKind::None;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
    kind = PixelKind::Kitty;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS))
    kind = PixelKind::Sixels;
  chafa_term_info_unref(info);
  return kind;
}

std::string PixelPicture(PixelKind kind, std::span<const uint32_t> rgb, int width, int height,
                         int cols, int rows, int cell_width, int cell_height) {
  if (kind == PixelKind::None || width < 1 || height < 1 ||
      rgb.size() < static_cast<std::size_t>(width * height))
    return {};
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < static_cast<std::size_t>(width * height); ++i)
    PutRgba(rgba, i, rgb[i]);

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, std::max(cols, 1), std::max(rows, 1));
  chafa_canvas_config_set_cell_geometry(config, std::max(cell_width, 1), std::max(cell_height, 1));
  chafa_canvas_config_set_pixel_mode(
      config, kind == PixelKind::Kitty ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height,
                               width * 4);
  // The caller chose the kind from what the terminal shows: the detected description
  // may still lack the sequences, so the common ones fill its gaps.
  ChafaTermInfo* info = DetectTermInfo();
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_term_info_supplement(info, fallback);
  chafa_term_info_unref(fallback);
  GString* printed = chafa_canvas_print(canvas, info);
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}

// ---------------------------------------------------------------------------------------
// Giving the terminal back when the process is killed or crashes

namespace {

// A signal handler can reach nothing but static storage, so the terminal's modes from
// before the display took it, and the bytes that undo the display's screen, are kept
// here. Written while the display starts, before the handlers are installed; after that
// only the handlers read it.
struct CrashRestore {
  termios modes{};
  bool have_modes = false;
  char undo[512] = {};
  std::size_t undo_length = 0;
};
CrashRestore crash_restore;
std::atomic<bool> crash_restore_armed{false};

constexpr int CrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL,
                                SIGTERM, SIGHUP,  SIGINT, SIGQUIT};

extern "C" void RestoreTerminalAndReraise(int signal_number) {
  if (crash_restore_armed.exchange(false)) {
    if (crash_restore.undo_length > 0) {
      [[maybe_unused]] const ssize_t written =
          write(STDOUT_FILENO, crash_restore.undo, crash_restore.undo_length);
    }
    if (crash_restore.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &crash_restore.modes);
  }
  // The handler was installed to run once: raising again ends the process as the
  // signal would have.
  raise(signal_number);
}

// A string capability of the terminal, or null when it has none.
const char* TerminalString(const char* capability) {
  const char* s = tigetstr(capability);
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;
}

void AppendUndo(const char* capability) {
  const char* seq = TerminalString(capability);
  if (seq == nullptr) return;
  const std::size_t n = std::strlen(seq);
  if (crash_restore.undo_length + n >= sizeof crash_restore.undo) return;
  std::memcpy(crash_restore.undo + crash_restore.undo_length, seq, n);
  crash_restore.undo_length += n;
}

// ---------------------------------------------------------------------------------------

// After curses hands back a lone Esc it has already waited out its escape delay for a
// sequence; what follows at once is the rest of one it does not know.
constexpr int EscDelayMs = 25;
constexpr int EscFollowMs = 5;

// Sequences for Home, End and the editing keys that terminals send whether or not their
// description says so (tmux sends these under any TERM).
const struct {
  const char* seq;
  int key;
} ExtraKeys[] = {
    {"\x1b[1~", KEY_HOME},  {"\x1b[4~", KEY_END}, {"\x1b[7~", KEY_HOME}, {"\x1b[8~", KEY_END},
    {"\x1b[H", KEY_HOME},   {"\x1b[F", KEY_END},  {"\x1bOH", KEY_HOME},  {"\x1bOF", KEY_END},
    {"\x1b[Z", KEY_BTAB},   {"\x1b[2~", KEY_IC},  {"\x1b[3~", KEY_DC},   {"\x1b[5~", KEY_PPAGE},
    {"\x1b[6~", KEY_NPAGE},
};

// Cursor shapes of the terminal's "Ss" capability.
constexpr int BlinkingBlock = 1;
constexpr int BlinkingUnderline = 3;

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(Console& console, Graph& graph, SCREEN* screen)
      : console_(console), graph_(graph), screen_(screen) {
    raw();  // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q are keys, never signals or flow control
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(EscDelayMs);
    for (const auto& k : ExtraKeys) {
      if (key_defined(k.seq) == 0) define_key(k.seq, k.key);
    }
    SetUpColors();
    SetUpGlyphs();
    set_cursor_style_ = TerminalString("Ss");
    reset_cursor_style_ = TerminalString("Se");
    const char* term = std::getenv("TERM");
    // Inside tmux or screen an image escape would have to be wrapped; blocks are safe.
    const bool multiplexed = std::getenv("TMUX") != nullptr ||
                             (term != nullptr && (std::strncmp(term, "tmux", 4) == 0 ||
                                                  std::strncmp(term, "screen", 6) == 0));
    pixel_kind_ = multiplexed ? PixelKind::None : DetectPixelKind();
    picture_ = std::make_unique<SymbolPicture>(depth_);
    ArmCrashRestore();
  }

  ~TerminalDisplay() override { GiveBack(); }

  void WaitForKey(Console& console) override {
    while (!console.KeyQueued()) {
      Show();
      ReadInput(console, -1);
    }
  }

  void PollKeys(Console& console) override { ReadInput(console, 0); }

  void Delay(int ms) override {
    Show();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  void Sound(int hz) override {
    if (hz > 0) beep();
  }
  void NoSound() override {}

  void Refresh(Console&) override { Show(); }

  void Finish(int /*exit_code*/) override { GiveBack(); }

 private:
  void SetUpColors() {
    if (has_colors()) start_color();
    depth_ = PlanColors(has_colors(), COLORS, COLOR_PAIRS);
    ForEachPair(depth_, [](const PairColors& p) {
      if (p.pair > 0)
        init_pair(static_cast<short>(p.pair), static_cast<short>(p.fg), static_cast<short>(p.bg));
    });
    blank_ = TextLook(depth_, 0x07);
  }

  // What each byte shows as: its Unicode character, or '?' where the terminal would give
  // it other than one cell.
  void SetUpGlyphs() {
    for (std::size_t b = 0; b < 256; ++b) {
      const wchar_t c = static_cast<wchar_t>(cp437::ToUnicode[b]);
      glyphs_[b] = wcwidth(c) == 1 ? c : L'?';
    }
  }

  void ArmCrashRestore() {
    crash_restore.undo_length = 0;
    AppendUndo("sgr0");
    AppendUndo("cnorm");
    AppendUndo("rmkx");
    AppendUndo("rmcup");
    if (reset_cursor_style_ != nullptr) AppendUndo("Se");
    crash_restore_armed = true;
    struct sigaction action {};
    action.sa_handler = RestoreTerminalAndReraise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i) {
      sigaction(CrashSignals[i], &action, &previous_actions_[i]);
      // A signal the program was started to ignore (nohup) stays ignored.
      if (previous_actions_[i].sa_handler == SIG_IGN)
        sigaction(CrashSignals[i], &previous_actions_[i], nullptr);
    }
  }

  void GiveBack() {
    if (finished_) return;
    finished_ = true;
    crash_restore_armed = false;
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
      sigaction(CrashSignals[i], &previous_actions_[i], nullptr);
    if (pixel_kind_ == PixelKind::Kitty && showing_graphics_) WriteRaw("\x1b_Ga=d\x1b\\");
    if (reset_cursor_style_ != nullptr) putp(reset_cursor_style_);
    curs_set(1);
    endwin();
    delscreen(screen_);
    if (crash_restore.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &crash_restore.modes);
  }

  // Reads what the terminal sends: waits up to wait_ms (-1: until something comes) for
  // the first input, then takes everything that follows at once.
  void ReadInput(Console& console, int wait_ms) {
    wtimeout(stdscr, wait_ms);
    for (;;) {
      wint_t ch = 0;
      const int got = wget_wch(stdscr, &ch);
      if (got == ERR) {
        // A wait that ends with nothing read: a signal, or a terminal that has gone away
        // (hung up with the hang-up signal ignored), after which waiting would spin.
        if (wait_ms < 0 && TerminalGone()) throw ProgramExit{0};
        break;
      }
      if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
        resized_ = true;
      } else {
        for (uint8_t b : decoder_.Feed({got == KEY_CODE_YES, static_cast<uint32_t>(ch)}))
          console.PushKey(b);
      }
      wtimeout(stdscr, decoder_.Pending() ? EscFollowMs : 0);
    }
    if (decoder_.Pending()) {
      for (uint8_t b : decoder_.Expire()) console.PushKey(b);
    }
  }

  static bool TerminalGone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  // Brings the terminal up to date with the console or the graphics screen.
  void Show() {
    const bool graphics = graph_.InGraphics();
    const bool whole = !drawn_once_ || resized_ || graphics != showing_graphics_;
    if (whole) {
      // Leaving an image: the terminal must really clear, not just curses' picture of it.
      if (showing_graphics_ && pixel_kind_ == PixelKind::Kitty) WriteRaw("\x1b_Ga=d\x1b\\");
      if (showing_graphics_ || resized_) clearok(curscr, TRUE);
      wbkgdset(stdscr, BlankCell());
      werase(stdscr);
    }
    showing_graphics_ = graphics;
    drawn_once_ = true;
    resized_ = false;
    if (graphics) {
      if (whole || graph_.Changes() != graph_seen_) DrawPicture();
      graph_seen_ = graph_.Changes();
      curs_set(0);
      wrefresh(stdscr);
      if (!pending_image_.empty()) {
        WriteRaw(pending_image_);
        pending_image_.clear();
      }
      return;
    }
    if (whole || console_.Changes() != text_seen_) DrawText();
    text_seen_ = console_.Changes();
    PlaceCursor();
    wrefresh(stdscr);
  }

  chtype BlankCell() const {
    return ' ' | static_cast<chtype>(COLOR_PAIR(blank_.pair)) | (blank_.bold ? A_BOLD : 0);
  }

  void PutCell(int row, int col, wchar_t c, const CellLook& look) {
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.reverse) attrs |= A_REVERSE;
    if (look.blink) attrs |= A_BLINK;
    const wchar_t text[2] = {look.blank ? L' ' : c, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attrs, static_cast<short>(look.pair), nullptr);
    mvwadd_wch(stdscr, row, col, &cell);
  }

  void DrawText() {
    const int rows = std::min(LINES, ScreenRows);
    const int cols = std::min(COLS, ScreenColumns);
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        const uint8_t ch = console_.CharAt(col + 1, row + 1);
        const uint8_t attr = console_.AttrAt(col + 1, row + 1);
        PutCell(row, col, glyphs_[ch], TextLook(depth_, attr));
      }
    }
  }

  void PlaceCursor() {
    const int start = console_.CursorStartLine(), end = console_.CursorEndLine();
    const int row = console_.CursorRow() - 1, col = console_.CursorColumn() - 1;
    // The PC shows no cursor when its start line is below its end line.
    const bool visible = start <= end && row < LINES && col < COLS;
    curs_set(visible ? 1 : 0);
    if (!visible) return;
    // A cursor reaching the top half of the cell is a block, else an underline.
    const int style = start <= 3 ? BlinkingBlock : BlinkingUnderline;
    if (set_cursor_style_ != nullptr && style != cursor_style_) {
      putp(tiparm(set_cursor_style_, style));
      cursor_style_ = style;
    }
    wmove(stdscr, row, col);
  }

  // Cell size in pixels, when the terminal tells it.
  bool CellPixels(int& width, int& height) const {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
      return false;
    width = size.ws_xpixel / size.ws_col;
    height = size.ws_ypixel / size.ws_row;
    return width > 0 && height > 0;
  }

  void DrawPicture() {
    const int width = graph_.Width(), height = graph_.Height();
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0));
    const std::array<Rgb, 16> palette = graph_.Palette();
    std::array<uint8_t, 16> pc_of_value{};
    for (std::size_t v = 0; v < 16; ++v)
      pc_of_value[v] =
          static_cast<uint8_t>(NearestPcColor(palette[v].r, palette[v].g, palette[v].b));

    int cell_width = 0, cell_height = 0;
    const bool know_cells = CellPixels(cell_width, cell_height);
    const double aspect = know_cells ? static_cast<double>(cell_width) / cell_height : 0.5;
    werase(stdscr);

    if (pixel_kind_ != PixelKind::None && know_cells) {
      // The last row stays free: an image touching it would scroll the screen.
      const PictureArea area = FitPicture(COLS, std::max(LINES - 1, 1), aspect);
      rgb_.resize(count);
      for (std::size_t i = 0; i < count; ++i) rgb_[i] = PackedRgb(palette[graph_.Pixels()[i] & 15]);
      char move[32];
      std::snprintf(move, sizeof move, "\x1b[%d;%dH", area.row + 1, area.col + 1);
      // Kitty keeps every image it was sent until told to drop them.
      const char* drop_old = pixel_kind_ == PixelKind::Kitty ? "\x1b_Ga=d\x1b\\" : "";
      pending_image_ = drop_old + std::string(move) +
                       PixelPicture(pixel_kind_, rgb_, width, height, area.cols, area.rows,
                                    cell_width, cell_height);
      return;
    }

    const PictureArea area = FitPicture(COLS, LINES, aspect);
    pc_pixels_.resize(count);
    for (std::size_t i = 0; i < count; ++i) pc_pixels_[i] = pc_of_value[graph_.Pixels()[i] & 15];
    picture_->Convert(pc_pixels_, width, height, area.cols, area.rows);
    for (int y = 0; y < picture_->Rows(); ++y) {
      for (int x = 0; x < picture_->Columns(); ++x) {
        const PictureCell& cell = picture_->At(x, y);
        PutCell(area.row + y, area.col + x, static_cast<wchar_t>(cell.ch),
                LookFor(depth_, cell.fg, cell.bg));
      }
    }
  }

  // Bytes for the terminal that curses does not know of; afterwards curses must not
  // trust its idea of where the cursor is.
  void WriteRaw(const std::string& bytes) {
    std::fflush(stdout);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    mvcur(-1, -1, 0, 0);
  }

  Console& console_;
  Graph& graph_;
  SCREEN* screen_;
  TerminalKeyDecoder decoder_;
  ColorDepth depth_ = ColorDepth::Mono;
  CellLook blank_;
  std::array<wchar_t, 256> glyphs_{};
  const char* set_cursor_style_ = nullptr;
  const char* reset_cursor_style_ = nullptr;
  int cursor_style_ = 0;
  PixelKind pixel_kind_ = PixelKind::None;
  std::unique_ptr<SymbolPicture> picture_;
  std::vector<uint8_t> pc_pixels_;
  std::vector<uint32_t> rgb_;
  std::string pending_image_;
  struct sigaction previous_actions_[std::size(CrashSignals)]{};
  bool finished_ = false;
  bool drawn_once_ = false;
  bool resized_ = false;
  bool showing_graphics_ = false;
  uint64_t text_seen_ = 0;
  uint64_t graph_seen_ = 0;
};

// Curses shows code page 437 through Unicode only in a UTF-8 locale. Only the character
// type is taken from the environment: numbers must keep their decimal point.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr &&
        std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
      return;
  }
}

}  // namespace

std::unique_ptr<Display> MakeTerminalDisplay(Console& console, Graph& graph) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  UseUtf8Characters();
  crash_restore.have_modes = tcgetattr(STDIN_FILENO, &crash_restore.modes) == 0;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  // A terminal type the system does not know: the common denominator will do.
  if (screen == nullptr) screen = newterm("xterm", stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  return std::make_unique<TerminalDisplay>(console, graph, screen);
}
