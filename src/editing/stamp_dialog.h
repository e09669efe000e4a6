#pragma once
// The chart's file name as a stamp on the chart: switched on and off, edited, and moved
// with the cursor keys over the drawn chart.
#include <string_view>

struct Program;

// Edit-menu option 30. The chart's FileName leaves as the bare name, or, after a
// positioning, as the data path and the bare name in capitals. The cursor step of the
// positioning starts at 5 pixels when the dialog opens and is kept until it ends.
void FilenameStampDialog(Program& p);

// "+" draws a cross of 11 by 11 pixels centred on (x, y) and moves there; any other text
// is written at (x, y).
void DrawMarker(Program& p, int x, int y, std::string_view text);

inline constexpr int StampNameLength = 8;
inline constexpr int StartCursorStep = 5;
