#pragma once
// The program's spine: entry, start-up, the main command loop and the question about
// unsaved changes.
struct Program;

// Brings up the printer stream and the graphics library, then runs the main loop. Ends
// the program by throwing ProgramExit.
[[noreturn]] void ProgramEntry(Program& p);
// restart is true when the loop starts again after the error screen: no start-up then.
[[noreturn]] void RunMainLoop(Program& p, bool restart);
void SaveIfModified(Program& p);
// Carries out one main-menu command with its precondition.
void RunCommand(Program& p, int command);
