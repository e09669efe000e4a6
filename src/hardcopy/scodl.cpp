#include "hardcopy/scodl.h"

#include <cmath>

#include "hardcopy/printer_codec.h"
#include "numbers/real48.h"

namespace {

constexpr double FilmScale = 32767.0;

// Arithmetic in the program's reals: each step rounded to their 40-bit mantissa.
double R(double v) { return RoundToReal48(v); }

int16_t RoundToFilm(double v) {
  const double rounded = std::round(v);  // halves away from zero
  // The bottom edge of the lowest row lies below -32768 for image heights near 1.
  if (rounded < -32768.0) return -32768;
  if (rounded > 32767.0) return 32767;
  return static_cast<int16_t>(rounded);
}

// The drawing commands, each an opcode and its operands.
constexpr uint8_t OpLine = 0x01;        // colour, then the two ends (16-bit words)
constexpr uint8_t OpPolygon = 0x04;     // colour, 0, colour, then the corners (16-bit words)
constexpr uint8_t OpBackground = 0xDA;  // 0, then the background colour

// Block 1: also bytes 18..23 of the default film settings.
constexpr uint8_t StartBlock[] = {0xEC, 0x01, 0xFC, 0x00, 0x02, 0xFF};
constexpr uint8_t HeaderBlock[] = {0xEF, 0x7D, 0x00, 0x02, 0x00, 0x07, 0x08, 0x01, 0x90, 0x08, 0x00};
constexpr uint8_t FilmBlock[] = {0xD7, 0x01, 0x03, 0xD3, 0x01};
constexpr uint8_t DrawBlock[] = {0xD8, 0x00, 0x00, 0x60};
constexpr uint8_t EndBlock[] = {0x80, 0x00};

template <std::size_t N>
void Block(ByteSink& out, const uint8_t (&bytes)[N]) {
  for (uint8_t b : bytes) out.put(b);
}

void RunPolygon(ByteSink& out, const FilmGrid& grid, int c, int x1, int x2, int y) {
  out.put(OpPolygon).put(static_cast<uint8_t>(c)).put(0x00).put(static_cast<uint8_t>(c));
  const int16_t corners[8] = {grid.X(x1), grid.Y(y), grid.X(x2), grid.Y(y),
                              grid.X(x2), grid.Y(y + 1), grid.X(x1), grid.Y(y + 1)};
  for (int i = 0; i < 8; ++i) {
    // The lowest bit marks the end of the corner list: set only in the last.
    const int v = i < 7 ? (corners[i] & ~1) : (corners[i] | 1);
    out.word_be(v);
  }
}

void RunLine(ByteSink& out, const FilmGrid& grid, int c, int x1, int x2, int y) {
  out.put(OpLine).put(static_cast<uint8_t>(c));
  out.word_be(grid.X(x1)).word_be(grid.Y(y));
  out.word_be(grid.X(x2)).word_be(grid.Y(y));
}

}  // namespace

FilmSettings DefaultFilmSettings() {
  return {0xDF, 0x02, 0x00, 0xF9, 0x00, 0x08, 0x00, 0xFA, 0x00, 0xFC, 0x00, 0x03, 0xFF, 0x02,
          0xFF, 0xFD, 0x00, 0xEC, 0x01, 0xFC, 0x00, 0x02, 0xFF, 0xE2, 0x00, 0xD3, 0x02};
}

ColourTable DefaultColourTable() {
  // The 16 colours of the PC as the film recorder's intensities.
  constexpr uint8_t rgb[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xA8}, {0x00, 0xA8, 0x00}, {0x00, 0xA8, 0xA8},
      {0xA8, 0x00, 0x00}, {0xA8, 0x00, 0xA8}, {0xA8, 0x54, 0x00}, {0xA8, 0xA8, 0xA8},
      {0x54, 0x54, 0x54}, {0x54, 0x54, 0xFC}, {0x54, 0xFC, 0x54}, {0x54, 0xFC, 0xFC},
      {0xFC, 0x54, 0x54}, {0xFC, 0x54, 0xFC}, {0xFC, 0xFC, 0x54}, {0xFC, 0xFC, 0xFC}};
  ColourTable table{};
  table[0] = 0xF8;
  table[1] = 0x00;
  for (std::size_t c = 0; c < 16; ++c)
    for (std::size_t channel = 0; channel < 3; ++channel) table[2 + channel * 256 + c] = rgb[c][channel];
  return table;
}

int16_t FilmX(int px, int max_x, double image_width) {
  const double t = R(R(R(2.0 * px) / max_x) - 1.0);
  return RoundToFilm(R(R(FilmScale * image_width) * t));
}

int16_t FilmY(int py, int max_y, double image_height) {
  const double t = R(1.0 - R(R(2.0 * py) / max_y));
  return RoundToFilm(R(R(FilmScale * image_height) * t));
}

FilmGrid::FilmGrid(int max_x, int max_y, double image_width, double image_height)
    : max_x_(max_x), max_y_(max_y), width_(image_width), height_(image_height) {
  for (int px = 0; px <= max_x; ++px) x_.push_back(FilmX(px, max_x, image_width));
  for (int py = 0; py <= max_y + 1; ++py) y_.push_back(FilmY(py, max_y, image_height));
}

int16_t FilmGrid::X(int px) const {
  return (px >= 0 && px < static_cast<int>(x_.size())) ? x_[static_cast<std::size_t>(px)] : FilmX(px, max_x_, width_);
}

int16_t FilmGrid::Y(int py) const {
  return (py >= 0 && py < static_cast<int>(y_.size())) ? y_[static_cast<std::size_t>(py)] : FilmY(py, max_y_, height_);
}

void EmitRowRuns(const ScreenImage& screen, const FilmPicture& picture, const FilmGrid& grid, int y, int max_x,
                 ByteSink& out) {
  int x = 1;
  while (x < max_x && screen.GetPixel(x, y) == 0) ++x;
  if (x >= max_x) return;
  int c = screen.GetPixel(x, y);
  while (x < max_x) {
    int x2 = x;
    do {
      ++x2;
    } while (screen.GetPixel(x2, y) == c && x2 < max_x);
    const int c2 = screen.GetPixel(x2, y);
    // The run covers columns x .. x2 - 1; its command reaches to x2.
    if (c != 0) {
      if (picture.low_density) RunLine(out, grid, c, x, x2, y);
      else RunPolygon(out, grid, c, x, x2, y);
    }
    x = x2;
    c = c2;
  }
}

OutputEnd ScodlPicture(const ScreenImage& screen, const FilmPicture& picture, ByteSink& out,
                       HardcopyMonitor& monitor, std::string_view progress_text, int text_height) {
  const int w = screen.GetMaxX();
  const int h = screen.GetMaxY();
  // The start block repeats a command of the film settings; it is always written, so
  // that every file opens the same way whether film settings follow or not.
  Block(out, StartBlock);
  Block(out, HeaderBlock);
  if (picture.film_blocks) {
    for (uint8_t b : picture.film_settings) out.put(b);
    Block(out, FilmBlock);
  }
  for (uint8_t b : picture.colour_table) out.put(b);
  out.put(OpBackground).put(0x00).put(picture.background);
  Block(out, DrawBlock);

  const FilmGrid grid(w, h, picture.image_width, picture.image_height);
  OutputEnd end = OutputEnd::Complete;
  for (int y = 0; y <= h; ++y) {
    if (monitor.KeyPending() && monitor.ReadKey() == 27) {
      end = OutputEnd::Stopped;
      break;
    }
    if (y == text_height + 1) monitor.ShowText(progress_text);
    EmitRowRuns(screen, picture, grid, y, w, out);
    if (y > text_height + 1) {
      monitor.MarkRow(y - 1);  // the marker moves down with the scan
      monitor.MarkRow(y);
    }
    if (y % 64 == 0) out.Flush();
  }
  Block(out, EndBlock);
  return end;
}
