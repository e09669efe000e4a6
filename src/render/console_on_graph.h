#pragma once
// Console text on the graphics screen: while graphics are up and direct video is off,
// what the program writes through the console is drawn into the text cells of the
// graphics screen, as the video services did.
#include "shell/console/console.h"

class Graph;

class ConsoleOnGraph : public ConsoleGraphicsText {
 public:
  explicit ConsoleOnGraph(Graph& graph) : graph_(graph) {}
  bool Active() const override;
  void PutCell(int col, int row, uint8_t ch, uint8_t attr) override;
  void ClearCells(int x1, int y1, int x2, int y2, uint8_t attr) override;
  void ScrollCells(int x1, int y1, int x2, int y2, int lines, uint8_t attr) override;

 private:
  Graph& graph_;
};
