// The window display: one SDL window showing the text screen (the PC's 8x16 glyphs, its
// 16 colours, the blinking cursor in the shape the program set) or the graphics screen of
// the current mode, scaled to a 4:3 picture; keys and the mouse from the window, tones as
// a square wave on the sound device. Alt+Enter and F11 switch to full screen and back;
// nothing of the window is kept on disk.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <signal.h>
#include <fcntl.h>
#include <unistd.h>

#include "display/display.h"
#include "display/private/window_keys.h"
#include "display/private/window_screen.h"
#include "display/private/window_sdl.h"
#include "display/private/window_tone.h"
#include "host/run_error.h"
#include "render/graph/cp437_glyphs.h"
#include "render/graph/graph.h"

WindowRect FitWindowPicture(int width, int height) {
  if (width < 1 || height < 1) return {0, 0, std::max(width, 0), std::max(height, 0)};
  int w = width, h = width * 3 / 4;
  if (h > height) h = height, w = height * 4 / 3;
  w = std::max(w, 1), h = std::max(h, 1);
  return {(width - w) / 2, (height - h) / 2, w, h};
}

std::optional<TextCell> TextCellAt(const WindowRect& picture, int x, int y) {
  if (picture.w < 1 || picture.h < 1) return std::nullopt;
  if (x < picture.x || y < picture.y || x >= picture.x + picture.w || y >= picture.y + picture.h)
    return std::nullopt;
  return TextCell{(x - picture.x) * ScreenColumns / picture.w, (y - picture.y) * ScreenRows / picture.h};
}

namespace {

// How the pixels of one line of length in reach the pixels of a line of length out: out
// pixel o covers [o * in, (o + 1) * in) and in pixel i covers [i * out, (i + 1) * out), in
// units of 1 / (in * out) of the line; each share is the length of their overlap, so the
// shares of an out pixel add up to in.
struct Share {
  int from = 0, weight = 0;
};
std::vector<std::vector<Share>> AreaShares(int in, int out) {
  std::vector<std::vector<Share>> shares(static_cast<std::size_t>(out));
  for (int o = 0; o < out; ++o) {
    const long start = static_cast<long>(o) * in, end = start + in;
    for (int i = static_cast<int>(start / out); i < in && static_cast<long>(i) * out < end; ++i) {
      const long overlap = std::min(end, static_cast<long>(i + 1) * out) - std::max(start, static_cast<long>(i) * out);
      if (overlap > 0) shares[static_cast<std::size_t>(o)].push_back({i, static_cast<int>(overlap)});
    }
  }
  return shares;
}

}  // namespace

void ResamplePicture(std::span<const uint32_t> in, int width, int height, std::span<uint32_t> out,
                     int out_width, int out_height) {
  if (width < 1 || height < 1 || out_width < 1 || out_height < 1) return;
  if (in.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) ||
      out.size() < static_cast<std::size_t>(out_width) * static_cast<std::size_t>(out_height))
    return;
  const auto across = AreaShares(width, out_width);
  const auto down = AreaShares(height, out_height);
  // Across first: each row's channels as sums of weight (at most 255 * width each).
  std::vector<uint32_t> rows(static_cast<std::size_t>(out_width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    const uint32_t* line = in.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    uint32_t* sums = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out_width) * 3;
    for (int o = 0; o < out_width; ++o) {
      uint32_t r = 0, g = 0, b = 0;
      for (const Share& share : across[static_cast<std::size_t>(o)]) {
        const uint32_t pixel = line[share.from];
        const auto w = static_cast<uint32_t>(share.weight);
        r += ((pixel >> 16) & 0xFF) * w, g += ((pixel >> 8) & 0xFF) * w, b += (pixel & 0xFF) * w;
      }
      sums[o * 3] = r, sums[o * 3 + 1] = g, sums[o * 3 + 2] = b;
    }
  }
  // Then down; the whole weight is width * height, and the mean is rounded.
  const uint64_t total = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  for (int o = 0; o < out_height; ++o) {
    uint32_t* line = out.data() + static_cast<std::size_t>(o) * static_cast<std::size_t>(out_width);
    for (int x = 0; x < out_width; ++x) {
      uint64_t channel[3] = {0, 0, 0};
      for (const Share& share : down[static_cast<std::size_t>(o)]) {
        const uint32_t* sums =
            rows.data() + (static_cast<std::size_t>(share.from) * static_cast<std::size_t>(out_width) + x) * 3;
        for (int c = 0; c < 3; ++c) channel[c] += static_cast<uint64_t>(sums[c]) * static_cast<uint64_t>(share.weight);
      }
      uint32_t pixel = 0xFF000000u;
      for (int c = 0; c < 3; ++c) pixel |= static_cast<uint32_t>((channel[c] + total / 2) / total) << (16 - 8 * c);
      line[x] = pixel;
    }
  }
}

void DrawTextScreen(const Console& console, bool blink_on, bool cursor_on,
                    std::span<uint32_t> out) {
  if (out.size() < static_cast<std::size_t>(TextScreenWidth * TextScreenHeight)) return;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int col = 1; col <= ScreenColumns; ++col) {
      const uint8_t attr = console.AttrAt(col, row);
      const auto& glyph = cp437::Glyphs8x16[console.CharAt(col, row)];
      const uint32_t bg = TextColors[(attr >> 4) & 7];
      // A blinking character shows only its background in the off phase.
      const uint32_t fg = (attr & 0x80) != 0 && !blink_on ? bg : TextColors[attr & 15];
      uint32_t* cell =
          out.data() + (row - 1) * TextCellHeight * TextScreenWidth + (col - 1) * TextCellWidth;
      for (int y = 0; y < TextCellHeight; ++y) {
        const uint8_t bits = glyph[static_cast<std::size_t>(y)];
        uint32_t* line = cell + y * TextScreenWidth;
        for (int x = 0; x < TextCellWidth; ++x) line[x] = (bits & (0x80 >> x)) != 0 ? fg : bg;
      }
    }
  }
  // The cursor spans its start to end line of an 8-line cell, in the cell's foreground.
  const int start = console.CursorStartLine(), end = console.CursorEndLine();
  if (!cursor_on || start > end || start < 0 || end > 7) return;
  const int col = console.CursorColumn(), row = console.CursorRow();
  const uint32_t colour = TextColors[console.AttrAt(col, row) & 15];
  uint32_t* cell =
      out.data() + (row - 1) * TextCellHeight * TextScreenWidth + (col - 1) * TextCellWidth;
  for (int y = start * 2; y <= end * 2 + 1; ++y)
    std::fill_n(cell + y * TextScreenWidth, TextCellWidth, colour);
}

void DrawGraphicsScreen(const Graph& graph, std::span<uint32_t> out) {
  const std::size_t count =
      static_cast<std::size_t>(std::max(graph.Width(), 0) * std::max(graph.Height(), 0));
  if (out.size() < count) return;
  std::array<uint32_t, 16> colours{};
  const std::array<Rgb, 16> palette = graph.Palette();
  for (std::size_t v = 0; v < 16; ++v)
    colours[v] =
        0xFF000000u | (uint32_t{palette[v].r} << 16) | (uint32_t{palette[v].g} << 8) | palette[v].b;
  const uint8_t* pixels = graph.Pixels();
  for (std::size_t i = 0; i < count; ++i) out[i] = colours[pixels[i] & 15];
}

void FillSquareWave(int hz, int& phase, std::span<int16_t> samples) {
  if (hz <= 0) {
    std::fill(samples.begin(), samples.end(), int16_t{0});
    phase = 0;
    return;
  }
  hz = std::min(hz, ToneSampleRate / 2);
  for (int16_t& sample : samples) {
    sample = phase < ToneSampleRate / 2 ? ToneAmplitude : static_cast<int16_t>(-ToneAmplitude);
    phase = (phase + hz) % ToneSampleRate;
  }
}

namespace {

// The tone the program sounds, shared with the sound device's thread.
struct ToneState {
  std::atomic<int> hz{0};
  int phase = 0;  // touched only by the sound thread
};

extern "C" void FillTone(void* userdata, Uint8* stream, int length) {
  auto* tone = static_cast<ToneState*>(userdata);
  const std::size_t count = static_cast<std::size_t>(length) / sizeof(int16_t);
  FillSquareWave(tone->hz.load(), tone->phase, {reinterpret_cast<int16_t*>(stream), count});
}

// The sound libraries report each device they cannot open on standard error, where a
// machine without sound would see eight lines of them at every start. The ALSA library
// is told to keep its reports to itself (it is the one SDL then loads: one per process),
// and standard error is closed to whatever else the search for a device prints.
extern "C" void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibraries() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(IgnoreAlsaReport);
}

// The X server going away (the session closed, the server ended) ends the program as a
// closed terminal does: by the hang-up signal, or at once with status 0 where that is
// ignored. The X library's own handler would end it with status 1, a normal quit.
extern "C" int EndWithTheXServer(void* /*x_display*/) {
  struct sigaction hangup {};
  sigaction(SIGHUP, nullptr, &hangup);
  if (hangup.sa_handler != SIG_IGN) {
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
  }
  _exit(0);
}

void EndWithTheSession() {
  // Loaded already when SDL's video is X; not at all under another window system.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(EndWithTheXServer);
}

// Standard error goes nowhere while it lives.
class StandardErrorSilenced {
 public:
  StandardErrorSilenced() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StandardErrorSilenced() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  int saved_ = -1;
};

// The window's title bar.
constexpr const char* WindowTitle = "TALVEN GRAPHICS PARETO CHART";

// A fast flick of the wheel moves the highlight this many entries at most.
constexpr int MaxWheelNotches = 5;

class WindowDisplay final : public Display {
 public:
  WindowDisplay(Console& console, Graph& graph, SDL_Window* window, SDL_Renderer* renderer)
      : console_(console), graph_(graph), window_(window), renderer_(renderer) {
    OpenSound();
    WindowSdl().SDL_StartTextInput();
  }

  ~WindowDisplay() override { Close(); }

  void WaitForKey(Console& console) override {
    if (closed_) throw ProgramExit{0};  // the window is gone: nothing can be typed
    while (!console.KeyQueued()) {
      Show();
      SDL_Event event;
      if (WindowSdl().SDL_WaitEventTimeout(&event, MsToNextBlink())) {
        Handle(console, event);
        DrainEvents(console);
      }
    }
  }

  void PollKeys(Console& console) override { DrainEvents(console); }

  // A real wait; the window stays alive meanwhile and keys typed are queued.
  void Delay(int ms) override {
    if (closed_) return;
    const uint64_t until = WindowSdl().SDL_GetTicks64() + static_cast<uint64_t>(std::max(ms, 0));
    for (;;) {
      Show();
      const uint64_t now = WindowSdl().SDL_GetTicks64();
      if (now >= until) break;
      SDL_Event event;
      const int wait =
          static_cast<int>(std::min<uint64_t>(until - now, static_cast<uint64_t>(MsToNextBlink())));
      if (WindowSdl().SDL_WaitEventTimeout(&event, std::max(wait, 1))) {
        Handle(console_, event);
        DrainEvents(console_);
      }
    }
  }

  void Sound(int hz) override { tone_.hz = std::max(hz, 0); }
  void NoSound() override { tone_.hz = 0; }

  void Refresh(Console& console) override {
    DrainEvents(console);
    Show();
  }

  void Finish(int /*exit_code*/) override { Close(); }

 private:
  void OpenSound() {
    QuietSoundLibraries();
    const StandardErrorSilenced quiet;
    if (WindowSdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound device: tones are silent
    SDL_AudioSpec want{};
    want.freq = ToneSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = FillTone;
    want.userdata = &tone_;
    SDL_AudioSpec have{};
    audio_ = WindowSdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_ != 0) WindowSdl().SDL_PauseAudioDevice(audio_, 0);
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    if (audio_ != 0) WindowSdl().SDL_CloseAudioDevice(audio_);
    WindowSdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);  // and the sound driver's own threads
    if (texture_ != nullptr) WindowSdl().SDL_DestroyTexture(texture_);
    WindowSdl().SDL_DestroyRenderer(renderer_);
    WindowSdl().SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends: shutting it down would unload its
    // video and desktop drivers, whose memory the leak checker could then put down to no
    // library at all, among the program's own.
  }

  void DrainEvents(Console& console) {
    if (closed_) return;
    SDL_Event event;
    while (WindowSdl().SDL_PollEvent(&event)) Handle(console, event);
  }

  void Handle(Console& console, const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the program at once, as Ctrl-C in a field does.
        throw ProgramExit{0};
      case SDL_WINDOWEVENT: presented_ = false; break;
      case SDL_KEYDOWN: {
        if (TogglesFullScreen(event.key.keysym.sym, event.key.keysym.mod)) {
          if (event.key.repeat == 0) ToggleFullScreen();
          swallow_text_ = true;
          break;
        }
        const std::vector<uint8_t> bytes = KeyDownBytes(event.key.keysym.sym, event.key.keysym.mod);
        for (uint8_t b : bytes) console.PushKey(b);
        swallow_text_ = !bytes.empty();
        break;
      }
      case SDL_TEXTINPUT:
        if (!swallow_text_) {
          for (uint8_t b : TextInputBytes(event.text.text)) console.PushKey(b);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || graph_.InGraphics()) break;
        if (const std::optional<TextCell> cell = CellUnder(event.button.x, event.button.y))
          console.PostMouse({MouseEvent::Kind::Click, cell->column, cell->row});
        break;
      case SDL_MOUSEWHEEL: {
        if (graph_.InGraphics()) break;
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        notches = std::clamp(notches, -MaxWheelNotches, MaxWheelNotches);
        const auto kind = notches > 0 ? MouseEvent::Kind::WheelUp : MouseEvent::Kind::WheelDown;
        for (int n = 0; n < std::abs(notches); ++n) console.PostMouse({kind, 0, 0});
        break;
      }
      default: break;
    }
  }

  // The text cell under a point of the window (in the window's own units, which on a
  // high-density screen are not the renderer's pixels).
  std::optional<TextCell> CellUnder(int x, int y) const {
    int window_w = 0, window_h = 0, out_w = 0, out_h = 0;
    WindowSdl().SDL_GetWindowSize(window_, &window_w, &window_h);
    WindowSdl().SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    if (window_w < 1 || window_h < 1) return std::nullopt;
    return TextCellAt(FitWindowPicture(out_w, out_h), x * out_w / window_w, y * out_h / window_h);
  }

  void ToggleFullScreen() {
    // The desktop's own size: no change of video mode, and the letterbox keeps 4:3.
    const Uint32 flags = full_screen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (WindowSdl().SDL_SetWindowFullscreen(window_, flags) == 0) full_screen_ = !full_screen_;
    presented_ = false;
  }

  int MsToNextBlink() const {
    const uint64_t now = WindowSdl().SDL_GetTicks64();
    return static_cast<int>(CursorBlinkMs - now % CursorBlinkMs) + 1;
  }

  // What the picture depends on; when it is unchanged, nothing is drawn.
  struct Shown {
    bool graphics = false;
    int width = 0, height = 0;
    uint64_t changes = 0;
    int cursor_col = 0, cursor_row = 0, cursor_start = 0, cursor_end = 0;
    bool cursor_on = false, blink_on = false;
    int picture_w = 0, picture_h = 0;  // the size it is shown at
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  void Show() {
    if (closed_) return;
    const uint64_t now = WindowSdl().SDL_GetTicks64();
    Shown next;
    next.graphics = graph_.InGraphics();
    if (next.graphics) {
      next.width = graph_.Width(), next.height = graph_.Height();
      next.changes = graph_.Changes();
    } else {
      next.width = TextScreenWidth, next.height = TextScreenHeight;
      next.changes = console_.Changes();
      next.cursor_col = console_.CursorColumn(), next.cursor_row = console_.CursorRow();
      next.cursor_start = console_.CursorStartLine(), next.cursor_end = console_.CursorEndLine();
      next.cursor_on = (now / CursorBlinkMs) % 2 == 0;
      next.blink_on = (now / TextBlinkMs) % 2 == 0;
    }
    int out_w = 0, out_h = 0;
    WindowSdl().SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const WindowRect fit = FitWindowPicture(out_w, out_h);
    next.picture_w = fit.w, next.picture_h = fit.h;
    if (drawn_ && next == shown_ && presented_) return;
    if (!drawn_ || !(next == shown_)) {
      const int width = next.width, height = next.height;
      if (width < 1 || height < 1) return;
      pixels_.resize(static_cast<std::size_t>(width * height));
      if (next.graphics)
        DrawGraphicsScreen(graph_, pixels_);
      else
        DrawTextScreen(console_, next.blink_on, next.cursor_on, pixels_);
      // Growing, each pixel becomes a block of whole pixels; shrinking, the picture is
      // resampled here by area, so that no thin line falls between the pixels kept.
      const bool shrink = fit.w > 0 && fit.h > 0 && (fit.w < width || fit.h < height);
      const int texture_w = shrink ? fit.w : width, texture_h = shrink ? fit.h : height;
      const uint32_t* upload = pixels_.data();
      if (shrink) {
        scaled_.resize(static_cast<std::size_t>(texture_w * texture_h));
        ResamplePicture(pixels_, width, height, scaled_, texture_w, texture_h);
        upload = scaled_.data();
      }
      if (!UseTexture(texture_w, texture_h)) return;
      WindowSdl().SDL_UpdateTexture(texture_, nullptr, upload, texture_w * static_cast<int>(sizeof(uint32_t)));
      shown_ = next;
      drawn_ = true;
    }
    const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
    WindowSdl().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    WindowSdl().SDL_RenderClear(renderer_);
    WindowSdl().SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    WindowSdl().SDL_RenderPresent(renderer_);
    presented_ = true;
  }

  bool UseTexture(int width, int height) {
    if (texture_ != nullptr && texture_width_ == width && texture_height_ == height) return true;
    if (texture_ != nullptr) WindowSdl().SDL_DestroyTexture(texture_);
    texture_ = WindowSdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    texture_width_ = width, texture_height_ = height;
    return texture_ != nullptr;
  }

  Console& console_;
  Graph& graph_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  ToneState tone_;
  std::vector<uint32_t> pixels_;
  std::vector<uint32_t> scaled_;  // the picture shrunk to the window
  Shown shown_;
  bool drawn_ = false;
  bool presented_ = false;
  bool swallow_text_ = false;
  bool full_screen_ = false;
  bool closed_ = false;
};

// The window's first size: the 640x480 picture at the largest whole scale that fits the
// desktop with room to spare.
void FirstWindowSize(int& width, int& height) {
  width = 640, height = 480;
  SDL_Rect usable;
  if (WindowSdl().SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const int scale = std::max(1, std::min(usable.w * 9 / 10 / 640, usable.h * 9 / 10 / 480));
  width *= scale, height *= scale;
}

bool GraphicalSessionNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// InitVideo: SDL's video started with the window's hints (SDL_Quit forgets them).
bool InitVideo() {
  WindowSdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // square pixels, not smudged ones
  // SDL would turn SIGINT and SIGTERM into a quit event that only the event loop sees:
  // a program busy or stuck elsewhere would then outlive a kill, and one that sees it
  // would end as if the window were closed. Left alone, a signal ends the program at
  // once with the signal's own status, as in the terminal; the X server takes the window
  // away with the connection, and nothing else of the screen needs giving back.
  WindowSdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return WindowSdl().SDL_Init(SDL_INIT_VIDEO) == 0;
}

// StartVideo: SDL's video on the session's screen. SDL falls back on drivers that draw
// where no one sees it (offscreen, dummy) when it cannot reach the X server, as when a
// busy server does not take the connection at once: the program would then wait, unseen,
// for keys that never come. Those drivers are taken only when SDL_VIDEODRIVER names
// them; otherwise SDL is asked again a few times, then the terminal is used.
bool StartVideo() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return InitVideo();
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt > 0) usleep(200'000);
    if (!InitVideo()) continue;
    const std::string driver = WindowSdl().SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") return true;
    WindowSdl().SDL_Quit();
  }
  return false;
}

}  // namespace

std::unique_ptr<Display> MakeWindowDisplay(Console& console, Graph& graph) {
  // Without a graphical session SDL could take over the whole screen of a console.
  if (!GraphicalSessionNamed()) return nullptr;
  if (!WindowSdl().loaded) return nullptr;
  if (!StartVideo()) return nullptr;
  EndWithTheSession();
  int width = 0, height = 0;
  FirstWindowSize(width, height);
  SDL_Window* window = WindowSdl().SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    WindowSdl().SDL_Quit();
    return nullptr;
  }
  WindowSdl().SDL_SetWindowMinimumSize(window, 320, 240);
  SDL_Renderer* renderer = WindowSdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) renderer = WindowSdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    WindowSdl().SDL_DestroyWindow(window);
    WindowSdl().SDL_Quit();
    return nullptr;
  }
  return std::make_unique<WindowDisplay>(console, graph, window, renderer);
}
