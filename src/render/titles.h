#pragma once
// The chart's texts that belong to no single bar: the top and second titles centred
// above the plot area, the vertical title written upwards left of the scale, the day and
// date, and the file-name stamp. A title's density rating d draws it (d + 1) x (d + 1)
// times, one pixel apart to the right and down, so that it looks heavier.
#include <string>
#include <string_view>

struct Program;

// Colour 1..15 (else 15), size 1..10 (else 2), font 0..10 (else 1), for this drawing only.
// Nothing is drawn for a blank title. Stands on the line above the second title.
void DrawTopTitle(Program& p, std::string_view title, int color, int top, int left, int right, int size,
                  int font, int density, bool three_d);
// Colour 1..15 (else 15), size 1..10 (else 1), font 0..10 (else 1). Stands one data-text
// height above top; its text style stays set for the caller.
void DrawSecondTitle(Program& p, std::string_view title, int color, int top, int left, int right, int size,
                     int font, int density, bool three_d);
// Size 1..10 (else 3), font 0..10 (else 1); the colour as given. Written upwards left of
// left, past the left scale numbers when there are any, centred on top..bottom.
void DrawVerticalTitle(Program& p, std::string_view title, int color, double upper, int decimals, int left,
                       int top, int bottom, int size, int font, int density, bool left_numbers);
// Today's weekday and date at (x, y) in the default font, when show.
void DrawChartDate(Program& p, int x, int y, bool show, int color);
// The chart's bare file name at the stamp position, when the chart asks for the stamp.
void DrawFilenameStamp(Program& p, std::string_view file_name);

// "Tuesday. 3/5/91": weekday 0 is Sunday; years from 2000 on give three digits.
std::string ChartDateText(int day_of_week, int year, int month, int day);
