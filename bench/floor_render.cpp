// floor_render: the least a chart picture can cost on this machine, to hold `pareto render`
// against. It reads the same chart files, fills the same bars into a 640x480 screen of
// palette indices and writes NAME.png exactly as pareto encodes its pictures (4 bits a
// pixel, the same zlib level), and nothing else: no fonts, no scale, no program state.
// Usage: floor_render [--out=FOLDER] CHART.BAR...
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Width = 640, Height = 480;

// The standard 16 colours, as pareto's pictures carry them.
constexpr png_color Palette[16] = {
    {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},    {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

// The chart's fill patterns, eight rows of eight pixels anchored to the screen, bit 7
// leftmost: pareto's own, so that the picture gives deflate the same kind of work.
constexpr uint8_t FillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83}, {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x80, 0x80, 0x80},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
};

struct Bar {
  double value = 0;
  int color = 15;
  int pattern = 1;
};

bool ReadWhole(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  text.clear();
  char buffer[16384];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return true;
}

// The bars of a chart file: line 8 is the count, then four lines a bar from line 11
// (value, colour, label, excluded), an empty line, and a pattern line a bar.
std::vector<Bar> ReadBars(const std::string& text) {
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  while (!rest.empty() && lines.size() < 11 + 5 * 80) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  std::vector<Bar> bars;
  if (lines.size() < 8) return bars;
  const int count = std::clamp(std::atoi(std::string(lines[7]).c_str()), 0, 80);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = 10 + 4 * static_cast<std::size_t>(i);
    if (at + 1 >= lines.size()) break;
    Bar bar;
    bar.value = std::strtod(std::string(lines[at]).c_str(), nullptr);
    bar.color = std::atoi(std::string(lines[at + 1]).c_str()) & 15;
    bars.push_back(bar);
  }
  const std::size_t patterns = 11 + 4 * bars.size();
  for (std::size_t i = 0; i < bars.size() && patterns + i < lines.size(); ++i)
    bars[i].pattern = std::clamp(std::atoi(std::string(lines[patterns + i]).c_str()), 0, 11);
  return bars;
}

void Fill(std::vector<uint8_t>& screen, int x1, int y1, int x2, int y2, uint8_t color, int pattern = 1) {
  x1 = std::max(x1, 0), x2 = std::min(x2, Width - 1);
  for (int y = std::max(y1, 0); y <= std::min(y2, Height - 1); ++y) {
    const unsigned bits = FillPatterns[pattern][y & 7];
    uint8_t* row = screen.data() + y * Width;
    for (int x = x1; x <= x2; ++x) row[x] = (bits >> (7 - (x & 7))) & 1 ? color : 0;
  }
}

// A frame and the bars, scaled to the largest value, on a black screen.
void Draw(const std::vector<Bar>& bars, std::vector<uint8_t>& screen) {
  std::fill(screen.begin(), screen.end(), uint8_t{0});
  const int left = 60, right = 620, top = 60, bottom = 420;
  Fill(screen, left, top, right, top, 15);
  Fill(screen, left, bottom, right, bottom, 15);
  Fill(screen, left, top, left, bottom, 15);
  Fill(screen, right, top, right, bottom, 15);
  double largest = 0;
  for (const Bar& b : bars) largest = std::max(largest, b.value);
  if (bars.empty() || largest <= 0) return;
  const int slot = (right - left) / static_cast<int>(bars.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int x = left + 1 + static_cast<int>(i) * slot;
    const int height = static_cast<int>(bars[i].value / largest * (bottom - top - 2));
    Fill(screen, x + 1, bottom - height, x + std::max(slot - 2, 1), bottom - 1, static_cast<uint8_t>(bars[i].color),
         bars[i].pattern);
  }
}

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

bool Encode(const std::vector<uint8_t>& screen, std::vector<uint8_t>& row, std::vector<uint8_t>& out) {
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_compression_level(png, 1);
  png_set_check_for_invalid_index(png, 0);
  png_set_IHDR(png, info, Width, Height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, Palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < Height; ++y) {
    const uint8_t* pixels = screen.data() + y * Width;
    for (int i = 0; i < Width / 2; ++i) row[static_cast<std::size_t>(i)] = static_cast<uint8_t>(pixels[2 * i] << 4 | pixels[2 * i + 1]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && written;
}

// NAME.png in folder for the chart file NAME.BAR.
std::string PictureName(const std::string& folder, const std::string& chart) {
  std::string base = chart.substr(chart.find_last_of('/') + 1);
  base = base.substr(0, base.find('.'));
  return (folder.empty() ? std::string() : folder + "/") + base + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::vector<std::string> charts;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, 6) == "--out=") folder = std::string(arg.substr(6));
    else charts.emplace_back(arg);
  }
  std::vector<uint8_t> screen(Width * Height), row(Width / 2), png;
  std::string text;
  int exit_code = 0;
  for (const std::string& chart : charts) {
    if (!ReadWhole(chart, text)) {
      std::fprintf(stderr, "floor_render: %s cannot be read\n", chart.c_str());
      exit_code = 1;
      continue;
    }
    Draw(ReadBars(text), screen);
    if (!Encode(screen, row, png) || !WriteWhole(PictureName(folder, chart), png)) {
      std::fprintf(stderr, "floor_render: %s: the picture cannot be written\n", chart.c_str());
      exit_code = 1;
    }
  }
  return exit_code;
}
