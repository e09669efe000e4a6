#include "picture/indexed_png.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// The fewest bits per pixel that hold every palette index: 1 for two colours, 2 for
// four, 4 for sixteen. Fewer bits give deflate less to read and a smaller file.
int BitsForColors(std::size_t colors) {
  if (colors <= 2) return 1;
  if (colors <= 4) return 2;
  if (colors <= 16) return 4;
  return 8;
}

// One screen row of byte-per-pixel indices packed Bits to a pixel, leftmost pixel in the
// high bits, as PNG lays out rows narrower than a byte. Bits is a constant so that the
// loop over whole bytes compiles to shifts the compiler can vectorise.
template <int Bits>
void PackRowAt(const uint8_t* pixels, int width, uint8_t* row) {
  constexpr int per_byte = 8 / Bits;
  constexpr unsigned mask = (1u << Bits) - 1;
  const int whole = width / per_byte;
  for (int i = 0; i < whole; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < per_byte; ++k) byte = (byte << Bits) | (pixels[i * per_byte + k] & mask);
    row[i] = static_cast<uint8_t>(byte);
  }
  if (const int left = width - whole * per_byte; left > 0) {
    unsigned byte = 0;
    for (int k = 0; k < per_byte; ++k) byte = (byte << Bits) | (k < left ? pixels[whole * per_byte + k] & mask : 0u);
    row[whole] = static_cast<uint8_t>(byte);
  }
}

// Sixteen-colour rows, the common case, eight pixels at a time in one 64-bit word: each
// pair of bytes becomes one, then the four results are drawn together.
void PackRowOf16Colors(const uint8_t* pixels, int width, uint8_t* row) {
  int x = 0;
  for (; x + 8 <= width; x += 8, row += 4) {
    uint64_t word;
    std::memcpy(&word, pixels + x, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
      word &= 0x0F0F0F0F0F0F0F0FULL;
      word = ((word << 4) | (word >> 8)) & 0x00FF00FF00FF00FFULL;  // left pixel high
      word = (word | (word >> 8)) & 0x0000FFFF0000FFFFULL;
      word = (word | (word >> 16)) & 0x00000000FFFFFFFFULL;
      const auto packed = static_cast<uint32_t>(word);
      std::memcpy(row, &packed, sizeof packed);
    } else {
      PackRowAt<4>(pixels + x, 8, row);
    }
  }
  if (x < width) PackRowAt<4>(pixels + x, width - x, row);
}

void PackRow(const uint8_t* pixels, int width, int bits, uint8_t* row) {
  switch (bits) {
    case 1: return PackRowAt<1>(pixels, width, row);
    case 2: return PackRowAt<2>(pixels, width, row);
    default: return PackRowOf16Colors(pixels, width, row);
  }
}

// The picture's header, palette and rows. libpng jumps out of here on failure, so this
// frame owns nothing: the caller's colors and packed (room for one packed row) are freed
// by the caller either way.
void WritePicture(png_structp png, png_infop info, int width, int height, const uint8_t* pixels,
                  std::vector<png_color>& colors, std::vector<uint8_t>& packed) {
  const int bits = BitsForColors(colors.size());
  // Snapshots are many and small: fast compression keeps a 640x480 screen to a few ms.
  png_set_compression_level(png, 1);
  // Every pixel is a colour of the mode, so the palette always covers it; libpng's check
  // of each pixel against the palette would cost a third of the time.
  png_set_check_for_invalid_index(png, 0);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bits,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    if (bits < 8) {
      PackRow(row, width, bits, packed.data());
      png_write_row(png, packed.data());
    } else {
      png_write_row(png, const_cast<png_bytep>(row));
    }
  }
  png_write_end(png, nullptr);
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* pixels,
                               const std::vector<PaletteColor>& palette) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 8);
  std::vector<png_color> colors;
  for (const PaletteColor& c : palette) colors.push_back(png_color{c.r, c.g, c.b});
  if (colors.empty()) colors.push_back(png_color{0, 0, 0});
  std::vector<uint8_t> packed(static_cast<std::size_t>(width) / 2 + 1);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendToVector, NoFlush);
  WritePicture(png, info, width, height, pixels, colors, packed);
  png_destroy_write_struct(&png, &info);
  return out;
}
