/*
 * Treats a DOS name purely as text: DeviceNamed strips it to a bare stem and looks it up in one
 * table, and MatchDosPattern splits pattern and name at the last dot and matches the halves
 * separately. Both paths compare letters through upper, so they agree on what counts as the same
 * letter. Nothing is stored between calls, and the views returned for device names point at
 * literals.
 */
#include "host/dos_name.h"

#include <array>

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The separator is cut before the drive, so "A:" is left to strip only where no separator follows
// it. A bare "A:" becomes empty, which is no device.
std::string_view last_component(std::string_view name) {
  if (auto sep = name.find_last_of("\\/"); sep != std::string_view::npos) name.remove_prefix(sep + 1);
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);  // "LPT1" in "A:LPT1"
  return name;
}

struct DeviceEntry {
  std::string_view name;
  Device device;
};

// Read in both directions, by name and by device, so each name and each device may stand here
// once.
constexpr std::array<DeviceEntry, 9> device_table = {{
    {"NUL", Device::Nul},
    {"PRN", Device::Prn},
    {"LST", Device::Lst},
    {"LPT1", Device::Lpt1},
    {"LPT2", Device::Lpt2},
    {"LPT3", Device::Lpt3},
    {"COM1", Device::Com1},
    {"COM2", Device::Com2},
    {"AUX", Device::Aux},
}};

// One part (name or extension) against its pattern part. '?' at the end of the pattern
// part may also stand for nothing, as the blank padding of an eight-plus-three name did.
bool match_part(std::string_view pattern, std::string_view text) {
  // A mismatch goes back to the last star, which then takes one character more. "A*C" on "ABCC":
  // the star first takes nothing, then "B", then "BC", and the last C matches.
  std::size_t p = 0, t = 0;
  std::size_t star_p = std::string_view::npos, star_t = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star_p = p++;
      star_t = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(text[t]))) {
      ++p;
      ++t;
    } else if (star_p != std::string_view::npos) {
      p = star_p + 1;
      t = ++star_t;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

std::pair<std::string_view, std::string_view> split_extension(std::string_view name, bool& has_dot) {
  // has_dot tells "A" from "A.", which both give an empty extension.
  auto dot = name.find_last_of('.');
  has_dot = dot != std::string_view::npos;
  if (!has_dot) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

Device DeviceNamed(std::string_view dos_name) {
  std::string_view stem = last_component(dos_name);
  // The first dot counts here, not the last as in split_extension: "PRN.TAR.GZ" is still PRN.
  if (auto dot = stem.find('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
  if (!stem.empty() && stem.back() == ':') stem.remove_suffix(1);
  for (const auto& entry : device_table) {
    if (SameNameIgnoringCase(stem, entry.name)) return entry.device;
  }
  return Device::None;
}

std::string_view DeviceName(Device device) {
  for (const auto& entry : device_table) {
    if (entry.device == device) return entry.name;
  }
  return {};
}

bool MatchDosPattern(std::string_view pattern, std::string_view file_name) {
  bool pattern_dot = false, name_dot = false;
  auto [pattern_name, pattern_ext] = split_extension(pattern, pattern_dot);
  auto [name, ext] = split_extension(file_name, name_dot);
  // "*" therefore does not take CHART.BAK, while "*.*" also takes README, whose extension is
  // empty.
  if (!pattern_dot) return !name_dot && match_part(pattern_name, name);
  return match_part(pattern_name, name) && match_part(pattern_ext, ext);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  // Folding never changes a length, so this test also keeps b[i] in range.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}
