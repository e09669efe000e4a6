#pragma once
// Capitals as the program makes them: only "a".."z" change; every other byte, code page
// 437's accented letters too, stays as it is.
#include <cstdint>
#include <string>
#include <string_view>

inline uint8_t UpperCaseKey(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

inline std::string UpperCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperCaseKey(static_cast<uint8_t>(c)));
  return out;
}

// The same for a text the program keeps as a string of at most 80 characters.
inline std::string UpperCaseText(std::string_view text) { return UpperCased(text.substr(0, 80)); }
