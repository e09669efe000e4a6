// What a terminal sends: its answers about itself and the keys and mouse reports typed
// meanwhile. The answers read the same however the bytes are split; a key decoder never
// leaves an extended key without its scan code; a mouse report is on a cell; and no
// string a terminal sends (an application string with anything inside) ever types a key.
#include <string>
#include <vector>

#include "display/private/terminal_keys.h"
#include "display/private/terminal_probe.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

bool SameAnswers(const TerminalAnswers& a, const TerminalAnswers& b) {
  return a.device_attributes == b.device_attributes && a.sixel == b.sixel && a.outer_sixel == b.outer_sixel &&
         a.kitty == b.kitty && a.cell_width == b.cell_width && a.cell_height == b.cell_height &&
         a.window_width == b.window_width && a.window_height == b.window_height;
}

// Keys from the decoder, checked as they come: an extended key's 0 is followed by its
// scan code in the same hand-over.
std::vector<uint8_t> Keys(TerminalKeyDecoder& decoder, const std::string& input, bool expire) {
  std::vector<uint8_t> keys;
  auto take = [&](const std::vector<uint8_t>& got) {
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (got[i] != 0) continue;
      if (i + 1 == got.size()) fuzz::Fault("an extended key without its scan code");
      ++i;
    }
    keys.insert(keys.end(), got.begin(), got.end());
    for (const TerminalMouse& m : decoder.TakeMouse())
      if (m.column < 1 || m.row < 1) fuzz::Fault("a mouse report off the terminal");
  };
  for (unsigned char c : input) take(decoder.Feed({false, c}));
  if (expire) take(decoder.Expire());
  return keys;
}

}  // namespace

void FuzzTerminalInput(std::span<const uint8_t> data) {
  const std::string bytes = fuzz::AsText(data);
  AnswerReader whole(2), piecewise(2);
  whole.Feed(bytes);
  for (char c : bytes) piecewise.Feed(std::string_view(&c, 1));
  if (!SameAnswers(whole.Answers(), piecewise.Answers())) fuzz::Fault("answers depend on how the bytes came");
  if (whole.TakeTyped() != piecewise.TakeTyped()) fuzz::Fault("typed keys depend on how the bytes came");
  const TerminalAnswers& a = whole.Answers();
  if (a.cell_width < 0 || a.cell_width >= 4096 || a.cell_height < 0 || a.cell_height >= 4096)
    fuzz::Fault("a cell size past any terminal's");

  TerminalKeyDecoder decoder;
  Keys(decoder, bytes, true);

  // The same bytes inside an application string, as a terminal's late answer: no key.
  std::string inside;
  for (char c : bytes)
    if (c != '\x1b' && c != '\x07') inside += c;
  TerminalKeyDecoder quiet;
  if (!Keys(quiet, "\x1b_G" + inside + "\x1b\\", false).empty()) fuzz::Fault("a terminal's string typed a key");
  if (quiet.Pending()) fuzz::Fault("a terminal's string left the decoder waiting");
}
