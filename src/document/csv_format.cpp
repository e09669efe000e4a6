#include "document/csv_format.h"

#include <csv.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "document/code_page.h"
#include "document/private/file_names.h"
#include "host/host.h"
#include "numbers/number_text.h"

namespace {

constexpr std::size_t ReadPieceBytes = 1 << 20;
// The first row is looked at for its delimiter before the parser starts; a first row
// longer than this is decided on what it holds so far.
constexpr std::size_t DelimiterLookBytes = 64 * 1024;
// What is kept of each field: more than a label's 40 characters in UTF-8, and more than
// any number a value can be.
constexpr std::size_t KeptFieldBytes = 256;
constexpr int16_t MaxColor = 15;
// The bars a new chart gives slots that its file does not colour: grey, solid; a pie's
// slices each a pattern of their own.
constexpr int16_t NewBarColor = 7;
constexpr int16_t NewBarPattern = 10;
constexpr int PieSlicePatterns = 7;
constexpr int16_t MaxPattern = 10;

// libcsv grows its field buffer through this; refusing beyond the longest field keeps a
// line of many megabytes from taking as much memory.
void* BoundedRealloc(void* block, std::size_t size) {
  if (size > MaxCsvFieldBytes + 1024) return nullptr;
  return std::realloc(block, size);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// The number with its thousands separators taken out, when it has the shape of a grouped
// number: a sign, one to three digits, groups of a separator and three digits, and
// optionally the decimal mark with digits. Any other text is returned as it is.
std::string WithoutThousands(const std::string& text, char separator, char decimal_mark) {
  std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  const auto digits = [&](std::size_t from) {
    std::size_t k = from;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    return k - from;
  };
  const std::size_t lead = digits(i);
  if (lead < 1 || lead > 3) return text;
  i += lead;
  int groups = 0;
  while (i < text.size() && text[i] == separator) {
    if (digits(i + 1) != 3) return text;
    i += 4;
    ++groups;
  }
  if (groups == 0) return text;
  if (i < text.size() && (text[i] != decimal_mark || digits(i + 1) != text.size() - i - 1)) return text;
  std::string out;
  for (char ch : text)
    if (ch != separator) out += ch;
  return out;
}

struct Field {
  std::string text;  // the first KeptFieldBytes bytes
  bool cut = false;  // the field was longer
};
using Record = std::vector<Field>;

struct Columns {
  int label = -1, value = -1, color = -1, pattern = -1, excluded = -1;
};

// The delimiter of a table: the one of tab, semicolon and comma that its first row holds
// most often outside quotes; on a tie the rarer one in ordinary text wins (a semicolon
// row with decimal commas holds as many commas as semicolons).
char FindDelimiter(std::string_view head) {
  int tabs = 0, semicolons = 0, commas = 0;
  bool quoted = false;
  for (char ch : head) {
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    if (ch == '\n' || ch == '\r') break;
    tabs += ch == '\t';
    semicolons += ch == ';';
    commas += ch == ',';
  }
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons > 0 && semicolons >= commas) return ';';
  return ',';
}

}  // namespace

struct CsvReader::State {
  csv_parser parser{};
  bool parser_ready = false;
  char delimiter = ',';
  std::string head;  // bytes held back until the delimiter is known
  bool bom_checked = false;
  bool any_bytes = false;

  Record record;
  std::optional<Record> first;  // the first row, until the second shows what it is
  bool decided = false;
  Columns columns;
  long long rows = 0;  // rows ended so far, blank ones included

  CsvResult result;

  ~State() {
    if (parser_ready) csv_free(&parser);
  }

  bool Failed() const { return result.problem.has_value(); }
  void Problem(std::string what, long long row) {
    if (!Failed()) result.problem = CsvProblem{std::move(what), row};
  }

  std::optional<double> Number(const Field& field) const {
    if (field.cut) return std::nullopt;
    std::string text(TrimBlanks(field.text));
    // A semicolon table comes from a spreadsheet that writes a decimal comma, and maybe
    // points between thousands before it ("1.234,5"); the others may group thousands with
    // commas ("1,234.5", quoted). A grouping is taken only where it is unmistakable.
    const bool decimal_comma = delimiter == ';' && text.find(',') != std::string::npos;
    text = WithoutThousands(text, decimal_comma ? '.' : ',', decimal_comma ? ',' : '.');
    if (decimal_comma) {
      const std::size_t comma = text.find(',');
      if (text.find(',', comma + 1) != std::string::npos || text.find('.') != std::string::npos) return std::nullopt;
      text[comma] = '.';
    }
    const std::optional<double> value = ParseReal(text);
    if (!value) return std::nullopt;
    return *value + 0.0;  // -0 is 0
  }
  bool IsNumber(const Record& r, int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < r.size() && Number(r[static_cast<std::size_t>(column)]);
  }
  static bool IsBlankField(const Field& f) { return TrimBlanks(f.text).empty() && !f.cut; }
  bool IsText(const Record& r, std::size_t column) const {
    return !IsBlankField(r[column]) && !Number(r[column]);
  }
  int FirstNumberColumn(const Record& r, int after = -1) const {
    for (std::size_t i = static_cast<std::size_t>(after + 1); i < r.size(); ++i)
      if (Number(r[i])) return static_cast<int>(i);
    return -1;
  }

  static Columns NamedColumns(const Record& r) {
    Columns named;
    for (std::size_t i = 0; i < r.size(); ++i) {
      const std::string name = Lower(TrimBlanks(r[i].text));
      int* slot = name == "label" || name == "category"  ? &named.label
                  : name == "value" || name == "count"   ? &named.value
                  : name == "colour" || name == "color" ? &named.color
                  : name == "pattern"                    ? &named.pattern
                  : name == "excluded"                   ? &named.excluded
                                                         : nullptr;
      if (slot != nullptr && *slot < 0) *slot = static_cast<int>(i);
    }
    return named;
  }

  // What the first row is, from itself and the row below it (none in a one-row file).
  void Decide(const Record& r1, const Record* r2) {
    decided = true;
    Columns named = NamedColumns(r1);
    bool header = named.value >= 0;
    const Record* data = header ? r2 : &r1;
    Columns c = named;
    if (!header) {
      named = Columns{};  // names without a value column are no header's names: positions decide
      const int below = r2 != nullptr ? FirstNumberColumn(*r2) : -1;
      if (below >= 0 && !IsNumber(r1, below)) {
        header = true;
        data = r2;
        c = NamedColumns(r1);
        c.value = below;
      } else {
        c = Columns{};
        c.value = FirstNumberColumn(r1);
      }
    }
    if (data == nullptr) {
      Problem("there are no rows of data below the header", 1);
      return;
    }
    if (c.value < 0) {
      Problem("no column holds numbers", 0);
      return;
    }
    if (c.label < 0) {
      // The first text column of the first rows of data (a label may be left empty).
      const Record* second = header || r2 == nullptr ? nullptr : r2;
      for (const Record* r : {data, second})
        for (std::size_t i = 0; r != nullptr && i < r->size() && c.label < 0; ++i)
          if (static_cast<int>(i) != c.value && IsText(*r, i)) c.label = static_cast<int>(i);
      // All numbers (part numbers beside counts): the first column names the bar.
      const int next = FirstNumberColumn(*data, c.value);
      if (c.label < 0 && named.value < 0 && next >= 0) {
        c.label = c.value;
        c.value = next;
      }
    }
    columns = c;
    if (header) {
      Take(*r2, 2);
    } else {
      Take(r1, 1);
      if (r2 != nullptr) Take(*r2, 2);
    }
  }

  static const Field* At(const Record& r, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= r.size()) return nullptr;
    return &r[static_cast<std::size_t>(column)];
  }

  std::optional<int16_t> SmallNumber(const Record& r, int column, int16_t highest, std::string_view what,
                                     long long row) {
    const Field* f = At(r, column);
    if (f == nullptr || IsBlankField(*f)) return std::nullopt;
    const std::optional<int32_t> n = f->cut ? std::nullopt : ParseInteger(TrimBlanks(f->text));
    if (!n || *n < 0 || *n > highest) {
      Problem(std::string(what) + " \"" + document_detail::Utf8ToCp437(TrimBlanks(f->text), 20) + "\" is not 0 to " +
                  std::to_string(highest),
              row);
      return std::nullopt;
    }
    return static_cast<int16_t>(*n);
  }

  std::optional<bool> Flag(const Record& r, int column, long long row) {
    const Field* f = At(r, column);
    if (f == nullptr || IsBlankField(*f)) return std::nullopt;
    const std::string word = Lower(TrimBlanks(f->text));
    if (word == "1" || word == "yes" || word == "y" || word == "true") return true;
    if (word == "0" || word == "no" || word == "n" || word == "false") return false;
    Problem("excluded \"" + document_detail::Utf8ToCp437(TrimBlanks(f->text), 20) + "\" is not 1 or 0", row);
    return std::nullopt;
  }

  void Take(const Record& r, long long row) {
    if (Failed()) return;
    if (result.table.bars.size() >= static_cast<std::size_t>(MaxBars)) {
      ++result.table.rows_left_out;
      return;
    }
    CsvBar bar;
    const Field* value = At(r, columns.value);
    if (value == nullptr || IsBlankField(*value)) {
      Problem("the value is missing", row);
      return;
    }
    const std::optional<double> number = Number(*value);
    if (!number) {
      Problem("the value \"" + document_detail::Utf8ToCp437(TrimBlanks(value->text), 20) + "\" is not a number", row);
      return;
    }
    bar.value = *number;
    if (const Field* label = At(r, columns.label); label != nullptr) {
      const std::string text = document_detail::Utf8ToCp437(label->text, LabelLength);
      if (!text.empty()) bar.label = text;
    }
    bar.color = SmallNumber(r, columns.color, MaxColor, "the colour", row);
    bar.pattern = SmallNumber(r, columns.pattern, MaxPattern, "the pattern", row);
    bar.excluded = Flag(r, columns.excluded, row);
    if (!Failed()) result.table.bars.push_back(bar);
  }

  void EndRecord() {
    ++rows;
    Record r = std::move(record);
    record.clear();
    if (Failed()) return;
    if (std::all_of(r.begin(), r.end(), IsBlankField)) return;
    if (!decided) {
      if (!first) {
        first = std::move(r);
        return;
      }
      Decide(*first, &r);
      first.reset();
      return;
    }
    Take(r, rows);
  }

  static void OnField(void* bytes, std::size_t length, void* data) {
    State& s = *static_cast<State*>(data);
    if (s.record.size() >= MaxCsvColumns) return;
    Field f;
    f.cut = length > KeptFieldBytes;
    f.text.assign(static_cast<const char*>(bytes), std::min(length, KeptFieldBytes));
    s.record.push_back(std::move(f));
  }
  static void OnRecord(int, void* data) { static_cast<State*>(data)->EndRecord(); }

  void Parse(std::span<const uint8_t> bytes) {
    while (!bytes.empty() && !Failed()) {
      // A NUL byte is no part of any text table: the file is binary.
      const auto nul = std::find(bytes.begin(), bytes.end(), uint8_t{0});
      const std::span<const uint8_t> text = bytes.first(static_cast<std::size_t>(nul - bytes.begin()));
      const std::size_t taken = csv_parse(&parser, text.data(), text.size(), OnField, OnRecord, this);
      if (taken < text.size()) {
        ParserProblem();
        return;
      }
      if (nul != bytes.end()) {
        Problem("a NUL byte: this is not a text file", rows + 1);
        return;
      }
      bytes = bytes.subspan(text.size());
    }
  }

  void ParserProblem() {
    const int error = csv_error(&parser);
    if (error == CSV_ENOMEM || error == CSV_ETOOBIG)
      Problem("a field is longer than " + std::to_string(MaxCsvFieldBytes / 1024) + " KB (a quote not closed?)",
              rows + 1);
    else
      Problem("a quote is misplaced or not closed", rows + 1);
  }

  void StartParser() {
    if (parser_ready) return;
    std::string_view look = head;
    if (look.starts_with("\xEF\xBB\xBF")) look.remove_prefix(3);
    delimiter = FindDelimiter(look);
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_realloc_func(&parser, BoundedRealloc);
    parser_ready = true;
    std::string held = std::move(head);
    head.clear();
    if (std::string_view(held).starts_with("\xEF\xBB\xBF")) held.erase(0, 3);
    Parse(std::span(reinterpret_cast<const uint8_t*>(held.data()), held.size()));
  }

  void Feed(std::span<const uint8_t> bytes) {
    if (Failed() || bytes.empty()) return;
    any_bytes = true;
    if (parser_ready) {
      Parse(bytes);
      return;
    }
    if (const auto nul = std::find(bytes.begin(), bytes.end(), uint8_t{0}); nul != bytes.end() && head.empty()) {
      // Binary data at the start is said to be that, before anything else is found wrong.
      const std::string_view before(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(nul - bytes.begin()));
      long long row = 1;
      for (std::size_t i = 0; i < before.size(); ++i)
        row += before[i] == '\n' || (before[i] == '\r' && (i + 1 == before.size() || before[i + 1] != '\n'));
      Problem("a NUL byte: this is not a text file", row);
      return;
    }
    const std::size_t room = DelimiterLookBytes - head.size();
    const std::span<const uint8_t> part = bytes.first(std::min(room, bytes.size()));
    head.append(reinterpret_cast<const char*>(part.data()), part.size());
    // The first row is complete once an unquoted line end is held, or the room is full.
    bool quoted = false, row_ended = false;
    for (char ch : head) {
      if (ch == '"') quoted = !quoted;
      if (!quoted && (ch == '\n' || ch == '\r')) {
        row_ended = true;
        break;
      }
    }
    if (row_ended || head.size() >= DelimiterLookBytes) {
      StartParser();
      Parse(bytes.subspan(part.size()));
    }
  }

  CsvResult Finish() {
    if (!Failed()) {
      StartParser();
      if (!Failed() && csv_fini(&parser, OnField, OnRecord, this) != 0) ParserProblem();
    }
    if (!Failed() && !decided) {
      if (first)
        Decide(*first, nullptr);
      else
        Problem(any_bytes ? "it holds no rows of data" : "the file is empty", 0);
    }
    if (!Failed() && result.table.bars.empty()) Problem("it holds no rows of data", 0);
    if (Failed()) result.table = CsvTable{};
    return std::move(result);
  }
};

CsvReader::CsvReader() : state_(std::make_unique<State>()) {}
CsvReader::~CsvReader() = default;
void CsvReader::Feed(std::span<const uint8_t> bytes) { state_->Feed(bytes); }
bool CsvReader::Failed() const { return state_->Failed(); }
CsvResult CsvReader::Finish() { return state_->Finish(); }

CsvResult ReadCsv(std::span<const uint8_t> bytes) {
  CsvReader reader;
  reader.Feed(bytes);
  return reader.Finish();
}

CsvResult ReadCsvFile(Host& host, std::string_view name) {
  // Found once, so that each piece is read without looking for the name again.
  const std::string path = host.ResolvePath(name);
  CsvReader reader;
  for (std::uint64_t offset = 0; !reader.Failed();) {
    const std::vector<uint8_t> piece = host.ReadBytes(path, ReadPieceBytes, offset);
    reader.Feed(piece);
    offset += piece.size();
    if (piece.size() < ReadPieceBytes) break;
  }
  return reader.Finish();
}

int PutCsvBars(ChartDocument& c, const CsvTable& table) {
  for (int i = 1; i <= MaxBars; ++i) {
    c.BarValue[i] = 0;
    c.BarLabel[i] = " ";
  }
  const int n = std::min(static_cast<int>(table.bars.size()), MaxBars);
  for (int k = 1; k <= n; ++k) {
    const CsvBar& bar = table.bars[static_cast<std::size_t>(k - 1)];
    c.BarValue[k] = bar.value;
    c.BarLabel[k] = bar.label;
    c.BarColor[k] = bar.color.value_or(NewBarColor);
    c.BarPattern[k] =
        bar.pattern.value_or(c.PieChart ? static_cast<int16_t>(1 + (k - 1) % PieSlicePatterns) : NewBarPattern);
    c.BarExcluded[k] = bar.excluded.value_or(false);
  }
  return n;
}

namespace {

// RFC 4180: a field with a delimiter, a quote or a line end goes between quotes, its
// quotes doubled; so does one with blanks at either end, which readers may trim.
void WriteField(std::string& out, std::string_view text) {
  const bool quote = text.find_first_of(",;\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace

std::string CsvText(const ChartDocument& c, int count) {
  std::string out = "label,value,colour,pattern,excluded\r\n";
  for (int i = 1; i <= BarsInTable(count); ++i) {
    WriteField(out, document_detail::Cp437ToUtf8(c.BarLabel[i]));
    out += ',';
    out += FormatFixed(c.BarValue[i], 0, c.Decimals);
    out += ',';
    out += FormatInteger(c.BarColor[i]);
    out += ',';
    out += FormatInteger(c.BarPattern[i]);
    out += ',';
    out += c.BarExcluded[i] ? '1' : '0';
    out += "\r\n";
  }
  return out;
}

std::string CsvProblemText(const CsvProblem& problem) {
  return (problem.row > 0 ? "row " + std::to_string(problem.row) + ": " : std::string()) + problem.what;
}

bool HasFileExtension(std::string_view name, std::string_view ext) {
  const std::string_view part = document_detail::NamePart(name);
  if (part.size() < ext.size()) return false;
  const std::string_view tail = part.substr(part.size() - ext.size());
  for (std::size_t i = 0; i < ext.size(); ++i) {
    char a = tail[i], b = ext[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}
