/*
 * Converts a list of printers between an editable text and the bytes and lines of the two printer
 * files. ParsePrinterTable splits the text into "Field = value" lines and passes a value to the
 * setter found under the field's name; PrinterName opens an entry, and the fields after it go to
 * the latest one. The first error ends the parse and leaves no entries. FormatPrinterTable writes
 * such a text again. PrinterDatBytes and PrinterDesText keep the order of the list, so that an
 * entry and its description share one number.
 */
#include "hardcopy/printer_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "hardcopy/printer_codec.h"
#include "numbers/real48.h"

namespace {

// The room in the disk field. EncodePrinterRecord would cut a longer code without a word, so the
// parser refuses it instead.
constexpr std::size_t ControlStringMax = 20;
constexpr std::size_t PrinterNameMax = 20;
constexpr std::size_t DescriptionMax = 80;

// ASCII names of the control characters, by code; 32 is SP and 127 DEL.
constexpr std::array<std::string_view, 32> ControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// The position in the table is the code: "ESC" is found at index 27. Capitals count, so "esc" is
// no name.
std::optional<int> NamedByte(std::string_view name) {
  for (std::size_t i = 0; i < ControlNames.size(); ++i)
    if (ControlNames[i] == name) return static_cast<int>(i);
  if (name == "SP") return 32;
  if (name == "DEL") return 127;
  return std::nullopt;
}

// Also drops a carriage return, so a text with CR LF line ends parses like one with LF. The result
// points into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole text has to be a number: "12x" stops before the end and gives nothing, as do an empty
// text and a value too large for long.
std::optional<long> ParseLong(std::string_view s) {
  s = Trim(s);
  long value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The copy gives strtod the closing zero byte that a string_view need not have. Words such as
// "nan" get through here and are refused by the range test of real_field.
std::optional<double> ParseDouble(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  std::string copy(s);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

// Lower case only: "True" gives nothing.
std::optional<bool> ParseFlag(std::string_view s) {
  s = Trim(s);
  if (s == "true" || s == "yes" || s == "1") return true;
  if (s == "false" || s == "no" || s == "0") return false;
  return std::nullopt;
}

std::string Decimal(long v) { return std::to_string(v); }

// to_chars gives the shortest text that reads back as the same double, for example 0.5.
std::string FormatReal(double v) {
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

}  // namespace

// Reads quoted texts, control names and decimal bytes in any mix: ESC "A" 8 gives the bytes 27,
// 65, 8. An empty notation gives an empty string, which is a success; on failure nothing is
// returned, and the reason is stored if error is not null.
std::optional<std::string> ParseControlString(std::string_view notation, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string out;
  std::string_view rest = notation;
  for (;;) {
    rest = Trim(rest);
    if (rest.empty()) break;
    if (rest.front() == '"') {
      // The next quote ends the text, with no way to escape it; a quote as a byte has to be
      // written as 34.
      const std::size_t close = rest.find('"', 1);
      if (close == std::string_view::npos) return fail("a quoted text is not closed");
      out.append(rest.substr(1, close - 1));
      rest.remove_prefix(close + 1);
      continue;
    }
    // A quote ends an item too, so ESC"A" works without a blank between.
    std::size_t end = rest.find_first_of(" \t\"");
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view item = rest.substr(0, end);
    rest.remove_prefix(end);
    if (auto named = NamedByte(item)) {
      out.push_back(static_cast<char>(*named));
    } else if (const long number = ParseLong(item).value_or(-1); number >= 0 && number <= 255) {
      out.push_back(static_cast<char>(number));
    } else {
      // Reached by unknown words and by numbers outside 0..255 alike: a word that is no number was
      // turned into -1 by the test above.
      return fail("\"" + std::string(item) + "\" is neither a byte 0..255 nor a control character's name");
    }
  }
  return out;
}

// The reverse of ParseControlString: 27, 65, 0 becomes ESC "A" 0. Printable characters collect in
// quoted until another byte or the end comes, and items are separated by one blank.
std::string FormatControlString(std::string_view bytes) {
  std::string out;
  std::string quoted;
  auto item = [&](const std::string& s) {
    if (!out.empty()) out.push_back(' ');
    out += s;
  };
  // Has to run before an unquoted item is added and once more at the end; otherwise the collected
  // text would come out of order or be lost.
  auto close_quote = [&] {
    if (quoted.empty()) return;
    item("\"" + quoted + "\"");
    quoted.clear();
  };
  for (char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    // The quote is left out of the quoted characters and goes out as 34, since the parser would
    // take it for the end of the text.
    if (b >= 32 && b < 127 && b != '"') {
      quoted.push_back(ch);
      continue;
    }
    close_quote();
    // The control characters that printers' codes use as commands go by name; others,
    // mostly the numbers after a command, as decimal bytes.
    constexpr std::string_view commands[] = {"STX", "ETX", "BS", "HT", "LF", "FF", "CR", "SO", "SI", "ESC"};
    // The test for b < 32 must stand first, as it guards the index into the 32 names.
    const bool named = b < 32 && std::find(std::begin(commands), std::end(commands), ControlNames[b]) != std::end(commands);
    item(named ? std::string(ControlNames[b]) : Decimal(b));
  }
  close_quote();
  return out;
}

PrinterTable ParsePrinterTable(std::string_view text) {
  PrinterTable table;
  int line_number = 0;
  // Drops the entries read so far, so an error never comes with half a table. The line number is
  // captured by reference and is the one reached at the time of the call.
  auto fail = [&](const std::string& why) {
    table.entries.clear();
    table.error = "line " + std::to_string(line_number) + ": " + why;
    return table;
  };

  using Setter = std::function<std::string(PrinterTableEntry&, std::string_view)>;
  // Makes a setter for the given member. A setter returns an empty string when it has stored the
  // value and otherwise the reason why not.
  auto integer_field = [](int16_t PrinterDriverRecord::*field) -> Setter {
    return [field](PrinterTableEntry& e, std::string_view v) -> std::string {
      auto n = ParseLong(v);
      // Tested before narrowing: 40000 would otherwise be stored as -25536.
      if (!n || *n < -32768 || *n > 32767) return "not an integer -32768..32767";
      e.record.*field = static_cast<int16_t>(*n);
      return {};
    };
  };
  auto code_field = [](FixedText<20> PrinterDriverRecord::*field) -> Setter {
    return [field](PrinterTableEntry& e, std::string_view v) -> std::string {
      std::string why;
      auto bytes = ParseControlString(v, &why);
      if (!bytes) return why;
      // Counts the bytes that result, not the notation: ESC is three letters but one byte.
      if (bytes->size() > ControlStringMax) return "a control string holds at most 20 bytes";
      e.record.*field = *bytes;
      return {};
    };
  };
  auto real_field = [](double PrinterDriverRecord::*field) -> Setter {
    return [field](PrinterTableEntry& e, std::string_view v) -> std::string {
      auto r = ParseDouble(v);
      // The negated range test also refuses a value that is not a number.
      if (!r || !(*r >= 0.0 && *r <= 1.0)) return "not a fraction 0..1";
      // Rounded now to what the 6-byte real can hold, so the entry in memory matches the one that
      // will be written.
      e.record.*field = RoundToReal48(*r);
      return {};
    };
  };
  // std::less<> lets find() take the string_view key without making a string of it.
  const std::map<std::string, Setter, std::less<>> setters = {
      {"Description",
       [](PrinterTableEntry& e, std::string_view v) -> std::string {
         if (v.size() > DescriptionMax) return "a description holds at most 80 characters";
         e.description = v;
         return {};
       }},
      {"Source",
       [](PrinterTableEntry& e, std::string_view v) -> std::string {
         // Sources add up when the line is repeated; for the other fields in this table a later
         // line replaces the earlier value.
         e.sources.emplace_back(v);
         return {};
       }},
      {"UprightSize", integer_field(&PrinterDriverRecord::UprightSize)},
      {"SidewaysSize", integer_field(&PrinterDriverRecord::SidewaysSize)},
      {"MaxWidth", integer_field(&PrinterDriverRecord::MaxWidth)},
      {"UprightMargin", integer_field(&PrinterDriverRecord::UprightMargin)},
      {"SidewaysMargin", integer_field(&PrinterDriverRecord::SidewaysMargin)},
      {"InitCode", code_field(&PrinterDriverRecord::InitCode)},
      {"GraphicsCode", code_field(&PrinterDriverRecord::GraphicsCode)},
      {"EndLineCodeA", code_field(&PrinterDriverRecord::EndLineCodeA)},
      {"EndLineCodeB", code_field(&PrinterDriverRecord::EndLineCodeB)},
      {"ResetCode", code_field(&PrinterDriverRecord::ResetCode)},
      {"SetupCode", code_field(&PrinterDriverRecord::SetupCode)},
      {"PinBits",
       [](PrinterTableEntry& e, std::string_view v) -> std::string {
         // Collected aside and stored once the whole line has been accepted. Missing numbers stay
         // 0: "1 2" gives 1, 2 and six zeros.
         std::array<uint8_t, 8> bits{};
         std::size_t n = 0;
         v = Trim(v);
         while (!v.empty()) {
           std::size_t end = v.find_first_of(" \t");
           if (end == std::string_view::npos) end = v.size();
           auto b = ParseLong(v.substr(0, end));
           if (!b || *b < 0 || *b > 255) return "pin bits are bytes 0..255";
           // Tested before the store below, which a ninth number would put past the end of the
           // array.
           if (n == bits.size()) return "at most 8 pin bits";
           bits[n++] = static_cast<uint8_t>(*b);
           v = Trim(v.substr(end));
         }
         e.record.PinBits = bits;
         return {};
       }},
      {"PinsMinusOne",
       [](PrinterTableEntry& e, std::string_view v) -> std::string {
         auto n = ParseLong(v);
         // The same upper limit that DecodePrinterRecord applies, but as an error rather than a
         // silent change.
         if (!n || *n < 0 || *n > 7) return "PinsMinusOne is 0..7";
         e.record.PinsMinusOne = static_cast<uint8_t>(*n);
         return {};
       }},
      {"ModeFlag",
       [](PrinterTableEntry& e, std::string_view v) -> std::string {
         auto f = ParseFlag(v);
         if (!f) return "ModeFlag is true or false";
         e.record.ModeFlag = *f;
         return {};
       }},
      {"MaxImageWidth", real_field(&PrinterDriverRecord::MaxImageWidth)},
      {"MaxImageHeight", real_field(&PrinterDriverRecord::MaxImageHeight)},
  };

  std::string_view rest = text;
  while (!rest.empty()) {
    ++line_number;
    std::size_t end = rest.find('\n');
    // On a last line without a newline, end is npos and substr takes all that is left.
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    line = Trim(line);
    // A # starts a comment only at the front of a line; later in a line it belongs to the value.
    // Skipped lines have been counted already, so error numbers match the text.
    if (line.empty() || line.front() == '#') continue;
    // The first equals sign divides the line, so a value may contain more of them.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fail("expected \"Field = value\"");
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    // Handled apart from the setters because it creates the entry that they need.
    if (key == "PrinterName") {
      if (value.empty()) return fail("a printer needs a name");
      if (value.size() > PrinterNameMax) return fail("a printer name holds at most 20 characters");
      PrinterTableEntry entry;
      entry.record.PrinterName = value;
      // The position in the table, from 1, which is also the number ReadPrinterEntry expects.
      entry.record.Selection = static_cast<int16_t>(table.entries.size() + 1);
      table.entries.push_back(std::move(entry));
      continue;
    }
    auto setter = setters.find(key);
    if (setter == setters.end()) return fail("unknown field \"" + std::string(key) + "\"");
    // Must come before the setter runs: back() of an empty vector is undefined.
    if (table.entries.empty()) return fail("a field before the first PrinterName");
    if (std::string why = setter->second(table.entries.back(), value); !why.empty())
      return fail(std::string(key) + ": " + why);
  }
  if (table.entries.empty()) {
    table.error = "the table holds no printer";
    return table;
  }
  // Selection has 16 bits, so beyond this count the numbers given out in the loop would have
  // wrapped.
  if (table.entries.size() > 32767) return fail("too many printers");
  return table;
}

std::string FormatPrinterTable(const std::vector<PrinterTableEntry>& entries) {
  std::string out;
  auto line = [&](std::string_view key, const std::string& value) {
    out += key;
    // Lines up the equals signs: PrinterName has 11 letters and gets 4 blanks. A key of 15 or more
    // still gets one.
    out.append(key.size() < 15 ? 15 - key.size() : 1, ' ');
    // No blank after the sign when the value is empty, which avoids trailing blanks; the parser
    // reads it as an empty value.
    out += value.empty() ? "=" : "= ";
    out += value;
    out += '\n';
  };
  // Selection is not written, since parsing gives it again from the position. The order of the
  // entries therefore carries meaning.
  for (const PrinterTableEntry& e : entries) {
    const PrinterDriverRecord& r = e.record;
    if (!out.empty()) out += '\n';
    line("PrinterName", r.PrinterName.str());
    line("Description", e.description);
    for (const std::string& s : e.sources) line("Source", s);
    line("UprightSize", Decimal(r.UprightSize));
    line("SidewaysSize", Decimal(r.SidewaysSize));
    line("MaxWidth", Decimal(r.MaxWidth));
    line("UprightMargin", Decimal(r.UprightMargin));
    line("SidewaysMargin", Decimal(r.SidewaysMargin));
    line("InitCode", FormatControlString(r.InitCode));
    line("SetupCode", FormatControlString(r.SetupCode));
    line("GraphicsCode", FormatControlString(r.GraphicsCode));
    line("EndLineCodeA", FormatControlString(r.EndLineCodeA));
    line("EndLineCodeB", FormatControlString(r.EndLineCodeB));
    line("ResetCode", FormatControlString(r.ResetCode));
    std::string bits;
    // All eight bytes are written, zeros included, with a blank before the second and later ones.
    for (uint8_t b : r.PinBits) bits += (bits.empty() ? "" : " ") + Decimal(b);
    line("PinBits", bits);
    line("PinsMinusOne", Decimal(r.PinsMinusOne));
    line("ModeFlag", r.ModeFlag ? "true" : "false");
    line("MaxImageWidth", FormatReal(r.MaxImageWidth));
    line("MaxImageHeight", FormatReal(r.MaxImageHeight));
  }
  return out;
}

// Entries follow one another without header or gap, so entry n starts at (n - 1) * 181, where
// ReadPrinterEntry looks for it.
std::vector<uint8_t> PrinterDatBytes(const std::vector<PrinterTableEntry>& entries) {
  std::vector<uint8_t> out;
  out.reserve(entries.size() * PrinterDriverRecordSize);
  for (const PrinterTableEntry& e : entries) {
    const RecordBytes bytes = EncodePrinterRecord(e.record);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// An empty description still makes a line; without it, the numbers in the printer menu would slip
// against the entries.
std::string PrinterDesText(const std::vector<PrinterTableEntry>& entries) {
  std::string out;
  for (const PrinterTableEntry& e : entries) out += e.description + "\r\n";
  return out;
}
