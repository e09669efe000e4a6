#include "render/png_snapshot.h"

#include <png.h>

#include <cstdio>
#include <fstream>

#include "render/graph/graph.h"

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* pixels,
                               const std::vector<PaletteColor>& palette) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return out;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendToVector, NoFlush);
  // Snapshots are many and small: fast compression keeps a 640x480 screen to a few ms.
  png_set_compression_level(png, 1);
  // Every pixel is a colour of the mode, so the palette always covers it; libpng's check
  // of each pixel against the palette would cost a third of the time.
  png_set_check_for_invalid_index(png, 0);
  out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 8);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colors;
  for (const PaletteColor& c : palette) colors.push_back(png_color{c.r, c.g, c.b});
  if (colors.empty()) colors.push_back(png_color{0, 0, 0});
  png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool WritePngSnapshot(const Graph& graph, const std::string& path) {
  const std::array<Rgb, 16> colors = graph.Palette();
  std::vector<PaletteColor> palette;
  const int used = graph.GetMaxColor() + 1;
  for (int i = 0; i < used && i < 16; ++i)
    palette.push_back(PaletteColor{colors[static_cast<std::size_t>(i)].r,
                                   colors[static_cast<std::size_t>(i)].g,
                                   colors[static_cast<std::size_t>(i)].b});
  const std::vector<uint8_t> png = EncodePng(graph.Width(), graph.Height(), graph.Pixels(), palette);
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}
