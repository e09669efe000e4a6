#pragma once
// What the error screen calls each run-time error code.
#include <string_view>

// The message of a code, as the error screen shows it; "Undefined error" for any other.
std::string_view ErrorMessage(int code);
