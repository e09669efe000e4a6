// The PNG pictures of the screen are stored at the fewest bits per pixel their palette
// needs; read back by a decoder, they must give every pixel index as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "render/png_snapshot.h"
#include "support/png_reader.h"
#include "support/run_pareto.h"
#include "support/temp_folder.h"

namespace {

struct DepthCase {
  int colors, width, height;
  int bit_depth;  // expected in the file
};

// Every index of the palette, in a pattern that differs between neighbouring pixels and
// between rows, so that a pixel packed into the wrong place or the wrong bits shows.
std::vector<uint8_t> Pattern(const DepthCase& c) {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x)] =
          static_cast<uint8_t>((x * 7 + y * 3 + x / 5) % c.colors);
  return pixels;
}

std::vector<PaletteColor> Palette(int colors) {
  std::vector<PaletteColor> palette;
  for (int i = 0; i < colors; ++i)
    palette.push_back({static_cast<uint8_t>(i * 15), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i)});
  return palette;
}

TEST(PngSnapshot, EveryPixelReadsBackAtTheSmallestDepth) {
  const DepthCase cases[] = {
      {16, 640, 480, 4},  // VGA and EGA screens
      {2, 640, 200, 1},   // CGA high resolution, Hercules
      {4, 320, 200, 2},   // CGA four colours
      // Widths that leave the last byte of a row part-filled.
      {16, 13, 3, 4},
      {2, 13, 3, 1},
      {4, 7, 2, 2},
      {2, 1, 1, 1},
      {17, 5, 2, 8},  // more colours than 4 bits hold
  };
  TempFolder dir;
  for (const DepthCase& c : cases) {
    std::ostringstream name;
    name << c.colors << " colours, " << c.width << "x" << c.height;
    SCOPED_TRACE(name.str());
    const std::vector<uint8_t> pixels = Pattern(c);
    const std::vector<uint8_t> png = EncodePng(c.width, c.height, pixels.data(), Palette(c.colors));
    ASSERT_FALSE(png.empty());
    const auto file = dir.path() / "picture.png";
    testing_support::WriteFile(file, std::string(png.begin(), png.end()));
    PngImage image;
    ASSERT_TRUE(ReadPng(file, image));
    EXPECT_EQ(image.bit_depth, c.bit_depth);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    ASSERT_EQ(image.palette.size(), static_cast<std::size_t>(c.colors));
    EXPECT_EQ(image.palette.back().r, static_cast<uint8_t>((c.colors - 1) * 15));
    std::size_t first_difference = pixels.size();
    for (std::size_t i = 0; i < pixels.size() && first_difference == pixels.size(); ++i)
      if (image.pixels[i] != pixels[i]) first_difference = i;
    EXPECT_EQ(first_difference, pixels.size())
        << "pixel (" << first_difference % static_cast<std::size_t>(c.width) << ","
        << first_difference / static_cast<std::size_t>(c.width) << ") differs";
  }
}

}  // namespace
