// The window display over SDL's dummy video driver (no window system needed): events as
// a window would send them, and the keys that reach the console.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "display/display.h"
#include "host/run_error.h"
#include "render/graph/graph.h"

namespace {

class WindowDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = MakeWindowDisplay(console_, graph_);
    if (display_ == nullptr) GTEST_SKIP() << "SDL has no offscreen video here";
    console_.AttachDevice(display_.get());
  }
  void TearDown() override {
    if (display_ != nullptr) display_->Finish(0);
  }

  static void KeyDown(SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  std::vector<uint8_t> Queued() {
    std::vector<uint8_t> keys;
    while (console_.KeyPressed()) keys.push_back(console_.ReadKey());
    return keys;
  }

  Console console_;
  Graph graph_;
  std::unique_ptr<Display> display_;
};

TEST_F(WindowDisplayTest, AltKeysDropTheirTextEvent) {
  KeyDown(SDLK_LALT, KMOD_LALT);
  KeyDown(SDLK_1, KMOD_LALT);
  Text("1");
  KeyDown(SDLK_a);
  Text("a");
  KeyDown(SDLK_c, KMOD_LCTRL);
  KeyDown(SDLK_F10);
  Text("\xC3\xA9");  // a character typed through a compose key, with no key event of its own
  EXPECT_EQ(Queued(), (std::vector<uint8_t>{0, 120, 'a', 3, 0, 68}));
}

TEST_F(WindowDisplayTest, FullScreenKeysNeverReachTheProgram) {
  KeyDown(SDLK_F11);
  KeyDown(SDLK_RETURN, KMOD_LALT);
  KeyDown(SDLK_F11);  // and back
  KeyDown(SDLK_RETURN);
  EXPECT_EQ(Queued(), (std::vector<uint8_t>{13}));
}

// The window starts at 640x480 here: the picture fills it, a text cell is 8 by 19.2 pixels.
void Press(int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint8_t clicks = 1) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = button;
  e.button.state = SDL_PRESSED;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}
void Wheel(int y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = direction;
  SDL_PushEvent(&e);
}

TEST_F(WindowDisplayTest, ClicksAndTheWheelBecomeTheKeysOfTheirTargets) {
  ClickTargets targets;
  targets.entries = {{2, 6, 37}, {2, 7, 37}, {2, 8, 37}};  // rows 7 to 9 on the screen
  targets.highlighted = 1;
  targets.buttons.push_back({ClickSpan{40, 12, 1}, {'Y'}});
  console_.SetClickTargets(targets);
  Press(40 * 8 + 3, 12 * 19 + 10);                   // the button
  Press(40 * 8 + 3, 12 * 19 + 10, SDL_BUTTON_RIGHT);  // another button of the mouse: nothing
  Press(41 * 8, 12 * 19 + 10);                        // beside it: nothing
  Press(2 * 8, 8 * 20);                               // the entry below the highlight
  Wheel(1);
  Wheel(-2);
  Wheel(1, SDL_MOUSEWHEEL_FLIPPED);  // a wheel that turns the other way round
  EXPECT_EQ(Queued(), (std::vector<uint8_t>{'Y', 0, 80, 0, 72, 0, 80, 0, 80, 0, 80}));
}

TEST_F(WindowDisplayTest, WaitForKeyReturnsWithTheKey) {
  KeyDown(SDLK_DOWN);
  EXPECT_EQ(console_.ReadKey(), 0);
  EXPECT_TRUE(console_.KeyPressed());  // the scan code is waiting
  EXPECT_EQ(console_.ReadKey(), 80);
  EXPECT_FALSE(console_.KeyPressed());
}

TEST_F(WindowDisplayTest, KeysTypedDuringADelayStayQueued) {
  KeyDown(SDLK_RETURN);
  console_.Sound(440);  // silent on the dummy sound device, but must not get in the way
  console_.Delay(20);
  console_.NoSound();
  EXPECT_EQ(Queued(), (std::vector<uint8_t>{13}));
}

TEST_F(WindowDisplayTest, ClosingTheWindowEndsTheProgram) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  try {
    console_.ReadKey();
    FAIL() << "no ProgramExit";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.code, 0);
  }
}

TEST_F(WindowDisplayTest, ShowsGraphicsAndTextAgain) {
  graph_.RegisterBGIdriver(BuiltinDriver::EgaVga);
  int driver = GraphDriverId::Detect, mode = 0;
  graph_.InitGraph(driver, mode, "");
  ASSERT_TRUE(graph_.InGraphics());
  display_->Refresh(console_);
  graph_.RestoreCrtMode();
  console_.Write("back");
  display_->Refresh(console_);
  KeyDown(SDLK_ESCAPE);
  EXPECT_EQ(console_.ReadKey(), 27);
}

// Standard error of the process, caught in a file while the test looks at it.
class CaughtStandardError {
 public:
  CaughtStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    file_ = std::tmpfile();
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~CaughtStandardError() {
    Restore();
    std::fclose(file_);
  }
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

TEST(WindowDisplaySound, NoDeviceIsNoNewsOnStandardError) {
  // No sound driver named: SDL tries the machine's own, which here (and on any machine
  // without a sound card) finds no device. The tone is then silent, and nothing is said.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  unsetenv("SDL_AUDIODRIVER");
  Console console;
  Graph graph;
  CaughtStandardError caught;
  std::unique_ptr<Display> display = MakeWindowDisplay(console, graph);
  if (display == nullptr) GTEST_SKIP() << "SDL has no offscreen video here";
  console.AttachDevice(display.get());
  console.Sound(440);
  console.Delay(10);
  console.NoSound();
  display->Finish(0);
  EXPECT_EQ(caught.Text(), "");
}

}  // namespace
