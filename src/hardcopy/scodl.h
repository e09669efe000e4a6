#pragma once
// SCODL film-recorder output: fixed header blocks, the colour table, optional film
// settings, then one drawing command per horizontal run of one colour, rows top to
// bottom, in a 16-bit film coordinate space scaled by the image size; an end block
// closes the picture. Multi-byte numbers are 16-bit two's complement, high byte first.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "hardcopy/byte_sink.h"
#include "hardcopy/dot_matrix.h"
#include "hardcopy/hardcopy_monitor.h"
#include "hardcopy/screen_image.h"

constexpr std::size_t FilmSettingsSize = 27;
constexpr std::size_t ColourTableSize = 770;
using FilmSettings = std::array<uint8_t, FilmSettingsSize>;
using ColourTable = std::array<uint8_t, ColourTableSize>;

// What FILM.SCD and LUT.SCD replace when they are present.
FilmSettings DefaultFilmSettings();
// F8 00, then 256 red, 256 green and 256 blue intensities: the 16 PC colours, the rest 0.
ColourTable DefaultColourTable();

struct FilmPicture {
  FilmSettings film_settings = DefaultFilmSettings();
  ColourTable colour_table = DefaultColourTable();
  bool film_blocks = true;   // the printer name holds "FILM": settings blocks written
  bool low_density = true;   // ModeFlag: lines instead of filled rectangles
  double image_width = 1.0;  // MaxImageWidth, a fraction of the frame
  double image_height = 1.0;
  uint8_t background = 0;  // the chart's ScreenBackground, low byte
};

// Film coordinates, rounded halves away from zero, kept to -32768..32767: the left
// screen edge maps to -32767 * width and the top edge to +32767 * height.
int16_t FilmX(int px, int max_x, double image_width);
int16_t FilmY(int py, int max_y, double image_height);

// FilmX and FilmY of every screen column and row (and the row below the screen), worked
// out once for a picture.
class FilmGrid {
 public:
  FilmGrid(int max_x, int max_y, double image_width, double image_height);
  int16_t X(int px) const;
  int16_t Y(int py) const;

 private:
  int max_x_, max_y_;
  double width_, height_;
  std::vector<int16_t> x_, y_;
};

// One command per coloured run of row y (column 0 and column max_x are never drawn).
void EmitRowRuns(const ScreenImage& screen, const FilmPicture& picture, const FilmGrid& grid, int y, int max_x,
                 ByteSink& out);

// The whole file. text_height is that of "I" in the default font: the progress text fills
// the strip above it once the scan has passed it. Esc stops the scan (other keys are read
// and ignored); the end block is still written.
OutputEnd ScodlPicture(const ScreenImage& screen, const FilmPicture& picture, ByteSink& out,
                       HardcopyMonitor& monitor, std::string_view progress_text, int text_height);
