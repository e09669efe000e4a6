/*
 * Draws a complete page of vertical bars or a pie: titles, scale, bars, labels, notes, then the
 * hardcopy offer. PlotVerticalChart derives slot, bar thickness and pixels per unit from the
 * margins and limits, and shares base line and thickness with DrawVerticalScale so that bars and
 * frame fit together. Later drawing covers earlier, so the scale comes before the bars. The
 * helpers change the current font, fill and justification, which is why these are set again
 * between steps. Plotting can also change the chart itself: its colours, its bar order and its
 * upper limit.
 */
#include "render/vertical_chart.h"

#include <algorithm>
#include <string>

#include "document/chart_document.h"
#include "numbers/arith.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "render/pie_chart.h"
#include "render/private/plot_support.h"
#include "render/titles.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"

using render_detail::Pixel;
using render_detail::SignedNumberText;

namespace {

// The right-hand scale numbers live in the 51 pixels right of the plot area.
constexpr int RightNumbersRoom = 51;

// The 3D bar: a front face filled with the bar's pattern, standing half the depth base
// below the base line, its side and top faces interleaved in the bar's colour, the front
// outlined again over the fills.
void Draw3DBar(Graph& g, int color, double x, double thickness, int bottom, int depth_base, double length) {
  // The same quarter of the thickness that DrawVerticalScale uses for its wall, so bars and wall
  // have equal depth.
  const int q4 = Pixel(thickness / 4);
  const int left = Pixel(x), right = Pixel(x + thickness);
  const int base = bottom - 1 - depth_base / 2, bar_top = Pixel(bottom - length);
  // The fills below spread until they meet the bar's colour, so this outline must be closed and
  // drawn in it; the caller sets the drawing colour first. Each fill starts one pixel outside the
  // front face.
  g.Bar3D(left, base, right, bar_top, q4, true);
  g.SetFillStyle(FillStyleId::Interleave, color);
  // A bar of 10 pixels or less keeps its side face unfilled.
  if (length > 10) g.FloodFill(Pixel(x + thickness + 1), Pixel(bottom - length / 2), color);
  g.FloodFill(Pixel(thickness / 2 + x), Pixel(bottom - length - 1), color);
  g.Rectangle(left, base, right, bar_top);
}

}  // namespace

int WidestLabelWidth(Program& p, int count, int font, int size) {
  Graph& g = p.graph;
  g.SetTextStyle(font, TextDirection::Vertical, size);
  int widest = 0;
  for (int i = 1; i <= BarsInTable(count); ++i)
    if (!p.chart.BarLabel[i].empty()) widest = std::max(widest, g.TextWidth(p.chart.BarLabel[i]));
  // Two extra letters of room keep neighbouring labels apart; without any labels the result is
  // this room and not 0.
  return widest + g.TextWidth("MM");
}

void DrawVerticalScale(Program& p, const VerticalPlotArea& area, int lines) {
  const ChartDocument& c = p.chart;
  Graph& g = p.graph;
  if (!c.ScaleAndBorder) return;
  const int bottom = area.bottom;
  const int right_edge = c.RightMargin - RightNumbersRoom;
  // A plot height of 240 gives 3, or 0 on a 3D chart.
  int depth = (bottom - c.TopMargin) / 80;
  if (c.ThreeD) depth -= 3;
  double step = 0;
  // Six lines over 250 pixels stand 50 apart. With fewer than two lines the step stays 0 and
  // nothing is divided by zero.
  if (lines >= 2) step = RealDivide(bottom - c.TopMargin, lines - 1);
  double y = bottom - depth;
  // Cancels the 3 taken from depth above, so the lowest number stands at the same height on flat
  // and 3D charts.
  if (c.ThreeD) y -= 3;
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  g.SetTextJustify(Justify::Left, Justify::Centre);
  const int drop = g.TextHeight(" ") / 2 - 3;
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  g.SetFillStyle(FillStyleId::Solid, c.BarBackground);
  const int q4 = Pixel(area.thickness / 4);
  const int q8 = Pixel(area.thickness / 8);
  if (!c.ThreeD) {
    if (c.BarBackground > 0) g.Bar(c.LeftMargin, c.TopMargin - depth - 1, right_edge, bottom);
  } else {
    // The floor under the bars.
    g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
    g.SetFillStyle(FillStyleId::Solid, c.BarBackground);
    g.Bar3D(c.LeftMargin, Pixel(y), right_edge - q4, Pixel(y + 2 * depth), q4, true);
  }
  if (lines >= 2) {
    for (int k = 0; k < lines; ++k) {
      // Worked out from k and not by adding up, so rounding errors do not grow along the scale.
      const double v = CheckedReal(c.ScaleLower + k * c.ScaleIncrement);
      // The left text keeps its padding and is set back by its whole measured width, tick
      // included, so that it ends at the frame.
      std::string t = FormatFixed(v, 4, c.Decimals);
      // The left number ends in a tick at the frame.
      g.MoveTo(c.LeftMargin + 2 - g.TextWidth(t + "-"), Pixel(y));
      if (c.LeftScaleNumbers) g.OutText(t + "-");
      // The right number follows its tick, so the padding is dropped to keep the two together.
      t = SignedNumberText(v, 4, c.Decimals);
      g.MoveTo(c.RightMargin - 50, Pixel(y));
      if (c.RightScaleNumbers) g.OutText("-" + t);
      // The lowest line is left out because the frame's base line already runs there.
      if (c.IncrementLines && !c.ThreeD && k > 0) {
        g.SetLineStyle(LineStyleId::Dotted, 0, LineStyleId::NormWidth);
        g.Line(c.LeftMargin + 3, Pixel(y) + drop, c.RightMargin - 55, Pixel(y) + drop);
      }
      // A thin wall post per scale step along the left edge.
      if (c.ThreeD && c.LeftScaleNumbers && k < lines - 1)
        g.Bar3D(c.LeftMargin, Pixel(y + depth), c.LeftMargin + 1, Pixel(y - step + depth), q4, true);
      y -= step;
    }
  }
  g.SetFillStyle(FillStyleId::Solid, c.BarBackground);
  // The scale lines may have left the dotted style set, which would carry over into the frame.
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  const bool left_numbers = c.LeftScaleNumbers, right_numbers = c.RightScaleNumbers;
  if (!c.ThreeD) {
    // The frame follows the numbers: a full box for both sides, an L shape for one side, and no
    // frame when neither is shown.
    if (left_numbers && right_numbers) {
      g.Rectangle(c.LeftMargin, c.TopMargin - depth - 1, right_edge, bottom);
    } else if (left_numbers) {
      g.Line(c.LeftMargin, c.TopMargin - depth, c.LeftMargin, bottom);
      g.Line(c.LeftMargin, bottom, c.RightMargin - 55, bottom);
    } else if (right_numbers) {
      g.Line(c.LeftMargin, bottom, c.RightMargin - 55, bottom);
      g.Line(c.RightMargin - 55, bottom, c.RightMargin - 55, c.TopMargin);
    }
    return;
  }
  // The back wall and the frame stand back by the depth of the bars.
  if (c.BarBackground > 0 && c.ScaleAndBorder)
    g.Bar(c.LeftMargin + q4, c.TopMargin - q8 - depth - 3, right_edge, bottom - q4);
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  // With a thickness of 40 the frame starts 10 pixels right of the left margin, ends 10 above the
  // base line and reaches 9 above the top margin. It is drawn after the wall's fill, which would
  // otherwise cover it.
  const int back_left = c.LeftMargin + q4, back_top = c.TopMargin - q8 - 4, back_bottom = bottom - q4;
  if (left_numbers && right_numbers) {
    g.Rectangle(back_left, back_top, right_edge, back_bottom);
  } else if (left_numbers) {
    g.Line(back_left, back_top, back_left, back_bottom);
    g.Line(back_left, back_bottom, right_edge, back_bottom);
  } else if (right_numbers) {
    g.Line(back_left, back_bottom, right_edge, back_bottom);
    g.Line(right_edge, back_bottom, right_edge, back_top);
  }
}

void PlotVerticalChart(Program& p, std::string_view file_name, int count, bool upright, bool no_hardcopy) {
  ChartDocument& c = p.chart;
  Graph& g = p.graph;
  // Must come before any colour is read from the chart below.
  ApplyMonochrome(p, c.BarCount);
  if (count < 1) return;
  // Sorts before the first bar is read, so values, labels and colours are drawn in the new order.
  if (c.Pareto) SortBars(c, BarsInTable(c.BarCount));
  int contrast = Color::White;
  // Called for its effect on the drawing and text colours; the value returned in contrast is not
  // used again.
  ContrastColor(p, contrast, c.ScreenBackground);
  SetScreenBackground(p, c.ScreenBackground);
  const int screen_bottom = g.GetMaxY();

  const int title_right = c.RightMargin - RightNumbersRoom;
  DrawTopTitle(p, c.TopTitle, c.TopTitleColor, c.TopMargin, c.LeftMargin, title_right, c.TopTitleSize,
               c.TopTitleFont, c.TopTitleDensity, c.ThreeD);
  DrawSecondTitle(p, c.SecondTitle, c.SecondTitleColor, c.TopMargin, c.LeftMargin, title_right, c.SecondTitleSize,
                  c.SecondTitleFont, c.SecondTitleDensity, c.ThreeD);

  g.SetTextJustify(Justify::Left, Justify::Top);
  const int label_width = WidestLabelWidth(p, count, c.DataFont, c.DataFontSize);
  // Measured in the style WidestLabelWidth left behind: the data font at the data size.
  const int h = g.TextHeight("M");
  VerticalPlotArea area;
  area.bottom = c.BottomMargin;
  // The Y axis label takes two text heights off the plot area, on every plot.
  if (!IsBlank(c.YAxisLabel) && !c.PieChart) area.bottom -= 2 * h;
  const int y_axis_label_y = screen_bottom - 4 * h;
  SetDrawColor(p, c.TopTitleColor);

  // Few bars get slots of one eighth of the width.
  double slot = RealDivide(c.RightMargin - 53 - c.LeftMargin, c.BarCount);
  // With margins 50 and 603, four bars would get 125 pixels each and are held at 69; twenty bars
  // get 25 and keep it.
  const int widest_slot = (c.RightMargin - c.LeftMargin) / 8;
  if (widest_slot < slot) slot = widest_slot;
  // The pixel taken off keeps a gap between neighbours even at a BarWidth of 1.
  double thickness = slot - 1;
  // Decided before BarWidth narrows the bars, since a label may use the whole slot. One label that
  // is too wide turns them all upright.
  const bool labels_horizontal = label_width <= thickness;
  thickness = CheckedReal(thickness * c.BarWidth);
  area.thickness = thickness;
  // 3D bars: the depth of the last bar stays inside the plot area.
  if (c.ThreeD) slot -= RealDivide(thickness / 4, c.BarCount);

  double x = c.LeftMargin + 2;
  // Equal limits would make the division below one by zero. Limits 5 and 5 become 5 and 7, and the
  // chart keeps the new upper limit.
  if (c.ScaleUpper == c.ScaleLower) c.ScaleUpper = c.ScaleLower + 2;
  const double pixel_scale =
      RealDivide(area.bottom - c.TopMargin, CheckedReal(c.ScaleUpper - c.ScaleLower));
  if (!IsBlank(c.VerticalTitle))
    DrawVerticalTitle(p, c.VerticalTitle, c.VerticalTitleColor, c.ScaleUpper, c.Decimals, c.LeftMargin,
                      c.TopMargin, area.bottom, c.VerticalTitleSize, c.VerticalTitleFont,
                      c.VerticalTitleDensity, c.LeftScaleNumbers);
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  const int depth_base = screen_bottom / 80;
  // Counted only now, so that a corrected upper limit is included.
  const int lines = ScaleLineCount(p);
  if (!c.PieChart) DrawVerticalScale(p, area, lines);
  g.SetTextJustify(Justify::Centre, Justify::Top);

  const int bars = BarsInTable(count);
  if (c.PieChart) {
    PlotPie(p, c.BarCount);
  } else {
    const int bottom = area.bottom;
    for (int i = 1; i <= bars; ++i) {
      g.SetFillStyle(c.BarPattern[i], c.BarColor[i]);
      SetDrawColor(p, c.BarColor[i]);
      // Measured from the lower limit and not from zero: with limits 10 and 60 on 250 pixels, a
      // value of 30 gives 100 pixels. A value under the lower limit gives a negative length.
      const double length = CheckedReal((c.BarValue[i] - c.ScaleLower) * pixel_scale);
      // A zero bar left out here still takes its slot, because x moves on in any case.
      if (c.PlotZeros || c.BarValue[i] != 0) {
        if (c.ThreeD) {
          Draw3DBar(g, c.BarColor[i], x, thickness, bottom, depth_base, length);
        } else {
          g.Bar(Pixel(x), bottom - 1, Pixel(x + thickness), Pixel(bottom - length));
          g.Rectangle(Pixel(x), bottom - 1, Pixel(x + thickness), Pixel(bottom - length));
        }
        const std::string value_text = SignedNumberText(c.BarValue[i], 4, c.Decimals);
        // The larger distance on 3D charts clears the bar's top face. The position is used only by
        // the plain value text; a boxed one has its own.
        g.MoveTo(Pixel(x + thickness / 2), Pixel(bottom - length) - h - (c.ThreeD ? 15 : 10));
        if (c.DataBoxes && c.DisplayValues) {
          // The box sits just inside the top of the bar, on the base line for short bars.
          g.SetFillStyle(FillStyleId::Solid, c.BarBackground);
          g.SetTextJustify(Justify::Centre, Justify::Centre);
          const int cx = Pixel(x + thickness / 2);
          // With a text height of 8 and the base line at 300, a bar of 100 pixels puts the box
          // centre at 208; a bar of 5 would put it at 303 and is held at 292.
          const int cy = std::min(Pixel(bottom - length) + h, bottom - g.TextHeight("I"));
          const int tw = g.TextWidth(value_text), th = g.TextHeight(value_text);
          const int l = cx - tw / 2, t = cy - th / 2;
          g.Bar(l - 2, t - 2, l + tw + 2, t + th + 2);
          g.Rectangle(l - 2, t - 2, l + tw + 2, t + th + 2);
          g.OutTextXY(cx, cy, value_text);
        } else if (c.DisplayValues) {
          g.OutText(value_text);
        }
      }
      x += slot;
    }
  }

  g.SetTextJustify(Justify::Left, Justify::Top);
  // Starts again at the middle of the first bar and moves by the same slot, so the labels keep
  // step with the bars, omitted zero bars included.
  x = c.LeftMargin + thickness / 2;
  g.SetTextStyle(c.DataFont, labels_horizontal ? TextDirection::Horizontal : TextDirection::Vertical,
                 c.DataFontSize);
  g.SetTextJustify(Justify::Centre, Justify::Top);
  if (!c.PieChart) {
    for (int i = 1; i <= bars; ++i) {
      SetDrawColor(p, c.BarColor[i]);
      g.MoveTo(Pixel(x), area.bottom + 5);
      g.OutText(c.BarLabel[i]);
      x += slot;
    }
  }

  // The notes, in the colour of the last bar drawn.
  g.SetTextStyle(c.DataFont, TextDirection::Horizontal, c.DataFontSize);
  g.SetTextJustify(Justify::Left, Justify::Top);
  // Placed from the bottom of the screen, so the bottom margin does not move the notes.
  g.MoveTo(c.LeftMargin + 20, screen_bottom - 3 - 2 * g.TextHeight("M"));
  g.OutText(c.Note1.str() + " " + c.Note2.str());
  g.MoveTo(c.LeftMargin + 20, screen_bottom - g.TextHeight("M"));
  g.OutText(c.Note3.str() + " " + c.Note4.str());
  // Centred on the screen and not on the plot area, and drawn for a pie as well.
  if (!IsBlank(c.YAxisLabel))
    g.OutTextXY(g.GetMaxX() / 2 - g.TextWidth(c.YAxisLabel) / 2, y_axis_label_y, c.YAxisLabel);
  // Relies on the left and top justification set for the notes.
  DrawFilenameStamp(p, file_name);
  DrawChartDate(p, c.LeftMargin + 20, c.TopMargin, c.ChartDates, c.SecondTitleColor);
  p.console.GotoXY(1, 24);
  // The page callback sits inside the offer, so no_hardcopy leaves that out too.
  if (!no_hardcopy) render_detail::OfferHardcopy(p, file_name, upright, 1);
  // A batch run stays in graphics mode after the page.
  if (!p.shell.BatchLoad) g.RestoreCrtMode();
}
