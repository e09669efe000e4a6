// Test pictures drawn with every primitive and font, kept as PNG files and compared pixel
// by pixel: a guard against unnoticed changes of the drawing, not a proof of it. A
// missing picture (or PARETO_UPDATE_GOLDEN=1) writes it afresh, to be looked at.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/graph/graph.h"
#include "render/graph/graph_fixture.h"
#include "support/png_reader.h"

namespace {

bool WritePng(const std::string& path, const Graph& g) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(g.Width()), static_cast<png_uint_32>(g.Height()), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto colors = g.Palette();
  png_color entries[16];
  for (int i = 0; i < 16; ++i) entries[i] = {colors[static_cast<std::size_t>(i)].r, colors[static_cast<std::size_t>(i)].g, colors[static_cast<std::size_t>(i)].b};
  png_set_PLTE(png, info, entries, 16);
  png_write_info(png, info);
  for (int y = 0; y < g.Height(); ++y)
    png_write_row(png, const_cast<png_bytep>(g.Pixels() + static_cast<std::ptrdiff_t>(y) * g.Width()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// Compares the screen with the kept picture; says how many and which pixels differ.
void CompareWithGolden(const Graph& g, const std::string& name) {
  const std::string path = std::string(PARETO_SOURCE_DIR) + "/tests/render/graph/golden/" + name;
  const char* update = std::getenv("PARETO_UPDATE_GOLDEN");
  if (!std::filesystem::exists(path) || (update != nullptr && std::string(update) == "1")) {
    ASSERT_TRUE(WritePng(path, g)) << path;
    GTEST_SKIP() << "wrote " << path << ": look at it before relying on it";
  }
  PngImage golden;
  ASSERT_TRUE(ReadPng(path, golden)) << path;
  ASSERT_EQ(golden.width, g.Width());
  ASSERT_EQ(golden.height, g.Height());
  const auto colors = g.Palette();
  ASSERT_GE(golden.palette.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(golden.palette[i], colors[i]) << "palette entry " << i;
  int differing = 0;
  std::ostringstream where;
  for (int y = 0; y < g.Height(); ++y)
    for (int x = 0; x < g.Width(); ++x) {
      const int want = golden.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width()) + static_cast<std::size_t>(x)];
      const int got = g.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width()) + static_cast<std::size_t>(x)];
      if (want != got && ++differing <= 12) where << " (" << x << "," << y << "): " << got << " not " << want << ";";
    }
  EXPECT_EQ(differing, 0) << name << ":" << where.str();
}

// Everything the charts draw with, on a 640x480 screen.
void DrawVgaPicture(Graph& g) {
  // The twelve fill patterns, each bar outlined.
  for (int p = 0; p <= 11; ++p) {
    const int x = 10 + p * 52;
    g.SetFillStyle(p, 1 + p % 15);
    g.Bar(x, 10, x + 44, 60);
    g.SetColor(15);
    g.Rectangle(x, 10, x + 44, 60);
  }
  // Line styles, thin and thick, level and slanted.
  for (int s = 0; s <= 4; ++s) {
    g.SetColor(9 + s);
    g.SetLineStyle(s, 0xE4E4, 1);
    g.Line(10, 75 + s * 8, 200, 75 + s * 8);
    g.SetLineStyle(s, 0xE4E4, 3);
    g.Line(220, 75 + s * 8, 400, 90 + s * 8);
  }
  g.SetLineStyle(LineStyleId::Solid, 0, 1);
  g.SetColor(14);
  g.MoveTo(420, 75);
  g.LineTo(630, 120);
  g.LineTo(420, 120);
  g.LineTo(500, 78);
  // Rectangles: thick, dotted, and exclusive-or over a pattern.
  g.SetColor(10);
  g.SetLineStyle(LineStyleId::Solid, 0, 3);
  g.Rectangle(10, 130, 110, 190);
  g.SetLineStyle(LineStyleId::Dotted, 0, 1);
  g.Rectangle(20, 140, 100, 180);
  g.SetLineStyle(LineStyleId::Solid, 0, 1);
  g.SetFillStyle(FillStyleId::Hatch, 4);
  g.Bar(120, 130, 220, 190);
  g.SetWriteMode(WriteModeId::Xor);
  g.SetColor(15);
  g.Rectangle(130, 140, 210, 180);
  g.Rectangle(140, 150, 200, 170);
  g.Rectangle(140, 150, 200, 170);  // drawn twice: gone again
  g.SetWriteMode(WriteModeId::Copy);
  // 3D bars as the vertical plotter draws and shades them.
  const int heights[] = {40, 60, 25};
  for (int i = 0; i < 3; ++i) {
    const int x = 240 + i * 45, base = 190, color = 2 + i * 3, depth = 9;
    g.SetColor(color);
    g.SetFillStyle(FillStyleId::Slash + i, color);
    g.Bar3D(x, base, x + 30, base - heights[i], depth, true);
    g.SetFillStyle(FillStyleId::Interleave, color);
    g.FloodFill(x + 31, base - heights[i] / 2, color);
    g.FloodFill(x + 15, base - heights[i] - 1, color);
  }
  // A pie of four slices, one pulled out.
  const int angles[] = {0, 70, 160, 250, 360};
  const int patterns[] = {FillStyleId::Solid, FillStyleId::CloseDot, FillStyleId::LightSlash, FillStyleId::CrossHatch};
  for (int i = 0; i < 4; ++i) {
    const int dx = i == 1 ? 8 : 0, dy = i == 1 ? -8 : 0;
    g.SetFillStyle(patterns[i], 11 + i);
    g.SetColor(11 + i);
    g.PieSlice(460 + dx, 190 + dy, angles[i], angles[i + 1], 60);
  }
  // A flood fill of a closed shape holding another.
  g.SetColor(13);
  g.Rectangle(560, 135, 630, 245);
  g.Line(570, 200, 620, 160);
  g.SetFillStyle(FillStyleId::LightBackSlash, 5);
  g.FloodFill(600, 230, 13);
  // The fonts, horizontal, and vertical reading upwards.
  const char* names[] = {"Default font 8x8 bitmap", "Triplex font", "Small font", "Sans Serif font", "Gothic font"};
  for (int f = 0; f <= 4; ++f) {
    g.SetColor(15 - f);
    g.SetTextJustify(Justify::Left, Justify::Top);
    g.SetTextStyle(f, TextDirection::Horizontal, f == FontId::Small ? 6 : f == 0 ? 1 : 3);
    g.OutTextXY(10, 262 + f * 26, names[f]);
    g.SetTextStyle(f, TextDirection::Vertical, f == FontId::Small ? 4 : 2);
    g.OutTextXY(320 + f * 24, 260, "Up 1990");
  }
  // Justification around a cross.
  g.SetColor(7);
  g.Line(480, 330, 600, 330);
  g.Line(540, 270, 540, 390);
  g.SetTextStyle(FontId::Small, TextDirection::Horizontal, 4);
  g.SetColor(14);
  g.SetTextJustify(Justify::Right, Justify::Bottom);
  g.OutTextXY(540, 330, "right bottom");
  g.SetTextJustify(Justify::Left, Justify::Top);
  g.OutTextXY(540, 330, "left top");
  g.SetTextJustify(Justify::Centre, 1);
  g.SetTextStyle(FontId::Default, TextDirection::Vertical, 1);
  g.OutTextXY(540, 330 - 40, "ctr");
  // Console text cells, the code page's symbols among them.
  std::string line = "Console: ";
  for (int c : {1, 3, 16, 17, 24, 25, 158, 169, 176, 177, 178, 179, 196, 201, 205, 187, 219, 224, 227, 236, 239, 240, 241, 248, 251, 252, 253})
    line.push_back(static_cast<char>(c));
  for (std::size_t i = 0; i < line.size(); ++i)
    g.DrawTextCell(static_cast<int>(i) + 2, 27, static_cast<uint8_t>(line[i]), 15, uint8_t{1});
  for (int c = 0; c < 64; ++c) {
    g.DrawTextCell(c + 2, 28, static_cast<uint8_t>(128 + c), 11, uint8_t{0});
    g.DrawTextCell(c + 2, 29, static_cast<uint8_t>(192 + c), 10, std::nullopt);
  }
}

// A four-colour screen: its palette, masked colours, squeezed circles, 8-row cells.
void DrawCgaPicture(Graph& g) {
  for (int p = 1; p <= 6; ++p) {
    g.SetFillStyle(p, p);  // colours 4..6 fold onto 0..2
    g.Bar(5 + (p - 1) * 50, 5, 45 + (p - 1) * 50, 45);
  }
  g.SetColor(3);
  g.SetFillStyle(FillStyleId::WideDot, 2);
  g.PieSlice(80, 110, 30, 300, 50);
  g.SetColor(1);
  g.SetFillStyle(FillStyleId::Solid, 1);
  g.PieSlice(90, 105, 300, 390, 50);
  g.SetColor(2);
  g.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 2);
  g.OutTextXY(160, 60, "CGA C1");
  g.SetTextStyle(FontId::Gothic, TextDirection::Vertical, 1);
  g.OutTextXY(300, 60, "Gothic");
  g.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
  g.SetColor(3);
  g.OutTextXY(160, 100, "Default 8x8");
  const std::string cells = "Text cells \x10\x11\xEC\xDB\xB1";
  for (std::size_t i = 0; i < cells.size(); ++i)
    g.DrawTextCell(static_cast<int>(i) + 1, 24, static_cast<uint8_t>(cells[i]), 3, uint8_t{0});
}

TEST(GraphGolden, VgaTestPicture) {
  Graph g = StartedGraph(Adapter::Vga, 2);
  DrawVgaPicture(g);
  CompareWithGolden(g, "vga_640x480.png");
}

TEST(GraphGolden, CgaTestPicture) {
  Graph g = StartedGraph(Adapter::Cga, 1);
  DrawCgaPicture(g);
  CompareWithGolden(g, "cga_320x200_c1.png");
}

}  // namespace
