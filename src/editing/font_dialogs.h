#pragma once
// The stroked font and the character size of the three titles and of the values written
// on the chart, chosen on the graphics screen with the text shown as it will look.
#include <cstdint>
#include <string_view>

struct Program;

// Edit-menu option 6: a text menu of the four texts (F1..F4); a title whose text is
// blank, or the vertical title of a horizontal chart, is refused with the error beep.
// The caller returns to text mode afterwards.
void EditFonts(Program& p);

// The texts of the chart that keep a font and a size of their own, in the order of their
// keys F1..F4 in the font menu.
enum class FontText { TopTitle, SecondTitle, VerticalTitle, DataDisplay };

// Shows the text (for the data display DataDisplaySample) in its font and size and
// changes them with the keys (digits 1..5 choose a font, F1 the style menu, Up and Down
// the size, Alt+1..Alt+0 sizes 1..10) until Enter is confirmed; Esc at the confirmation
// gives back the font and size of the start. A sample holding "DATA DISPLAY FONT" (the
// values written on the chart) may only take the small and the default font. Marks the
// chart modified in any case.
void FontSizeDialog(Program& p, FontText text);

// The five fonts by name, each in its own typeface; F1..F5 choose. Returns the font
// chosen, or font itself on Esc.
int16_t FontStyleMenu(Program& p, int16_t font, bool data_display);

inline constexpr std::string_view DataDisplaySample = "DATA DISPLAY FONT 4 OR 5 ONLY";
