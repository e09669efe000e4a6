/*
 * Plain data without checks of its own: numbers start at zero, and limits such as 7 for
 * PinsMinusOne are kept by the code that fills it. A whole copy serves to restore an earlier
 * state.
 */
#pragma once
// One printer entry of the printer driver file, as held in memory.
#include <array>
#include <cstdint>

#include "host/fixed_text.h"

struct PrinterDriverRecord {
  FixedText<20> PrinterName;
  int16_t Selection = 0;
  int16_t UprightSize = 0;
  int16_t SidewaysSize = 0;
  int16_t MaxWidth = 0;
  int16_t UprightMargin = 0;
  int16_t SidewaysMargin = 0;
  FixedText<20> InitCode;
  FixedText<20> GraphicsCode;
  FixedText<20> EndLineCodeB;
  FixedText<20> ResetCode;
  FixedText<20> SetupCode;
  FixedText<20> EndLineCodeA;
  std::array<uint8_t, 8> PinBits{};
  uint8_t PinsMinusOne = 0;
  bool ModeFlag = false;
  double MaxImageWidth = 0;
  double MaxImageHeight = 0;
};
