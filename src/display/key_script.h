#pragma once
// Key scripts: the text that drives the program on the headless display. A printable
// character stands for its key; <NAME> for a named key; <lt> for a literal "<"; <#N> for
// the raw key code N (0..255); newlines are ignored; keys between { and } arrive together,
// typed ahead; <snap> asks for a snapshot when the program next waits for a key;
// <click:COL,ROW> (1-based cells of the text screen), <wheel:up> and <wheel:down> are
// mouse input, which becomes keys when the program reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/console/console.h"

// Mouse input of a delivery, in its place among the keys.
struct ScriptedMouse {
  std::size_t before = 0;  // it comes before bytes[before] (after them all at the end)
  MouseEvent event{MouseEvent::Kind::Click, 0, 0};
};

// Keys that reach the program together, each an ordinary code or 0 and a scan code.
struct KeyDelivery {
  std::vector<uint8_t> bytes;
  bool snap_before = false;  // a snapshot is written before these keys are handed over
  std::vector<ScriptedMouse> mouse;  // in the order typed
};

// Hands a delivery's keys and mouse input to the console's queue, in script order.
void Deliver(const KeyDelivery& delivery, Console& console);

struct KeyScript {
  std::vector<KeyDelivery> deliveries;
  bool snap_at_end = false;  // a <snap> after the last key
};

struct KeyScriptError {
  std::string message;
};

// Parses a script; on failure returns the error naming what was refused.
std::optional<KeyScript> ParseKeyScript(std::string_view text, KeyScriptError* error = nullptr);

// The key codes of one named key (without the brackets), or nothing for an unknown name.
std::optional<std::vector<uint8_t>> NamedKey(std::string_view name);
