/*
 * Copies a graph's recording, palette and colour count into a screen value, and turns a list of
 * such screens into file bytes. PDF takes the whole list in one document; SVG and PNG give one
 * file per screen, in list order, so an empty list gives no files there.
 */
#include "picture/picture.h"

#include "picture/indexed_png.h"
#include "render/graph/graph.h"

PictureScreen ScreenPictureOf(const Graph& graph) {
  PictureScreen screen;
  if (const drawing::Recording* recording = graph.GetRecording()) screen.recording = *recording;
  screen.palette = graph.Palette();
  screen.colors = graph.GetMaxColor() + 1;
  return screen;
}

std::vector<std::vector<uint8_t>> PictureDocuments(const std::vector<PictureScreen>& pages, PictureFormat format,
                                                   const PictureOptions& options) {
  std::vector<std::vector<uint8_t>> files;
  if (format == PictureFormat::Pdf) {
    files.push_back(DrawPdf(pages, options));
    return files;
  }
  for (const PictureScreen& page : pages) {
    if (format == PictureFormat::Svg) {
      files.push_back(DrawSvg(page, options));
      continue;
    }
    const IndexedPicture picture = DrawIndexed(page, options);
    std::vector<PaletteColor> palette;
    // The PNG palette ends at the mode's colour count, so a two-colour screen gets two entries,
    // and at 16, the length of the array.
    for (int i = 0; i < page.colors && i < 16; ++i) {
      const Rgb& c = page.palette[static_cast<std::size_t>(i)];
      palette.push_back(PaletteColor{c.r, c.g, c.b});
    }
    files.push_back(EncodePng(picture.width, picture.height, picture.pixels.data(), palette));
    if (files.back().empty()) throw PictureError{"the PNG picture could not be made"};
  }
  return files;
}
