// The host's text reading against a plain model of DOS text: lines end at CR LF, LF or
// CR, a Ctrl-Z ends the text, each line is cut to the length asked for. The first byte
// of the input chooses that length (0..299), the rest is the file.
#include <string>
#include <vector>

#include "support/fuzz_program.h"
#include "targets.h"

namespace {

std::vector<std::string> ModelLines(std::string_view text, std::size_t max_chars) {
  if (const std::size_t z = text.find('\x1a'); z != std::string_view::npos) text = text.substr(0, z);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(i, std::min(end - i, max_chars)));
    i = end;
    if (i < text.size() && text[i] == '\r') {
      ++i;
      if (i < text.size() && text[i] == '\n') ++i;
    } else if (i < text.size()) {
      ++i;  // LF
    }
  }
  return lines;
}

}  // namespace

void FuzzTextFile(std::span<const uint8_t> data) {
  if (data.empty()) return;
  const std::size_t max_chars = data[0] % 300;
  const std::string text = fuzz::AsText(data.subspan(1));
  fuzz::ScratchFolder folder;
  folder.Write("TEXT.TXT", text);
  Host host(folder.path().string());
  const std::vector<std::string> expected = ModelLines(text, max_chars);
  std::vector<std::string> lines;
  TextFile file = host.OpenText("text.txt");
  while (!file.Eof()) {
    lines.push_back(file.ReadLine(max_chars));
    if (lines.size() > expected.size()) fuzz::Fault("more lines than the text holds");
  }
  file.Close();
  if (lines != expected) fuzz::Fault("lines differ from the model of DOS text");
  try {
    (void)file.ReadLine();
    fuzz::Fault("a closed file gave a line");
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::FileNotOpen}, "a read after closing");
  }
}
