#pragma once
// Single bar values, the fill patterns and colours of a range of bars (chosen on the
// graphics screen over a row of samples), the decimal places, the space between bars and
// the two background colours.
struct Program;

// What the dialogs accept: pattern and colour numbers, the custom bar width in percent.
inline constexpr int MaxPatternNumber = 10;
inline constexpr int MaxColorNumber = 15;
inline constexpr int MinWidthPercent = 20;
inline constexpr int MaxWidthPercent = 255;

// Edit-menu option 4. A value number outside the chart's bars ends the dialog in the
// first pass and is asked again after a yes to "Change another value?".
void EditBarValues(Program& p);
// Edit-menu option 7: asks a range of bars and their patterns and colours. With no bars
// it returns at once.
void SelectBarPatterns(Program& p);
// Pattern (0..10) and colour (0..15) of bars first..last on the graphics screen; nothing
// is asked when first is greater than last.
void EnterPatternsAndColors(Program& p, int first, int last);
// The ten fill patterns with their numbers along the top of the graphics screen.
void ShowPatternSamples(Program& p);
// Edit-menu option 9.
void EditDecimals(Program& p);
// Edit-menu option 10, the chart's BarWidth: no space, small or larger space, or a custom
// width typed as a percentage that rounds to 20..255.
void EditBarWidth(Program& p);
// Edit-menu option 19; a vertical 2D chart is also asked about increment lines.
void EditBackgroundColors(Program& p);
