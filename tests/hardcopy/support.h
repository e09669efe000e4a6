#pragma once
// Helpers of the hardcopy tests: a graphics screen started on its own, small screens
// built pixel by pixel, a monitor that records what a back end shows and can have a key
// pressed at a chosen moment, byte strings written readably, and a comparison that names
// the first differing byte.
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "hardcopy/byte_sink.h"
#include "hardcopy/hardcopy_monitor.h"
#include "hardcopy/printer_record.h"
#include "hardcopy/screen_image.h"
#include "render/graph/graph.h"

// Every driver and font registered, the adapter detected and the screen in mode.
inline void StartGraph(Graph& g, int mode) {
  for (BuiltinDriver d : {BuiltinDriver::Cga, BuiltinDriver::EgaVga, BuiltinDriver::Herc, BuiltinDriver::Att,
                          BuiltinDriver::Pc3270})
    g.RegisterBGIdriver(d);
  for (BuiltinFont f : {BuiltinFont::Gothic, BuiltinFont::SansSerif, BuiltinFont::Small, BuiltinFont::Triplex})
    g.RegisterBGIfont(f);
  int driver = GraphDriverId::Detect, m = 0;
  g.InitGraph(driver, m, "");
  g.SetGraphMode(mode);
}

// A screen of its own size: every pixel 0 until set.
struct TestScreen {
  TestScreen(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
  void Set(int x, int y, int colour = 15) { pixels[static_cast<std::size_t>(y * width + x)] = static_cast<uint8_t>(colour); }
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  void FillRect(int x1, int y1, int x2, int y2, int colour = 15) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y, colour);
  }
  ScreenImage Image() const {
    ScreenImage image;
    image.pixels = pixels.data();
    image.width = width;
    image.height = height;
    image.view = ViewPortType{0, 0, width - 1, height - 1, true};
    return image;
  }
  int width, height;
  std::vector<uint8_t> pixels;
};

// Keys: none, or one pending from the nth question "is a key pending?" on (1 = the first).
class RecordingMonitor : public HardcopyMonitor {
 public:
  explicit RecordingMonitor(long key_from_call = 0, uint8_t key = 'x') : key_from_(key_from_call), key_(key) {}
  bool KeyPending() override {
    ++calls_;
    return key_from_ > 0 && calls_ >= key_from_ && !key_read_;
  }
  uint8_t ReadKey() override {
    key_read_ = true;
    ++keys_read;
    return key_;
  }
  void ShowText(std::string_view text) override { texts.emplace_back(text); }
  void MarkRow(int y) override { marks.push_back(y); }
  long Calls() const { return calls_; }

  std::vector<std::string> texts;
  std::vector<int> marks;
  int keys_read = 0;

 private:
  long key_from_;
  uint8_t key_;
  long calls_ = 0;
  bool key_read_ = false;
};

// Bytes given as pieces: texts for their characters, numbers for single bytes.
struct Piece {
  Piece(std::string_view s) : bytes(s) {}          // NOLINT
  Piece(const char* s) : bytes(s) {}               // NOLINT
  Piece(int b) : bytes(1, static_cast<char>(b)) {}  // NOLINT
  std::string bytes;
};
inline std::vector<uint8_t> Bytes(std::initializer_list<Piece> pieces) {
  std::vector<uint8_t> out;
  for (const Piece& p : pieces) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
  return out;
}
inline std::vector<uint8_t> Repeat(uint8_t b, std::size_t n) { return std::vector<uint8_t>(n, b); }
inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline std::string Hex(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t count) {
  std::ostringstream out;
  for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
    static const char* digits = "0123456789ABCDEF";
    out << digits[bytes[i] >> 4] << digits[bytes[i] & 15] << ' ';
  }
  return out.str();
}

// Equal, or a failure naming the first byte that differs and the bytes around it.
inline ::testing::AssertionResult SameBytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
  const std::size_t n = std::min(actual.size(), expected.size());
  std::size_t i = 0;
  while (i < n && actual[i] == expected[i]) ++i;
  if (i == n && actual.size() == expected.size()) return ::testing::AssertionSuccess();
  const std::size_t from = i >= 8 ? i - 8 : 0;
  return ::testing::AssertionFailure() << "bytes differ at " << i << " (sizes " << actual.size() << " and "
                                       << expected.size() << ")\n  actual:   " << Hex(actual, from, 24)
                                       << "\n  expected: " << Hex(expected, from, 24);
}

// A dot-matrix entry whose control strings are single letters, easy to find in the bytes.
inline PrinterDriverRecord LetterPrinter(bool counted = true) {
  PrinterDriverRecord r;
  r.PrinterName = "Test 8-pin";
  r.InitCode = "I", r.SetupCode = "S", r.GraphicsCode = "G";
  r.EndLineCodeA = "A", r.EndLineCodeB = "B", r.ResetCode = "R";
  r.PinBits = {128, 64, 32, 16, 8, 4, 2, 1};
  r.PinsMinusOne = 7;
  r.ModeFlag = counted;
  r.UprightMargin = 0;
  r.SidewaysMargin = 0;
  return r;
}
