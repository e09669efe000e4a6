#pragma once
// The dot-matrix screen dump: the screen packed into print-head bytes, one byte per dot
// column of a pass, framed by the control strings of the printer's driver entry. Upright
// prints bands of screen rows as on the screen; sideways prints bands of screen columns,
// the picture turned a quarter turn clockwise and stretched along the paper.
#include <cstdint>
#include <string_view>

#include "hardcopy/byte_sink.h"
#include "hardcopy/hardcopy_monitor.h"
#include "hardcopy/printer_record.h"
#include "hardcopy/screen_image.h"

// How the screen's GetMaxX columns become target dots: with expand, one column in every
// step is printed twice; without, one in every step is left out; step 0 keeps them all.
struct DumpStep {
  int step = 0;
  bool expand = true;
  friend bool operator==(const DumpStep&, const DumpStep&) = default;
};
DumpStep ComputeStep(int max_x, int target);

// The greatest x from max_x - 2 down to 0 with a printed pixel in rows y0..y0 + n; 0 when
// there is none. The two rightmost screen columns are never printed.
int RightmostLit(const ScreenImage& screen, int y0, int n);
// The pins of one dot column: pixels (x, y0 + i), i = 0..PinsMinusOne.
uint8_t PackColumn(const ScreenImage& screen, const PrinterDriverRecord& printer, int x, int y0);
// The pins of one sideways dot column: pixels (x0 + i, y).
uint8_t PackRow(const ScreenImage& screen, const PrinterDriverRecord& printer, int x0, int y);

// An entry whose InitCode is "INT 5" stands for the print-screen service.
bool UsesPrintScreenService(const PrinterDriverRecord& printer);
// Printers of this make take a graphics byte 3 as 3, 3.
bool IsOkidata(const PrinterDriverRecord& printer);

enum class OutputEnd { Complete, Stopped };

// progress_text is shown after the first band of an upright dump.
OutputEnd UprightDump(const ScreenImage& screen, const PrinterDriverRecord& printer, ByteSink& out,
                      HardcopyMonitor& monitor, std::string_view progress_text);
OutputEnd SidewaysDump(const ScreenImage& screen, const PrinterDriverRecord& printer, ByteSink& out,
                       HardcopyMonitor& monitor);
// The dump of either orientation. The print-screen service is rendered as the same dump
// in the entry's own graphics codes, with "INT 5" itself never sent: its sizes are the
// screen width, so every pixel becomes one dot.
OutputEnd DotMatrixDump(const ScreenImage& screen, const PrinterDriverRecord& printer, bool upright,
                        ByteSink& out, HardcopyMonitor& monitor, std::string_view progress_text);
