#pragma once
// A program in a scratch folder of its own, over a scripted console, with graphics started
// as at program start and the screen back in text mode: what the document room's routines
// expect to find.
#include <string_view>

#include "support/scripted_program.h"

struct DocumentHarness : StartedProgram {
  explicit DocumentHarness(std::string_view keys = "") : StartedProgram(keys) {}
};
