// Asking the terminal what it can show: its answers read apart from the keys, whatever
// shape they come in, and the way of showing charts chosen from them.
#include "display/private/terminal_probe.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// A cell size of 0 means that none was reported or that the report was refused. The typed string
// holds the raw bytes of keys, including their Esc.
struct Answered {
  bool complete, sixel, kitty;
  int cell_w, cell_h;
  std::string typed;
};

// The device attributes, ending in c, complete the reading; other answers only add to it. A 4
// among them means sixels, but not as the first number, which is the terminal's class. The cell
// size comes height first, so "6;20;10t" is 10 wide and 20 high. Keys around an answer keep their
// order: "ab", Up, the answer and z leave "ab", Up and z.
TEST(TerminalProbe, ReadsAnswersAndKeepsTheKeys) {
  const struct { const char* name; std::string input; Answered expected; } cases[] = {
      {"xterm with sixels", "\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c", {true, true, false, 10, 20, ""}},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;33;16t\x1b[?62;c", {true, false, true, 16, 33, ""}},
      {"kitty refusing", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62c", {true, false, false, 0, 0, ""}},
      {"tmux: attributes alone", "\x1b[?1;2c", {true, false, false, 0, 0, ""}},
      {"nothing yet", "", {false, false, false, 0, 0, ""}},
      {"keys typed meanwhile", "ab\x1b[A\x1b[?62;4cz", {true, true, false, 0, 0, "ab\x1b[Az"}},
      {"Alt with a key", "\x1bq\x1b[?62c", {true, false, false, 0, 0, "\x1bq"}},
      {"a 4 that is the class, not sixels", "\x1b[?4c", {true, false, false, 0, 0, ""}},
      {"truncated answer", "\x1b[?62;4", {false, false, false, 0, 0, ""}},
      {"answer broken off by a control", "\x1b[6;2\r", {false, false, false, 0, 0, "\r"}},
      {"absurd cell size", "\x1b[6;99999;10t\x1b[?62c", {true, false, false, 0, 0, ""}},
      {"cell size with a missing number", "\x1b[6;;10t\x1b[?62c", {true, false, false, 0, 0, ""}},
      {"overlong sequence", "\x1b[?" + std::string(1000, '4') + "c", {false, false, false, 0, 0, ""}},
      {"unasked reports are dropped", "\x1b[12;40R\x1b[0n\x1b[>41;380;0c\x1b[?62c", {true, false, false, 0, 0, ""}},
      {"a string cut by a new sequence", "\x1b_Gi=31;O\x1b[?62;4c", {true, true, false, 0, 0, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Byte by byte and all at once must read the same.
    for (bool at_once : {true, false}) {
      // A new reader for each way of feeding, because an answer can be cut at any byte and the
      // state between calls must bridge the cut.
      AnswerReader r;
      if (at_once) r.Feed(c.input);
      else for (char ch : c.input) r.Feed(std::string_view(&ch, 1));
      const TerminalAnswers& a = r.Answers();
      EXPECT_EQ(r.Complete(), c.expected.complete);
      EXPECT_EQ(a.sixel, c.expected.sixel);
      EXPECT_EQ(a.kitty, c.expected.kitty);
      EXPECT_EQ(a.cell_width, c.expected.cell_w);
      EXPECT_EQ(a.cell_height, c.expected.cell_h);
      EXPECT_EQ(r.TakeTyped(), c.expected.typed);
    }
  }
}

// The 2 is the number of attribute answers to wait for, as tmux and the terminal around it each
// send one. Sixels in the second go to outer_sixel and not to sixel, since they can be used only
// by passing the picture through tmux.
TEST(TerminalProbe, InsideTmuxTheTerminalOutsideAnswersSecond) {
  AnswerReader reader(2);
  reader.Feed("\x1b[?1;2c");  // tmux itself, at once
  EXPECT_FALSE(reader.Complete());
  reader.Feed("\x1b[6;13;6t\x1b[?63;1;2;4;6;9c");  // the terminal outside, later
  EXPECT_TRUE(reader.Complete());
  EXPECT_FALSE(reader.Answers().sixel);
  EXPECT_TRUE(reader.Answers().outer_sixel);
  EXPECT_EQ(reader.Answers().cell_height, 13);
}

TEST(TerminalProbe, ChoosesTheWayOfShowingCharts) {
  TerminalAnswers none, plain, sixel, kitty;
  plain.device_attributes = sixel.device_attributes = kitty.device_attributes = true;
  sixel.sixel = true;
  kitty.kitty = true;
  TerminalAnswers outer_sixel = plain;
  outer_sixel.outer_sixel = true;
  TerminalHints xterm{"xterm-256color", "", false, false, false};
  TerminalHints kitty_env{"xterm-kitty", "", true, false, false};
  TerminalHints mlterm{"mlterm", "", false, false, false};
  // This one and the next differ only in the last flag, for passthrough. With the same outer_sixel
  // answer it decides between no pixels and wrapped sixels.
  TerminalHints tmux{"tmux-256color", "tmux", false, true, false};
  TerminalHints tmux_through{"tmux-256color", "tmux", false, true, true};
  TerminalHints tmux_in_kitty{"tmux-256color", "tmux", true, true, true};
  TerminalHints console{"linux", "", false, false, false};
  // In Auto an answer outranks the name: kitty_env gets no pixels once the attributes arrive
  // without kitty's OK, and the name counts only when nothing was answered. Wrapping is for
  // pictures meant for the terminal outside, so tmux with sixels of its own gets them unwrapped. A
  // forced choice ignores the answers but is still wrapped where passthrough is on. The symbol set
  // is planned even when pixels are chosen.
  const struct {
    const char* name;
    GraphicsChoice choice;
    TerminalAnswers answers;
    TerminalHints hints;
    PixelKind pixels;
    bool wrap;
    SymbolSet symbols;
    bool shapes;
  } cases[] = {
      {"sixels answered", GraphicsChoice::Auto, sixel, xterm, PixelKind::Sixels, false, SymbolSet::Quadrants, true},
      {"kitty answered", GraphicsChoice::Auto, kitty, xterm, PixelKind::Kitty, false, SymbolSet::Quadrants, true},
      {"a clear no beats the name", GraphicsChoice::Auto, plain, kitty_env, PixelKind::None, false, SymbolSet::Sextants, true},
      {"no answer: the name", GraphicsChoice::Auto, none, kitty_env, PixelKind::Kitty, false, SymbolSet::Sextants, true},
      {"no answer: mlterm", GraphicsChoice::Auto, none, mlterm, PixelKind::Sixels, false, SymbolSet::Quadrants, true},
      {"no answer, plain xterm", GraphicsChoice::Auto, none, xterm, PixelKind::None, false, SymbolSet::Quadrants, true},
      {"tmux 3.3", GraphicsChoice::Auto, plain, tmux, PixelKind::None, false, SymbolSet::Quadrants, true},
      {"tmux passing kitty's answer", GraphicsChoice::Auto, kitty, tmux_through, PixelKind::Kitty, true, SymbolSet::Quadrants, true},
      {"tmux passing the outer sixels", GraphicsChoice::Auto, outer_sixel, tmux_through, PixelKind::Sixels, true, SymbolSet::Quadrants, true},
      {"outer sixels, no passthrough", GraphicsChoice::Auto, outer_sixel, tmux, PixelKind::None, false, SymbolSet::Quadrants, true},
      {"tmux with sixels of its own", GraphicsChoice::Auto, sixel, tmux, PixelKind::Sixels, false, SymbolSet::Quadrants, true},
      {"silent tmux inside kitty", GraphicsChoice::Auto, none, tmux_in_kitty, PixelKind::Kitty, true, SymbolSet::Sextants, true},
      {"Linux console", GraphicsChoice::Auto, plain, console, PixelKind::None, false, SymbolSet::HalfBlocks, true},
      {"forced symbols", GraphicsChoice::Symbols, sixel, xterm, PixelKind::None, false, SymbolSet::Quadrants, true},
      {"forced text", GraphicsChoice::Text, kitty, xterm, PixelKind::None, false, SymbolSet::Quadrants, false},
      {"forced sixel", GraphicsChoice::Sixel, plain, xterm, PixelKind::Sixels, false, SymbolSet::Quadrants, true},
      {"forced sixel in tmux", GraphicsChoice::Sixel, plain, tmux_through, PixelKind::Sixels, true, SymbolSet::Quadrants, true},
      {"forced kitty", GraphicsChoice::Kitty, none, xterm, PixelKind::Kitty, false, SymbolSet::Quadrants, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphicsPlan plan = PlanGraphics(c.choice, c.answers, c.hints);
    EXPECT_EQ(plan.pixels, c.pixels);
    EXPECT_EQ(plan.wrap_for_tmux, c.wrap);
    EXPECT_EQ(plan.symbols, c.symbols);
    EXPECT_EQ(plan.shapes, c.shapes);
  }
  EXPECT_FALSE(MayAskKitty(console));
  EXPECT_TRUE(MayAskKitty(xterm));
  EXPECT_EQ(GraphicsChoiceFromName("sixel"), GraphicsChoice::Sixel);
  // Names must match in case, and an unknown or empty one gives nullopt rather than Auto, which
  // leaves the fallback to the caller.
  EXPECT_EQ(GraphicsChoiceFromName("SIXEL"), std::nullopt);
  EXPECT_EQ(GraphicsChoiceFromName(""), std::nullopt);
}

// A pseudo-terminal whose far end plays the terminal.
struct Pty {
  // What the test writes to terminal is read at program, and the other way round. Both ends belong
  // to this struct and are closed with it.
  int terminal = -1, program = -1;
  Pty() {
    EXPECT_EQ(openpty(&terminal, &program, nullptr, nullptr, nullptr), 0);
    termios modes{};
    tcgetattr(program, &modes);
    // Without raw mode the line discipline would hold the answers back until a newline, since they
    // contain none, and would echo them to the terminal end, where ReadQueries looks for the
    // questions.
    cfmakeraw(&modes);
    tcsetattr(program, TCSANOW, &modes);
  }
  ~Pty() {
    close(terminal);
    close(program);
  }
  std::string ReadQueries() {
    std::string out;
    char buffer[256];
    // Stops at the attributes request because it is the last query. The read blocks, and with the
    // program end still open, one more after it would wait for ever.
    for (int i = 0; i < 50 && out.find("\x1b[c") == std::string::npos; ++i) {
      const ssize_t n = read(terminal, buffer, sizeof buffer);
      if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
};

TEST(TerminalProbe, AskingATerminal) {
  const std::string queries = TerminalQueries(true, false);
  // The attributes request has to come last because its answer ends the wait. Sent earlier, it
  // would close the reading before the answers to the other questions were in.
  EXPECT_EQ(queries.substr(queries.size() - 3), "\x1b[c");  // attributes last
  {
    SCOPED_TRACE("a terminal that never answers");
    Pty pty;
    std::string typed;
    const auto start = std::chrono::steady_clock::now();
    const TerminalAnswers a = AskTerminal(pty.program, pty.program, queries, 60, typed);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(a.device_attributes);
    EXPECT_TRUE(typed.empty());
    EXPECT_LT(waited, std::chrono::seconds(2));  // it gives up (the time itself is a benchmark's)
    // The questions are still in the pseudo-terminal's buffer after AskTerminal has returned, so
    // they can be read afterwards without a second thread.
    EXPECT_NE(pty.ReadQueries().find("\x1b_Gi=31"), std::string::npos);
  }
  {
    SCOPED_TRACE("an answer in pieces, with a key typed before it");
    Pty pty;
    // AskTerminal keeps this thread busy until the answer is complete, so the terminal is played
    // by another one, which replies only after it has read the questions.
    std::thread terminal([&] {
      pty.ReadQueries();
      // The cuts fall inside numbers: "1" and "8" must join to a height of 18, and "6" and "2" to
      // the class 62, so that the 4 after it still counts as sixels.
      const std::string parts[] = {"x\x1b[6;1", "8;9t\x1b[?6", "2;4c"};
      for (const std::string& part : parts) {
        [[maybe_unused]] ssize_t n = write(pty.terminal, part.data(), part.size());
        // The pause makes it likely that each piece arrives in a read of its own instead of all
        // three together.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    std::string typed;
    const TerminalAnswers a = AskTerminal(pty.program, pty.program, queries, 2000, typed);
    // The thread uses pty by reference, so it has to end before the block does and the descriptors
    // are closed.
    terminal.join();
    EXPECT_TRUE(a.device_attributes);
    EXPECT_TRUE(a.sixel);
    EXPECT_EQ(a.cell_width, 9);
    EXPECT_EQ(a.cell_height, 18);
    EXPECT_EQ(typed, "x");
  }
}

}  // namespace
