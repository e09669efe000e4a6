/*
 * Draws a chart of horizontal bars on one screen, or on two for a full page. The plot first
 * settles margins, colours, scale limits, total and bar order, then draws frame and bars page by
 * page, and last the total, the notes and the file name stamp. Those settings are written back
 * into the chart document, which the drawing helpers read, so they must be final before the first
 * bar. Font, justification and fill belong to the graphics screen and are changed by the helpers,
 * so the plot sets them again before it relies on them.
 */
#include "render/horizontal_chart.h"

#include <algorithm>
#include <string>

#include "document/chart_document.h"
#include "numbers/arith.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "render/private/plot_support.h"
#include "render/titles.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"

using render_detail::Pixel;
using render_detail::SignedNumberText;

namespace {

// The boxed layout: the percent in brackets after the value box, then the C-value.
void OutBoxedFigures(Graph& g, int tx, int ty, const BarFigures& f) {
  if (f.percent_shown) g.OutTextXY(tx, ty, "[" + f.percent_text + "%]");
  if (f.c_shown) {
    // Three letter widths make room for the two brackets and the percent sign drawn around the
    // percent text.
    if (f.percent_shown) tx += g.TextWidth(f.percent_text + "XXX");
    g.OutTextXY(tx, ty, " (" + f.c_text + ")");
  }
}

// "Total = " and the total, inside the lower left corner of a full page's last frame,
// else under the label column.
void DrawTotalLine(Program& p, bool full_page, int frame_bottom) {
  const ChartDocument& c = p.chart;
  Graph& g = p.graph;
  if (!c.ParetoTotal) return;
  const std::string t = "Total = " + FormatFixed(c.Total, 4, c.Decimals);
  SetDrawColor(p, c.SecondTitleColor);
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  g.SetTextJustify(Justify::Left, Justify::Top);
  if (full_page)
    g.OutTextXY(c.LeftMargin + 5, frame_bottom - g.TextHeight(t) - 3, t);
  else
    g.OutTextXY(c.LeftMargin - g.TextWidth(t) - 5, c.BottomMargin, t);
}

void DrawNotesBox(Program& p, int frame_bottom) {
  const ChartDocument& c = p.chart;
  Graph& g = p.graph;
  const Text80* notes[] = {&c.Note1, &c.Note2, &c.Note3, &c.Note4};
  g.SetColor(c.SecondTitleColor);
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  g.SetTextJustify(Justify::Left, Justify::Centre);
  int w = 0;
  for (const Text80* note : notes)
    if (!note->empty()) w = std::max(w, g.TextWidth(*note));
  // One M of space on either side of the widest note. The box is five text heights tall: with a
  // height of 8 and a bottom at 300 it starts at 260, and the notes are centred at 268, 276, 284
  // and 292. An empty note still keeps its line.
  w += 2 * g.TextWidth("M");
  const int h = g.TextHeight("M");
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  if (c.ScaleAndBorder) g.Rectangle(c.RightMargin - w, frame_bottom - 5 * h, c.RightMargin, frame_bottom);
  w -= g.TextWidth("M");
  for (int n = 1; n <= 4; ++n) {
    g.MoveTo(c.RightMargin - w, frame_bottom - (5 - n) * h);
    g.OutText(*notes[n - 1]);
  }
}

}  // namespace

// Adds to running on each call, so it must be called once per drawn bar and in drawing order.
// Without a positive Total the percent stays 0, and without a positive SampleSize so does the
// C-value.
BarFigures ComputeBarFigures(const ChartDocument& c, double value, double& running) {
  BarFigures f;
  if (c.Total > 0) f.percent = CheckedReal(RealDivide(value, c.Total) * 100);
  if (c.SampleSize > 0) {
    f.c_value = CheckedReal(RealDivide(value, c.SampleSize) * 100);
    if (c.CValueBase == 2) f.c_value = CheckedReal(f.c_value * 10);
  }
  // With a Total of 200, bars of 50 and 30 are 25 and 15 percent; cumulative figures show 25 and
  // 40. Without CumulativePercent running is simply replaced by the bar's own percent, so it can
  // be shown in either case.
  running = c.CumulativePercent ? CheckedReal(running + f.percent) : f.percent;
  f.shown = running;
  f.percent_text = SignedNumberText(f.shown, f.percent > 99 ? 3 : 2, c.Decimals);
  f.c_text = SignedNumberText(f.c_value, 3, c.Decimals);
  f.percent_shown = c.ShowBarPercent;
  f.c_shown = c.SampleSize > 0 && !c.CumulativePercent && c.ShowCValue;
  return f;
}

std::string PlainFiguresText(std::string_view value_text, const BarFigures& figures) {
  std::string text(value_text);
  if (figures.percent_shown) text += " [" + figures.percent_text + "%]";
  if (figures.c_shown) text += " (" + figures.c_text + ")";
  return text;
}

void ComputeTotal(Program& p, int count) {
  ChartDocument& c = p.chart;
  if (c.TotalEntered) return;
  double total = 0;
  for (int i = 1; i <= BarsInTable(count); ++i) total = CheckedReal(total + c.BarValue[i]);
  c.Total = total;
}

// Measures in the text style in force, so the caller must have set the data font. A text 30 wide
// and 8 high needs a bar at least 36 long and 14 thick, as both comparisons are strict.
bool ValueFitsInBar(Program& p, std::string_view text, double thickness, double length) {
  return p.graph.TextHeight(text) + 5 < Pixel(thickness) && p.graph.TextWidth(text) + 5 < Pixel(length);
}

void DrawHorizontalScale(Program& p, int lines, int top) {
  const ChartDocument& c = p.chart;
  Graph& g = p.graph;
  // Fewer than two lines leave no interval, and the step below would divide by zero.
  if (!c.ScaleAndBorder || lines < 2) return;
  // The step stays fractional so that rounding does not add up across the scale. Margins of 70 and
  // 570 with 6 lines give steps of 100: full ticks at 70, 170 and so on to 570, half ticks at 120,
  // 220 and so on.
  const double step = RealDivide(c.RightMargin - c.LeftMargin, lines - 1);
  double x = c.LeftMargin;
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  g.SetTextJustify(Justify::Centre, Justify::Bottom);
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  for (int k = 0; k < lines; ++k) {
    const double v = CheckedReal(c.ScaleLower + k * c.ScaleIncrement);
    g.OutTextXY(Pixel(x), top - g.TextHeight("M") - 2, SignedNumberText(v, 4, c.Decimals));
    g.Line(Pixel(x), top, Pixel(x), top - g.TextHeight("I"));
    if (k < lines - 1) g.Line(Pixel(x + step / 2), top, Pixel(x + step / 2), top - g.TextHeight("I") / 2);
    x += step;
  }
}

void PlotHorizontalChart(Program& p, std::string_view file_name, int count, bool upright, bool first_page_only) {
  ChartDocument& c = p.chart;
  Graph& g = p.graph;
  double running = 0;
  if (count < 1) return;
  const int n = BarsInTable(count);
  // One bar cannot be split over two screens.
  const bool full_page = c.FullPage && n >= 2;
  const int pages = full_page ? 2 : 1;
  ApplyMonochrome(p, count);
  const int label_width = LabelTextWidth(p, c.DataFont, count);
  // The margin only grows: a label width of 100 moves a margin of 70 to 105, while a wider margin
  // set by the user is kept.
  if (label_width + 5 > c.LeftMargin) c.LeftMargin = render_detail::Saturate16(label_width + 5);
  if (full_page) c.BottomMargin = render_detail::Saturate16(g.GetMaxY());
  int contrast = Color::White;
  ContrastColor(p, contrast, c.ScreenBackground);
  SetScreenBackground(p, c.ScreenBackground);

  DrawTopTitle(p, c.TopTitle, c.TopTitleColor, c.TopMargin, c.LeftMargin, c.RightMargin, c.TopTitleSize,
               c.TopTitleFont, c.TopTitleDensity, false);
  DrawSecondTitle(p, c.SecondTitle, c.SecondTitleColor, c.TopMargin, c.LeftMargin, c.RightMargin,
                  c.SecondTitleSize, c.SecondTitleFont, c.SecondTitleDensity, false);
  const int frame_top = c.TopMargin + Pixel(1.5 * g.TextHeight("M"));

  g.SetTextJustify(Justify::Left, Justify::Centre);
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  SetDrawColor(p, c.TopTitleColor);
  g.SetFillStyle(FillStyleId::Solid, c.BarBackground);
  // Equal limits would make the divisor of pixel_scale zero.
  if (c.ScaleUpper == c.ScaleLower) c.ScaleUpper = c.ScaleLower + 2;
  double y = frame_top + 2;
  const double pixel_scale =
      RealDivide(c.RightMargin - c.LeftMargin, CheckedReal(c.ScaleUpper - c.ScaleLower));
  // The total must stand before the first bar, because the percents divide by it. Sorting
  // afterwards does not change the sum.
  ComputeTotal(p, count);
  // With 8 bars each page takes 4: bars 1 to 4, then 5 to 8. Both pages use the same slot height,
  // so the bars match when the halves are joined.
  const int half = n / 2;
  const double slot = full_page ? RealDivide(c.BottomMargin - frame_top - 1, half)
                                : RealDivide(c.BottomMargin - frame_top - 2, n);
  // A slot is the bar and the gap below it; BarWidth is the bar's share. A slot of 31 with a
  // BarWidth of 0.5 gives a bar 15 thick.
  const double thickness = CheckedReal((slot - 1) * c.BarWidth);
  if (c.Pareto) SortBars(c, BarsInTable(count));
  DrawHorizontalScale(p, ScaleLineCount(p), frame_top);

  int frame_bottom = c.BottomMargin;
  for (int page = 1; page <= pages; ++page) {
    int first = 1, last = n;
    if (full_page) {
      first = page == 1 ? 1 : half + 1;
      last = page == 1 ? half : n;
      y = page == 1 ? frame_top + 2 : 0;
    }
    if (!full_page) {
      frame_bottom = c.BottomMargin;
      if (c.BarBackground > 0 && c.ScaleAndBorder) g.Bar(c.LeftMargin, frame_top, c.RightMargin, c.BottomMargin);
      g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
      if (c.ScaleAndBorder) g.Rectangle(c.LeftMargin, frame_top, c.RightMargin, c.BottomMargin);
    } else if (page == 1) {
      if (c.BarBackground > 0) g.Bar(c.LeftMargin, frame_top, c.RightMargin, c.BottomMargin + 2);
      g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
      // On a full page BottomMargin is the last screen row, so this lower edge falls off the
      // screen and no line separates the halves. The second page does the same with its top edge
      // at -1.
      if (c.ScaleAndBorder) g.Rectangle(c.LeftMargin, frame_top, c.RightMargin, c.BottomMargin + 2);
      frame_bottom = c.BottomMargin;
    } else {
      // The second half starts at the top of a cleared screen.
      g.ClearDevice();
      // The bars of the first page left their own pattern and colour as the fill.
      g.SetFillStyle(FillStyleId::Solid, c.BarBackground);
      g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
      const long long product = static_cast<long long>(Pixel(slot)) * half;
      // This bottom also places the total and the notes box, not just the background.
      frame_bottom = product > g.GetMaxY() / 2 ? c.BottomMargin : static_cast<int>(product);
      if (c.BarBackground > 0) g.Bar(c.LeftMargin, 0, c.RightMargin, frame_bottom);
      if (c.ScaleAndBorder) g.Rectangle(c.LeftMargin, -1, c.RightMargin, c.BottomMargin);
    }
    if (page == 1 && !IsBlank(c.LabelDescription)) {
      // The heading of the label column, underlined.
      g.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
      g.SetColor(c.TopTitleColor);
      g.SetTextJustify(Justify::Right, Justify::Centre);
      g.OutTextXY(c.LeftMargin - 10, frame_top - g.TextHeight("M"), c.LabelDescription);
      g.Line(c.LeftMargin, frame_top, c.LeftMargin - 10 - g.TextWidth(c.LabelDescription), frame_top);
    }
    g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
    for (int i = first; i <= last; ++i) {
      SetDrawColor(p, c.BarColor[i]);
      g.SetFillStyle(c.BarPattern[i], c.BarColor[i]);
      // Length is measured from ScaleLower, not from zero: limits of 20 and 120 across 500 pixels
      // give 5 pixels a unit, so a value of 60 is 200 long.
      const double length = CheckedReal((c.BarValue[i] - c.ScaleLower) * pixel_scale);
      const int ty = Pixel(y + thickness / 2);
      // Every bar has its label, also a zero bar that is not drawn.
      g.SetTextJustify(Justify::Right, Justify::Centre);
      g.OutTextXY(c.LeftMargin - g.TextWidth("M"), ty, c.BarLabel[i]);
      // A zero bar left out here would have added nothing to the running percent, so the
      // cumulative figures stay right. It still uses up its slot.
      if (c.PlotZeros || c.BarValue[i] != 0) {
        const int bar_end = Pixel(c.LeftMargin + length);
        g.Bar(c.LeftMargin + 1, Pixel(y), bar_end, Pixel(y + thickness));
        g.Rectangle(c.LeftMargin + 1, Pixel(y), bar_end, Pixel(y + thickness));
        const BarFigures figures = ComputeBarFigures(c, c.BarValue[i], running);
        const std::string value_text = SignedNumberText(c.BarValue[i], 4, c.Decimals);
        const bool fits = ValueFitsInBar(p, value_text, thickness, length);
        int tx = fits && c.DataBoxes ? bar_end - g.TextWidth(value_text) - 5 : bar_end + 10;
        // A value below the lower limit ends left of the axis; its text is held inside the plot
        // area.
        if (tx < c.LeftMargin + 5) tx = c.LeftMargin + 5;
        g.SetTextJustify(Justify::Left, Justify::Centre);
        if (c.DataBoxes && c.DisplayValues) {
          // The box is filled with the plot background so that the bar's pattern does not run
          // through the digits. The next bar sets its own fill again.
          g.SetFillStyle(FillStyleId::Solid, c.BarBackground);
          const int tw = g.TextWidth(value_text), th = g.TextHeight(value_text);
          // A text 40 wide and 8 high at (100, 50) gets a box from (97, 44) to (141, 57).
          g.Bar(tx - 3, ty - th / 2 - 2, tx + tw + 1, ty + th / 2 + 3);
          g.Rectangle(tx - 3, ty - th / 2 - 2, tx + tw + 1, ty + th / 2 + 3);
          g.OutTextXY(tx, ty, value_text);
          // With the value inside the bar, the figures start just past the bar's end; otherwise
          // they follow the value box.
          tx = fits ? bar_end + 10 : tx + tw + 10;
          OutBoxedFigures(g, tx, ty, figures);
        } else if (c.DisplayValues) {
          g.OutTextXY(Pixel(c.LeftMargin + length + 10), ty, PlainFiguresText(value_text, figures));
        }
      }
      y += slot;
    }
    DrawChartDate(p, c.LeftMargin + 20, c.TopMargin, c.ChartDates, c.SecondTitleColor);
    // Margins, limits, total and bar order already changed above stay changed in the document.
    if (first_page_only) return;
    // The first half has to be handed over here, before the next pass clears the screen.
    if (full_page && page == 1) render_detail::OfferHardcopy(p, file_name, upright, 1, /*more_pages=*/true);
  }

  DrawTotalLine(p, full_page, frame_bottom);
  // The flag outlives the plot: ResetLayout reads it to leave room at the bottom.
  p.render.NotesBoxShown = !(IsBlank(c.Note1) && IsBlank(c.Note2) && IsBlank(c.Note3) && IsBlank(c.Note4));
  if (p.render.NotesBoxShown) DrawNotesBox(p, frame_bottom);
  DrawFilenameStamp(p, file_name);
  render_detail::OfferHardcopy(p, file_name, upright, pages);
  if (!p.shell.BatchLoad) g.RestoreCrtMode();
}
