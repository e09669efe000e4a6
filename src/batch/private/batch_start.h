#pragma once
// The program's state as start-up leaves it, for the commands without menus.
struct Program;

// Graphics registered and started in video_mode and back in text mode, the document
// reset as at start-up.
void StartBatchProgram(Program& p, int video_mode);
