#pragma once
// Chart texts are code page 437; the spreadsheets' files are UTF-8. The two directions
// the exchange formats need.
#include <cstddef>
#include <string>
#include <string_view>

namespace document_detail {

// Each byte as the UTF-8 of its code page 437 character.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 to code page 437, at most max_chars characters: a character the code page lacks,
// and each byte that is not part of a valid UTF-8 sequence, becomes "?"; line ends and
// tabs inside a text become blanks, as a chart text is one line.
std::string Utf8ToCp437(std::string_view text, std::size_t max_chars);

}  // namespace document_detail
