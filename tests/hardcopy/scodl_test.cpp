// SCODL film-recorder files, block by block.
#include "hardcopy/scodl.h"

#include <gtest/gtest.h>

#include "support.h"

namespace {

// Checks film files from the whole down to single commands. Header rebuilds the expected opening
// blocks from the same FilmPicture that is given to ScodlPicture, leaving out the settings and the
// block after them when film_blocks is false. File runs the picture into a ByteSink, so a complete
// file is Header, the row commands and the end bytes 0x80 0x00. Coordinates and row runs are
// tested apart from that, against numbers written out by hand.
std::vector<uint8_t> Header(const FilmPicture& picture) {
  std::vector<uint8_t> out = Bytes({0xEC, 0x01, 0xFC, 0x00, 0x02, 0xFF,                          //
                                    0xEF, 0x7D, 0x00, 0x02, 0x00, 0x07, 0x08, 0x01, 0x90, 0x08, 0x00});
  if (picture.film_blocks) {
    out.insert(out.end(), picture.film_settings.begin(), picture.film_settings.end());
    for (uint8_t b : {0xD7, 0x01, 0x03, 0xD3, 0x01}) out.push_back(b);
  }
  out.insert(out.end(), picture.colour_table.begin(), picture.colour_table.end());
  for (uint8_t b : {0xDA, 0x00}) out.push_back(b);
  out.push_back(picture.background);
  for (uint8_t b : {0xD8, 0x00, 0x00, 0x60}) out.push_back(b);
  return out;
}

// The caller passes the monitor so that it can feed in keys and read back the progress afterwards.
std::vector<uint8_t> File(const TestScreen& screen, const FilmPicture& picture, HardcopyMonitor& monitor) {
  ByteSink out;
  ScodlPicture(screen.Image(), picture, out, monitor, "progress", 8);
  return out.bytes();
}

std::vector<uint8_t> File(const TestScreen& screen, const FilmPicture& picture) {
  RecordingMonitor monitor;
  return File(screen, picture, monitor);
}

// Writes each number as two bytes, high byte first, with negatives in two's complement: -26214
// becomes 0x99 0x9A.
std::vector<uint8_t> Words(std::initializer_list<int> words) {
  std::vector<uint8_t> out;
  for (int w : words) {
    out.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(w & 0xFF));
  }
  return out;
}

TEST(Scodl, BlankScreenIsHeaderAndEnd) {
  TestScreen screen(640, 480);
  FilmPicture film;
  film.background = 1;
  const std::vector<uint8_t> bytes = File(screen, film);
  EXPECT_EQ(bytes.size(), 6 + 11 + 27 + 5 + 770 + 3 + 4 + 2u);
  EXPECT_TRUE(SameBytes(bytes, Join({Header(film), Bytes({0x80, 0x00})})));
  // A name with SCODL but not FILM: no film settings and no block after them.
  FilmPicture plain = film;
  plain.film_blocks = false;
  const std::vector<uint8_t> plain_bytes = File(screen, plain);
  EXPECT_EQ(plain_bytes.size(), 6 + 11 + 770 + 3 + 4 + 2u);
  EXPECT_TRUE(SameBytes(plain_bytes, Join({Header(plain), Bytes({0x80, 0x00})})));
}

TEST(Scodl, DefaultTables) {
  const FilmSettings settings = DefaultFilmSettings();
  EXPECT_EQ(settings[0], 0xDF);
  EXPECT_EQ(settings[26], 0x02);
  // Bytes 18..23 of the settings are the file's first block.
  EXPECT_TRUE(SameBytes(std::vector<uint8_t>(settings.begin() + 17, settings.begin() + 23),
                        Bytes({0xEC, 0x01, 0xFC, 0x00, 0x02, 0xFF})));
  const ColourTable lut = DefaultColourTable();
  // After two leading bytes the table holds 256 reds, then 256 greens, then 256 blues, 770 bytes
  // in all. Colour 6 is therefore found at 8, 264 and 520.
  const struct {
    int colour, r, g, b;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0xA8}, {6, 0xA8, 0x54, 0}, {8, 0x54, 0x54, 0x54}, {15, 0xFC, 0xFC, 0xFC},
               {16, 0, 0, 0}, {255, 0, 0, 0}};
  EXPECT_EQ(lut[0], 0xF8);
  EXPECT_EQ(lut[1], 0x00);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    EXPECT_EQ(lut[2 + c.colour], c.r);
    EXPECT_EQ(lut[2 + 256 + c.colour], c.g);
    EXPECT_EQ(lut[2 + 512 + c.colour], c.b);
  }
}

TEST(Scodl, FilmCoordinates) {
  const struct {
    int p, max;
    double size;
    int film;
  } x_cases[] = {
      {0, 639, 0.5, -16384},  // -16383.5, away from zero
      {639, 639, 0.5, 16384},
      {319, 639, 0.5, -26},
      {320, 639, 0.5, 26},
      {0, 639, 1.0, -32767},
      {639, 639, 1.0, 32767},
  };
  // The screen 0..max is spread over -32767..32767, scaled by the size and rounded. For 320 of 639
  // at 0.5 that is (640 / 639 - 1) * 16383.5 = 25.64, so 26.
  for (const auto& c : x_cases) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(FilmX(c.p, c.max, c.size), c.film);
  }
  const struct {
    int p, max;
    double size;
    int film;
  } y_cases[] = {
      {0, 479, 1.0, 32767},
      {240, 479, 1.0, -68},
      {479, 479, 1.0, -32767},
      {480, 479, 1.0, -32768},  // below the coordinate space: held at its edge
      {480, 479, 0.5, -16452},
  };
  // The sign is turned round, as row 0 is the top. Row 480 of 479 is the lower edge of the last
  // row: at size 1.0 it would be about -32904 and is held at -32768, while at 0.5 it fits.
  for (const auto& c : y_cases) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(FilmY(c.p, c.max, c.size), c.film);
  }
}

TEST(Scodl, RowRuns) {
  // Columns 0 and maxX are never drawn, but maxX can be the end of a run. In the last case colour
  // 2 fills columns 1 and 2, so its line goes from column 1, 0.2 * 32767 - 32767 = -26214, to
  // column 3, -13107, where colour 3 begins. Zero pixels give no command.
  const struct {
    const char* name;
    std::vector<int> row;  // colours of row 0 of an 11-pixel screen (maxX 10)
    std::vector<uint8_t> commands;
  } cases[] = {
      {"only column 0", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {"only column 10", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {}},
      {"a run to the right edge ends at maxX",
       {0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4},
       Join({Bytes({0x01, 0x04}), Words({0, 32767, 32767, 32767})})},
      {"two colours side by side, a gap, a third",
       {0, 2, 2, 3, 0, 0, 5, 0, 0, 0, 0},
       Join({Bytes({0x01, 0x02}), Words({-26214, 32767, -13107, 32767}),  //
             Bytes({0x01, 0x03}), Words({-13107, 32767, -6553, 32767}),   //
             Bytes({0x01, 0x05}), Words({6553, 32767, 13107, 32767})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestScreen screen(11, 3);
    for (int x = 0; x < 11; ++x) screen.Set(x, 0, c.row[static_cast<std::size_t>(x)]);
    FilmPicture film;
    ByteSink out;
    EmitRowRuns(screen.Image(), film, FilmGrid(10, 2, 1.0, 1.0), 0, 10, out);
    EXPECT_TRUE(SameBytes(out.bytes(), c.commands));
  }
}

TEST(Scodl, HighDensityRectangleMarksItsLastCorner) {
  TestScreen screen(11, 3);  // maxY 2
  // Two pixels make one rectangle. Clearing the lowest bit turns 13107 into 13106 and -32767 into
  // -32768, and setting it turns the final -32768 into -32767.
  screen.Set(5, 2, 9);
  screen.Set(6, 2, 9);
  FilmPicture film;
  film.low_density = false;
  ByteSink out;
  EmitRowRuns(screen.Image(), film, FilmGrid(10, 2, 1.0, 1.0), 2, 10, out);
  // x 5..7, y 2..3: FilmY(3) is below the space and held at -32768; the lowest bit of
  // every corner is cleared but that of the last, which is set.
  EXPECT_TRUE(SameBytes(out.bytes(), Join({Bytes({0x04, 0x09, 0x00, 0x09}),
                                           Words({0, -32767 & ~1, 13107 & ~1, -32767 & ~1, 13107 & ~1, -32768,
                                                  0, -32768 | 1})})));
}

TEST(Scodl, EscStopsTheScanOtherKeysDoNot) {
  TestScreen screen(11, 30);
  screen.FillRect(1, 0, 9, 29, 2);
  FilmPicture film;
  const std::vector<uint8_t> whole = File(screen, film);
  // Each row is a single run of columns 1 to 9 and takes ten bytes: the command, the colour and
  // four two-byte coordinates.
  EXPECT_EQ(whole.size(), Header(film).size() + 30 * 10 + 2);

  RecordingMonitor other(/*key_from_call=*/5, 'x');
  EXPECT_TRUE(SameBytes(File(screen, film, other), whole));
  // The key is taken from the monitor once even though it has no effect on the file.
  EXPECT_EQ(other.keys_read, 1);

  // Keys are looked for once before each row, so the fifth look stops the scan with rows 0 to 3
  // written. The end bytes still follow, and the shortened file is complete.
  RecordingMonitor esc(/*key_from_call=*/5, 27);  // before row 4
  const std::vector<uint8_t> stopped = File(screen, film, esc);
  EXPECT_TRUE(SameBytes(stopped, Join({std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(Header(film).size() + 4 * 10)),
                                       Bytes({0x80, 0x00})})));
}

TEST(Scodl, ProgressBelowTheTextStripThenAMovingMarker) {
  TestScreen screen(11, 14);
  FilmPicture film;
  RecordingMonitor monitor;
  File(screen, film, monitor);
  EXPECT_EQ(monitor.texts, std::vector<std::string>{"progress"});
  // The marks come in pairs of neighbouring rows, 9 and 10, then 10 and 11, up to 12 and 13, so
  // the rows in between appear twice. Nothing is marked above row 9, and 13 is the last row of
  // this screen.
  EXPECT_EQ(monitor.marks, (std::vector<int>{9, 10, 10, 11, 11, 12, 12, 13}));
}

}  // namespace
