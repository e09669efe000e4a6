/*
 * Lets the user pick a font and size for a title or for the chart's values while looking at the
 * result. EditFonts asks in text mode which text to change and hands it to FontSizeDialog, which
 * switches to graphics, redraws the sample after each accepted key and may open FontStyleMenu to
 * choose by name. The size and font are references into the chart, so each key changes the chart
 * at once, and the values of the start are kept aside for Esc. Keys are compared as raw codes
 * throughout.
 */
#include "editing/font_dialogs.h"

#include <limits>
#include <string>

#include "editing/private/screen_text.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/prompts.h"

namespace {

using editing::WriteAt;

// The fonts by their keys: digit or F-key 1 gothic, 2 triplex, 3 sans serif, 4 small,
// 5 default. Only the last two suit the values written on the chart.
constexpr int FontOfChoice[] = {FontId::Gothic, FontId::Triplex, FontId::SansSerif, FontId::Small, FontId::Default};
// Choices are 1-based, so choice 4 is FontOfChoice[3], the small font. The order of that table
// decides what the values may use: a font added before the small one shifts this limit.
constexpr int FirstDataDisplayChoice = 4;

// Raw codes the dialogs read: an extended key gives its scan code, so that the capital
// letters and characters of the same codes act alike.
constexpr uint8_t CodeF1 = Scan::F1, CodeF2 = 60, CodeF3 = 61, CodeF4 = 62, CodeF5 = 63;
// Alt+1 to Alt+0 are taken as ten codes in a row, which lets one subtraction give sizes 1 to 10.
constexpr uint8_t CodeUp = Scan::Up, CodeDown = Scan::Down, CodeAlt1 = Scan::Alt1, CodeAlt0 = Scan::Alt0;

void DrawSample(Program& p, int size, int font, bool vertical, std::string_view sample) {
  Graph& graph = p.graph;
  // The style is set before the width is measured, because the width depends on font and size.
  // Half of it is taken off the middle of the screen: with a largest x of 639 and a width of 200
  // the text starts at 319 - 100 = 219. A vertical text is centred over the height in the same
  // way.
  graph.SetTextStyle(font, vertical ? TextDirection::Vertical : TextDirection::Horizontal, size);
  const int half = graph.TextWidth(sample) / 2;
  if (vertical)
    graph.OutTextXY(100, graph.GetMaxY() / 2 - half, sample);
  else
    graph.OutTextXY(graph.GetMaxX() / 2 - half, 120, sample);
}

// The fields a font dialog changes, and what it shows.
struct FontFields {
  // Size and font refer to the chart's own fields, so an assignment through them changes the
  // chart, which must outlive this struct.
  int16_t& size;
  int16_t& font;
  std::string_view sample;
  bool vertical;
};

FontFields FieldsOf(ChartDocument& c, FontText text) {
  switch (text) {
    case FontText::TopTitle: return {c.TopTitleSize, c.TopTitleFont, c.TopTitle.str(), false};
    case FontText::SecondTitle: return {c.SecondTitleSize, c.SecondTitleFont, c.SecondTitle.str(), false};
    case FontText::VerticalTitle: return {c.VerticalTitleSize, c.VerticalTitleFont, c.VerticalTitle.str(), true};
    case FontText::DataDisplay: break;
  }
  // Reached for the data display, which breaks out of the switch; it shows a fixed sample instead
  // of a text of the chart.
  return {c.DataFontSize, c.DataFont, DataDisplaySample, false};
}

// A blank title, and the vertical title of a horizontal chart, have no font to choose.
bool Offered(const ChartDocument& c, FontText text) {
  switch (text) {
    case FontText::TopTitle: return !IsBlank(c.TopTitle);
    case FontText::SecondTitle: return !IsBlank(c.SecondTitle);
    case FontText::VerticalTitle: return !c.Horizontal && !IsBlank(c.VerticalTitle);
    case FontText::DataDisplay: break;
  }
  // The data display has no title to be blank, so it can always be chosen.
  return true;
}

void DrawStatus(Program& p, int size, int font) {
  // Direct video is off so that console text appears on the graphics screen. It stays off until
  // FontSizeDialog switches it on again at its end.
  p.console.SetDirectVideo(false);
  WriteAt(p.console, 1, 7, "Size = " + FormatInteger(size) + ". Style = " + FormatInteger(font));
}

}  // namespace

void EditFonts(Program& p) {
  const ChartDocument& c = p.chart;
  Console& console = p.console;
  console.Window(1, 1, ScreenColumns, ScreenRows);
  console.ClrScr();
  WriteAt(console, 20, 5, "EDIT FONT SIZE AND STYLE");
  // The same test decides here whether a line is shown and below whether its key is accepted. The
  // remaining lines keep their rows when one is left out.
  if (Offered(c, FontText::TopTitle)) WriteAt(console, 20, 10, "F1: Edit Top Title Font");
  if (Offered(c, FontText::SecondTitle)) WriteAt(console, 20, 12, "F2: Edit Second Title Font");
  if (Offered(c, FontText::VerticalTitle)) WriteAt(console, 20, 14, "F3: Edit Vertical Title Font");
  WriteAt(console, 20, 16, "F4: Edit Data Display Font");
  WriteAt(console, 20, 19, "Choice (ESC to abort): ");

  uint8_t code = 0;
  do {
    code = console.ReadKey();  // raw: the 0 before an F-key is passed over like any other key
  } while (code != Key::Esc && (code < CodeF1 || code > CodeF4));

  if (code == Key::Esc) return;
  // F1..F4 in the order of the texts.
  const auto text = static_cast<FontText>(code - CodeF1);
  if (Offered(c, text))
    FontSizeDialog(p, text);
  else
    ErrorBeep(p);
}

void FontSizeDialog(Program& p, FontText text) {
  Console& console = p.console;
  Graph& graph = p.graph;
  auto [size, font, sample, vertical] = FieldsOf(p.chart, text);  // size and font: the chart's own
  // Copies, not references, as they must still hold the old values after the chart's fields have
  // changed.
  const int16_t entry_size = size, entry_font = font;
  // The restriction to two fonts hangs on the wording of the sample, so DataDisplaySample must go
  // on containing these words.
  const bool data_display = sample.find("DATA DISPLAY FONT") != std::string_view::npos;

  graph.SetGraphMode(p.render.VideoMode);
  graph.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
  graph.OutTextXY(10, 10, "Press F1: for Style, up/down arrow for size. ENTER to accept.");
  DrawSample(p, size, font, vertical, sample);
  DrawStatus(p, size, font);

  bool escaped = false;
  for (;;) {
    const uint8_t code = editing::ReadRawCode(p);
    const bool digit = code >= '1' && code <= '9';
    const bool alt_size = code >= CodeAlt1 && code <= CodeAlt0;
    // Other keys are dropped before the screen is cleared, so they cause no redraw. Esc passes but
    // only redraws the sample: the way out leads through Enter and the question below.
    if (code != Key::Enter && code != Key::Esc && !digit && code != CodeF1 && code != CodeUp && code != CodeDown &&
        !alt_size)
      continue;
    graph.ClearDevice();
    // Digits 6 to 9 pass the filter above but match no branch, so they redraw without a change.
    // For the data display digits 1 to 3 do the same.
    if (digit && code <= '5') {
      const int choice = code - '0';
      if (!data_display || choice >= FirstDataDisplayChoice) font = static_cast<int16_t>(FontOfChoice[choice - 1]);
    } else if (code == CodeF1) {
      font = FontStyleMenu(p, font, data_display);
    } else if (code == CodeUp) {
      // The size stops at the largest 16-bit value instead of wrapping round to a negative one;
      // Down stops at 1.
      if (size < std::numeric_limits<int16_t>::max()) ++size;
    } else if (code == CodeDown) {
      if (size > 1) --size;
    } else if (alt_size) {
      size = static_cast<int16_t>(code - CodeAlt1 + 1);
    }
    DrawSample(p, size, font, vertical, sample);
    DrawStatus(p, size, font);
    if (code != Key::Enter) continue;

    graph.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
    const std::string_view question = "Is this what you want? (Y/N) or ESC to abort: ";
    graph.OutTextXY(graph.GetMaxX() / 2 - graph.TextWidth(question) / 2, graph.GetMaxY() - 50, question);
    uint8_t answer = console.ReadKey();
    // The second byte of an extended key has to be taken out, or it would be read as a key of its
    // own. Shift+F6, for example, sends 0 and then 89, which is also the code of 'Y'.
    if (answer == 0 && console.KeyPressed()) {
      console.ReadKey();  // an extended key is neither yes nor Esc
      answer = 0;
    }
    // Any answer other than these three goes back to the key loop with the present font and size
    // kept, so the user can try further.
    if (answer == Key::Enter || answer == 'Y' || answer == 'y') break;
    if (answer == Key::Esc) {
      escaped = true;
      break;
    }
  }
  // The start values return only when no further key is waiting behind the Esc.
  if (escaped && !console.KeyPressed()) {
    size = entry_size;
    font = entry_font;
  }
  // FontStyleMenu leaves the thick line set when a font is chosen, so the normal width is put back
  // here for later drawing.
  graph.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  console.SetDirectVideo(true);
  p.chart.Saved = false;
}

int16_t FontStyleMenu(Program& p, int16_t font, bool data_display) {
  Console& console = p.console;
  Graph& graph = p.graph;
  console.SetDirectVideo(false);
  const int h = graph.GetMaxY();
  // Spreads the lines over sevenths of the height. With a largest y of 479, c is 68 and the lines
  // stand at 68, 136, 204, 306, 340 and 408; the small font is moved down by a further fourteenth,
  // 34.
  const int c = h / 7;
  auto line = [&](int face, int size, int y, std::string_view text) {
    graph.SetTextStyle(face, TextDirection::Horizontal, size);
    graph.OutTextXY(50, y, text);
  };
  for (;;) {
    graph.ClearDevice();
    graph.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::ThickWidth);
    graph.Rectangle(30, 35, 500, h);
    if (!data_display) {
      line(FontId::Gothic, 5, c, "F1: Gothic Font Style");
      line(FontId::Triplex, 4, 2 * c, "F2: TripLex Font Style");
      line(FontId::SansSerif, 4, 3 * c, "F3: Sans Serif Font Style");
    }
    line(FontId::Small, 4, h / 14 + 4 * c, "F4: Small Font Style");
    line(FontId::Default, 2, 5 * c, "F5: Default Font Style");
    line(FontId::SansSerif, 3, 6 * c, "Press F1 through F5 or ESC to exit");

    uint8_t code = 0;
    do {
      code = console.ReadKey();  // raw codes, as the key menu of the fonts reads them
    } while (code != Key::Esc && (code < CodeF1 || code > CodeF5));
    if (code == Key::Esc) {
      // Esc leaves only when nothing waits behind it; otherwise the menu is drawn again and reads
      // on. On leaving, the screen is cleared for the caller's sample.
      if (!console.KeyPressed()) {
        graph.ClearDevice();
        graph.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
        return font;
      }
      continue;
    }
    const int choice = code - CodeF1 + 1;
    // For the data display F1 to F3 close the menu too, but the font stays the one passed in.
    if (!data_display || choice >= FirstDataDisplayChoice) font = static_cast<int16_t>(FontOfChoice[choice - 1]);
    break;
  }
  graph.ClearDevice();
  return font;
}
