#pragma once
// Pictures of recorded charts: a recording of the graphics library (render/graph/
// recording.h) drawn again through cairo, as PDF and SVG vectors or as a PNG at any
// scale. The picture is the screen as its palette shows it, only sharper: lines and
// stroked letters as strokes, the bitmap letters as their exact glyph squares, the
// fill patterns as repeating tiles anchored to the screen as on the screen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/graph/graph.h"
#include "render/graph/recording.h"

enum class PictureFormat { Png, Svg, Pdf };

// "png", "svg", "pdf" in any case.
std::optional<PictureFormat> PictureFormatFromName(std::string_view name);
// The format a file name's extension (.png, .svg, .pdf, any case) asks for.
std::optional<PictureFormat> PictureFormatOfFile(std::string_view file_name);

// The paper of a PDF: the picture's own size, or a sheet in landscape.
enum class PaperSize { Picture, A4, Letter };
std::optional<PaperSize> PaperSizeFromName(std::string_view name);  // "a4", "letter"

// One screen as the recording and the palette of the moment show it.
struct PictureScreen {
  drawing::Recording recording;
  std::array<Rgb, 16> palette{};
  int colors = 16;  // pixel values 0..colors - 1 occur
};

struct PictureOptions {
  // Output pixels per screen pixel (PNG; SVG and PDF take it as their size): 1 to 8, or
  // whatever makes a picture of width_pixels across.
  int scale = 1;
  std::optional<int> width_pixels;
  PaperSize paper = PaperSize::Picture;
  // Turned a quarter turn clockwise, as a sideways hardcopy prints.
  bool sideways = false;
  std::string title;  // the document's title (PDF)
};

inline constexpr int MaxPictureScale = 8;
inline constexpr int MaxPictureWidth = 16384;

// A picture that cannot be made: what to tell the user.
struct PictureError {
  std::string message;
};

// Whether cairo can be loaded; without it every picture is a PictureError of this text.
bool CairoAvailable();
inline constexpr std::string_view CairoMissingMessage =
    "PDF, SVG and scaled PNG pictures need the cairo library (libcairo.so.2): install the Debian package libcairo2";

// A PDF document, one page per screen.
std::vector<uint8_t> DrawPdf(const std::vector<PictureScreen>& screens, const PictureOptions& options);
// An SVG document of one screen.
std::vector<uint8_t> DrawSvg(const PictureScreen& screen, const PictureOptions& options);

// A PNG-ready picture: one palette index per pixel (the screen's pixel values, so that
// its palette applies), row by row.
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};
IndexedPicture DrawIndexed(const PictureScreen& screen, const PictureOptions& options);

// The size in output pixels that options give a screen of width x height.
std::pair<int, int> PictureSize(int width, int height, const PictureOptions& options);

// The screen as the graph's recording and palette show it now (no steps without a
// recording).
PictureScreen ScreenPictureOf(const Graph& graph);

// The files of a chart's pages: one PDF holding every page, else one file a page (a PNG
// in the screen's palette, as many pixels as the options ask for). Throws PictureError.
std::vector<std::vector<uint8_t>> PictureDocuments(const std::vector<PictureScreen>& pages, PictureFormat format,
                                                   const PictureOptions& options);
