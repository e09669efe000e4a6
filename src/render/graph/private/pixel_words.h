#pragma once
// Eight neighbouring pixels of a row handled as one 64-bit word: the leftmost pixel in
// the lowest byte, whatever the machine's byte order. Pattern and glyph rows (bit 7
// leftmost) become byte masks of such words.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace graph_words {

// 0xFF in the byte of every pixel whose bit is set.
inline constexpr std::array<uint64_t, 256> ByteMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int j = 0; j < 8; ++j)
      if (bits & (0x80 >> j)) masks[static_cast<std::size_t>(bits)] |= uint64_t{0xFF} << (8 * j);
  return masks;
}();

// The same colour in all eight pixels.
constexpr uint64_t Repeated(uint8_t color) { return uint64_t{color} * 0x0101010101010101ull; }

inline uint64_t Load(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

inline void Store(uint8_t* p, uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(p, &word, 8);
}

// The eight pixels of a pattern that repeats every eight pixels, starting shift pixels
// into it (0..7).
constexpr uint64_t StartingAt(uint64_t word, int shift) {
  return shift == 0 ? word : (word >> (8 * shift)) | (word << (64 - 8 * shift));
}

// Sets the pixels of mask to the pixels of word, the others left as they are.
inline void Blend(uint8_t* p, uint64_t word, uint64_t mask) { Store(p, (Load(p) & ~mask) | (word & mask)); }

}  // namespace graph_words
