// Reads an X window dump (xwd, 24- or 32-bit TrueColor) and tells, for each of the 16 PC
// colours, how many pixels of exactly that colour it holds and the first and last rows
// they are on, and the same for the pixels of any other colour (index 16: colours mixed
// where a picture was shrunk):
//
//   xwd_colors FILE   ->   17 lines "INDEX COUNT TOP BOTTOM" (TOP and BOTTOM -1 if none)
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::array<uint32_t, 16> PcColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

uint32_t BigEndian32(const std::vector<uint8_t>& b, std::size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

int Shift(uint32_t mask) {
  int s = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++s;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xwd_colors FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (data.size() < 100) {
    std::fprintf(stderr, "xwd_colors: %s is not a window dump\n", argv[1]);
    return 1;
  }
  auto field = [&](int i) { return BigEndian32(data, static_cast<std::size_t>(i) * 4); };
  const uint32_t header_size = field(0), version = field(1), width = field(4), height = field(5);
  const uint32_t byte_order = field(7), bits_per_pixel = field(11), bytes_per_line = field(12);
  const uint32_t red_mask = field(14), green_mask = field(15), blue_mask = field(16),
                 ncolors = field(19);
  if (version != 7 || (bits_per_pixel != 32 && bits_per_pixel != 24)) {
    std::fprintf(stderr, "xwd_colors: only version 7 dumps of 24 or 32 bits per pixel\n");
    return 1;
  }
  const std::size_t pixels_at = header_size + std::size_t{ncolors} * 12;
  if (pixels_at + std::size_t{bytes_per_line} * height > data.size()) {
    std::fprintf(stderr, "xwd_colors: %s is cut short\n", argv[1]);
    return 1;
  }
  const std::size_t bytes = bits_per_pixel / 8;
  std::array<long, 17> count{};
  std::array<long, 17> top, bottom;
  top.fill(-1), bottom.fill(-1);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const std::size_t at = pixels_at + std::size_t{y} * bytes_per_line + x * bytes;
      uint32_t value = 0;
      for (std::size_t k = 0; k < bytes; ++k) {
        const uint32_t b = data[at + k];
        value |= byte_order == 0 ? b << (8 * k) : b << (8 * (bytes - 1 - k));
      }
      const uint32_t rgb = (((value & red_mask) >> Shift(red_mask)) << 16) |
                           (((value & green_mask) >> Shift(green_mask)) << 8) |
                           ((value & blue_mask) >> Shift(blue_mask));
      std::size_t i = 0;
      while (i < 16 && rgb != PcColours[i]) ++i;
      if (count[i]++ == 0) top[i] = y;
      bottom[i] = y;
    }
  }
  for (std::size_t i = 0; i < 17; ++i)
    std::printf("%zu %ld %ld %ld\n", i, count[i], top[i], bottom[i]);
  return 0;
}
