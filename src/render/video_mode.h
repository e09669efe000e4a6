#pragma once
// Graphics start-up and the video mode in which every chart is drawn: the linked-in
// drivers and fonts, vidmode.dat, adapter detection and the VIDEO MODE CHANGE command.
struct Program;

// Registers the drivers and fonts held in the program; a failure ends the program with
// exit code 1 after one console line naming what failed.
void RegisterGraphics(Program& p);
// Reads vidmode.dat, or creates it with the detected adapter's highest mode.
void LoadVideoMode(Program& p);
// Initialises graphics with detection and learns the adapter's modes; leaves the screen
// in graphics mode. A failure ends the program with exit code 1.
void StartGraphics(Program& p, int requested_mode);
// Main-menu command 9.
void ChangeVideoMode(Program& p);

inline constexpr const char* VideoModeFile = "vidmode.dat";
