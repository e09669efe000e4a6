/*
 * Draws the texts that stand around the plot area, placed from the margins and settings the caller
 * passes. Each title routine first measures in the data font to find its line, then sets its own
 * font and writes through OutDense. Font, colour and justification are state of the one graphics
 * screen, so every routine here leaves them changed for whatever is drawn next.
 */
#include "render/titles.h"

#include <array>
#include <string>

#include "host/host.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "render/private/plot_support.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"

using render_detail::DrawnDensity;

namespace {

constexpr int TopTitleDefaultSize = 2;
constexpr int SecondTitleDefaultSize = 1;
constexpr int VerticalTitleDefaultSize = 3;
constexpr int TitleDefaultFont = FontId::Triplex;
constexpr int TitleDefaultColor = Color::White;
constexpr std::size_t DateTextLength = 20;

// Out-of-range title settings are drawn with the defaults; the chart keeps its own.
int CheckedColor(int color) { return color >= 1 && color <= 15 ? color : TitleDefaultColor; }
int CheckedSize(int size, int default_size) { return size >= 1 && size <= 10 ? size : default_size; }
int CheckedFont(int font) { return font >= 0 && font <= 10 ? font : TitleDefaultFont; }

// The title at (x, y) and at every density offset to the right and down.
void OutDense(Graph& g, int x, int y, int density, std::string_view title) {
  // The limit of 4 bounds a title at 25 draws.
  const int d = DrawnDensity(density);
  for (int i = 0; i <= d; ++i)
    for (int j = 0; j <= d; ++j) g.OutTextXY(x + j, y + i, title);
}

// Leaves the data font set as the current style, so a caller must set its title's font after this
// call and not before.
int DataTextHeight(Program& p) {
  p.graph.SetTextStyle(p.chart.DataFont, TextDirection::Horizontal, p.chart.DataFontSize);
  return p.graph.TextHeight("I");
}

}  // namespace

std::string ChartDateText(int day_of_week, int year, int month, int day) {
  static constexpr std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
  // A weekday outside 0 to 6 gives an empty name, and the text then starts with the point.
  const char* name = day_of_week >= 0 && day_of_week <= 6 ? names[static_cast<std::size_t>(day_of_week)] : "";
  std::string text = std::string(name) + ". " + FormatInteger(month) + "/" + FormatInteger(day) + "/" +
                     FormatInteger(year - 1900);
  // Wednesday. 12/31/103, for the year 2003, is exactly 20 characters and still fits.
  if (text.size() > DateTextLength) text.resize(DateTextLength);
  return text;
}

void DrawTopTitle(Program& p, std::string_view title, int color, int top, int left, int right, int size,
                  int font, int density, bool three_d) {
  Graph& g = p.graph;
  g.SetWriteMode(WriteModeId::Copy);
  g.SetTextJustify(Justify::Centre, Justify::Bottom);
  g.SetColor(CheckedColor(color));
  size = CheckedSize(size, TopTitleDefaultSize);
  font = CheckedFont(font);
  // Write mode, justification and colour are already set here, so a blank title changes them too.
  if (IsBlank(title)) return;
  // Above the second title's line: its height plus 5, and the data text's height plus 2.
  g.SetTextStyle(CheckedFont(p.chart.SecondTitleFont), TextDirection::Horizontal,
                 CheckedSize(p.chart.SecondTitleSize, SecondTitleDefaultSize));
  const int second_height = g.TextHeight("I");
  // With both text heights at 8 the title's lower edge stands 23 pixels above top, or 31 on a 3D
  // chart. The second title's font and size come from the chart, so the room is kept even when
  // that title is blank.
  int y = top - (second_height + 5 + DataTextHeight(p) + 2);
  if (three_d) y -= 5 + 3;
  g.SetTextStyle(font, TextDirection::Horizontal, size);
  const int cx = (right - left) / 2 + left;
  OutDense(g, cx, y, density, title);
}

void DrawSecondTitle(Program& p, std::string_view title, int color, int top, int left, int right, int size,
                     int font, int density, bool three_d) {
  Graph& g = p.graph;
  g.SetWriteMode(WriteModeId::Copy);
  g.SetColor(CheckedColor(color));
  size = CheckedSize(size, SecondTitleDefaultSize);
  font = CheckedFont(font);
  int y = top - DataTextHeight(p);
  // A 3D chart's back wall rises above the top margin, so the title moves up 11 pixels.
  if (three_d) y -= 8 + 3;
  g.SetTextStyle(font, TextDirection::Horizontal, size);
  g.SetTextJustify(Justify::Centre, Justify::Bottom);
  const int cx = (right - left) / 2 + left;
  OutDense(g, cx, y, density, title);
}

void DrawVerticalTitle(Program& p, std::string_view title, int color, double upper, int decimals, int left,
                       int top, int bottom, int size, int font, int density, bool left_numbers) {
  Graph& g = p.graph;
  g.SetWriteMode(WriteModeId::Copy);
  const std::string upper_text = KeepNumberChars(FormatFixed(upper, 5, decimals));
  g.SetTextStyle(p.chart.DataFont, TextDirection::Horizontal, p.chart.DataFontSize);
  // Measured while the data font is set, because the scale numbers beside the title are drawn in
  // it; the title's own font would give the wrong distance.
  int offset = g.TextWidth("MM");
  if (left_numbers) offset += g.TextWidth(upper_text);
  if (title.empty()) return;
  size = CheckedSize(size, VerticalTitleDefaultSize);
  font = CheckedFont(font);
  g.SetColor(color);
  g.SetTextStyle(font, TextDirection::Vertical, size);
  g.SetTextJustify(Justify::Right, Justify::Top);
  // Centred along the plot area's height, starting no higher than its top.
  const int y0 = std::max((bottom + top) / 2 - g.TextWidth(title) / 2, top);
  // With top 50 and bottom 250, a title 100 pixels long starts at 100; one of 300 pixels would
  // start at 0 and is held at 50.
  OutDense(g, left - offset, y0, density, title);
}

void DrawChartDate(Program& p, int x, int y, bool show, int color) {
  p.console.SetDirectVideo(false);
  if (!show) return;
  const Host::Date today = p.host.Today();
  Graph& g = p.graph;
  g.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(Justify::Left, Justify::Top);
  g.SetColor(color);
  g.OutTextXY(x, y, ChartDateText(today.day_of_week, today.year, today.month, today.day));
}

void DrawFilenameStamp(Program& p, std::string_view file_name) {
  const ChartDocument& c = p.chart;
  if (!c.FilenameStamp) return;
  std::string name(file_name);
  // The folder goes first, since a dot in a folder name would otherwise cut the text in the wrong
  // place.
  if (name.find_first_of("\\/") != std::string::npos) name = FileBaseName(name);
  // Cut at the first dot, so plan.v2.cht is stamped as plan.
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  // Colour and justification are not set here: the stamp takes those the caller left.
  p.graph.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
  p.graph.OutTextXY(c.FilenameStampX, c.FilenameStampY, name);
}
