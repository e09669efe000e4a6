#pragma once
// Asking the terminal what it can show: its primary device attributes (attribute 4 is
// sixel graphics), whether it answers a kitty image query, and its cell and window size
// in pixels. Answers are read off the terminal's input and kept from the keys; bytes
// that are no answer (keys typed meanwhile) are handed back to be typed.
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/private/pixel_picture.h"
#include "display/private/symbol_picture.h"

struct TerminalAnswers {
  bool device_attributes = false;  // the primary device attributes came
  bool sixel = false;
  // Inside tmux the terminal outside answers too, through tmux, after tmux itself.
  bool outer_sixel = false;
  bool kitty = false;
  int cell_width = 0, cell_height = 0;  // pixels; 0: not told
  int window_width = 0, window_height = 0;
};

class AnswerReader {
 public:
  // attribute_answers: how many answers of device attributes are awaited (two when the
  // terminal outside tmux is asked too).
  explicit AnswerReader(int attribute_answers = 1) : awaited_(attribute_answers) {}
  void Feed(std::string_view bytes);
  // The device attributes are asked last, and terminals answer in order: once they came,
  // everything has.
  bool Complete() const { return attribute_answers_ >= awaited_ && state_ == State::Ground; }
  bool InSequence() const { return state_ != State::Ground; }
  const TerminalAnswers& Answers() const { return answers_; }
  // What was typed, not answered; an unfinished answer is dropped.
  std::string TakeTyped();

 private:
  enum class State { Ground, Esc, Csi, String, StringEsc };
  static constexpr std::size_t MaxSequence = 256;

  void Byte(char c);
  void EndCsi();
  void EndString();

  int awaited_ = 1;
  int attribute_answers_ = 0;
  State state_ = State::Ground;
  std::string seq_;
  bool overlong_ = false;
  std::string typed_;
  TerminalAnswers answers_;
};

// The questions, device attributes last. kitty: also the kitty query (a terminal that
// knows no application strings may print one). passthrough: the kitty query, the cell
// size and the device attributes also to the terminal outside tmux.
std::string TerminalQueries(bool kitty, bool passthrough);

// Writes the queries to out_fd and reads answers from in_fd for up to timeout_ms, a
// little longer for an answer begun. typed gets the keys that came meanwhile.
TerminalAnswers AskTerminal(int in_fd, int out_fd, const std::string& queries, int timeout_ms,
                            std::string& typed, int attribute_answers = 1);

// What the environment says of the terminal, for when the terminal itself says nothing.
struct TerminalHints {
  std::string term;          // TERM
  std::string term_program;  // TERM_PROGRAM
  bool kitty_window = false;  // KITTY_WINDOW_ID is set
  bool in_tmux = false;       // TMUX is set
  bool passthrough = false;   // tmux lets sequences through to the terminal outside
};

TerminalHints HintsFromEnvironment();

struct GraphicsPlan {
  PixelKind pixels = PixelKind::None;
  bool wrap_for_tmux = false;
  SymbolSet symbols = SymbolSet::Quadrants;
  bool shapes = true;  // false: the texts alone
};

// The way of showing the graphics screen: what was asked for, else what the terminal
// answered, else what the environment suggests.
GraphicsPlan PlanGraphics(GraphicsChoice choice, const TerminalAnswers& answers,
                          const TerminalHints& hints);

// Whether the kitty query may be sent: a terminal that knows no application strings
// (the Linux console) would print it.
bool MayAskKitty(const TerminalHints& hints);
