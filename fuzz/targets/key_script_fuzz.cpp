// Key scripts: any text is parsed or refused with a message, and what is parsed is a list
// of deliveries the headless display can hand over: never an empty one (a wait that
// queues neither a key nor mouse input), mouse input on the screen and in its place among
// the keys, and the same list again when written back as raw key codes and mouse names.
#include <string>
#include <vector>

#include "display/key_script.h"
#include "support/fuzz_program.h"
#include "targets.h"

namespace {

std::string MouseName(const MouseEvent& event) {
  switch (event.kind) {
    case MouseEvent::Kind::WheelUp: return "<wheel:up>";
    case MouseEvent::Kind::WheelDown: return "<wheel:down>";
    case MouseEvent::Kind::Click: break;
  }
  return "<click:" + std::to_string(event.column + 1) + "," + std::to_string(event.row + 1) + ">";
}

std::string AsRawScript(const KeyScript& script) {
  std::string out;
  for (const KeyDelivery& d : script.deliveries) {
    if (d.snap_before) out += "<snap>";
    const bool group = d.bytes.size() + d.mouse.size() > 1;
    if (group) out += '{';
    std::size_t next_mouse = 0;
    for (std::size_t i = 0; i <= d.bytes.size(); ++i) {
      while (next_mouse < d.mouse.size() && d.mouse[next_mouse].before <= i) out += MouseName(d.mouse[next_mouse++].event);
      if (i < d.bytes.size()) out += "<#" + std::to_string(d.bytes[i]) + ">";
    }
    if (group) out += '}';
  }
  if (script.snap_at_end) out += "<SNAP>";
  return out;
}

bool SameMouse(const std::vector<ScriptedMouse>& a, const std::vector<ScriptedMouse>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].before != b[i].before || a[i].event.kind != b[i].event.kind || a[i].event.column != b[i].event.column ||
        a[i].event.row != b[i].event.row)
      return false;
  return true;
}

}  // namespace

void FuzzKeyScript(std::span<const uint8_t> data) {
  KeyScriptError error;
  const auto script = ParseKeyScript(fuzz::AsText(data), &error);
  if (!script) {
    if (error.message.empty()) fuzz::Fault("a refused key script without a message");
    return;
  }
  for (const KeyDelivery& d : script->deliveries) {
    if (d.bytes.empty() && d.mouse.empty()) fuzz::Fault("a key delivery without keys or mouse input");
    std::size_t before = 0;
    for (const ScriptedMouse& m : d.mouse) {
      if (m.before < before || m.before > d.bytes.size()) fuzz::Fault("mouse input out of its place among the keys");
      before = m.before;
      if (m.event.kind == MouseEvent::Kind::Click &&
          (m.event.column < 0 || m.event.column >= ScreenColumns || m.event.row < 0 || m.event.row >= ScreenRows))
        fuzz::Fault("a click off the screen");
    }
  }
  const auto again = ParseKeyScript(AsRawScript(*script));
  if (!again) fuzz::Fault("raw key codes refused");
  if (again->deliveries.size() != script->deliveries.size() || again->snap_at_end != script->snap_at_end)
    fuzz::Fault("raw key codes give other deliveries");
  for (std::size_t i = 0; i < again->deliveries.size(); ++i)
    if (again->deliveries[i].bytes != script->deliveries[i].bytes ||
        again->deliveries[i].snap_before != script->deliveries[i].snap_before ||
        !SameMouse(again->deliveries[i].mouse, script->deliveries[i].mouse))
      fuzz::Fault("raw key codes give other keys");
}
