// The graphics screen in a terminal: where the picture goes, the block-symbol picture
// with the chart's texts as characters, and the sixel and kitty images decoded back to
// the pixels they were made from.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "display/private/pixel_picture.h"
#include "display/private/symbol_picture.h"
#include "display/private/terminal_picture.h"
#include "render/graph/graph.h"
#include "render/graph/graph_fixture.h"
#include "shell/console/console.h"
#include "shell/console/cp437.h"

namespace {

TEST(TerminalPicture, FitsA43PictureCentred) {
  // The aspect is a cell's width divided by its height. At 0.5, 25 rows are as high as 50 columns
  // are wide, so 4:3 needs 66.7, rounded to 67 columns, and (80 - 67) / 2 leaves 6 at the left. In
  // 80x60 the width is the limit: 80 columns need 30 rows, starting at row 15. An aspect of 0
  // counts as 0.5, and a terminal without columns gives an empty area.
  const struct { int cols, rows; double cell_aspect; PictureArea expected; } cases[] = {
      {80, 25, 0.5, {6, 0, 67, 25}},    // the usual terminal: full height
      {200, 25, 0.5, {66, 0, 67, 25}},  // wide: centred across
      {80, 60, 0.5, {0, 15, 80, 30}},   // tall: full width, centred down
      {80, 25, 1.0, {23, 0, 33, 25}},   // square cells
      {80, 25, 0.0, {6, 0, 67, 25}},    // cell size unknown: cells twice as high as wide
      {1, 1, 0.5, {0, 0, 1, 1}},       {0, 25, 0.5, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " aspect " +
                 std::to_string(c.cell_aspect));
    EXPECT_EQ(FitPicture(c.cols, c.rows, c.cell_aspect), c.expected);
  }
}

TEST(TerminalPicture, SymbolsUseTheWholeTerminalUnlessFarTooWide) {
  // Symbols may be stretched about a quarter beyond 4:3 before the area is narrowed. At 60 rows
  // 4:3 is 160 columns, so 200 is just allowed; at 50 rows it is 133, so 300 columns are cut to
  // 166 and centred from column 67.
  const struct { int cols, rows; PictureArea expected; } cases[] = {
      {80, 25, {0, 0, 80, 25}},     // one column for each character of the chart's texts
      {160, 50, {0, 0, 160, 50}},   // a larger terminal: all of it
      {200, 60, {0, 0, 200, 60}},
      {300, 50, {67, 0, 166, 50}},  // far wider than 4:3: centred
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    EXPECT_EQ(SymbolArea(c.cols, c.rows, 0.5), c.expected);
  }
}

// The expected cells follow from the middle of the terminal cell, not its left edge. In the
// centred area column 72 is the 66th from the left, counted from 0: 66.5 * 80 / 67 is 79.4, the
// last column, whereas 66 * 80 / 67 would stop at 78 and leave column 79 out of reach.
TEST(TerminalPicture, ATerminalCellIsACellOfTheProgramsScreen) {
  const PictureArea whole{0, 0, 80, 25}, large{0, 0, 160, 50}, centred{6, 0, 67, 24};
  const struct { PictureArea area; int term_col, term_row; bool inside; int col, row; } cases[] = {
      {whole, 0, 0, true, 0, 0},      {whole, 79, 24, true, 79, 24},  {whole, 80, 0, false, 0, 0},
      {large, 159, 49, true, 79, 24}, {large, 21, 11, true, 10, 5},   {centred, 5, 3, false, 0, 0},
      {centred, 6, 0, true, 0, 0},    {centred, 72, 23, true, 79, 24}, {centred, 6, 24, false, 0, 0},
      {{}, 0, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.term_col) + "," + std::to_string(c.term_row));
    int col = -1, row = -1;
    EXPECT_EQ(CellInPicture(c.area, c.term_col, c.term_row, col, row), c.inside);
    // The outputs mean something only when the call returns true, so they are not checked for a
    // cell outside the picture.
    if (c.inside) {
      EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row));
    }
  }
}

TEST(TerminalPicture, NearestPcColor) {
  // Each palette entry must find itself, which also fixes the result as a PC colour number and not
  // an ANSI one.
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = StandardPalette[static_cast<std::size_t>(i)];
    EXPECT_EQ(NearestPcColor(c.r, c.g, c.b), i);
  }
  EXPECT_EQ(NearestPcColor(0xA0, 0x50, 0x08), 6);  // near brown, not red
  EXPECT_EQ(NearestPcColor(0x10, 0x10, 0x10), 0);
}

// Bit 0 of the pattern is the upper left part, and the bits go on left to right, then down:
// quadrant 6 is upper right with lower left. Unicode's sextant run leaves out the empty cell, the
// left half (21), the right half (42) and the full block (63), which have characters elsewhere.
// The offset from U+1FB00 is therefore the pattern less 1, then less 2 above 21 and less 3 above
// 42: 22 gives 0x14 and 62 gives 0x3B.
TEST(SymbolPicture, Symbols) {
  const struct { SymbolSet set; unsigned pattern; char32_t expected; } cases[] = {
      {SymbolSet::HalfBlocks, 1, U'\u2580'}, {SymbolSet::HalfBlocks, 2, U'\u2584'},
      {SymbolSet::Quadrants, 0, U' '},       {SymbolSet::Quadrants, 1, U'\u2598'},
      {SymbolSet::Quadrants, 6, U'\u259E'},  {SymbolSet::Quadrants, 14, U'\u259F'},
      {SymbolSet::Quadrants, 15, U'\u2588'}, {SymbolSet::Sextants, 1, U'\U0001FB00'},
      {SymbolSet::Sextants, 20, U'\U0001FB13'}, {SymbolSet::Sextants, 21, U'\u258C'},
      {SymbolSet::Sextants, 22, U'\U0001FB14'}, {SymbolSet::Sextants, 42, U'\u2590'},
      {SymbolSet::Sextants, 62, U'\U0001FB3B'}, {SymbolSet::Sextants, 63, U'\u2588'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(SymbolFor(c.set, c.pattern), c.expected);
  }
}

// A 640x480 screen in the standard palette drawn with the graphics library, shown as
// 80x25 symbols.
struct ChartScreen {
  Graph graph = StartedGraph();
  // Each call draws a new picture from the graph as it stands, so a test can draw, show, draw on
  // and show again without the earlier picture changing the later one.
  SymbolPicture Show(int cols = 80, int rows = 25, SymbolStyle style = {}) const {
    SymbolSource source;
    source.pixels = std::span<const uint8_t>(graph.Pixels(), static_cast<std::size_t>(graph.Width()) * graph.Height());
    source.width = graph.Width();
    source.height = graph.Height();
    // Pixel value v is made to mean PC colour v, so the tests can compare a cell's colours
    // directly with the colours they drew in.
    for (int v = 0; v < 16; ++v) source.pc_of_value[static_cast<std::size_t>(v)] = static_cast<uint8_t>(v);
    source.texts = &graph.Texts();
    source.cell_height = graph.TextRowHeight();
    SymbolPicture picture;
    picture.Draw(source, cols, rows, style);
    return picture;
  }
};

// One char per cell keeps string index equal to column number. Anything outside ASCII, such as a
// block or a box line, becomes '#', so a '#' in a row means that a shape was drawn there.
std::string RowText(const SymbolPicture& p, int row) {
  std::string out;
  for (int x = 0; x < p.Columns(); ++x) {
    const char32_t c = p.At(x, row).ch;
    out += c < 0x80 ? static_cast<char>(c) : '#';
  }
  return out;
}

// Reads from the bottom row up because vertical text runs upwards; read downwards, "NORTH" would
// come out reversed.
std::string ColumnText(const SymbolPicture& p, int col) {
  std::string out;
  for (int y = p.Rows() - 1; y >= 0; --y) {
    const char32_t c = p.At(col, y).ch;
    out += c < 0x80 ? static_cast<char>(c) : '#';
  }
  return out;
}

// A cell covers 8 by 19.2 pixels, 640 / 80 by 480 / 25. That puts x 80 in column 10, y 100 in row
// 5 and the vertical text at x 600 in column 75.
TEST(SymbolPicture, TextsAreCharactersAtTheirPlaceInTheirColour) {
  ChartScreen s;
  s.graph.SetColor(Color::Yellow);
  s.graph.OutTextXY(80, 100, "VALUE 12.5");  // bitmap font: column 10, row 100/19.2
  s.graph.SetColor(Color::LightCyan);
  s.graph.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 4);
  s.graph.SetTextJustify(Justify::Centre, Justify::Top);
  s.graph.OutTextXY(320, 10, "SALES BY REGION");
  s.graph.SetColor(Color::LightGreen);
  s.graph.SetTextStyle(FontId::Default, TextDirection::Vertical, 1);
  s.graph.SetTextJustify(Justify::Left, Justify::Bottom);
  s.graph.OutTextXY(600, 470, "NORTH");
  const SymbolPicture p = s.Show();

  EXPECT_EQ(RowText(p, 5).substr(10, 10), "VALUE 12.5");
  EXPECT_EQ(p.At(10, 5).fg, Color::Yellow);
  // The stroked title: its own characters and no pieces of its strokes around them.
  const std::string title_row = RowText(p, 0) + RowText(p, 1);
  // Two rows are searched because the large title is taller than a cell, and the test leaves open
  // which row its characters take.
  EXPECT_NE(title_row.find("SALES BY REGION"), std::string::npos) << title_row;
  // The title's strokes are pixels as well. A '#' here would mean they were drawn as blocks beside
  // the characters that stand for them.
  EXPECT_EQ(title_row.find('#'), std::string::npos) << title_row;
  // Upwards, one character a row, reading from the bottom.
  EXPECT_NE(ColumnText(p, 75).find("NORTH"), std::string::npos) << ColumnText(p, 75);
}

TEST(SymbolPicture, TextsWinOverShapesAndGoWhenRubbedOut) {
  ChartScreen s;
  s.graph.SetFillStyle(FillStyleId::Solid, Color::Red);
  s.graph.Bar(0, 0, 639, 479);
  s.graph.SetColor(Color::White);
  s.graph.OutTextXY(160, 192, "ON THE BAR");  // row 10
  s.graph.OutTextXY(160, 288, "GONE");        // row 15, then drawn over
  s.graph.SetFillStyle(FillStyleId::Solid, Color::Blue);
  // This bar covers x 150 to 300 and y 280 to 300, so it takes in all of "GONE" at 160, 288. A
  // text whose pixels were painted over must not come back as characters.
  s.graph.Bar(150, 280, 300, 300);
  s.graph.SetColor(Color::Black);
  // 192 + 96 is 288, the place of "GONE" again. Writing blanks there must not revive the old text
  // either.
  s.graph.OutTextXY(160, 192 + 96, "    ");
  const SymbolPicture p = s.Show();
  EXPECT_EQ(RowText(p, 10).substr(20, 10), "ON THE BAR");
  EXPECT_EQ(p.At(20, 10).fg, Color::White);
  EXPECT_EQ(p.At(20, 10).bg, Color::Red);  // the bar behind it, not the text's colour
  EXPECT_EQ(RowText(p, 15).find("GONE"), std::string::npos);

  // Cleared: nothing of the old texts remains.
  s.graph.ClearDevice();
  const SymbolPicture cleared = s.Show();
  for (int y = 0; y < 25; ++y) EXPECT_EQ(RowText(cleared, y), std::string(80, ' '));
}

// Text cells count from 1 and picture cells from 0, so column 30 is checked at 29. Row 30 of the
// 16-pixel text rows starts at pixel 464, and 464 / 19.2 puts it in picture row 24, the last one.
TEST(SymbolPicture, ConsoleTextOnTheGraphicsScreen) {
  ChartScreen s;
  const std::string prompt = "Hardcopy (Y/N)?";
  for (std::size_t i = 0; i < prompt.size(); ++i)
    s.graph.DrawTextCell(static_cast<int>(i) + 30, 30, static_cast<uint8_t>(prompt[i]), Color::LightRed, Color::Black);
  const SymbolPicture p = s.Show();
  EXPECT_EQ(RowText(p, 24).substr(29, prompt.size()), prompt);
  EXPECT_EQ(p.At(29, 24).fg, Color::LightRed);
  s.graph.ClearTextCells(1, 30, 80, 30, 0);
  EXPECT_EQ(RowText(s.Show(), 24), std::string(80, ' '));
}

TEST(SymbolPicture, ShapesInTheirColours) {
  ChartScreen s;
  // A bar of each colour, two cells wide, and an axis one pixel thin.
  for (int c = 1; c < 16; ++c) {
    s.graph.SetFillStyle(FillStyleId::Solid, c);
    // Each bar is 16 pixels wide and starts at a multiple of 32, so it fills columns c * 4 and c *
    // 4 + 1 exactly. Row 15 covers pixels 288 to 307, well inside the bar, so the cell checked
    // below holds one colour only.
    s.graph.Bar(c * 32, 200, c * 32 + 15, 400);
  }
  s.graph.SetColor(Color::White);
  s.graph.Line(0, 460, 639, 460);
  s.graph.Line(4, 0, 4, 440);
  for (bool bright_backgrounds : {true, false}) {
    SCOPED_TRACE(bright_backgrounds ? "sixteen colours" : "eight colours");
    SymbolStyle style;
    style.bright_backgrounds = bright_backgrounds;
    const SymbolPicture p = s.Show(80, 25, style);
    for (int c = 1; c < 16; ++c) {
      const SymbolCell& cell = p.At(c * 4 + 1, 15);
      // A cell of one colour can be a full block in that foreground or a space on that background,
      // and both look the same. Any other symbol gives -1, which matches no bar.
      const int shown = cell.ch == U'\u2588' ? cell.fg : cell.ch == U' ' ? cell.bg : -1;
      EXPECT_EQ(shown, c) << "bar of colour " << c;
      // With eight backgrounds a space can show colours 0 to 7 only, so the bright bars have to
      // come out as full blocks.
      if (!bright_backgrounds && cell.ch == U' ') {
        EXPECT_LT(cell.bg, 8);
      }
    }
    // Pixel row 460 lies in cell row 23, which spans 441.6 to 460.8. One lit pixel row in about
    // nineteen is easily lost when a cell is reduced to a few blocks, hence a line character.
    EXPECT_EQ(p.At(40, 23).ch, U'\u2500');  // the thin line as a box line, not lost
    EXPECT_EQ(p.At(40, 23).fg, Color::White);
    EXPECT_EQ(p.At(0, 10).ch, U'\u2502');
  }
}

// With shapes off the bar vanishes completely, as symbol and as background, while the text drawn
// over it stays.
TEST(SymbolPicture, TextOnlyAndOddSizes) {
  ChartScreen s;
  s.graph.SetFillStyle(FillStyleId::Solid, Color::Red);
  s.graph.Bar(0, 0, 639, 479);
  s.graph.SetColor(Color::White);
  s.graph.OutTextXY(0, 0, "TOP");
  SymbolStyle text_only;
  text_only.shapes = false;
  const SymbolPicture p = s.Show(80, 25, text_only);
  EXPECT_EQ(RowText(p, 0).substr(0, 3), "TOP");
  EXPECT_EQ(RowText(p, 10), std::string(80, ' '));
  EXPECT_EQ(p.At(10, 10).bg, Color::Black);
  // Tiny and huge terminals: no cell without pixels, no crash.
  for (auto [cols, rows] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{1000, 700}}) {
    const SymbolPicture q = s.Show(cols, rows);
    // A grid larger than the screen is cut to one cell per pixel, so 1000x700 cannot leave a cell
    // with no pixels to take its colour from.
    EXPECT_LE(q.Columns(), 640);
    EXPECT_LE(q.Rows(), 480);
    EXPECT_GE(q.Columns(), 1);
  }
}

// --- Pixel images, decoded the way a terminal reads them ---

// The pixels of a sixel image as colour registers, -1 where none was painted.
struct SixelImage {
  int width = 0, height = 0;
  // Stored row by row, width * height entries, each a register number and not a colour; the
  // registers map holds the colours.
  std::vector<int> pixels;
  std::map<int, Rgb> registers;
};

// Walks the string once, with position, column, band and current colour shared by the two lambdas.
// Input that is not a sixel string returns an image of width 0, which the callers' size checks
// catch.
SixelImage DecodeSixels(const std::string& s) {
  SixelImage img;
  std::size_t i = s.find('q');
  if (s.rfind("\x1bP", 0) != 0 || i == std::string::npos) return img;
  ++i;
  // Stops at the first non-digit without consuming it, so callers step over each separator
  // themselves. A missing number reads as 0.
  auto number = [&]() {
    int n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
    return n;
  };
  int x = 0, band = 0, colour = 0;
  // Paints one sixel, a column of six pixels with bit 0 at the top, count times to the right. '~'
  // is 126 - 63 = 63, all six pixels; '@' is 1, the top one only. Pixels past the edge are
  // dropped, as the last band is rarely full: 50 rows are eight bands and two rows more.
  auto put = [&](int bits, int count) {
    for (int k = 0; k < 6; ++k) {
      if (!(bits & (1 << k))) continue;
      for (int r = 0; r < count; ++r) {
        const int px = x + r, py = band * 6 + k;
        if (px < img.width && py < img.height) img.pixels[static_cast<std::size_t>(py * img.width + px)] = colour;
      }
    }
    // The column moves on even when no bit was set, since blank sixels are how a colour skips to
    // its next pixel.
    x += count;
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\x1b') break;
    if (c == '"') {
      ++i;
      // The first two numbers are the pixel aspect and are skipped; the size follows. The pixel
      // buffer is made here, so anything painted before this command would be lost.
      number(), ++i, number(), ++i;
      img.width = number(), ++i;
      img.height = number();
      img.pixels.assign(static_cast<std::size_t>(img.width * img.height), -1);
    } else if (c == '#') {
      ++i;
      // "#5" only selects register 5, while "#5;2;r;g;b" also defines it, with r, g and b in
      // percent. Scaling back to 0..255 drops fractions: 67 percent becomes 170.
      colour = number();
      if (i < s.size() && s[i] == ';') {
        ++i;
        number(), ++i;
        Rgb rgb;
        rgb.r = static_cast<uint8_t>(number() * 255 / 100), ++i;
        rgb.g = static_cast<uint8_t>(number() * 255 / 100), ++i;
        rgb.b = static_cast<uint8_t>(number() * 255 / 100);
        img.registers[colour] = rgb;
      }
    } else if (c == '!') {
      ++i;
      // A repeat is the count and then one sixel: "!4~" paints four full columns.
      const int count = number();
      put(s[i++] - 63, count);
    } else if (c == '$') {
      // Goes back to the left edge of the same band, so that a further colour can be laid over it;
      // '-' moves on to the next six rows instead.
      x = 0, ++i;
    } else if (c == '-') {
      x = 0, ++band, ++i;
    } else if (c >= 63 && c <= 126) {
      put(c - 63, 1), ++i;
    } else {
      ++i;
    }
  }
  return img;
}

// The colour changes every 4 columns and every 3 rows. With 64 columns all sixteen colours occur,
// and the change after 3 rows falls inside a six-row band, so each full band has to mix colours
// within single sixels.
std::vector<uint8_t> Stripes(int width, int height) {
  std::vector<uint8_t> pc(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pc[static_cast<std::size_t>(y * width + x)] = static_cast<uint8_t>((x / 4 + y / 3) % 16);
  return pc;
}

TEST(PixelPicture, SixelsHoldEveryPixelInItsColour) {
  const std::vector<uint8_t> pc = Stripes(64, 50);
  for (auto [w, h] : {std::pair{64, 50}, std::pair{128, 100}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const SixelImage img = DecodeSixels(SixelPicture(pc, 64, 50, w, h, 0));
    // The sizes are asserted, not just expected, because the pixel loop below indexes the buffer
    // by them.
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    for (int c = 0; c < 16; ++c) {
      const Rgb& want = StandardPalette[static_cast<std::size_t>(c)];
      const Rgb& got = img.registers.at(c);
      // Sixel registers hold whole percents, so a colour cannot come back exactly; the allowance
      // of 9 is for the three channels together.
      EXPECT_LE(std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b), 9) << "register " << c;
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(img.pixels[static_cast<std::size_t>(y * w + x)], pc[static_cast<std::size_t>((y * 50 / h) * 64 + x * 64 / w)])
            << "pixel " << x << "," << y;
  }
}

// Going from 100 to 40 rows, plain sampling would read source rows 50 and 52 for outputs 20 and 21
// and miss the line in row 51. Exactly 40 lit pixels means that the line survives once across the
// full width and is not doubled.
TEST(PixelPicture, ShrunkSixelsKeepThinLines) {
  std::vector<uint8_t> pc(100 * 100, 0);
  for (int x = 0; x < 100; ++x) pc[static_cast<std::size_t>(51 * 100 + x)] = 15;  // a line one pixel thin
  const SixelImage img = DecodeSixels(SixelPicture(pc, 100, 100, 40, 40, 0));
  int lit = 0;
  for (int v : img.pixels) lit += v == 15;
  EXPECT_EQ(lit, 40);
  EXPECT_TRUE(SixelPicture(pc, 100, 100, 0, 40, 0).empty());
  // Ten pixels for a 100x100 picture must give an empty string instead of a read beyond the
  // buffer.
  EXPECT_TRUE(SixelPicture(std::vector<uint8_t>(10), 100, 100, 40, 40, 0).empty());
}

std::string Unbase64(const std::string& s) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : s) {
    if (c == '=') break;
    acc = (acc << 6) | static_cast<uint32_t>(digits.find(c));
    bits += 6;
    // Six bits come in and eight go out, so four characters leave three bytes: after the second
    // character 12 bits are held, one byte is written and 4 remain.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

// The image is split over several escape sequences, and the base64 text is joined before decoding,
// since a piece need not make sense by itself.
TEST(PixelPicture, KittyImageIsThePictureInPieces) {
  const std::vector<uint8_t> pc = Stripes(64, 50);
  for (bool tmux : {false, true}) {
    SCOPED_TRACE(tmux ? "through tmux" : "direct");
    std::string out = KittyPicture(pc, 64, 50, 20, 10, tmux);
    std::string data, keys;
    std::size_t at = 0;
    const std::string begin = tmux ? "\x1bPtmux;\x1b\x1b_G" : "\x1b_G";
    const std::string end = tmux ? "\x1b\x1b\\\x1b\\" : "\x1b\\";
    int pieces = 0;
    while (at < out.size()) {
      ASSERT_EQ(out.compare(at, begin.size(), begin), 0) << "piece " << pieces;
      const std::size_t stop = out.find(end, at);
      ASSERT_NE(stop, std::string::npos);
      const std::string piece = out.substr(at + begin.size(), stop - at - begin.size());
      const std::size_t semicolon = piece.find(';');
      // Only the first piece's keys are kept: they describe the whole image, its size in pixels
      // and in cells.
      if (pieces++ == 0) keys = piece.substr(0, semicolon);
      data += piece.substr(semicolon + 1);
      at = stop + end.size();
    }
    EXPECT_NE(keys.find("a=T"), std::string::npos);
    EXPECT_NE(keys.find("s=64,v=50,c=20,r=10"), std::string::npos) << keys;
    const std::string packed = Unbase64(data);
    std::vector<uint8_t> rgb(64 * 50 * 3);
    uLongf size = rgb.size();
    // The size goes in as the room available and comes back as the length unpacked, so the next
    // check shows that there are exactly three bytes per pixel, 9600 in all.
    ASSERT_EQ(uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()), Z_OK);
    ASSERT_EQ(size, rgb.size());
    for (std::size_t i = 0; i < pc.size(); ++i) {
      const Rgb& want = StandardPalette[pc[i]];
      ASSERT_EQ((Rgb{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]}), want) << "pixel " << i;
    }
  }
}

}  // namespace
