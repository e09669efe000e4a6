#pragma once
// The hardcopy monitor of the running program: keys from the console, progress drawn on
// the graphics screen.
#include <string_view>

#include "hardcopy/hardcopy_monitor.h"

struct Program;

class ScreenMonitor : public HardcopyMonitor {
 public:
  explicit ScreenMonitor(Program& p) : p_(p) {}
  bool KeyPending() override;
  uint8_t ReadKey() override;
  void ShowText(std::string_view text) override;
  void MarkRow(int y) override;

 private:
  Program& p_;
};

// The drawing state of the printer back ends: exclusive-or lines in colour 15 on
// background 0, solid fill in colour 0, the default font, text centred with its top at
// the current point.
void SetOutputDrawingState(Program& p);
// The same for the film output, which leaves the chart's screen background as it is.
void SetFilmDrawingState(Program& p);
