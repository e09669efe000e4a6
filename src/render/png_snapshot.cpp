/*
 * Encodes the screen's pixels with the palette of its mode and writes the result as a binary file.
 */
#include "render/png_snapshot.h"

#include <fstream>

#include "render/graph/graph.h"

bool WritePngSnapshot(const Graph& graph, const std::string& path) {
  const std::array<Rgb, 16> colors = graph.Palette();
  std::vector<PaletteColor> palette;
  const int used = graph.GetMaxColor() + 1;
  for (int i = 0; i < used && i < 16; ++i)
    palette.push_back(PaletteColor{colors[static_cast<std::size_t>(i)].r,
                                   colors[static_cast<std::size_t>(i)].g,
                                   colors[static_cast<std::size_t>(i)].b});
  const std::vector<uint8_t> png = EncodePng(graph.Width(), graph.Height(), graph.Pixels(), palette);
  // Leaves before the file is opened, so an existing picture is not emptied.
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also leaves the stream in a failed state.
  return static_cast<bool>(out);
}
