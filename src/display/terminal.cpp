// The terminal display: the text screen in the terminal through ncursesw (code page 437
// shown as Unicode, the PC colours as the terminal's), the graphics screen as a sixel or
// kitty image where the terminal shows those and as block symbols with real characters
// for its texts everywhere else, keys and the mouse from the terminal's input, a tone as
// the terminal bell.
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "display/display.h"
#include "display/private/pixel_picture.h"
#include "display/private/symbol_picture.h"
#include "display/private/terminal_colors.h"
#include "display/private/terminal_curses.h"
#include "display/private/terminal_keys.h"
#include "display/private/terminal_picture.h"
#include "display/private/terminal_probe.h"
#include "host/run_error.h"
#include "render/graph/graph.h"

// ---------------------------------------------------------------------------------------
// Where the picture goes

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

PictureArea SymbolArea(int term_cols, int term_rows, double cell_aspect) {
  const PictureArea fit = FitPicture(term_cols, term_rows, cell_aspect);
  const int cols = std::min(term_cols, static_cast<int>(std::lround(fit.cols * 1.25)));
  const int rows = std::min(term_rows, static_cast<int>(std::lround(fit.rows * 1.25)));
  if (cols < 1 || rows < 1) return {};
  return {(term_cols - cols) / 2, (term_rows - rows) / 2, cols, rows};
}

bool CellInPicture(const PictureArea& area, int term_col, int term_row, int& col, int& row) {
  if (area.cols < 1 || area.rows < 1 || term_col < area.col || term_row < area.row ||
      term_col >= area.col + area.cols || term_row >= area.row + area.rows)
    return false;
  // By the centre of the terminal cell.
  col = static_cast<int>((int64_t{term_col - area.col} * 2 + 1) * ScreenColumns / (2 * area.cols));
  row = static_cast<int>((int64_t{term_row - area.row} * 2 + 1) * ScreenRows / (2 * area.rows));
  return true;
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
const char* TerminalString(const CursesLibrary& nc, const char* capability) {
  const char* s = nc.tigetstr(capability);
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;
}

void AppendUndo(const char* seq) {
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

// How long the terminal has to answer what it can show, in all. A terminal that answers
// nothing costs this much at start.
constexpr int AnswerTimeoutMs = 60;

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

// Button presses and wheel turns, reported with any column (the SGR form).
constexpr const char* MouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* MouseOff = "\x1b[?1006l\x1b[?1000l";

// Cursor shapes of the terminal's "Ss" capability.
constexpr int BlinkingBlock = 1;
constexpr int BlinkingUnderline = 3;

// Code points of UTF-8 bytes; a broken sequence gives nothing.
std::vector<char32_t> DecodeUtf8(const std::string& bytes) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= bytes.size())) {
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      ok = ok && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (ok) out.push_back(c);
  }
  return out;
}

struct StartInfo {
  GraphicsPlan plan;
  TerminalAnswers answers;
  std::string typed;  // keys that came while the terminal was asked
};

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(const CursesLibrary& nc, Console& console, Graph& graph, SCREEN* screen,
                  const StartInfo& start)
      : nc_(nc), console_(console), graph_(graph), screen_(screen), plan_(start.plan),
        answers_(start.answers) {
    nc_.nonl();
    nc_.keypad(nc_.Screen(), TRUE);
    nc_.meta(nc_.Screen(), TRUE);
    nc_.intrflush(nc_.Screen(), FALSE);
    nc_.set_escdelay(EscDelayMs);
    for (const auto& k : ExtraKeys) {
      if (nc_.key_defined(k.seq) == 0) nc_.define_key(k.seq, k.key);
    }
    // Mouse reports are read here, not by curses, so that every column counts.
    nc_.keyok(KEY_MOUSE, FALSE);
    SetUpColors();
    SetUpGlyphs();
    set_cursor_style_ = TerminalString(nc_, "Ss");
    reset_cursor_style_ = TerminalString(nc_, "Se");
    mouse_ = TerminalString(nc_, "kmous") != nullptr;
    ArmCrashRestore();
    if (mouse_) WriteRaw(MouseOn);
    for (char32_t c : DecodeUtf8(start.typed)) TakeInput({false, static_cast<uint32_t>(c)});
  }

  ~TerminalDisplay() override { GiveBack(); }

  void WaitForKey(Console& console) override {
    for (;;) {
      ReleaseHeldKeys(console);
      if (console.KeyQueued()) return;
      Show();
      ReadInput(-1);
    }
  }

  void PollKeys(Console& console) override {
    ReadInput(0);
    ReleaseHeldKeys(console);
  }

  void Delay(int ms) override {
    Show();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  void Sound(int hz) override {
    if (hz > 0) nc_.beep();
  }
  void NoSound() override {}

  void Refresh(Console&) override { Show(); }

  void Finish(int /*exit_code*/) override { GiveBack(); }

 private:
  WINDOW* Win() const { return nc_.Screen(); }

  void SetUpColors() {
    if (nc_.has_colors()) nc_.start_color();
    depth_ = PlanColors(nc_.has_colors(), nc_.Colors(), nc_.ColorPairs());
    ForEachPair(depth_, [this](const PairColors& p) {
      if (p.pair > 0)
        nc_.init_pair(static_cast<short>(p.pair), static_cast<short>(p.fg), static_cast<short>(p.bg));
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
    AppendUndo(TerminalString(nc_, "sgr0"));
    AppendUndo(TerminalString(nc_, "cnorm"));
    AppendUndo(TerminalString(nc_, "rmkx"));
    if (mouse_) AppendUndo(MouseOff);
    AppendUndo(TerminalString(nc_, "rmcup"));
    if (reset_cursor_style_ != nullptr) AppendUndo(reset_cursor_style_);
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
    if (plan_.pixels == PixelKind::Kitty && showing_graphics_) WriteImage(std::string(KittyDeleteAll));
    if (mouse_) WriteRaw(MouseOff);
    if (reset_cursor_style_ != nullptr) nc_.putp(reset_cursor_style_);
    nc_.curs_set(1);
    nc_.endwin();
    nc_.delscreen(screen_);
    if (crash_restore.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &crash_restore.modes);
  }

  // The text screen needs 80x25 cells; a smaller terminal shows a notice instead, and
  // keys typed meanwhile wait until the screen can be seen again.
  bool TooSmall() const {
    return !graph_.InGraphics() && (nc_.Cols() < ScreenColumns || nc_.Lines() < ScreenRows);
  }

  void ReleaseHeldKeys(Console& console) {
    if (held_.empty() || TooSmall()) return;
    for (const HeldInput& in : held_) {
      if (in.mouse)
        console.PostMouse(*in.mouse);
      else
        console.PushKey(in.key);
    }
    held_.clear();
  }

  void HoldKeys(const std::vector<uint8_t>& keys) {
    for (uint8_t b : keys) held_.push_back({b, std::nullopt});
  }

  void TakeInput(TerminalInput input) {
    HoldKeys(decoder_.Feed(input));
    for (const TerminalMouse& m : decoder_.TakeMouse()) OnMouse(m);
  }

  // Reads what the terminal sends: waits up to wait_ms (-1: until something comes) for
  // the first input, then takes everything that follows at once.
  void ReadInput(int wait_ms) {
    nc_.wtimeout(Win(), wait_ms);
    for (;;) {
      wint_t ch = 0;
      const int got = nc_.wget_wch(Win(), &ch);
      if (got == ERR) {
        // A wait that ends with nothing read: a signal, or a terminal that has gone away
        // (hung up with the hang-up signal ignored), after which waiting would spin.
        if (wait_ms < 0 && TerminalGone()) throw ProgramExit{0};
        break;
      }
      if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
        resized_ = true;
        // A resize while waiting: show the new size at once.
        if (wait_ms < 0) break;
      } else {
        TakeInput({got == KEY_CODE_YES, static_cast<uint32_t>(ch)});
      }
      nc_.wtimeout(Win(), decoder_.Pending() ? EscFollowMs : 0);
    }
    if (decoder_.Pending()) HoldKeys(decoder_.Expire());
  }

  // A click or a wheel turn, as a cell of the program's 80x25 screen.
  void OnMouse(const TerminalMouse& m) {
    int col = m.column - 1, row = m.row - 1;
    if (showing_graphics_) {
      if (!CellInPicture(picture_area_, m.column - 1, m.row - 1, col, row)) return;
    } else if (TooSmall() || col >= ScreenColumns || row >= ScreenRows) {
      return;
    }
    const MouseEvent::Kind kind = m.kind == TerminalMouse::Kind::Click       ? MouseEvent::Kind::Click
                                  : m.kind == TerminalMouse::Kind::WheelUp ? MouseEvent::Kind::WheelUp
                                                                           : MouseEvent::Kind::WheelDown;
    held_.push_back({0, MouseEvent{kind, col, row}});
  }

  static bool TerminalGone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  // Brings the terminal up to date with the console or the graphics screen.
  void Show() {
    const bool graphics = graph_.InGraphics();
    const bool small = TooSmall();
    const bool whole = !drawn_once_ || resized_ || graphics != showing_graphics_ || small != showing_notice_;
    if (whole) {
      // Leaving an image: the terminal must really clear, not just curses' picture of it.
      if (showing_graphics_ && plan_.pixels == PixelKind::Kitty) WriteImage(std::string(KittyDeleteAll));
      if (showing_graphics_ || resized_) nc_.clearok(nc_.Current(), TRUE);
      nc_.wbkgdset(Win(), BlankCell());
      nc_.werase(Win());
    }
    showing_graphics_ = graphics;
    showing_notice_ = small;
    drawn_once_ = true;
    resized_ = false;
    if (graphics) {
      if (whole || graph_.Changes() != graph_seen_) DrawPicture();
      graph_seen_ = graph_.Changes();
      nc_.curs_set(0);
      nc_.wrefresh(Win());
      if (!pending_image_.empty()) {
        WriteImage(pending_image_);
        pending_image_.clear();
      }
      return;
    }
    if (small) {
      if (whole) DrawNotice();
      nc_.curs_set(0);
      nc_.wrefresh(Win());
      return;
    }
    if (whole || console_.Changes() != text_seen_) DrawText();
    text_seen_ = console_.Changes();
    PlaceCursor();
    nc_.wrefresh(Win());
  }

  chtype BlankCell() const {
    // The pair's bits as curses' COLOR_PAIR macro makes them (a function in curses without
    // its macros, and so not in the table of what is loaded).
    return ' ' | (NCURSES_BITS(static_cast<chtype>(blank_.pair), 0) & A_COLOR) | (blank_.bold ? A_BOLD : 0);
  }

  void PutCell(int row, int col, wchar_t c, const CellLook& look) {
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.reverse) attrs |= A_REVERSE;
    if (look.blink) attrs |= A_BLINK;
    const wchar_t text[2] = {look.blank ? L' ' : c, L'\0'};
    cchar_t cell;
    nc_.setcchar(&cell, text, attrs, static_cast<short>(look.pair), nullptr);
    nc_.mvwadd_wch(Win(), row, col, &cell);
  }

  void DrawText() {
    for (int row = 0; row < ScreenRows; ++row) {
      for (int col = 0; col < ScreenColumns; ++col) {
        const uint8_t ch = console_.CharAt(col + 1, row + 1);
        const uint8_t attr = console_.AttrAt(col + 1, row + 1);
        PutCell(row, col, glyphs_[ch], TextLook(depth_, attr));
      }
    }
  }

  void DrawNotice() {
    const std::string lines[2] = {
        "Terminal too small: " + std::to_string(nc_.Cols()) + " x " + std::to_string(nc_.Lines()),
        "The program needs " + std::to_string(ScreenColumns) + " x " + std::to_string(ScreenRows) + "."};
    const int top = std::max(0, nc_.Lines() / 2 - 1);
    for (int i = 0; i < 2; ++i) {
      const int left = std::max(0, (nc_.Cols() - static_cast<int>(lines[i].size())) / 2);
      for (int k = 0; k < static_cast<int>(lines[i].size()) && left + k < nc_.Cols(); ++k)
        PutCell(top + i, left + k, static_cast<wchar_t>(lines[i][static_cast<std::size_t>(k)]), TextLook(depth_, 0x0F));
    }
  }

  void PlaceCursor() {
    const int start = console_.CursorStartLine(), end = console_.CursorEndLine();
    const int row = console_.CursorRow() - 1, col = console_.CursorColumn() - 1;
    // The PC shows no cursor when its start line is below its end line.
    const bool visible = start <= end && row < nc_.Lines() && col < nc_.Cols();
    nc_.curs_set(visible ? 1 : 0);
    if (!visible) return;
    // A cursor reaching the top half of the cell is a block, else an underline.
    const int style = start <= 3 ? BlinkingBlock : BlinkingUnderline;
    if (set_cursor_style_ != nullptr && style != cursor_style_) {
      nc_.putp(nc_.tiparm(set_cursor_style_, style));
      cursor_style_ = style;
    }
    nc_.wmove(Win(), row, col);
  }

  // Cell size in pixels: as the terminal told it at start, or as the kernel knows the
  // window now (it may have changed its font since).
  bool CellPixels(int& width, int& height) const {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
        size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
      width = size.ws_xpixel / size.ws_col;
      height = size.ws_ypixel / size.ws_row;
      return true;
    }
    if (answers_.cell_width > 0 && answers_.cell_height > 0) {
      width = answers_.cell_width;
      height = answers_.cell_height;
      return true;
    }
    if (answers_.window_width > 0 && answers_.window_height > 0 && nc_.Cols() > 0 && nc_.Lines() > 0 &&
        answers_.window_width >= nc_.Cols() && answers_.window_height >= nc_.Lines()) {
      width = answers_.window_width / nc_.Cols();
      height = answers_.window_height / nc_.Lines();
      return true;
    }
    return false;
  }

  void DrawPicture() {
    const int width = graph_.Width(), height = graph_.Height();
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    const std::array<Rgb, 16> palette = graph_.Palette();
    std::array<uint8_t, 16> pc_of_value{};
    for (std::size_t v = 0; v < 16; ++v)
      pc_of_value[v] = static_cast<uint8_t>(NearestPcColor(palette[v].r, palette[v].g, palette[v].b));

    int cell_width = 0, cell_height = 0;
    const bool know_cells = CellPixels(cell_width, cell_height);
    const double aspect = know_cells ? static_cast<double>(cell_width) / cell_height : 0.5;
    nc_.werase(Win());

    if (plan_.pixels != PixelKind::None) {
      // The last row stays free: an image touching it would scroll the screen.
      const PictureArea area = FitPicture(nc_.Cols(), std::max(nc_.Lines() - 1, 1), aspect);
      picture_area_ = area;
      pc_pixels_.resize(count);
      for (std::size_t i = 0; i < count; ++i) pc_pixels_[i] = pc_of_value[graph_.Pixels()[i] & 15];
      char move[32];
      std::snprintf(move, sizeof move, "\x1b[%d;%dH", area.row + 1, area.col + 1);
      if (plan_.pixels == PixelKind::Kitty) {
        // Kitty keeps every image it was sent until told to drop them.
        const std::string drop = plan_.wrap_for_tmux ? TmuxPassthrough(KittyDeleteAll) : std::string(KittyDeleteAll);
        pending_image_ = drop + move + KittyPicture(pc_pixels_, width, height, area.cols, area.rows, plan_.wrap_for_tmux);
      } else {
        // Sixels are pixels of the terminal: a cell size is needed, guessed when untold.
        if (!know_cells) cell_width = 10, cell_height = 20;
        const std::string image =
            SixelPicture(pc_pixels_, width, height, area.cols * cell_width, area.rows * cell_height, pc_of_value[0]);
        pending_image_ = move + (plan_.wrap_for_tmux ? TmuxPassthrough(image) : image);
      }
      return;
    }

    const PictureArea area = SymbolArea(nc_.Cols(), nc_.Lines(), aspect);
    SymbolSource source;
    source.pixels = std::span<const uint8_t>(graph_.Pixels(), count);
    source.width = width;
    source.height = height;
    source.pc_of_value = pc_of_value;
    source.texts = &graph_.Texts();
    source.cell_height = graph_.TextRowHeight();
    SymbolStyle style;
    style.symbols = plan_.symbols;
    style.shapes = plan_.shapes;
    style.bright_backgrounds = depth_ == ColorDepth::Sixteen;
    picture_.Draw(source, area.cols, area.rows, style);
    picture_area_ = {area.col, area.row, picture_.Columns(), picture_.Rows()};
    for (int y = 0; y < picture_.Rows(); ++y) {
      for (int x = 0; x < picture_.Columns(); ++x) {
        const SymbolCell& cell = picture_.At(x, y);
        const wchar_t c = wcwidth(static_cast<wchar_t>(cell.ch)) == 1 ? static_cast<wchar_t>(cell.ch) : L'?';
        PutCell(area.row + y, area.col + x, c, LookFor(depth_, AnsiColor(cell.fg), AnsiColor(cell.bg)));
      }
    }
  }

  // An image for the terminal, which curses knows nothing of.
  void WriteImage(const std::string& bytes) { WriteRaw(bytes); }

  // Bytes for the terminal that curses does not know of; afterwards curses must not
  // trust its idea of where the cursor is.
  void WriteRaw(std::string_view bytes) {
    std::fflush(stdout);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    nc_.mvcur(-1, -1, 0, 0);
  }

  const CursesLibrary& nc_;
  Console& console_;
  Graph& graph_;
  SCREEN* screen_;
  GraphicsPlan plan_;
  TerminalAnswers answers_;
  TerminalKeyDecoder decoder_;
  struct HeldInput {
    uint8_t key = 0;
    std::optional<MouseEvent> mouse;
  };
  std::vector<HeldInput> held_;  // input read, not yet handed to the console
  ColorDepth depth_ = ColorDepth::Mono;
  CellLook blank_;
  std::array<wchar_t, 256> glyphs_{};
  const char* set_cursor_style_ = nullptr;
  const char* reset_cursor_style_ = nullptr;
  int cursor_style_ = 0;
  bool mouse_ = false;
  SymbolPicture picture_;
  PictureArea picture_area_;
  std::vector<uint8_t> pc_pixels_;
  std::string pending_image_;
  struct sigaction previous_actions_[std::size(CrashSignals)]{};
  bool finished_ = false;
  bool drawn_once_ = false;
  bool resized_ = false;
  bool showing_graphics_ = false;
  bool showing_notice_ = false;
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

GraphicsChoice ChoiceFromEnvironment(const TerminalOptions& options, std::string* why, bool& bad) {
  bad = false;
  if (options.graphics != GraphicsChoice::Auto) return options.graphics;
  const char* env = std::getenv("PARETO_GRAPHICS");
  if (env == nullptr || *env == '\0') return GraphicsChoice::Auto;
  if (auto choice = GraphicsChoiceFromName(env)) return *choice;
  bad = true;
  if (why != nullptr)
    *why = std::string("PARETO_GRAPHICS='") + env + "' is none of auto, kitty, sixel, symbols, text";
  return GraphicsChoice::Auto;
}

}  // namespace

std::unique_ptr<Display> MakeTerminalDisplay(Console& console, Graph& graph,
                                             const TerminalOptions& options, std::string* why) {
  if (why != nullptr) why->clear();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  bool bad_choice = false;
  const GraphicsChoice choice = ChoiceFromEnvironment(options, why, bad_choice);
  if (bad_choice) return nullptr;
  const CursesLibrary& nc = TerminalCurses();
  if (!nc.loaded) {
    if (why != nullptr) *why = "the terminal display needs " + nc.error;
    return nullptr;
  }
  UseUtf8Characters();
  crash_restore.have_modes = tcgetattr(STDIN_FILENO, &crash_restore.modes) == 0;
  SCREEN* screen = nc.newterm(nullptr, stdout, stdin);
  // A terminal type the system does not know: the common denominator will do.
  if (screen == nullptr) screen = nc.newterm("xterm", stdout, stdin);
  if (screen == nullptr) return nullptr;
  nc.set_term(screen);
  // Without cursor motion the screen cannot be drawn at all.
  if (TerminalString(nc, "cup") == nullptr) {
    nc.endwin();
    nc.delscreen(screen);
    if (crash_restore.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &crash_restore.modes);
    if (why != nullptr) {
      const char* term = std::getenv("TERM");
      *why = std::string("the terminal '") + (term != nullptr ? term : "") +
             "' cannot move the cursor, so it cannot show the program; try another TERM, "
             "--display=window or --display=headless";
    }
    return nullptr;
  }
  nc.raw();  // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q are keys, never signals or flow control
  nc.noecho();

  StartInfo start;
  const TerminalHints hints = HintsFromEnvironment();
  // Forced symbols or text need no answer; the others want at least the cell size.
  if (choice != GraphicsChoice::Symbols && choice != GraphicsChoice::Text) {
    const bool ask_kitty = MayAskKitty(hints);
    start.answers = AskTerminal(STDIN_FILENO, STDOUT_FILENO,
                                TerminalQueries(ask_kitty && !hints.in_tmux, hints.passthrough),
                                AnswerTimeoutMs, start.typed, hints.passthrough ? 2 : 1);
  }
  start.plan = PlanGraphics(choice, start.answers, hints);
  return std::make_unique<TerminalDisplay>(nc, console, graph, screen, start);
}
