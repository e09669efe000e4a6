/*
 * Wraps a std::string whose length cannot pass N, because each constructor and assignment from
 * outside text goes through the same cut and nothing hands out write access to the characters.
 */
#pragma once
// A text of at most N bytes (code page 437), cut where it is assigned, as the program's
// length-prefixed strings are.
#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t MaxLength = N;

  FixedText() = default;
  FixedText(std::string_view s) : text_(s.substr(0, N)) {}  // NOLINT: texts convert freely
  // The pointer must not be null, and the text ends at its first NUL byte.
  FixedText(const char* s) : FixedText(std::string_view(s)) {}
  FixedText(const std::string& s) : FixedText(std::string_view(s)) {}

  FixedText& operator=(std::string_view s) {
    text_.assign(s.substr(0, N));
    return *this;
  }
  FixedText& operator=(const char* s) { return *this = std::string_view(s); }
  FixedText& operator=(const std::string& s) { return *this = std::string_view(s); }

  const std::string& str() const { return text_; }
  // The view points into this object and ends with its next change.
  operator std::string_view() const { return text_; }  // NOLINT
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_[i]; }
  void clear() { text_.clear(); }

  // The other side is not cut first: a FixedText<3> made from "ABCD" holds "ABC" and differs from
  // "ABCD".
  friend bool operator==(const FixedText& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const FixedText& a, const FixedText& b) { return a.text_ == b.text_; }
  friend bool operator==(const FixedText& a, const char* b) { return a.text_ == std::string_view(b); }
  friend bool operator==(const FixedText& a, const std::string& b) { return a.text_ == b; }

 private:
  std::string text_;
};
