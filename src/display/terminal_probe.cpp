// Reading a terminal's answers about itself.
#include "display/private/terminal_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/private/pixel_picture.h"

namespace {

// Parameters of "ESC [ [marker] n;n;n final"; -1 where one is empty or not a number.
std::vector<int> Parameters(std::string_view body) {
  std::vector<int> out;
  int value = -1;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      value = value < 0 ? c - '0' : std::min(value * 10 + (c - '0'), 1 << 20);
    } else if (c == ';') {
      out.push_back(value);
      value = -1;
    } else {
      return {};
    }
  }
  out.push_back(value);
  return out;
}

}  // namespace

void AnswerReader::Feed(std::string_view bytes) {
  for (char c : bytes) Byte(c);
}

void AnswerReader::Byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  switch (state_) {
    case State::Ground:
      if (u == 0x1B) {
        state_ = State::Esc;
        seq_ = "\x1b";
      } else {
        typed_ += c;
      }
      return;
    case State::Esc:
      if (c == '[') {
        state_ = State::Csi;
        seq_ += c;
        overlong_ = false;
      } else if (c == '_' || c == 'P' || c == ']' || c == '^' || c == 'X') {
        state_ = State::String;
        seq_ += c;
      } else if (u == 0x1B) {
        typed_ += '\x1b';  // an Esc on its own, typed
      } else {
        typed_ += seq_;  // Alt with a key
        typed_ += c;
        state_ = State::Ground;
      }
      return;
    case State::Csi:
      if (u >= 0x40 && u <= 0x7E) {
        seq_ += c;
        EndCsi();
      } else if (u >= 0x20 && u <= 0x3F) {
        if (seq_.size() < MaxSequence) seq_ += c;
        else overlong_ = true;
      } else {
        // Broken off: no answer; what follows counts on its own.
        state_ = State::Ground;
        Byte(c);
      }
      return;
    case State::String:
      if (u == 0x1B) {
        state_ = State::StringEsc;
      } else if (u == 0x07) {
        EndString();  // BEL ends an operating system command
      } else if (seq_.size() < MaxSequence) {
        seq_ += c;
      }
      return;
    case State::StringEsc:
      if (c == '\\') {
        EndString();
      } else {
        // A string cut off by a new sequence.
        state_ = State::Esc;
        seq_ = "\x1b";
        Byte(c);
      }
      return;
  }
}

void AnswerReader::EndCsi() {
  state_ = State::Ground;
  const char final_byte = seq_.back();
  const char marker = seq_.size() > 3 ? seq_[2] : 0;
  const bool is_private = marker == '?' || marker == '>' || marker == '<' || marker == '=';
  if (overlong_) return;
  if (marker == '?' && final_byte == 'c') {
    answers_.device_attributes = true;
    const bool first = attribute_answers_++ == 0;
    const std::vector<int> params = Parameters(std::string_view(seq_).substr(3, seq_.size() - 4));
    for (std::size_t i = 1; i < params.size(); ++i) {
      if (params[i] != 4) continue;
      (first ? answers_.sixel : answers_.outer_sixel) = true;
    }
    return;
  }
  if (!is_private && final_byte == 't') {
    const std::vector<int> params = Parameters(std::string_view(seq_).substr(2, seq_.size() - 3));
    if (params.size() == 3 && params[1] > 0 && params[2] > 0 && params[1] < 4096 && params[2] < 4096) {
      if (params[0] == 6) answers_.cell_height = params[1], answers_.cell_width = params[2];
      if (params[0] == 4) answers_.window_height = params[1], answers_.window_width = params[2];
    }
    return;
  }
  // Reports nobody asked for are dropped too; anything else is a key.
  if (is_private || final_byte == 'R' || final_byte == 'n' || final_byte == 'y') return;
  typed_ += seq_;
}

void AnswerReader::EndString() {
  state_ = State::Ground;
  // "ESC _ G i=31;OK ESC \": the kitty query understood.
  if (seq_.size() >= 3 && seq_[1] == '_' && seq_[2] == 'G') {
    const std::size_t semicolon = seq_.find(';');
    if (semicolon != std::string::npos && seq_.compare(semicolon + 1, 2, "OK") == 0)
      answers_.kitty = true;
  }
}

std::string AnswerReader::TakeTyped() {
  std::string out = std::move(typed_);
  typed_.clear();
  return out;
}

std::string TerminalQueries(bool kitty, bool passthrough) {
  // A one-pixel image, queried only ("a=q"): a kitty terminal answers OK and shows nothing.
  const std::string kitty_query = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  std::string out;
  if (kitty) out += kitty_query;
  if (passthrough) {
    out += TmuxPassthrough(kitty_query);
    out += TmuxPassthrough("\x1b[16t");
    out += TmuxPassthrough("\x1b[c");
  }
  out += "\x1b[16t";  // cell size in pixels
  out += "\x1b[14t";  // text area size in pixels
  out += "\x1b[c";    // primary device attributes
  return out;
}

TerminalAnswers AskTerminal(int in_fd, int out_fd, const std::string& queries, int timeout_ms,
                            std::string& typed, int attribute_answers) {
  using Clock = std::chrono::steady_clock;
  AnswerReader reader(attribute_answers);
  std::size_t done = 0;
  while (done < queries.size()) {
    const ssize_t n = write(out_fd, queries.data() + done, queries.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    done += static_cast<std::size_t>(n);
  }
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  bool extended = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      // An answer under way when the time is up gets a moment more to finish.
      if (!reader.InSequence() || extended) break;
      extended = true;
      deadline += std::chrono::milliseconds(timeout_ms / 2 + 1);
      continue;
    }
    pollfd input{in_fd, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (input.revents & POLLIN) == 0) {
      if (ready > 0) break;  // hung up
      continue;
    }
    char buffer[512];
    const ssize_t n = read(in_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (reader.Complete()) break;
  }
  typed = reader.TakeTyped();
  return reader.Answers();
}

// ---------------------------------------------------------------------------------------
// Choosing how to show the graphics screen

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// tmux says whether the pane may pass sequences on; asked only inside tmux.
bool TmuxPassesThrough() {
  FILE* answer = popen("tmux display-message -p '#{allow-passthrough}' 2>/dev/null", "r");
  if (answer == nullptr) return false;
  char line[32] = {};
  const bool got = std::fgets(line, sizeof line, answer) != nullptr;
  pclose(answer);
  const std::string value = got ? std::string(line) : "";
  // A flag option reads as 1 in a format; "all" lets invisible panes through too.
  return StartsWith(value, "1") || StartsWith(value, "on") || StartsWith(value, "all");
}

}  // namespace

TerminalHints HintsFromEnvironment() {
  TerminalHints hints;
  hints.term = Env("TERM");
  hints.term_program = Env("TERM_PROGRAM");
  hints.kitty_window = std::getenv("KITTY_WINDOW_ID") != nullptr;
  hints.in_tmux = std::getenv("TMUX") != nullptr;
  hints.passthrough = hints.in_tmux && TmuxPassesThrough();
  return hints;
}

bool MayAskKitty(const TerminalHints& hints) { return hints.term != "linux" && !StartsWith(hints.term, "linux-"); }

GraphicsPlan PlanGraphics(GraphicsChoice choice, const TerminalAnswers& answers,
                          const TerminalHints& hints) {
  GraphicsPlan plan{PixelKind::None, false, SymbolSet::Quadrants, true};
  const bool kitty_named = hints.kitty_window || hints.term == "xterm-kitty";
  // Fonts of the Linux console have the half blocks only; terminals that draw the block
  // symbols themselves have the sextants too.
  if (hints.term == "linux" || StartsWith(hints.term, "linux-"))
    plan.symbols = SymbolSet::HalfBlocks;
  else if (kitty_named || StartsWith(hints.term, "foot") || hints.term_program == "WezTerm")
    plan.symbols = SymbolSet::Sextants;

  switch (choice) {
    case GraphicsChoice::Text: plan.shapes = false; return plan;
    case GraphicsChoice::Symbols: return plan;
    case GraphicsChoice::Kitty:
      plan.pixels = PixelKind::Kitty;
      plan.wrap_for_tmux = hints.in_tmux;
      return plan;
    case GraphicsChoice::Sixel:
      plan.pixels = PixelKind::Sixels;
      // tmux with sixels of its own says so; else they go to the terminal outside.
      plan.wrap_for_tmux = hints.in_tmux && !answers.sixel;
      return plan;
    case GraphicsChoice::Auto: break;
  }
  if (answers.kitty) {
    // Inside tmux the plain query goes nowhere: an answer came from outside.
    plan.pixels = PixelKind::Kitty;
    plan.wrap_for_tmux = hints.in_tmux;
    return plan;
  }
  if (answers.sixel) {
    plan.pixels = PixelKind::Sixels;
    return plan;
  }
  if (answers.outer_sixel && hints.in_tmux && hints.passthrough) {
    plan.pixels = PixelKind::Sixels;
    plan.wrap_for_tmux = true;
    return plan;
  }
  if (answers.device_attributes) return plan;  // a clear answer: neither
  // No answer at all: the environment's word.
  if (kitty_named && (!hints.in_tmux || hints.passthrough)) {
    plan.pixels = PixelKind::Kitty;
    plan.wrap_for_tmux = hints.in_tmux;
  } else if (!hints.in_tmux && (StartsWith(hints.term, "mlterm") || StartsWith(hints.term, "foot") ||
                                StartsWith(hints.term, "yaft"))) {
    plan.pixels = PixelKind::Sixels;
  }
  return plan;
}

std::optional<GraphicsChoice> GraphicsChoiceFromName(std::string_view name) {
  if (name == "auto") return GraphicsChoice::Auto;
  if (name == "kitty") return GraphicsChoice::Kitty;
  if (name == "sixel") return GraphicsChoice::Sixel;
  if (name == "symbols") return GraphicsChoice::Symbols;
  if (name == "text") return GraphicsChoice::Text;
  return std::nullopt;
}
