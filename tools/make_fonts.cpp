// Build-time generator of the graphics library's fonts. It reads the system's console
// fonts (PSF, gzip-compressed) and Hershey stroke fonts (.jhf) and writes one C++ source
// with the tables the library links in, so that the program reads no font file when it
// runs.
//
//   make_fonts --out FILE.cpp --vga8 PSF --vga14 PSF --vga16 PSF
//              --triplex JHF --small JHF --sans JHF --gothic JHF
//
// The 8- and 14-pixel console fonts carry a Unicode table and are mapped to code page
// 437 through it; the 16-pixel font holds the 256 code-page-437 glyphs in code order.
// Glyphs the smaller fonts lack are drawn from the 16-pixel font, scaled down.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/console/cp437.h"

namespace {

struct ConsoleFont {
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // rows of 8 pixels, bit 7 leftmost
  std::map<char32_t, int> glyph_of;          // Unicode -> glyph index
};

std::vector<uint8_t> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path);
  std::vector<uint8_t> data;
  std::array<uint8_t, 16384> chunk{};
  for (;;) {
    int n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (n < 0) {
      gzclose(file);
      throw std::runtime_error("cannot read " + path);
    }
    if (n == 0) break;
    data.insert(data.end(), chunk.begin(), chunk.begin() + n);
  }
  gzclose(file);
  return data;
}

// Reads a version-1 or version-2 PC screen font with its Unicode table, if it has one.
ConsoleFont ReadPsf(const std::string& path) {
  const std::vector<uint8_t> d = ReadGzip(path);
  auto u32 = [&](std::size_t at) {
    if (at + 4 > d.size()) throw std::runtime_error(path + ": truncated header");
    return static_cast<uint32_t>(d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
                                 (static_cast<uint32_t>(d[at + 3]) << 24));
  };
  ConsoleFont font;
  std::size_t glyph_count = 0, glyph_bytes = 0, glyph_start = 0;
  bool has_table = false, version2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    const uint8_t mode = d[2];
    glyph_count = (mode & 0x01) ? 512 : 256;
    has_table = (mode & 0x06) != 0;
    font.height = d[3];
    glyph_bytes = static_cast<std::size_t>(font.height);
    glyph_start = 4;
  } else if (d.size() >= 32 && u32(0) == 0x864AB572u) {
    version2 = true;
    glyph_start = u32(8);
    has_table = (u32(12) & 1) != 0;
    glyph_count = u32(16);
    glyph_bytes = u32(20);
    font.height = static_cast<int>(u32(24));
    if (u32(28) != 8) throw std::runtime_error(path + ": glyphs are not 8 pixels wide");
  } else {
    throw std::runtime_error(path + ": not a PC screen font");
  }
  if (font.height <= 0 || glyph_bytes != static_cast<std::size_t>(font.height))
    throw std::runtime_error(path + ": unexpected glyph size");
  const std::size_t table_start = glyph_start + glyph_count * glyph_bytes;
  if (table_start > d.size()) throw std::runtime_error(path + ": truncated glyphs");
  for (std::size_t g = 0; g < glyph_count; ++g) {
    const auto* first = d.data() + glyph_start + g * glyph_bytes;
    font.glyphs.emplace_back(first, first + glyph_bytes);
  }
  if (!has_table) return font;

  std::size_t at = table_start;
  if (!version2) {
    // Per glyph: 16-bit code points, 0xFFFE starts sequences (skipped), 0xFFFF ends.
    for (std::size_t g = 0; g < glyph_count && at + 1 < d.size(); ++g) {
      bool in_sequence = false;
      for (; at + 1 < d.size(); at += 2) {
        const unsigned v = d[at] | (d[at + 1] << 8);
        if (v == 0xFFFF) { at += 2; break; }
        if (v == 0xFFFE) { in_sequence = true; continue; }
        if (!in_sequence) font.glyph_of.emplace(static_cast<char32_t>(v), static_cast<int>(g));
      }
    }
  } else {
    // Per glyph: UTF-8 code points, 0xFE starts sequences (skipped), 0xFF ends.
    for (std::size_t g = 0; g < glyph_count && at < d.size(); ++g) {
      bool in_sequence = false;
      while (at < d.size()) {
        const uint8_t b = d[at];
        if (b == 0xFF) { ++at; break; }
        if (b == 0xFE) { in_sequence = true; ++at; continue; }
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        ++at;
        for (int k = 0; k < extra && at < d.size(); ++k, ++at) c = (c << 6) | (d[at] & 0x3F);
        if (!in_sequence) font.glyph_of.emplace(c, static_cast<int>(g));
      }
    }
  }
  return font;
}

// Squeezes a 16-row glyph to fewer rows: every source row is ORed into the target row
// that holds its centre, so no stroke of the 16-row drawing is lost.
std::vector<uint8_t> ScaleRows(const std::vector<uint8_t>& glyph16, int height) {
  std::vector<uint8_t> out(static_cast<std::size_t>(height), 0);
  const int source_rows = static_cast<int>(glyph16.size());
  for (int s = 0; s < source_rows; ++s) {
    const int t = ((2 * s + 1) * height) / (2 * source_rows);
    out[static_cast<std::size_t>(t)] |= glyph16[static_cast<std::size_t>(s)];
  }
  return out;
}

struct GlyphSet {
  int height = 0;
  std::array<std::vector<uint8_t>, 256> rows;
  std::vector<int> borrowed;  // code points drawn from the 16-row font
};

GlyphSet MapToCodePage(const ConsoleFont& font, const GlyphSet& fallback16, int height) {
  if (font.height != height)
    throw std::runtime_error("console font is " + std::to_string(font.height) + " rows high, not " +
                             std::to_string(height));
  GlyphSet set;
  set.height = height;
  for (int b = 0; b < 256; ++b) {
    const char32_t u = cp437::ToUnicode[static_cast<std::size_t>(b)];
    auto hit = font.glyph_of.find(u);
    if (hit == font.glyph_of.end() && u == U'\u00A0') hit = font.glyph_of.find(U' ');
    if (hit != font.glyph_of.end()) {
      set.rows[static_cast<std::size_t>(b)] = font.glyphs[static_cast<std::size_t>(hit->second)];
    } else {
      set.rows[static_cast<std::size_t>(b)] =
          ScaleRows(fallback16.rows[static_cast<std::size_t>(b)], height);
      set.borrowed.push_back(b);
    }
  }
  return set;
}

GlyphSet CodeOrderSet(const ConsoleFont& font) {
  if (font.height != 16 || font.glyphs.size() < 256)
    throw std::runtime_error("the 16-row font must hold 256 glyphs of 16 rows");
  GlyphSet set;
  set.height = 16;
  for (std::size_t b = 0; b < 256; ++b) set.rows[b] = font.glyphs[b];
  return set;
}

// One Hershey glyph: its left and right side bearings and its strokes.
struct HersheyVertex {
  int x = 0, y = 0;
  bool draw = false;  // false: the pen moves here without drawing
};
struct HersheyGlyph {
  int left = 0, right = 0;
  std::vector<HersheyVertex> vertices;
};

// .jhf: per glyph a 5-column number, a 3-column count of coordinate pairs (the side
// bearings included), then the pairs as letters offset from 'R'; " R" lifts the pen.
// Long glyphs may continue on the next line.
std::vector<HersheyGlyph> ReadHershey(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::stringstream all;
  all << in.rdbuf();
  std::string text;
  for (char c : all.str())
    if (c != '\r') text.push_back(c);

  std::vector<HersheyGlyph> glyphs;
  std::size_t at = 0;
  auto skip_newlines = [&] {
    while (at < text.size() && text[at] == '\n') ++at;
  };
  for (;;) {
    skip_newlines();
    if (at >= text.size()) break;
    if (at + 8 > text.size()) throw std::runtime_error(path + ": truncated glyph header");
    const int pairs = std::stoi(text.substr(at + 5, 3));
    at += 8;
    std::vector<std::pair<char, char>> raw;
    while (static_cast<int>(raw.size()) < pairs) {
      if (at < text.size() && text[at] == '\n') { ++at; continue; }
      if (at + 1 >= text.size()) throw std::runtime_error(path + ": truncated glyph");
      char a = text[at], b = text[at + 1];
      if (b == '\n') {  // a pair split by a line break
        std::size_t next = at + 1;
        while (next < text.size() && text[next] == '\n') ++next;
        if (next >= text.size()) throw std::runtime_error(path + ": truncated glyph");
        b = text[next];
        at = next + 1;
      } else {
        at += 2;
      }
      raw.emplace_back(a, b);
    }
    if (raw.empty()) throw std::runtime_error(path + ": glyph without side bearings");
    HersheyGlyph g;
    g.left = raw[0].first - 'R';
    g.right = raw[0].second - 'R';
    bool pen_down = false;
    for (std::size_t k = 1; k < raw.size(); ++k) {
      if (raw[k].first == ' ' && raw[k].second == 'R') {
        pen_down = false;
        continue;
      }
      g.vertices.push_back({raw[k].first - 'R', raw[k].second - 'R', pen_down});
      pen_down = true;
    }
    glyphs.push_back(std::move(g));
    // The rest of the line (if any) belongs to nothing.
    while (at < text.size() && text[at] != '\n') ++at;
  }
  if (glyphs.size() < 95) throw std::runtime_error(path + ": fewer than 95 glyphs");
  return glyphs;
}

std::string Hex(uint8_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", v);
  return buf;
}

void WriteGlyphSet(std::ostream& out, const GlyphSet& set, const char* name) {
  out << "const std::array<std::array<uint8_t, " << set.height << ">, 256> " << name << " = {{\n";
  for (std::size_t b = 0; b < 256; ++b) {
    out << "    {{";
    for (int r = 0; r < set.height; ++r)
      out << (r ? "," : "") << Hex(set.rows[b][static_cast<std::size_t>(r)]);
    out << "}},  // " << b << "\n";
  }
  out << "}};\n";
  if (!set.borrowed.empty()) {
    out << "// Drawn from the 16-row set:";
    for (int b : set.borrowed) out << ' ' << b;
    out << "\n";
  }
  out << "\n";
}

void WriteStrokeFont(std::ostream& out, const std::vector<HersheyGlyph>& glyphs, const char* name,
                     const std::string& source) {
  // Metrics from the capital H: its top is the cap line, its foot the base line.
  const HersheyGlyph& h = glyphs['H' - 32];
  int cap_top = 0, baseline = 0;
  bool first = true;
  for (const auto& v : h.vertices) {
    if (first || v.y < cap_top) cap_top = v.y;
    if (first || v.y > baseline) baseline = v.y;
    first = false;
  }
  int descent = baseline;
  for (const auto& g : glyphs)
    for (const auto& v : g.vertices) descent = std::max(descent, v.y);

  out << "// " << source << "\n";
  out << "const StrokeVertex " << name << "Vertices[] = {\n";
  std::vector<std::pair<int, int>> spans;  // first vertex, count
  int index = 0;
  for (std::size_t c = 0; c < 96; ++c) {
    const HersheyGlyph* g = c < glyphs.size() ? &glyphs[c] : nullptr;
    const int count = g ? static_cast<int>(g->vertices.size()) : 0;
    spans.emplace_back(index, count);
    if (g && count > 0) {
      out << "    ";
      for (const auto& v : g->vertices)
        out << '{' << v.x << ',' << v.y << ',' << (v.draw ? 1 : 0) << "},";
      out << "  // " << (c + 32) << "\n";
    }
    index += count;
  }
  if (index == 0) out << "    {0, 0, 0},\n";
  out << "};\n";
  out << "const StrokeFontData " << name << " = {\n";
  out << "    /*cap_top=*/" << cap_top << ", /*baseline=*/" << baseline << ", /*descent=*/" << descent
      << ",\n    {{\n";
  for (std::size_t c = 0; c < 96; ++c) {
    const HersheyGlyph* g = c < glyphs.size() ? &glyphs[c] : nullptr;
    out << "        {" << (g ? g->left : 0) << ", " << (g ? g->right : 0) << ", " << spans[c].first
        << ", " << spans[c].second << "},\n";
  }
  out << "    }},\n    " << name << "Vertices,\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  const char* needed[] = {"--out", "--vga8", "--vga14", "--vga16", "--triplex", "--small", "--sans", "--gothic"};
  for (const char* key : needed) {
    if (!args.count(key)) {
      std::fprintf(stderr, "make_fonts: missing %s\n", key);
      return 2;
    }
  }
  try {
    const GlyphSet set16 = CodeOrderSet(ReadPsf(args["--vga16"]));
    const GlyphSet set8 = MapToCodePage(ReadPsf(args["--vga8"]), set16, 8);
    const GlyphSet set14 = MapToCodePage(ReadPsf(args["--vga14"]), set16, 14);
    const auto triplex = ReadHershey(args["--triplex"]);
    const auto small = ReadHershey(args["--small"]);
    const auto sans = ReadHershey(args["--sans"]);
    const auto gothic = ReadHershey(args["--gothic"]);

    std::ostringstream out;
    out << "// Generated by make_fonts from the system's console and Hershey fonts. Do not edit.\n";
    out << "#include \"render/graph/cp437_glyphs.h\"\n";
    out << "#include \"render/graph/private/stroke_font.h\"\n\n";
    out << "namespace cp437 {\n\n";
    WriteGlyphSet(out, set8, "Glyphs8x8");
    WriteGlyphSet(out, set14, "Glyphs8x14");
    WriteGlyphSet(out, set16, "Glyphs8x16");
    out << "}  // namespace cp437\n\n";
    out << "namespace graph_fonts {\n\n";
    WriteStrokeFont(out, triplex, "TriplexFont", args["--triplex"]);
    WriteStrokeFont(out, small, "SmallFont", args["--small"]);
    WriteStrokeFont(out, sans, "SansSerifFont", args["--sans"]);
    WriteStrokeFont(out, gothic, "GothicFont", args["--gothic"]);
    out << "}  // namespace graph_fonts\n";

    const std::string path = args["--out"];
    const std::string tmp = path + ".tmp";
    {
      std::ofstream file(tmp, std::ios::binary);
      file << out.str();
      if (!file) throw std::runtime_error("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fonts: %s\n", e.what());
    return 1;
  }
  return 0;
}
