#include "document/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "shell/console/cp437.h"

namespace document_detail {

namespace {

// Code points to bytes, sorted by code point, for the way back. A blank is byte 32, not
// byte 0, which the console also shows as a blank.
struct Reverse {
  std::array<std::pair<char32_t, uint8_t>, 255> entries{};
  Reverse() {
    for (int b = 1; b < 256; ++b) entries[static_cast<std::size_t>(b - 1)] = {cp437::ToUnicode[b], static_cast<uint8_t>(b)};
    std::sort(entries.begin(), entries.end());
  }
  int Find(char32_t c) const {
    const auto it = std::lower_bound(entries.begin(), entries.end(), std::pair<char32_t, uint8_t>{c, 0});
    return it != entries.end() && it->first == c ? it->second : -1;
  }
};

const Reverse& ReverseTable() {
  static const Reverse table;
  return table;
}

// The code point of the UTF-8 sequence at text[i], and its length; length 0 for a byte
// that does not start a valid sequence (overlong forms and surrogates included).
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t lowest = 0;
  if ((lead & 0xE0) == 0xC0) length = 2, c = lead & 0x1F, lowest = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, c = lead & 0x0F, lowest = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, c = lead & 0x07, lowest = 0x10000;
  else return {0, 0};
  if (i + length > text.size()) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

}  // namespace

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    char bytes[4];
    const int n = cp437::EncodeUtf8(cp437::ToUnicode[static_cast<uint8_t>(ch)], bytes);
    out.append(bytes, static_cast<std::size_t>(n));
  }
  return out;
}

std::string Utf8ToCp437(std::string_view text, std::size_t max_chars) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < max_chars) {
    const auto [c, length] = DecodeAt(text, i);
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    i += length;
    if (c == U'\t' || c == U'\r' || c == U'\n') {
      out += ' ';
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      const int b = ReverseTable().Find(c);
      out += b < 0 ? '?' : static_cast<char>(b);
    }
  }
  return out;
}

}  // namespace document_detail
