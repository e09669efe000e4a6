#pragma once
// The number-text rule of the chart texts: only digits and points are kept, at most ten.
#include <string>
#include <string_view>

namespace hardcopy_private {

inline std::string KeepNumberChars(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (out.size() == 10) break;
    if ((c >= '0' && c <= '9') || c == '.') out.push_back(c);
  }
  return out;
}

}  // namespace hardcopy_private
