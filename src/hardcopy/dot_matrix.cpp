#include "hardcopy/dot_matrix.h"

#include <algorithm>
#include <string>

#include "hardcopy/output_names.h"
#include "numbers/upper_case.h"

namespace {

constexpr std::string_view PrintScreenInitCode = "INT 5";

int PinsMinusOne(const PrinterDriverRecord& printer) { return std::min<int>(printer.PinsMinusOne, 7); }

// Whether a column (upright) or row (sideways) numbered i goes out, and how often, under
// the step rule. (i - 1) % step is the remainder truncated toward zero: for i = 0 it is
// -1 unless step is 1.
int Copies(int i, const DumpStep& s) {
  if (s.expand) return (s.step >= 1 && (i - 1) % s.step == 0) ? 2 : 1;
  return ((i - 1) % s.step != 0) ? 1 : 0;
}

class HeadBytes {
 public:
  HeadBytes(ByteSink& out, bool okidata) : out_(out), okidata_(okidata) {}
  // SendGraphicsByte.
  void Send(uint8_t b) {
    out_.put(b);
    if (okidata_ && b == 3) out_.put(3);  // the printer takes a single 3 as a command
  }

 private:
  ByteSink& out_;
  bool okidata_;
};

// One band of an upright dump; false when a key stopped it in the middle.
bool SendUprightLine(const ScreenImage& screen, const PrinterDriverRecord& printer, const DumpStep& s,
                     int y0, ByteSink& out, HardcopyMonitor& monitor) {
  const int h = PinsMinusOne(printer) + 1;
  out.text(printer.GraphicsCode);
  const int last = RightmostLit(screen, y0, h);
  int data_bytes = 0;
  for (int x = 0; x <= last; ++x) data_bytes += Copies(x, s);
  if (printer.ModeFlag) out.word_le(printer.UprightMargin + data_bytes);  // count, low byte first
  out.repeat(0, printer.UprightMargin);                                   // blank margin columns

  HeadBytes head(out, IsOkidata(printer));
  int sent = 0;
  for (int x = 0; x <= last; ++x) {
    if (!s.expand && monitor.KeyPending()) return false;  // no filler, no end codes
    const uint8_t b = PackColumn(screen, printer, x, y0);
    for (int copy = Copies(x, s); copy > 0; --copy) {
      head.Send(b);
      ++sent;
    }
  }
  if (printer.ModeFlag) out.repeat(0, last > sent ? last - sent : 2);  // filler
  out.text(printer.EndLineCodeA).text(printer.EndLineCodeB);
  return true;
}

}  // namespace

DumpStep ComputeStep(int max_x, int target) {
  const int w = max_x;
  const int d = target - w;
  if (d > 1) return {w / d, true};
  // A negative width (only a damaged entry has one) would make the step 0 and every
  // remainder a division by zero; such a width prints the screen as it is.
  if (d < 0 && target >= 0) return {w / (w - target), false};
  return {0, true};
}

int RightmostLit(const ScreenImage& screen, int y0, int n) {
  for (int x = screen.GetMaxX() - 2; x >= 0; --x)
    for (int y = y0; y <= y0 + n; ++y)
      if (screen.Printed(x, y)) return x;
  return 0;
}

uint8_t PackColumn(const ScreenImage& screen, const PrinterDriverRecord& printer, int x, int y0) {
  uint8_t b = 0;
  for (int i = 0; i <= PinsMinusOne(printer); ++i)
    if (screen.Printed(x, y0 + i)) b |= printer.PinBits[static_cast<std::size_t>(i)];
  if (!printer.ModeFlag) b |= 128;
  return b;
}

uint8_t PackRow(const ScreenImage& screen, const PrinterDriverRecord& printer, int x0, int y) {
  uint8_t b = 0;
  for (int i = 0; i <= PinsMinusOne(printer); ++i)
    if (screen.Printed(x0 + i, y)) b |= printer.PinBits[static_cast<std::size_t>(i)];
  if (!printer.ModeFlag) b |= 128;
  return b;
}

bool UsesPrintScreenService(const PrinterDriverRecord& printer) { return printer.InitCode == PrintScreenInitCode; }

bool IsOkidata(const PrinterDriverRecord& printer) {
  return UpperCased(printer.PrinterName.str()).find("OKI") != std::string::npos;
}

OutputEnd UprightDump(const ScreenImage& screen, const PrinterDriverRecord& printer, ByteSink& out,
                      HardcopyMonitor& monitor, std::string_view progress_text) {
  const int h = PinsMinusOne(printer) + 1;
  const int bands = screen.GetMaxY() / h;
  const DumpStep s = ComputeStep(screen.GetMaxX(), printer.UprightSize);
  if (!UsesPrintScreenService(printer)) out.text(printer.InitCode);
  out.text(printer.SetupCode);
  for (int k = 0; k <= bands; ++k) {
    if (monitor.KeyPending()) return OutputEnd::Stopped;  // the printer is not reset
    SendUprightLine(screen, printer, s, k * h, out, monitor);
    if (k == 1) monitor.ShowText(progress_text);
    if (k > 1) {
      monitor.MarkRow((k - 1) * h);  // erases the previous band's marker
      monitor.MarkRow(k * h);
    }
    out.Flush();
  }
  out.text(printer.ResetCode);
  return OutputEnd::Complete;
}

OutputEnd SidewaysDump(const ScreenImage& screen, const PrinterDriverRecord& printer, ByteSink& out,
                       HardcopyMonitor& monitor) {
  // Screen pixels are taller than wide: each row goes out v times side by side.
  const int v = screen.GetMaxY() < 201 ? 3 : 2;
  const DumpStep s = ComputeStep(screen.GetMaxX(), printer.SidewaysSize);
  const int h = PinsMinusOne(printer) + 1;
  const int bands = screen.GetMaxX() / h;

  const std::string_view init = UsesPrintScreenService(printer) ? std::string_view{} : printer.InitCode.str();
  out.text(init).text(printer.SetupCode).text(init);
  if (printer.ModeFlag) out.repeat(10, 4);  // four line feeds

  int count = printer.SidewaysMargin;
  for (int y = screen.GetMaxY() - 1; y >= 0; --y) count += v * Copies(y, s);

  HeadBytes head(out, IsOkidata(printer));
  for (int k = 0; k <= bands; ++k) {
    const int x0 = k * h;
    out.text(printer.GraphicsCode);
    if (printer.ModeFlag) out.word_le(count);
    out.repeat(0, printer.SidewaysMargin);
    // The bottom row GetMaxY is never printed; the chart's bottom edge is at the left.
    for (int y = screen.GetMaxY() - 1; y >= 0; --y) {
      const uint8_t b = PackRow(screen, printer, x0, y);
      for (int r = 0; r < v; ++r) {
        if (monitor.KeyPending()) return OutputEnd::Stopped;  // no end codes, no reset
        for (int copy = Copies(y, s); copy > 0; --copy) head.Send(b);
      }
    }
    if (printer.ModeFlag) out.repeat(0, 50);
    out.text(printer.EndLineCodeA).text(printer.EndLineCodeB);
    out.Flush();
  }
  out.text(printer.ResetCode);
  return OutputEnd::Complete;
}

OutputEnd DotMatrixDump(const ScreenImage& screen, const PrinterDriverRecord& printer, bool upright,
                        ByteSink& out, HardcopyMonitor& monitor, std::string_view progress_text) {
  return upright ? UprightDump(screen, printer, out, monitor, progress_text)
                 : SidewaysDump(screen, printer, out, monitor);
}
