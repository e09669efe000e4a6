#pragma once
// A chart drawn on a real graphics screen with the library's own operations: bars in
// patterns and colours, stroked titles, a vertical label, a dotted grid line, a pie slice,
// a 3D bar, and pixels at the edges that the back ends leave out.
#include "render/graph/graph.h"

inline void StartGraph(Graph& g, int mode) {
  for (BuiltinDriver d : {BuiltinDriver::Cga, BuiltinDriver::EgaVga, BuiltinDriver::Herc, BuiltinDriver::Att,
                          BuiltinDriver::Pc3270})
    g.RegisterBGIdriver(d);
  for (BuiltinFont f : {BuiltinFont::Gothic, BuiltinFont::SansSerif, BuiltinFont::Small, BuiltinFont::Triplex})
    g.RegisterBGIfont(f);
  int driver = GraphDriverId::Detect, m = 0;
  g.InitGraph(driver, m, "");
  g.SetGraphMode(mode);
}

inline void DrawChart(Graph& g) {
  const int mx = g.GetMaxX(), my = g.GetMaxY();
  g.SetColor(15);
  g.Rectangle(5, 5, mx - 5, my - 5);
  for (int i = 0; i < 6; ++i) {
    g.SetFillStyle(i + 1, i + 1);
    const int x = 40 + i * (mx - 80) / 6;
    g.Bar(x, my / 3 + i * my / 20, x + (mx - 80) / 9, my - 30);
  }
  g.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 3);
  g.SetColor(14);
  g.OutTextXY(30, 12, "SALES 1990");
  g.SetTextStyle(FontId::Small, TextDirection::Vertical, 5);
  g.SetColor(11);
  g.OutTextXY(12, my / 3, "Units");
  g.SetLineStyle(LineStyleId::Dotted, 0, LineStyleId::NormWidth);
  g.SetColor(7);
  g.Line(20, my / 2, mx - 20, my / 2);
  g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
  g.SetFillStyle(FillStyleId::Solid, 12);
  g.SetColor(13);
  g.PieSlice(mx - mx / 6, my / 5, 20, 140, my / 8);
  g.SetFillStyle(FillStyleId::CrossHatch, 10);
  g.Bar3D(mx / 2, my / 4, mx / 2 + 30, my / 2 - 10, 10, true);
  // The two rightmost columns and the bottom row.
  g.PutPixel(mx - 1, my / 2 + 3, 9);
  g.PutPixel(mx, my / 2 + 5, 9);
  g.PutPixel(mx / 3, my, 9);
}
