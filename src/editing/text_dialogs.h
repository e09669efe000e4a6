#pragma once
// The chart's texts: the three titles with their colours and density ratings, the notes
// with the Y-axis label and the label description, and the bar labels one at a time.
// Every text is edited in place, so a change stands also when its field is left with Esc.

struct Program;

// Edit-menu option 1. Up goes back one field; every other ending key goes on.
void EditTitles(Program& p);
// The titles' density ratings 0..4 (the prompts name 1..4); the vertical one if asked.
void EditTitleDensities(Program& p, bool ask_vertical);
// Edit-menu option 3. Esc in any field ends it; Up goes back one field.
void EditNotes(Program& p);
// Edit-menu option 5: label numbers outside the chart's bars are refused with the error
// beep and asked again.
void EditLabels(Program& p);

inline constexpr int TitleLength = 50;
inline constexpr int VerticalTitleLength = 40;
inline constexpr int YAxisLabelLength = 77;
inline constexpr int NoteLength = 23;
inline constexpr int LabelDescriptionLength = 40;
inline constexpr int MaxDensity = 4;
