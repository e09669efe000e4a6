#include "render/console_on_graph.h"

#include "render/graph/graph.h"

// The video services draw a character in its foreground colour over a cell cleared to
// colour 0, whatever the attribute's background: on the graphics screen pixel value 0 is
// the screen background.
bool ConsoleOnGraph::Active() const { return graph_.InGraphics(); }

void ConsoleOnGraph::PutCell(int col, int row, uint8_t ch, uint8_t attr) {
  graph_.DrawTextCell(col, row, ch, static_cast<uint8_t>(attr & 0x0F), uint8_t{0});
}

void ConsoleOnGraph::ClearCells(int x1, int y1, int x2, int y2, uint8_t) {
  graph_.ClearTextCells(x1, y1, x2, y2, 0);
}

void ConsoleOnGraph::ScrollCells(int x1, int y1, int x2, int y2, int lines, uint8_t) {
  graph_.ScrollTextCells(x1, y1, x2, y2, lines, 0);
}
