#pragma once
// The layout routines the chart readers end in (a load without margins, a merge and a
// DIF import lay the chart out afresh).
#if __has_include("render/layout.h")
#include "render/layout.h"
#else
struct Program;
void ResetLayout(Program& p, bool in_graphics, int count);
void AutoScale(Program& p, int count);
#endif
