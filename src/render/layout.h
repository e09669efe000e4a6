#pragma once
// The plot area and the value axis of a chart: default margins and the automatic scale,
// the scale dialog of the main menu, moving the margins on the drawn chart, and the
// small rules every plotter shares (number texts, the count of scale lines, colours and
// the forced colours of monochrome adapters).
#include <string>
#include <string_view>

struct Program;

// Default margins in pixels of the video mode and an automatic scale for count bars.
// Texts are measured in the video mode: outside graphics the mode is switched on for
// the measures and left again.
void ResetLayout(Program& p, bool in_graphics, int count);
// Scale from 0 to one and a half times the largest value, in five steps.
void AutoScale(Program& p, int count);
// The pixel width kept for the bar labels in font, at the data size.
int LabelTextWidth(Program& p, int font, int count);
// Main-menu command "UPPER/LOWER SCALE & INCREMENT".
void EditScale(Program& p);
// Moves the corners of the chart's plot area (its margins) with the arrow keys over the
// chart just drawn: first the top left corner, Enter switches to the bottom right one and
// back, Esc ends.
void PositionMargins(Program& p);

// Scale lines from ScaleLower to ScaleUpper in steps of ScaleIncrement, both ends
// included; 0 for a zero increment. A scale of fewer than two lines draws none.
int ScaleLineCount(const Program& p);

// The drawing colour; on a monochrome adapter colour 1, and the titles go to colour 1.
void SetDrawColor(Program& p, int color);
// The colour of the screen background, where the adapter has colours.
void SetScreenBackground(Program& p, int color);
// A colour that stands out on background: becomes the drawing and console text colour.
void ContrastColor(Program& p, int& color, int background);
// On a monochrome adapter every colour of the chart becomes 1 on 0, in the chart itself.
void ApplyMonochrome(Program& p, int count);
// The colour numbers 1..15 in their colours on a console row, for the colour dialogs.
void ShowColorNumbers(Program& p, int row);
// The same on the graphics screen at the current position.
void DrawColorNumbers(Program& p);

// Messages of the scale dialog.
inline constexpr std::string_view ScaleLimitsMessage = "Lower Y1 limit can't be greater than Upper limit";
inline constexpr std::string_view IncrementRangeMessage = "Increment out of range.";
