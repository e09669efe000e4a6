/*
 * Turns the text of a key script into deliveries and hands a delivery to the console.
 * ParseKeyScript reads from left to right: a name in angle brackets is a mouse event or a key,
 * braces gather several of them into one delivery, and other characters go from UTF-8 through code
 * page 437 to one key byte. A snapshot mark stays pending until the next delivery takes it, or the
 * end of the script does. The first error ends the parse without a script.
 */
#include "display/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "shell/console/cp437.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Decodes one UTF-8 character at text[i]; advances i. Invalid bytes give nullopt.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  // The last byte needed is at i + extra, so a character cut off by the end of the text is refused
  // before the loop reads past it.
  if (i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

// ASCII stands for itself and the rest is looked up in the upper half of the code page. Control
// characters match neither, so a tab has to be written as <tab>.
std::optional<uint8_t> FromUnicode(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<uint8_t>(c);
  for (int b = 128; b < 256; ++b)
    if (cp437::ToUnicode[static_cast<std::size_t>(b)] == c) return static_cast<uint8_t>(b);
  return std::nullopt;
}

// The mouse input of <click:COL,ROW>, <wheel:up> or <wheel:down> (name in lower case).
// Refused (with the reason in why) when the cell is not on the screen; nothing when the
// name is not mouse input at all.
std::optional<MouseEvent> NamedMouse(const std::string& name, std::string& why) {
  if (name == "wheel:up") return MouseEvent{MouseEvent::Kind::WheelUp, 0, 0};
  if (name == "wheel:down") return MouseEvent{MouseEvent::Kind::WheelDown, 0, 0};
  constexpr std::string_view click = "click:";
  if (!name.starts_with(click)) return std::nullopt;
  const char* p = name.data() + click.size();
  const char* end = name.data() + name.size();
  int col = 0, row = 0;
  auto [after_col, ec1] = std::from_chars(p, end, col);
  // Malformed numbers leave why empty, so the parser goes on to report the name as an unknown key.
  if (ec1 != std::errc{} || after_col == end || *after_col != ',') return std::nullopt;
  auto [after_row, ec2] = std::from_chars(after_col + 1, end, row);
  if (ec2 != std::errc{} || after_row != end) return std::nullopt;
  if (col < 1 || col > ScreenColumns || row < 1 || row > ScreenRows) {
    why = "key script: <" + name + "> is off the 80x25 screen";
    return std::nullopt;
  }
  // The script counts cells from 1 and the event from 0: <click:1,1> becomes 0, 0.
  return MouseEvent{MouseEvent::Kind::Click, col - 1, row - 1};
}

}  // namespace

void Deliver(const KeyDelivery& delivery, Console& console) {
  std::size_t next_mouse = 0;
  // Runs one step past the last byte, so that mouse events placed after all the keys are posted
  // too. The events must be in rising order of their before count, which is the order the parser
  // appends them in.
  for (std::size_t i = 0; i <= delivery.bytes.size(); ++i) {
    while (next_mouse < delivery.mouse.size() && delivery.mouse[next_mouse].before <= i)
      console.PostMouse(delivery.mouse[next_mouse++].event);
    if (i < delivery.bytes.size()) console.PushKey(delivery.bytes[i]);
  }
}

std::optional<std::vector<uint8_t>> NamedKey(std::string_view name) {
  const std::string n = Lower(name);
  struct Named {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Keys without a character are two bytes, a zero and then a code, as DOS programs read them.
  // <lt> is needed because a plain "<" opens a name.
  static const Named table[] = {
      {"enter", {13}},       {"esc", {27}},         {"tab", {9}},          {"s-tab", {0, 15}},
      {"bksp", {8}},         {"del", {0, 83}},      {"ins", {0, 82}},      {"up", {0, 72}},
      {"down", {0, 80}},     {"left", {0, 75}},     {"right", {0, 77}},    {"home", {0, 71}},
      {"end", {0, 79}},      {"pgup", {0, 73}},     {"pgdn", {0, 81}},     {"lt", {'<'}},
  };
  for (const auto& k : table)
    if (n == k.name) return k.bytes;
  // F1 to F10 give the codes 59 to 68, so <f3> is 0, 61. The number must fill the rest of the name
  // and be in range; <f11> finds no key.
  if (n.size() >= 2 && n[0] == 'f') {
    int f = 0;
    auto [p, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), f);
    if (ec == std::errc{} && p == n.data() + n.size() && f >= 1 && f <= 10)
      return std::vector<uint8_t>{0, static_cast<uint8_t>(58 + f)};
  }
  if (n.size() == 3 && n[0] == 'a' && n[1] == '-' && n[2] >= '0' && n[2] <= '9') {
    // The digits count in keyboard order, with 0 after 9: <a-1> gives 120 and <a-0> gives 129.
    const int digit = n[2] == '0' ? 10 : n[2] - '0';
    return std::vector<uint8_t>{0, static_cast<uint8_t>(119 + digit)};
  }
  if (n.size() == 3 && n[0] == 'c' && n[1] == '-' && n[2] >= 'a' && n[2] <= 'z')
    return std::vector<uint8_t>{static_cast<uint8_t>(n[2] - 'a' + 1)};
  // One byte by its number, so <#27> equals <esc>. A two-byte key written this way needs a group
  // to arrive in one delivery: {<#0><#72>} equals <up>.
  if (n.size() >= 2 && n[0] == '#') {
    int code = 0;
    auto [p, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), code);
    if (ec == std::errc{} && p == n.data() + n.size() && code >= 0 && code <= 255)
      return std::vector<uint8_t>{static_cast<uint8_t>(code)};
  }
  return std::nullopt;
}

std::optional<KeyScript> ParseKeyScript(std::string_view text, KeyScriptError* error) {
  KeyScript script;
  bool snap_pending = false;
  bool in_group = false;
  KeyDelivery group;
  auto fail = [&](std::string message) -> std::optional<KeyScript> {
    if (error != nullptr) error->message = std::move(message);
    return std::nullopt;
  };
  auto deliver = [&](std::vector<uint8_t> bytes) {
    // A group took over any pending snapshot when it opened, so its keys only add bytes. Outside a
    // group each key is a delivery of its own, and the first one uses up the mark.
    if (in_group) {
      group.bytes.insert(group.bytes.end(), bytes.begin(), bytes.end());
      return;
    }
    script.deliveries.push_back(KeyDelivery{std::move(bytes), snap_pending, {}});
    snap_pending = false;
  };
  auto deliver_mouse = [&](const MouseEvent& event) {
    if (in_group) {
      // The count of bytes so far keeps the event's place among the keys: in {a<click:5,3>b} it is
      // 1, so Deliver posts the click between a and b.
      group.mouse.push_back(ScriptedMouse{group.bytes.size(), event});
      return;
    }
    script.deliveries.push_back(KeyDelivery{{}, snap_pending, {ScriptedMouse{0, event}}});
    snap_pending = false;
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Line ends only lay out the script; the Enter key is written <enter>.
    if (c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '{') {
      if (in_group) return fail("key script: \"{\" inside a group");
      in_group = true;
      group = KeyDelivery{{}, snap_pending, {}};
      snap_pending = false;
      ++i;
      continue;
    }
    if (c == '}') {
      if (!in_group) return fail("key script: \"}\" without \"{\"");
      in_group = false;
      if (!group.bytes.empty() || !group.mouse.empty()) {
        script.deliveries.push_back(std::move(group));
      } else if (group.snap_before) {
        // An empty group makes no delivery, so it hands its snapshot mark on: in <snap>{}a the
        // snapshot still comes before a.
        snap_pending = true;
      }
      group = KeyDelivery{};
      ++i;
      continue;
    }
    if (c == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close == std::string_view::npos) return fail("key script: unclosed \"<\"");
      const std::string_view name = text.substr(i + 1, close - i - 1);
      i = close + 1;
      if (Lower(name) == "snap") {
        // A snapshot belongs to a whole delivery, so it cannot fall between the keys of a group.
        if (in_group) return fail("key script: <snap> inside a group");
        snap_pending = true;
        continue;
      }
      std::string why;
      if (auto mouse = NamedMouse(Lower(name), why)) {
        deliver_mouse(*mouse);
        continue;
      }
      // NamedMouse returns nothing both for a refused click and for a name that is no mouse input;
      // only why tells them apart, so it is looked at before the name is tried as a key.
      if (!why.empty()) return fail(why);
      auto bytes = NamedKey(name);
      if (!bytes) return fail("key script: unknown key <" + std::string(name) + ">");
      deliver(std::move(*bytes));
      continue;
    }
    std::size_t at = i;
    auto code_point = DecodeUtf8(text, at);
    if (!code_point) return fail("key script: a byte that is not UTF-8");
    auto byte = FromUnicode(*code_point);
    if (!byte) return fail("key script: a character without a key");
    i = at;
    deliver({*byte});
  }
  if (in_group) return fail("key script: \"{\" without \"}\"");
  // A mark that no delivery took is kept for the moment the keys run out.
  script.snap_at_end = snap_pending;
  return script;
}
