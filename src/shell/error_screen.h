#pragma once
// The run-time error screen: what the user sees when a command fails on a file, a device
// or arithmetic. The main loop catches the RunError, shows this screen and starts over
// from the main menu with the chart as the failed command left it.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/error_message.h"

struct Program;
struct RunError;

// The text for a DOS or run-time error code; "Undefined error" for codes not in the table.

// The word as four capital hexadecimal digits, most significant first.
std::string HexWord(uint16_t w);

// The line between the code and the request to write them down (at most 58 characters).
inline constexpr std::string_view SupportNotice = " Your chart stays in memory as the command left it.";

// Back to the text screen, the error window (the printer's own message for code 160),
// Enter awaited, then up to five windows closed.
void ShowErrorScreen(Program& p, const RunError& error);
