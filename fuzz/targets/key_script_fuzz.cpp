// Key scripts: any text is parsed or refused with a message, and what is parsed is a list
// of deliveries the headless display can hand over: never an empty one (a wait that
// queues no key), and the same list again when written back as raw key codes.
#include <string>

#include "display/key_script.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

std::string AsRawScript(const KeyScript& script) {
  std::string out;
  for (const KeyDelivery& d : script.deliveries) {
    if (d.snap_before) out += "<snap>";
    const bool group = d.bytes.size() > 1;
    if (group) out += '{';
    for (uint8_t b : d.bytes) out += "<#" + std::to_string(b) + ">";
    if (group) out += '}';
  }
  if (script.snap_at_end) out += "<SNAP>";
  return out;
}

}  // namespace

void FuzzKeyScript(std::span<const uint8_t> data) {
  KeyScriptError error;
  const auto script = ParseKeyScript(fuzz::AsText(data), &error);
  if (!script) {
    if (error.message.empty()) fuzz::Fault("a refused key script without a message");
    return;
  }
  for (const KeyDelivery& d : script->deliveries)
    if (d.bytes.empty()) fuzz::Fault("a key delivery without keys");
  const auto again = ParseKeyScript(AsRawScript(*script));
  if (!again) fuzz::Fault("raw key codes refused");
  if (again->deliveries.size() != script->deliveries.size() || again->snap_at_end != script->snap_at_end)
    fuzz::Fault("raw key codes give other deliveries");
  for (std::size_t i = 0; i < again->deliveries.size(); ++i)
    if (again->deliveries[i].bytes != script->deliveries[i].bytes ||
        again->deliveries[i].snap_before != script->deliveries[i].snap_before)
      fuzz::Fault("raw key codes give other keys");
}
