#pragma once
// The bar sort that every Pareto plot runs before drawing (the editing room's).
#if __has_include("editing/sort.h")
#include "editing/sort.h"
#else
struct Program;
void SortBars(Program& p, int count);
#endif
