#pragma once
// Small rules on DOS file names shared by the chart and DIF files.
#include <string>
#include <string_view>

namespace document_detail {

// The last part of a path: what follows its last ":", "\" or "/".
inline std::string_view NamePart(std::string_view path) {
  const std::size_t cut = path.find_last_of(":\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The name with the extension added when its own last part has none. A dot in a folder's
// name ("C:\OLD.DAT\SALES") does not count as the file's extension.
inline std::string WithDefaultExtension(std::string name, std::string_view extension) {
  if (NamePart(name).find('.') == std::string_view::npos) name += extension;
  return name;
}

inline bool Holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace document_detail
