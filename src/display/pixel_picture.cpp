// Sixel and kitty images of the graphics screen.
#include "display/private/pixel_picture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

#include "render/graph/graph.h"

namespace {

// Source pixel ranges of each output pixel along one axis: [first[i], first[i + 1]),
// or the one pixel first[i] where the picture grows.
std::vector<int> SourceStarts(int size, int out) {
  // There is one entry more than there are output pixels, so the last pixel also has an end. With
  // size 2 and out 4 the starts are 0, 0, 1, 1, 2.
  std::vector<int> first(static_cast<std::size_t>(out) + 1);
  // The product is taken in 64 bits so that a large i * size cannot overflow int.
  for (int i = 0; i <= out; ++i) first[static_cast<std::size_t>(i)] = static_cast<int>(int64_t{i} * size / out);
  return first;
}

// Each output pixel takes the first colour other than paper in its source block, searched row by
// row, or paper if there is none. Results are masked to 0..15, which SixelPicture relies on when
// it uses them as indexes; paper must come already masked or it never matches.
std::vector<uint8_t> Scaled(std::span<const uint8_t> pc, int width, int height, int out_width,
                            int out_height, uint8_t paper) {
  std::vector<uint8_t> out(static_cast<std::size_t>(out_width) * out_height);
  const std::vector<int> xs = SourceStarts(width, out_width), ys = SourceStarts(height, out_height);
  for (int oy = 0; oy < out_height; ++oy) {
    const int y0 = std::min(ys[static_cast<std::size_t>(oy)], height - 1);
    // Where the picture grows, two neighbouring starts can be equal; the range is then widened to
    // one row. With starts 0, 0, 1 the first output row reads source row 0.
    const int y1 = std::max(y0 + 1, ys[static_cast<std::size_t>(oy) + 1]);
    uint8_t* line = &out[static_cast<std::size_t>(oy) * out_width];
    for (int ox = 0; ox < out_width; ++ox) {
      const int x0 = std::min(xs[static_cast<std::size_t>(ox)], width - 1);
      const int x1 = std::max(x0 + 1, xs[static_cast<std::size_t>(ox) + 1]);
      uint8_t v = pc[static_cast<std::size_t>(y0) * width + x0] & 15;
      for (int y = y0; y < y1 && v == paper; ++y)
        for (int x = x0; x < x1 && v == paper; ++x) v = pc[static_cast<std::size_t>(y) * width + x] & 15;
      line[ox] = v;
    }
  }
  return out;
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// One colour's sixels of a band, run-length coded; trailing blanks left off.
void AppendSixelRow(std::string& out, const uint8_t* bits, int count) {
  while (count > 0 && bits[count - 1] == 0) --count;
  for (int x = 0; x < count;) {
    int run = 1;
    while (x + run < count && bits[x + run] == bits[x]) ++run;
    // A sixel character is 63 plus six bits, the lowest bit being the top pixel: 1 gives '@', 63
    // gives '~'.
    const char ch = static_cast<char>(63 + bits[x]);
    // A repeat costs at least three characters, as in "!4~", so it gets shorter than plain text
    // only from four on.
    if (run >= 4) {
      out += '!';
      AppendNumber(out, run);
      out += ch;
    } else {
      out.append(static_cast<std::size_t>(run), ch);
    }
    x += run;
  }
}

constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const uint8_t* data, std::size_t size) {
  // Every started group of three bytes takes four characters. Filling with '=' first leaves the
  // padding in place: 4 bytes give 8 characters, the last two untouched.
  std::string out((size + 2) / 3 * 4, '=');
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 2 < size; i += 3, o += 4) {
    const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    o[0] = Base64Digits[v >> 18], o[1] = Base64Digits[(v >> 12) & 63];
    o[2] = Base64Digits[(v >> 6) & 63], o[3] = Base64Digits[v & 63];
  }
  if (i < size) {
    const uint32_t v = (uint32_t{data[i]} << 16) | (i + 1 < size ? uint32_t{data[i + 1]} << 8 : 0);
    o[0] = Base64Digits[v >> 18], o[1] = Base64Digits[(v >> 12) & 63];
    if (i + 1 < size) o[2] = Base64Digits[(v >> 6) & 63];
  }
  return out;
}

}  // namespace

// Scales the picture, then writes it in bands of six rows, going over each band once for every
// colour present in it. Sizes below 1 or too few pixels give an empty string.
std::string SixelPicture(std::span<const uint8_t> pc, int width, int height, int out_width,
                         int out_height, uint8_t paper) {
  if (width < 1 || height < 1 || out_width < 1 || out_height < 1 ||
      pc.size() < static_cast<std::size_t>(width) * height)
    return {};
  const std::vector<uint8_t> image = Scaled(pc, width, height, out_width, out_height, paper & 15);
  std::string out;
  out.reserve(static_cast<std::size_t>(out_width) * out_height / 3);
  // Device control string "q": pixels one to one (raster attributes 1;1), all painted.
  out += "\x1bP0;0;0q\"1;1;";
  AppendNumber(out, out_width);
  out += ';';
  AppendNumber(out, out_height);
  for (int c = 0; c < 16; ++c) {
    const Rgb& rgb = StandardPalette[static_cast<std::size_t>(c)];
    out += '#';
    AppendNumber(out, c);
    out += ";2;";  // RGB, in percent
    // Adding 127 rounds to the nearest percent: 170 gives 17127 / 255 = 67, and 255 gives 100.
    AppendNumber(out, (rgb.r * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (rgb.g * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (rgb.b * 100 + 127) / 255);
  }
  // Sixteen rows of out_width bytes, one per colour, used again for each band.
  std::vector<uint8_t> bits(static_cast<std::size_t>(out_width) * 16);
  for (int y = 0; y < out_height; y += 6) {
    // Bits are only ever added below, so those of the previous band must go first.
    std::fill(bits.begin(), bits.end(), uint8_t{0});
    std::array<bool, 16> present{};
    // The last band may be short: with 350 rows it starts at 348 and sets only bits 0 and 1.
    for (int k = 0; k < 6 && y + k < out_height; ++k) {
      const uint8_t* line = &image[static_cast<std::size_t>(y + k) * out_width];
      for (int x = 0; x < out_width; ++x) {
        bits[static_cast<std::size_t>(line[x]) * out_width + x] |= static_cast<uint8_t>(1 << k);
        present[line[x]] = true;
      }
    }
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!present[static_cast<std::size_t>(c)]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += '#';
      AppendNumber(out, c);
      AppendSixelRow(out, &bits[static_cast<std::size_t>(c) * out_width], out_width);
    }
    if (y + 6 < out_height) out += '-';  // next band
  }
  out += "\x1b\\";
  return out;
}

// Expands the pixels to RGB, compresses them and sends them as Base64 in pieces. Bad sizes or a
// failed compression give an empty string.
std::string KittyPicture(std::span<const uint8_t> pc, int width, int height, int cols, int rows,
                         bool wrap_for_tmux) {
  if (width < 1 || height < 1 || pc.size() < static_cast<std::size_t>(width) * height) return {};
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    const Rgb& c = StandardPalette[pc[i] & 15];
    rgb[i * 3] = c.r, rgb[i * 3 + 1] = c.g, rgb[i * 3 + 2] = c.b;
  }
  // The worst-case size goes in as the buffer's room; compress2 replaces it with the length really
  // written, which is what Base64 must be given.
  uLongf packed_size = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, rgb.data(), static_cast<uLong>(rgb.size()), Z_BEST_SPEED) != Z_OK)
    return {};
  const std::string data = Base64(packed.data(), packed_size);
  // Pieces of at most 4096 bytes of data; the keys go with the first.
  constexpr std::size_t Piece = 4096;
  std::string out;
  out.reserve(data.size() + data.size() / Piece * 32 + 128);
  // Piece is a multiple of four, so no Base64 group is split. 10000 characters go out as 4096,
  // 4096 and 1808, marked m=1, m=1 and m=0.
  for (std::size_t at = 0; at < data.size() || at == 0; at += Piece) {
    std::string piece = "\x1b_G";
    if (at == 0) {
      // Transmit and show, RGB, zlib, quiet, cursor kept where it is.
      piece += "a=T,f=24,o=z,q=2,C=1,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
               ",c=" + std::to_string(std::max(cols, 1)) + ",r=" + std::to_string(std::max(rows, 1)) + ",";
    }
    piece += at + Piece < data.size() ? "m=1;" : "m=0;";
    piece.append(data, at, Piece);
    piece += "\x1b\\";
    // Each piece is a complete sequence, so each gets its own wrapper.
    out += wrap_for_tmux ? TmuxPassthrough(piece) : piece;
    if (data.empty()) break;
  }
  return out;
}

std::string TmuxPassthrough(std::string_view seq) {
  std::string out = "\x1bPtmux;";
  for (char c : seq) {
    // An Esc inside, such as the one ending a kitty piece, is doubled so that tmux does not take
    // it for the end of the wrapper; only the single one added last closes it.
    if (c == '\x1b') out += '\x1b';
    out += c;
  }
  out += "\x1b\\";
  return out;
}
