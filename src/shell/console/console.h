#pragma once
// The emulated PC text console: 4096 bytes of screen memory (80x25 cells of character
// and attribute), the current text window, the cursor, the current attribute and the key
// queue. It knows no display: a display shows the screen memory and feeds the key queue
// through the ConsoleDevice it attaches.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Console;

// ReadKey with no key queued and no device to ask for one (a console used without a display).
struct NoMoreKeys {};

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr std::size_t ScreenMemorySize = 4096;

// What a display offers the console: keys, time and sound.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // The program waits for a key and none is queued: show the screen, then queue at
  // least one key (an extended key as 0 and its scan code) or end the program.
  virtual void WaitForKey(Console& console) = 0;
  // Queue keys already typed, without waiting.
  virtual void PollKeys(Console& console) = 0;
  virtual void Delay(int ms) = 0;
  virtual void Sound(int hz) = 0;
  virtual void NoSound() = 0;
  // The screen changed in a way the user should see now (before a long computation).
  virtual void Refresh(Console&) {}
};

// Where console text goes while a graphics screen is up and direct video is off.
class ConsoleGraphicsText {
 public:
  virtual ~ConsoleGraphicsText() = default;
  virtual bool Active() const = 0;
  // col and row are 1-based screen cells.
  virtual void PutCell(int col, int row, uint8_t ch, uint8_t attr) = 0;
  // Fills a rectangle of cells (inclusive, 1-based) with blanks of attr.
  virtual void ClearCells(int x1, int y1, int x2, int y2, uint8_t attr) = 0;
  // Moves the cells of a rectangle up (lines > 0) or down (lines < 0), blank lines of attr.
  virtual void ScrollCells(int x1, int y1, int x2, int y2, int lines, uint8_t attr) = 0;
};

// Colour numbers used by the program's screens.
namespace Color {
inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5,
                     Brown = 6, LightGray = 7, DarkGray = 8, LightBlue = 9,
                     LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
                     Yellow = 14, White = 15;
}

// Scan codes of the extended keys (after the 0 prefix).
namespace Scan {
inline constexpr uint8_t ShiftTab = 15, F1 = 59, F10 = 68, Home = 71, Up = 72, PgUp = 73,
                         Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82,
                         Del = 83, Alt1 = 120, Alt0 = 129;
}

// A mouse event on the text screen; column and row are 0-based cells of the 80x25 screen.
struct MouseEvent {
  enum class Kind { Click, WheelUp, WheelDown } kind;
  int column;
  int row;
};

// A run of cells on one row of the text screen, 0-based as in MouseEvent.
struct ClickSpan {
  int column = 0, row = 0, width = 0;
  bool Contains(int col, int r) const { return r == row && col >= column && col < column + width; }
};

// What the mouse stands for on the screen that waits for a key. The mouse only ever
// types keys, so a screen behaves under it as under the keys it stands for.
struct ClickTargets {
  // A list with a highlight moved by Up and Down: a click on another entry moves the
  // highlight there, a click on the highlighted one chooses it as Enter does; the wheel
  // is Up and Down.
  std::vector<ClickSpan> entries;
  std::size_t highlighted = 0;  // index into entries
  // A click on a button types its keys.
  struct Button {
    ClickSpan span;
    std::vector<uint8_t> keys;
  };
  std::vector<Button> buttons;
};

// The keys a mouse event stands for on a screen with these targets; none where it meets
// no target.
std::vector<uint8_t> KeysForMouse(const ClickTargets& targets, const MouseEvent& event);

class Console {
 public:
  Console();

  void AttachDevice(ConsoleDevice* device) { device_ = device; }
  ConsoleDevice* Device() const { return device_; }
  void AttachGraphicsText(ConsoleGraphicsText* sink) { graphics_text_ = sink; }

  // Window and cursor; coordinates of the window are screen cells, 1-based; cursor
  // positions are relative to the window.
  void Window(int x1, int y1, int x2, int y2);
  int WindowLeft() const { return win_x1_; }
  int WindowTop() const { return win_y1_; }
  int WindowRight() const { return win_x2_; }
  int WindowBottom() const { return win_y2_; }
  void GotoXY(int x, int y);
  int WhereX() const { return cur_x_ - win_x1_ + 1; }
  int WhereY() const { return cur_y_ - win_y1_ + 1; }
  // Cursor in screen cells (1-based), for displays.
  int CursorColumn() const { return cur_x_; }
  int CursorRow() const { return cur_y_; }

  void ClrScr();
  void ClrEol();
  void InsLine();
  void DelLine();

  // Attributes: background * 16 + foreground (+128 blink).
  void TextColor(int color);
  void TextBackground(int color);
  void LowVideo() { attr_ &= static_cast<uint8_t>(~0x08); }
  uint8_t TextAttr() const { return attr_; }

  // Text at the cursor with wrap and scroll inside the window; CR, LF, BS and BEL act.
  void Write(std::string_view text);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  void WriteLn(std::string_view text = {});

  // Keys.
  uint8_t ReadKey();
  bool KeyPressed();
  void PushKey(uint8_t code) { keys_.push_back(QueuedInput{code, {}}); }
  void PushExtendedKey(uint8_t scan) {
    PushKey(0);
    PushKey(scan);
  }
  // Key or mouse input waits to be read.
  bool KeyQueued() const { return !keys_.empty(); }

  // Mouse input joins the key queue in its place and becomes keys only when the program
  // reads it, against the click targets of the screen that reads: so a second click on
  // an entry that the first one highlighted chooses it. While a graphics screen is up
  // the text screen is not seen, and a click there is dropped.
  void PostMouse(const MouseEvent& event) { keys_.push_back(QueuedInput{0, event}); }
  // The click targets of the screen that waits for a key; see ClickScope.
  void SetClickTargets(ClickTargets targets) { click_targets_ = std::move(targets); }
  const ClickTargets& CurrentClickTargets() const { return click_targets_; }
  // A whole line typed with echo, ended by Enter.
  std::string ReadLn();

  // Time and sound.
  void Delay(int ms);
  void Sound(int hz);
  void NoSound();

  // Cursor shape: start and end scan lines of the cursor in its cell.
  void SetBlockCursor() { cursor_start_ = 0, cursor_end_ = 7; }
  void SetNormalCursor() { cursor_start_ = 7, cursor_end_ = 7; }
  int CursorStartLine() const { return cursor_start_; }
  int CursorEndLine() const { return cursor_end_; }

  // Direct video on: text goes into the screen memory. Off: through the video services,
  // which put it on the graphics screen while one is up.
  void SetDirectVideo(bool on) { direct_video_ = on; }
  bool DirectVideo() const { return direct_video_; }

  std::span<uint8_t, ScreenMemorySize> ScreenMemory() { return screen_; }
  std::span<const uint8_t, ScreenMemorySize> ScreenMemory() const { return screen_; }
  uint8_t CharAt(int col, int row) const { return screen_[Offset(col, row)]; }
  uint8_t AttrAt(int col, int row) const { return screen_[Offset(col, row) + 1]; }
  // Counts every change of the screen memory, so that a display redraws only when needed.
  uint64_t Changes() const { return changes_; }
  void NoteScreenChanged() { ++changes_; }

 private:
  static std::size_t Offset(int col, int row) {
    return static_cast<std::size_t>(((row - 1) * ScreenColumns + (col - 1)) * 2);
  }
  bool ToGraphics() const {
    return !direct_video_ && graphics_text_ != nullptr && graphics_text_->Active();
  }
  void PutCell(int col, int row, uint8_t ch);
  void ClearCells(int x1, int y1, int x2, int y2);
  void ScrollCells(int x1, int y1, int x2, int y2, int lines);
  void LineFeed();
  // Mouse input at the front of the queue becomes the keys it stands for.
  void TranslateMouse();

  struct QueuedInput {
    uint8_t key = 0;
    std::optional<MouseEvent> mouse;  // when set, mouse input and not a key
  };

  std::array<uint8_t, ScreenMemorySize> screen_{};
  int win_x1_ = 1, win_y1_ = 1, win_x2_ = ScreenColumns, win_y2_ = ScreenRows;
  int cur_x_ = 1, cur_y_ = 1;  // screen cells, always inside the window
  uint8_t attr_ = 0x07;
  int cursor_start_ = 7, cursor_end_ = 7;
  bool direct_video_ = true;
  uint64_t changes_ = 0;
  std::deque<QueuedInput> keys_;
  ClickTargets click_targets_;
  ConsoleDevice* device_ = nullptr;
  ConsoleGraphicsText* graphics_text_ = nullptr;
};

// Gives the console a screen's click targets while the screen waits for a key, and the
// targets from before back when it is done (also when it is left by an exception).
class ClickScope {
 public:
  ClickScope(Console& console, ClickTargets targets)
      : console_(console), before_(console.CurrentClickTargets()) {
    console_.SetClickTargets(std::move(targets));
  }
  ~ClickScope() { console_.SetClickTargets(std::move(before_)); }
  ClickScope(const ClickScope&) = delete;
  ClickScope& operator=(const ClickScope&) = delete;

 private:
  Console& console_;
  ClickTargets before_;
};

// The PC's own beep for the bell character.
constexpr int BellHz = 896;
constexpr int BellMs = 250;
