#pragma once
// A set of byte values (characters or key codes), as the program's character sets and
// exit-key sets are: built at compile time, tested in one step.
#include <array>
#include <cstdint>
#include <initializer_list>

class ByteSet {
 public:
  constexpr ByteSet() = default;
  constexpr ByteSet(std::initializer_list<uint8_t> members) {
    for (uint8_t b : members) Add(b);
  }
  static constexpr ByteSet Range(uint8_t first, uint8_t last) { return ByteSet().AddRange(first, last); }

  constexpr ByteSet& Add(uint8_t b) {
    bits_[b >> 6] |= uint64_t{1} << (b & 63);
    return *this;
  }
  constexpr ByteSet& AddRange(uint8_t first, uint8_t last) {
    for (int b = first; b <= last; ++b) Add(static_cast<uint8_t>(b));
    return *this;
  }
  constexpr ByteSet& Remove(uint8_t b) {
    bits_[b >> 6] &= ~(uint64_t{1} << (b & 63));
    return *this;
  }
  constexpr bool Contains(uint8_t b) const { return (bits_[b >> 6] >> (b & 63)) & 1; }

  friend constexpr ByteSet operator|(ByteSet a, const ByteSet& b) {
    for (std::size_t i = 0; i < a.bits_.size(); ++i) a.bits_[i] |= b.bits_[i];
    return a;
  }
  friend constexpr bool operator==(const ByteSet&, const ByteSet&) = default;

 private:
  std::array<uint64_t, 4> bits_{};
};
