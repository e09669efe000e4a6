/*
 * Translates one mouse event into key bytes by looking at the buttons first and the list entries
 * after them, so a button wins where both cover a cell.
 */
#include "shell/console/console.h"

std::vector<uint8_t> KeysForMouse(const ClickTargets& targets, const MouseEvent& event) {
  const std::size_t count = targets.entries.size();
  // False for an empty list or a highlight past its end; the wheel and entry clicks then give no
  // keys, while buttons still work.
  const bool list = targets.highlighted < count;
  switch (event.kind) {
    case MouseEvent::Kind::WheelUp:
      if (list) return {0, Scan::Up};
      return {};
    case MouseEvent::Kind::WheelDown:
      if (list) return {0, Scan::Down};
      return {};
    case MouseEvent::Kind::Click:
      break;
  }
  for (const ClickTargets::Button& button : targets.buttons)
    if (button.span.Contains(event.column, event.row)) return button.keys;
  if (!list) return {};
  for (std::size_t i = 0; i < count; ++i) {
    if (!targets.entries[i].Contains(event.column, event.row)) continue;
    if (i == targets.highlighted) return {13};
    // The highlight walks there as the arrow keys move it, never around the wrap.
    const uint8_t scan = i > targets.highlighted ? Scan::Down : Scan::Up;
    // With entry 1 highlighted, a click on entry 3 gives two steps: 0, 80, 0, 80.
    const std::size_t steps = i > targets.highlighted ? i - targets.highlighted : targets.highlighted - i;
    std::vector<uint8_t> keys;
    for (std::size_t s = 0; s < steps; ++s) keys.insert(keys.end(), {0, scan});
    return keys;
  }
  return {};
}
