#pragma once
// Changes to the number of bars, and the exploded pie slices.

struct Program;

// Edit-menu option 12: the bars after the one deleted move up one place with their
// value, label, colour, pattern and breakout mark; exclusion marks and exploded slices
// stay with the position. On a full table the freed last slot keeps what it held.
void DeleteBar(Program& p);
// Edit-menu option 13: a copy of bar n is inserted after it and edited. A full table of
// 80 bars is refused with the error beep.
void InsertBar(Program& p);
// Edit-menu option 24: marks or unmarks pie slices 1..15 (a pie chart only; a bar chart
// only gets the listing).
void ExplodePieSlices(Program& p);
