#include "hardcopy/laserjet.h"

#include <algorithm>
#include <vector>

#include "numbers/number_text.h"

namespace {

// A row is built as one text of at most 255 characters, prefix included.
constexpr std::size_t MaxRowText = 255;

class RasterRows {
 public:
  RasterRows(const ScreenImage& screen, int n, ByteSink& out, HardcopyMonitor& monitor)
      : screen_(screen), n_(n), bytes_(RasterRowBytes(n)), prefix_(RowPrefix(bytes_)), out_(out),
        monitor_(monitor) {
    row_.reserve(MaxRowText);
  }

  // SendUprightRow: the leftmost pixel is the most significant bit.
  void SendUpright(int y) {
    Start();
    for (int k = 0; k < bytes_ && row_.size() < MaxRowText; ++k) {
      uint8_t b = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (screen_.Printed(8 * k + bit, y)) b |= static_cast<uint8_t>(128 >> bit);
      row_.push_back(static_cast<char>(b));
    }
    Finish();
  }

  // SendSidewaysRow: column x read from the bottom row n up to row 0, so the first raster
  // row is the screen's left column and the chart lies turned a quarter turn clockwise.
  void SendSideways(int x) {
    Start();
    for (int k = 0; k < bytes_ && row_.size() < MaxRowText; ++k) {
      uint8_t b = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int j = 8 * k + bit;
        if (j <= n_ && screen_.Printed(x, n_ - j)) b |= static_cast<uint8_t>(128 >> bit);
      }
      row_.push_back(static_cast<char>(b));
    }
    Finish();
  }

 private:
  void Start() { row_.assign(prefix_); }
  void Finish() {
    if (monitor_.KeyPending()) return;  // a row already built is not sent
    out_.text(row_);
  }

  const ScreenImage& screen_;
  int n_;
  int bytes_;
  std::string prefix_;
  ByteSink& out_;
  HardcopyMonitor& monitor_;
  std::string row_;
};

// A number as the raster commands carry it: its decimal text of at most 5 characters,
// kept to digits and points (a minus sign is dropped).
std::string CommandNumber(int value) { return KeepNumberChars(std::to_string(value).substr(0, 5)); }

}  // namespace

int RasterRowBytes(int n) { return (n - 7) / 8 + 1; }

std::string RowPrefix(int bytes) { return "\x1b*b" + std::to_string(bytes).substr(0, 2) + "W"; }

OutputEnd LaserJetRaster(const ScreenImage& screen, const PrinterDriverRecord& printer, bool upright,
                         ByteSink& out, HardcopyMonitor& monitor, std::string_view progress_text) {
  const int max_x = screen.GetMaxX();
  const int lines = upright ? screen.view.y2 - screen.view.y1 : max_x;
  const std::string dpi = CommandNumber(upright ? printer.UprightSize : printer.SidewaysSize);
  const std::string margin = CommandNumber(upright ? printer.UprightMargin : printer.SidewaysMargin);

  if (!upright) out.esc("&l1E");  // top margin one line
  out.esc("*t").text(dpi).put('R');                // raster resolution
  if (upright) out.esc("&a").text(margin).put('C');  // left position, in columns
  out.esc("*r1A");                                 // start at the current position

  RasterRows rows(screen, upright ? max_x : screen.GetMaxY(), out, monitor);
  OutputEnd end = OutputEnd::Complete;
  for (int i = 0; i <= lines + 1; ++i) {
    if (monitor.KeyPending()) {
      end = OutputEnd::Stopped;
      break;
    }
    // (i - 1) % 3 truncates toward zero: rows 1, 4, 7, ... go out twice.
    const int copies = (i - 1) % 3 == 0 ? 2 : 1;
    for (int c = 0; c < copies; ++c) upright ? rows.SendUpright(i) : rows.SendSideways(i);
    if (upright) {
      if (i == 10) monitor.ShowText(progress_text);
      if (i > 10 && i % 8 == 0) {
        monitor.MarkRow(i - 8);
        monitor.MarkRow(i);
      }
    }
    if (i % 64 == 0) out.Flush();
  }
  out.esc("*rB");  // end raster graphics, also after a stop
  return end;
}
